/*
 * Lists the texts sent by SMS, part after part, and shows the credit left. The constructor calls
 * refresh(), load() hands over to read(), and a reply comes back to onList() through server_; the
 * button under the last row calls read() again. onList() appends to the rows held and moves part_
 * on, so part_ names the next part to ask for. A tap on a row goes through check_sms() to
 * onCheck(), which opens a popup and leaves the list alone. The group path runs from a notice to
 * the person picker, then through askGroup()'s question to one send per person.
 */
#include "pages/sms/ActivitySmsList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/MyDate.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/person/Person.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/NaviPages.h"
#include "kit/list/ListRow.h"
#include "net/ServerActions.h"
#include "pages/sms/SmsPanel.h"
#include "pages/sms/SmsReply.h"

namespace {

const QString kTitle = QStringLiteral("سامانه ارسال پیامک");
const QString kSending = QStringLiteral("درحال ارسال اطلاعات");

// A kind outside these three gives an empty word; buildRow() still sets it in brackets, so such a
// row shows " () ".
QString kindWord(const QString& kind)
{
    if (kind == u"sell")
        return QStringLiteral("فروش");
    if (kind == u"recive")
        return QStringLiteral("دریافت");
    if (kind == u"debt")
        return QStringLiteral("مانده حساب");
    return {};
}

// The report's times are in seconds and are scaled here: 1700000000 becomes 1700000000000, well
// within qint64. SentSms::sendTime is scaled already in onList() and must not pass through here as
// well.
QString dateTime(qint64 seconds)
{
    return MyDate::convertTimeMilliToDateTime(QString::number(seconds * 1000));
}

} // namespace

ActivitySmsList::ActivitySmsList(QWidget* parent)
    : RowsPage({.bar = {.desc = kTitle, .type = 1}}, parent)
    , server_(this, kTitle, {.tryAgainOnError = true})
{
    // Called in the body, when server_ is already built; a virtual call made from here reaches
    // this class's overrides, not those of a class derived from it.
    refresh();
}

bool ActivitySmsList::denied() const
{
    return !Access::isSMS();
}

void ActivitySmsList::load()
{
    read();
}

void ActivitySmsList::read()
{
    // part_ is copied as the exchange is made, so running the same exchange again asks for the
    // same part.
    const auto exchange = [part = part_](QObject* context, CustomHttpClient::Done done) {
        ServerActions::sms_list(part, context, std::move(done));
    };
    server_.read(exchange, [this](const QByteArray& body) { onList(body); });
}

void ActivitySmsList::onList(const QByteArray& body)
{
    // The bare word is no JSON, so it is tested before the parse; the return keeps the rest from
    // filling a page that is being closed.
    if (body == "error") {
        MyNavi::navi()->closePage(this);
        return;
    }
    const std::optional<QJsonObject> list = SmsReply::read(body);
    // Leaves part_, the rows and the credit untouched, so the next read() asks for this part
    // again.
    if (!list) {
        server_.unreadable();
        return;
    }
    const QJsonObject& object = *list;
    // Every readable part brings the credit anew. header() takes this text when the page is drawn,
    // so it is set before draw().
    credit_ = QStringLiteral("اعتبار باقیمانده: ")
        + Formater::formaterBold(Test::tDouble(SmsReply::text(object, QStringLiteral("remining_sms"))))
        + QStringLiteral(" پیامک ");
    // A copy of the rows held so far: new texts go behind the earlier ones, and setRows() gets the
    // whole list, not just the new part.
    QList<SentSms> rows = arrayAll();
    for (const QJsonValue& value : object.value(QStringLiteral("array")).toArray()) {
        const QJsonObject sent = value.toObject();
        // The place is taken before the append and so is the row's own index: with 20 rows held,
        // the next text gets 20 and the list grows to 21.
        rows.append({.messageId = SmsReply::whole(sent, QStringLiteral("messageId")),
                      .mobile = SmsReply::text(sent, QStringLiteral("mobile")),
                      .kind = SmsReply::text(sent, QStringLiteral("draft_key")),
                      .sendTime = SmsReply::whole(sent, QStringLiteral("sendDateTime")) * 1000,
                      .personId = SmsReply::whole(sent, QStringLiteral("person_id")),
                      .at = rows.size()});
    }
    // Moves on only after a readable reply; an empty array counts as one too.
    ++part_;
    server_.setLoaded(true);
    // The rows go in before draw(), because buildRow() measures each row's place against
    // arrayAll() to find the last one.
    rowsModel()->setRows(std::move(rows));
    draw();
}

QWidget* ActivitySmsList::frame()
{
    if (QWidget* state = server_.stateView())
        return state;
    return ListPage::frame();
}

QList<QWidget*> ActivitySmsList::header()
{
    // The empty callback leaves this button as a mere label for the credit.
    auto* credit = new MyBtn({}, credit_, {.icon = MyIcons::sms(Qt::black), .key = QStringLiteral("smsCredit")});
    auto* drafts = new MyBtn([] { Common::openActivity(MyNavi::knownPages().smsDrafts()); }, QStringLiteral("قالبهای پیامکی"),
                             {.icon = MyIcons::settings(Qt::black), .key = QStringLiteral("smsDrafts")});
    auto* group = new MyBtn(guarded([this] { groupDebtSms(); }), QStringLiteral("ارسال گروهی پیامک مانده حساب"),
                            {.icon = MyIcons::send(Qt::black), .key = QStringLiteral("smsGroup")});
    auto* heading = new MyText(Test::bold(QStringLiteral("سوابق پیامکهای ارسال شده")), {.align = Qt::AlignCenter});
    auto* history = new QWidget;
    auto* around = new QVBoxLayout(history);
    around->setContentsMargins(12, 12, 12, 8);
    around->addWidget(heading);
    return {MyWrap::row({credit, drafts, group}, {.spacing = 8, .margin = 12, .centered = true}), history};
}

