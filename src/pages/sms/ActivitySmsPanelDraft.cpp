/*
 * Edits the opening and closing lines of three SMS templates and sends them off for approval.
 * drafts_ is the state the methods share, one record per Kind: onRead() fills it from the server,
 * updateSample() joins its texts, section() shows it and save() sends it. The constructor fills
 * the records, makes the fields and only then refreshes, each step using what the one before left.
 * A save passes a connection check before it reaches onSaved(); without a connection, offline_
 * turns frame() to a retry view. frame() settles drawnWide_ before it builds the sections, which
 * read it.
 */
#include "pages/sms/ActivitySmsPanelDraft.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "kit/Divider.h"
#include "kit/MyCheckBox.h"
#include "kit/MyColors.h"
#include "kit/MyEditText.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/NaviPages.h"
#include "net/ServerActions.h"
#include "pages/sms/SmsReply.h"

namespace {

const QString kTitle = QStringLiteral("متن پیش نویس سامانه پیامکی");
const QString kFooter = QStringLiteral("فروشگاه سیب - ...0912");
const QString kTryLater = QStringLiteral("لطفا دقایقی بعد دوباره تلاش کنید.");
const QString kDebtFlag = QStringLiteral("ضمیمه کردن بدهی کلی");
// Up to this width the sample stands under the fields, beyond it beside them.
constexpr int kNarrow = 700;
// An upper bound in both layouts, so the sample can be narrower but not wider.
constexpr int kSampleWidth = 400;

// The form in which save() sends the check boxes; onRead() likewise takes "1" as on and anything
// else as off.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Adding a part makes the new column its parent. That is how the lasting fields in drafts_ move
// into the view built last.
QWidget* column(const QList<QWidget*>& parts)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (QWidget* part : parts)
        layout->addWidget(part);
    return widget;
}

QString helpText()
{
    const QString indent = QStringLiteral("    ");
    return QStringList{QStringLiteral("این بخش مربوط به قالب های سامانه پیامکی میباشد."),
                       indent + QStringLiteral("(سامانه پیامکی برای ارسال پیامک انبوه میباشد. و با شمارهای مثل 30004757 ارسال میشود.)"),
                       indent + QStringLiteral("بطور کلی از طریق سامانه پیامکی ۳ نوع پیامک قابل ارسال هست."),
                       QStringLiteral("۱. پیامک تایید خرید شخص"),
                       QStringLiteral("۲. پیامک تایید پرداخت شخص"),
                       QStringLiteral("۳. پیامک مانده حساب شخص"),
                       indent + QStringLiteral("در قسمت زیر پیش نویس های مورد نظر را وارد کنید. و صبر کنید تا توسط همکاران ما بررسی و تایید شود."),
                       indent + QStringLiteral("توجه:"),
                       QStringLiteral("* ابتدا شماره موبایل خود را در بخش حساب کاربری وارد کرده و تایید نمایید."),
                       QStringLiteral("* در بخش انتهای پیامک باید عنوان فروشگاه و شماره موبایل خود را وارد کنید. در غیر این صورت تایید نخواهد شد."),
                       QStringLiteral("* از قرار دادن اطلاعات حساب کاربری خود در اختیار سایر اشخاص خودداری کنید.")}
        .join(u'\n');
}

} // namespace

ActivitySmsPanelDraft::ActivitySmsPanelDraft(QWidget* parent)
    : Activity(parent)
    , server_(this, kTitle, {.tryAgainOnError = true})
{
    // Each record is assigned whole, which replaces its widget pointers too, so this must come
    // before makeFields(). The key is the stem of the names used with the server: "sell" gives
    // "sell_body" on reading and "sell_header" and "sell_footer" on saving.
    drafts_[Sell] = {.key = QStringLiteral("sell"),
                     .title = QStringLiteral("پیش نویس برای فروش"),
                     .sampleLabel = QStringLiteral("متن نهایی پیامک فروش: "),
                     .defaultHeader = QStringLiteral("با تشکر از خرید شما")};
    drafts_[Recive] = {.key = QStringLiteral("recive"),
                       .title = QStringLiteral("پیش نویس برای دریافت"),
                       .sampleLabel = QStringLiteral("متن نهایی پیامک دریافت: "),
                       .defaultHeader = QStringLiteral("با تشکر از پرداخت شما")};
    drafts_[Debt] = {.key = QStringLiteral("debt"),
                     .title = QStringLiteral("پیش نویس برای مانده حساب"),
                     .sampleLabel = QStringLiteral("متن نهایی پیامک مانده حساب: "),
                     .defaultHeader = QStringLiteral("با تشکر از شما")};
    // The fields must exist before refresh(), because onRead(), save() and section() use their
    // pointers without a test.
    makeFields();
    refresh();
}

bool ActivitySmsPanelDraft::denied() const
{
    return !Access::isSMS();
}

void ActivitySmsPanelDraft::load()
{
    read();
}

// Makes the header and footer fields of the three drafts, or makes them again when the length
// limit has changed, since a field is given its limit only when it is created. With the same limit
// it returns at once and the fields stay. After a rebuild the old pointers are dead, so the view
// has to be drawn again, as onRead() does at its end.
void ActivitySmsPanelDraft::makeFields()
{
    if (fieldsLength_ == maxLength_)
        return;
    fieldsLength_ = maxLength_;
    // The pointer comes in by reference, so the new field replaces the old one in drafts_ itself.
    // The text is taken before the delete: what the user has typed outlives a change of limit, and
    // the default serves only the first time.
    const auto make = [this](MyEditText*& field, const QString& name, const QString& label, const QString& initial, Kind kind) {
        const QString now = field != nullptr ? field->text() : initial;
        delete field;
        field = keep(new MyEditText(now, {.autoFocus = false,
                                          .key = name,
                                          .labelText = label,
                                          .max_lenght = maxLength_,
                                          .max_line = 3,
                                          .onChanged = [this, kind](const QString&) { updateSample(kind); },
                                          .prefixIconData = MyIcons::edit(MyColors::text_gray())}));
        field->setAccessibleName(label);
    };
    const QString names[] = {QStringLiteral("Sell"), QStringLiteral("Recive"), QStringLiteral("Debt")};
    for (const Kind kind : {Sell, Recive, Debt}) {
        Draft& draft = drafts_[kind];
        make(draft.header, QStringLiteral("edt") + names[kind] + QStringLiteral("Header"), QStringLiteral("ابتدای پیامک"),
             draft.defaultHeader, kind);
        make(draft.footer, QStringLiteral("edt") + names[kind] + QStringLiteral("Footer"), QStringLiteral("انتهای پیامک"),
             kFooter, kind);
        // The sample has no length limit, so one label serves through all rebuilds.
        if (draft.sampleText == nullptr)
            draft.sampleText = keep(new MyText(QString()));
    }
}

// Joins header, the server's body and footer with line breaks: "A", "B" and "C" give three lines,
// and an empty body leaves an empty line between the other two. It runs on each change of a field
// and once per draft after a read; both fields and the label must exist by then.
void ActivitySmsPanelDraft::updateSample(Kind kind)
{
    Draft& draft = drafts_[kind];
    draft.sample = draft.header->text() + u'\n' + draft.body + u'\n' + draft.footer->text();
    draft.sampleText->setText(Test::bold(draft.sampleLabel) + u'\n' + draft.sample);
}

// Picks the status line under a draft. The order counts: an unsaved draft gets the hint whatever
// the other values are, and "1" and "0" win over a message. A "2" needs a message for the red
// text; without one it falls to the last line, as an unknown value does, and that gives the
// message in bold or nothing.
QString ActivitySmsPanelDraft::getStringResult(bool saved, const QString& message, const QString& validity)
{
    if (!saved)
        return QStringLiteral("متن مورد نظر را در فیلدهای بالا بنویسید و ذخیره کنید. سپس صبر کنید تا تایید انجام شود.");
    if (validity == u"1")
        return Test::green(Test::bold(QStringLiteral("تایید شده")));
    if (validity == u"0")
        return Test::bold(QStringLiteral("در انتظار بررسی..."));
    if (validity == u"2" && !message.isEmpty())
        return Test::red(Test::bold(QStringLiteral("تایید نشده. ") + message));
    return message.isEmpty() ? QString() : Test::bold(message);
}

void ActivitySmsPanelDraft::read(std::function<void()> done)
{
    // The pull's indicator stops at any reply, the page's own or a failure.
    const auto exchange = [done = std::move(done)](QObject* context, CustomHttpClient::Done reply) {
        // The callbacks are copied into the reply's handler, not moved, so the exchange stays
        // usable for another run. done comes before reply, which can lead to onRead() and a
        // redraw.
        ServerActions::get_sms_panel_draft(context, [done, reply](const HttpReply& answer) {
            if (done)
                done();
            reply(answer);
        });
    };
    server_.read(exchange, [this](const QByteArray& body) { onRead(body); });
}