QWidget* ActivitySmsList::buildRow(const SentSms& sent)
{
    // The id is copied out of the row, since the tap may come after the reference has ended.
    auto* card = new ListRow(guarded([this, id = sent.messageId] { check_sms(id); }), {});
    auto* texts = new QVBoxLayout(card);
    texts->setContentsMargins(16, 8, 16, 8);
    texts->setSpacing(2);
    texts->addWidget(new MyText(Test::bold(QString::number(sent.messageId) + QStringLiteral(" - ") + Person::getName(sent.personId)
                                           + QStringLiteral(" | ") + sent.mobile)
                                + Test::small(QStringLiteral(" (") + kindWord(sent.kind) + QStringLiteral(") "))));
    texts->addWidget(new MyText(MyDate::convertTimeMilliToDateTime(QString::number(sent.sendTime))
                                + Test::small(QStringLiteral(" (") + Common::timeDifferent(sent.sendTime) + u')')));
    // With 20 rows, places 0 to 18 are below 19 and return the bare card; place 19 goes on to get
    // the button. As places run on over the parts, the button moves down with each new part.
    if (sent.at < arrayAll().size() - 1)
        return card;
    // "بیشتر" closes the list as one more item of the last row, so the count stays the texts'.
    auto* last = new QWidget;
    auto* column = new QVBoxLayout(last);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(card);
    column->addWidget(Common::centred(new MyBtn(guarded([this] { read(); }), QStringLiteral("بیشتر"),
                                                {.icon = MyIcons::add(Qt::black), .key = QStringLiteral("smsMore")})));
    return last;
}

void ActivitySmsList::check_sms(qint64 messageId)
{
    startWait(kSending, {.canselable = false});
    // The wait ends before the reply is looked at, so it is over on each path. A timeout closes
    // the page; any other status goes to onCheck().
    ServerActions::check_sms(messageId, this, [this](const HttpReply& reply) {
        endWait();
        if (reply.statusCode == HttpReply::timedOut) {
            MyNavi::navi()->closePage(this);
            return;
        }
        onCheck(reply);
    });
}

void ActivitySmsList::onCheck(const HttpReply& reply)
{
    const std::optional<QJsonObject> read = SmsReply::object(reply);
    if (!read)
        return;
    const QJsonObject& report = *read;
    // Holds the report by reference, so it must not outlive this method; the text below is
    // finished before the popup opens.
    const auto field = [&report](const char* key) { return SmsReply::text(report, QLatin1String(key)); };
    const QString text = Test::bold(QStringLiteral("متن پیام: ")) + u'\n' + field("messageText") + u'\n'
        + QString(50, u'-') + u'\n'
        + Test::bold(QStringLiteral("زمان ارسال: ")) + dateTime(SmsReply::whole(report, QStringLiteral("sendDateTime"))) + u'\n'
        + Test::bold(QStringLiteral("زمان دریافت: ")) + dateTime(SmsReply::whole(report, QStringLiteral("deliveryDateTime"))) + u'\n'
        + Test::bold(QStringLiteral("وضعیت: ")) + field("deliveryState") + u'\n'
        + Test::bold(QStringLiteral("هزینه: ")) + Formater::formaterBold(Test::tDouble(field("cost"))) + QStringLiteral(" پیامک ")
        + u'\n';
    MyPopup::message(QStringLiteral("اطلاعات تکمیلی"), {.desc = text, .title_icon = MyIcons::sms(Qt::black)});
}

void ActivitySmsList::groupDebtSms()
{
    const auto& select = MyNavi::knownPages().select;
    MyPopup::message(QStringLiteral("انتخاب اشخاص"),
                     {.desc = QStringLiteral("لطفا از منوی بعدی اشخاص مورد نظر را انتخاب کنید."),
                      .onClick = guarded([this, select] {
                          // The picker's slot may be unset, and then the click does nothing.
                          if (!select)
                              return;
                          Common::openActivity(select({.kind = QStringLiteral("person"),
                                                       .is_multi_select = true,
                                                       .onPicked = guarded([this](const QList<qint64>& ids) { askGroup(ids); })}));
                      }),
                      .title_icon = MyIcons::people(Qt::black)});
}

// The "#" in the question is the place for the count, so three ids ask about 3 persons. The ids
// are copied into the answer's callback, which may run after this method has returned; nothing is
// sent before a yes.
void ActivitySmsList::askGroup(const QList<qint64>& personIds)
{
    MyPopup::dialogAlert(QStringLiteral("ارسال پیامک گروهی مانده حساب"),
                         {.desc = QStringLiteral("آیا برای ارسال پیامک گروهی مانده حساب برای # شخص مطمئن هستید؟")
                                      .replace(u'#', Formater::formater_int(personIds.size())),
                          .no = QStringLiteral("لغو"),
                          .no_work = [] {},
                          .title_icon = MyIcons::sms(Qt::black),
                          .yes = S::yes(),
                          .yes_work = guarded([this, personIds] {
                              startWait(kSending);
                              for (const qint64 personId : personIds)
                                  SmsPanel::sendDebtSms(this, personId);
                              endWait();
                          })});
}