void ActivitySmsPanelDraft::onRead(const QByteArray& body)
{
    const std::optional<QJsonObject> read = SmsReply::read(body);
    // Returns before anything is changed, so the texts and limits on the page stay.
    if (!read) {
        server_.unreadable();
        return;
    }
    const QJsonObject& object = *read;
    bool readable = false;
    const int longest = SmsReply::text(object, QStringLiteral("max_lenght")).toInt(&readable);
    // Accepts only a positive number: "70" sets 70, while an empty text, "abc" or "0" keeps the
    // limit in force.
    if (readable && longest > 0)
        maxLength_ = longest;
    // Comes before the texts are set, as a new limit replaces the very fields they go into.
    makeFields();
    for (const Kind kind : {Sell, Recive, Debt}) {
        Draft& draft = drafts_[kind];
        draft.body = SmsReply::text(object, draft.key + QStringLiteral("_body"));
        // A draft the reply doesn't name keeps its field texts, check marks and status; only its
        // body is taken anew.
        if (object.contains(draft.key)) {
            const QJsonObject saved = object.value(draft.key).toObject();
            draft.header->setText(SmsReply::text(saved, QStringLiteral("header")));
            draft.footer->setText(SmsReply::text(saved, QStringLiteral("footer")));
            const bool debt = SmsReply::text(saved, QStringLiteral("attach_debt")) == u"1";
            // Only selling and receiving have a debt mark of their own, and the invoice link
            // belongs to selling alone. A debt draft's attach_debt is read but not stored.
            if (kind == Sell) {
                debtInSell_ = debt;
                attachLink_ = SmsReply::text(saved, QStringLiteral("attach_link")) == u"1";
            } else if (kind == Recive) {
                debtInRecive_ = debt;
            }
            draft.status = getStringResult(!saved.isEmpty(), SmsReply::text(saved, QStringLiteral("message")),
                                           SmsReply::text(saved, QStringLiteral("is_valid")));
        }
        // Done for each draft, named in the reply or not, because the body may have changed in
        // either case.
        updateSample(kind);
    }
    // Set before draw(); resizeEvent() also waits for it before it redraws.
    server_.setLoaded(true);
    draw();
}

void ActivitySmsPanelDraft::save()
{
    // The connection is checked before the wait starts, so the offline path has no wait to end. It
    // only sets the flag and redraws; the typed texts stay in the fields for the retry.
    Common::isConnectingToInternet(this, [this](bool online) {
        if (!online) {
            offline_ = true;
            draw();
            return;
        }
        startWait(QStringLiteral("درحال ارسال اطلاعات..."));
        FormFields fields;
        // The fields are read here, before the request goes out, so later typing doesn't alter
        // what is sent.
        const auto texts = [&](Kind kind) {
            fields.set(drafts_[kind].key + QStringLiteral("_header"), drafts_[kind].header->text());
            fields.set(drafts_[kind].key + QStringLiteral("_footer"), drafts_[kind].footer->text());
        };
        texts(Sell);
        fields.set(QStringLiteral("debt_in_sell"), flag(debtInSell_));
        fields.set(QStringLiteral("attach_link"), flag(attachLink_));
        texts(Recive);
        fields.set(QStringLiteral("debt_in_recive"), flag(debtInRecive_));
        texts(Debt);
        ServerActions::set_sms_panel_draft(fields, this, [this](const HttpReply& reply) {
            endWait();
            onSaved(reply);
        });
    });
}

void ActivitySmsPanelDraft::onSaved(const HttpReply& reply)
{
    // Ends without a redraw, so the form stays as the user left it.
    if (reply.statusCode != 200) {
        Common::handel_connection_error(reply);
        return;
    }
    const QByteArray body = reply.body.trimmed();
    // This answer is plain text, so it is compared before the JSON parse; the trim lets it match
    // with a line break at its end too. The account page opens only if its slot is set.
    if (body == "phone_number_not_verified") {
        MyPopup::dialogAlert(S::attention(),
                             {.desc = QStringLiteral("شماره موبایل شما در حساب کاربری تایید نشده است. لطفا وارد حساب کاربری شوید و شماره موبایل خود را تایید کنید."),
                              .title_icon = MyIcons::mobile(Qt::black),
                              .yes = QStringLiteral("برو به اطلاعات حساب کاربری"),
                              .yes_work = [] {
                                  if (const auto& account = MyNavi::knownPages().viewAccount)
                                      Common::openActivity(account());
                              }});
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // For a reply that is not a JSON object this is an empty object: "result" then matches nothing
    // and the code takes the failure branch.
    const QJsonObject object = document.object();
    if (object.value(QStringLiteral("result")).toString() == u"successful") {
        MyPopup::message(S::attention(), {.desc = QStringLiteral("پیشنویس شما با موفقیت ذخیره شد.") + u'\n'
                                              + QStringLiteral("پس از بررسی و تأیید مدیر سامانه، فعال خواهد شد.")});
    } else {
        const QString message = SmsReply::text(object, QStringLiteral("message"));
        MyPopup::message(S::attention(), {.desc = message.isEmpty() ? kTryLater : message});
    }
    // The "error" text and any reply that is no object end here too, with the try-later text.
    if (document.isObject())
        draw();
}

// The limit itself is still narrow: 700 gives false, 701 gives true.
bool ActivitySmsPanelDraft::wide() const
{
    return Common::getScreenWidth(this) > kNarrow;
}

void ActivitySmsPanelDraft::resizeEvent(QResizeEvent* event)
{
    Activity::resizeEvent(event);
    // Redraws only when the width crosses the limit: 680 to 690 changes nothing, 690 to 720
    // rebuilds the page with the sample beside the fields. Without the comparison with drawnWide_,
    // each step of a resize would rebuild the whole view.
    if (server_.loaded() && wide() != drawnWide_)
        draw();
}

// The callback writes straight into the caller's bool, so it must outlive the check box; the
// callers pass members of the page. The parameter hides the function flag() in here.
QWidget* ActivitySmsPanelDraft::checkBox(const QString& title, bool& flag)
{
    return new MyCheckBox(flag, [&flag](bool on) { flag = on; }, {.title = title});
}

// Builds one draft's folding section anew on each draw. The fields and the sample label are the
// lasting ones from drafts_, so typed text stays; the frame around the sample, the check boxes and
// the status are new and take their state from the members.
QWidget* ActivitySmsPanelDraft::section(Kind kind)
{
    const Draft& draft = drafts_[kind];
    QList<QWidget*> fields = {draft.header, draft.footer};
    if (kind == Sell)
        fields << checkBox(kDebtFlag, debtInSell_) << checkBox(QStringLiteral("ضمیمه کردن لینک فاکتور"), attachLink_);
    else if (kind == Recive)
        fields << checkBox(kDebtFlag, debtInRecive_);

    auto* sample = new QWidget;
    sample->setMaximumWidth(kSampleWidth);
    MyColors::setBackground(sample, MyColors::bg_gray());
    auto* inSample = new QVBoxLayout(sample);
    inSample->setContentsMargins(10, 10, 10, 10);
    draft.sampleText->setWordWrap(true);
    inSample->addWidget(draft.sampleText);

    QList<QWidget*> parts;
    if (drawnWide_) {
        auto* row = new QWidget;
        auto* beside = new QHBoxLayout(row);
        beside->setContentsMargins(0, 0, 0, 0);
        beside->setSpacing(12);
        // The stretch of 1 gives the fields the spare width; the sample has none and stays at the
        // top instead of growing to their height.
        beside->addWidget(column(fields), 1);
        beside->addWidget(sample, 0, Qt::AlignTop);
        parts << row;
    } else {
        parts << fields << new Divider << sample;
    }
    auto* status = new MyText(draft.status);
    status->setWordWrap(true);
    parts << new Divider << status;
    return new MyExpandLayout({column(parts)}, draft.title);
}

QWidget* ActivitySmsPanelDraft::frame()
{
    // The order decides what is seen: server_'s own view first, then the offline one, and the form
    // only when neither applies.
    if (QWidget* state = server_.stateView())
        return state;
    if (offline_) {
        return Common::tryAgain(QStringLiteral("اتصال به اینترنت یافت نشد."),
                                guarded([this] {
                                    // The flag is cleared and the form drawn before save() runs
                                    // again; if there is still no connection, save() sets it anew
                                    // and this view returns.
                                    offline_ = false;
                                    draw();
                                    save();
                                }),
                                {.icon = MyIcons::signalOff(), .page_title = kTitle});
    }
    // Must come before the section() calls below, which choose their layout by it, and it is what
    // resizeEvent() compares with later.
    drawnWide_ = wide();
    auto* lead = new MyText(QStringLiteral("ابتدا موارد زیر را مطالعه نمایید."), {.bold = true});
    auto* help = new MyText(helpText());
    help->setWordWrap(true);
    QWidget* intro = column({lead, help});
    // column() sets its margins to zero, so the side margins are given afterwards.
    intro->layout()->setContentsMargins(16, 0, 16, 0);
    // A pull reads the drafts again and hands its done on, so the server's texts replace unsaved
    // typing in the drafts the reply names.
    return MyScaffold::getAddEditUi(guarded([this] { save(); }),
                                    {intro, section(Sell), section(Recive), section(Debt)}, this, kTitle,
                                    {.onPull = guarded([this](const std::function<void()>& done) { read(done); })});
}
