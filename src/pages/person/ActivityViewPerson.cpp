/*
 * Shows one person from data that arrives in stages. load reads the record, balance and groups
 * directly, starts a worker for the dealings and cheques, and starts a recomputation of the totals
 * that is followed by the profit. Each result is stored in a member and followed by a redraw, and
 * frame builds the page from whatever those members hold at that moment. A part that is still on
 * its way must therefore be drawable: the profit row, for one, shows a progress circle until
 * profit_ has a value.
 */
#include "pages/person/ActivityViewPerson.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/Continuation.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/person/Pay_Recive.h"
#include "data/person/PersonGroup.h"
#include "data/product/Benefit.h"
#include "kit/LinkOpener.h"
#include "kit/MyBtn.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MyTag.h"
#include "kit/MyText.h"
#include "kit/MyWrap.h"
#include "kit/PageForm.h"
#include "kit/ProgressCircle.h"
#include "kit/SendTextPopup.h"
#include "kit/TintedIcon.h"
#include "kit/location/LocationDisplay.h"
#include "kit/table/MyTableRow.h"
#include "net/ContactLinks.h"
#include "pages/person/PersonLocation.h"
#include "pages/person/TransactionLink.h"

namespace {

constexpr int kMapZoom = 15;

QString money(double amount)
{
    return Formater::formaterBold(amount) + u' ' + G::currency();
}

// A line of the header: a grey glyph before the text.
QWidget* headerLine(const QIcon& icon, const QString& text)
{
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(16, 2, 16, 2);
    auto* glyph = new QLabel;
    glyph->setPixmap(TintedIcon::pixmap(icon, MyColors::text_gray(), 20));
    layout->addWidget(glyph);
    layout->addWidget(new MyText(text), 1);
    return line;
}

// One total of the summary: the amount with its count, and under it the newest document.
MyTableRow totalRow(const QString& title, double amount, qint64 count, const PersonDealings::Latest& latest,
                    std::function<void()> open)
{
    auto* value = new QWidget;
    auto* column = new QVBoxLayout(value);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QString text = money(amount);
    // A count of 3 adds "(3)" after the amount; a count of 0 leaves the amount alone.
    if (count >= 1)
        text += QStringLiteral("  (") + Formater::formater_int(count) + u')';
    column->addWidget(new MyText(text));
    if (!latest.text.isEmpty())
        column->addWidget(new MyText(latest.text, {.color = MyColors::text_gray(), .size = 12}));
    // The tap stays empty unless there is both a document and a way to open it. The id check
    // matters for payments and receipts, whose open function is set even when latest.id is 0.
    std::function<void()> tap;
    if (latest.id != 0 && open)
        tap = [open] { open(); };
    return {.title = title, .onTap = tap, .valueView = value};
}

// An empty function comes back when no page is registered for the table, and totalRow then makes
// the row without a tap. Otherwise the page is built on the tap, not while drawing.
std::function<void()> viewOf(const QString& table, qint64 id)
{
    const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(table);
    if (!make)
        return {};
    return [make, id] { Common::openActivity(make(id)); };
}

MyTableRow plainRow(const QString& title, const QString& value)
{
    return {.title = title, .value = value};
}

} // namespace

ActivityViewPerson::ActivityViewPerson(qint64 id, QWidget* parent)
    : Activity(parent)
    , id_(id)
{
    // One view per opening, however often the page reads again.
    Person::plusView(id_);
    // The watched tables go beyond the person's own: group captions, invoices, payments, returns
    // and cheques all feed figures or texts on this page.
    watch({Person::TABLE, PersonGroup::TABLE, QStringLiteral("buy_sell"), Pay_Recive::TABLE, QStringLiteral("back_buy_sell"),
           QStringLiteral("cheque")});
    refresh();
}

bool ActivityViewPerson::denied() const
{
    return Access::isDeny(QStringLiteral("view_person"), id_);
}

void ActivityViewPerson::load()
{
    // The record comes first because the header and the totals' amounts are drawn from person_,
    // whatever the worker is still doing.
    readPerson();
    // The worker gets a copy of the id and does not touch the page's members; they are written
    // only in the second function, which receives the finished pair.
    loadOnWorker([id = id_] { return Dealings(PersonDealings::load(id), PersonDealings::cheques(id)); },
                 [this](const Dealings& read) {
                     // Both halves are stored before the one draw, so the counts and the cheques
                     // change together.
                     dealings_ = read.first;
                     cheques_ = read.second;
                     draw();
                 });
    recompute();
}

// Called by load and again by recompute once the totals have changed, so it must replace
// everything it fills and not add to it.
void ActivityViewPerson::readPerson()
{
    person_ = Person::getInstance(id_);
    // The one balance rule, as the persons list and the balance messages have it.
    balance_ = Person::getDebitOnly(id_);
    // Without this, a second reading would show each group's chip twice.
    groups_.clear();
    // The groups are stored as one text with '#' between the numbers. "#3#7#" splits into "", "3",
    // "7" and "", and only pieces that read as a number above 0 are kept.
    for (const QString& piece : person_.PERSON_GROUP.split(u'#')) {
        if (const qint64 group = Test::tInt(piece); group > 0) {
            const PersonGroup_i stored = PersonGroup::getInstance(group);
            groups_.append({group, stored.NAME + stored.EMOJI});
        }
    }
}

void ActivityViewPerson::recompute()
{
    // Nothing runs once the page is gone. Only what has changed is drawn again.
    Continuation::whileAlive(PersonDealings::totalsUpToDate(id_), this, [this](bool changed) {
        // person_ and balance_ are copies from before the recomputation, so they are read again
        // ahead of the redraw; with no change they still hold.
        if (changed) {
            readPerson();
            drawSoon();
        }
        // Started inside the first continuation, so the profit is asked for only after the totals
        // are done, and also when they had not changed.
        Continuation::whileAlive(Benefit().getPersonBenefitByThread(id_), this, [this](double profit) {
            // An empty profit_ equals no number, so the first result is drawn even when it is 0
            // and takes the place of the progress circle. The same number coming again after a
            // refresh causes no redraw.
            if (profit_ == profit)
                return;
            profit_ = profit;
            drawSoon();
        });
    });
}

void ActivityViewPerson::drawSoon()
{
    // Each call starts its own timer, so calls are not merged: a change of totals and a new profit
    // lead to two draws. The timer is bound to this page.
    QTimer::singleShot(kApplyDelayMs, this, [this] { draw(); });
}

QWidget* ActivityViewPerson::frame()
{
    // Stays empty when no person form is registered, and getViewUi is then given no edit action.
    std::function<void()> edit;
    if (const auto& form = MyNavi::knownPages().addOrEditPerson)
        edit = [form, id = id_] { Common::openActivity(form(id, {})); };
    // The row menu is looked up when it is asked for, and nothing opens if none is registered.
    // Removing the person from that menu closes this page through removeItem.
    return MyScaffold::getViewUi(edit, {header(person_), summary(person_), moreInfo(person_)}, this, person_.NAME,
                                 {.id = id_,
                                  .onRefresh = guarded([this] { refresh(); }),
                                  .right_fun = guarded([this] {
                                      if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(Person::TABLE))
                                          menu(id_, {.context = this, .onRemoved = guarded([this] { removeItem(); })});
                                  }),
                                  .table_name = Person::TABLE});
}

QWidget* ActivityViewPerson::header(const Person_i& person)
{
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 8);
    column->addWidget(headerLine(MyIcons::person(Qt::black, 20), Test::bold(person.NAME)));
    // Spaces are dropped for display only: "12 34" shows as "1234", while the call and messenger
    // buttons below receive the stored text.
    if (!person.PHONE.isEmpty())
        column->addWidget(headerLine(MyIcons::phone(), QString(person.PHONE).remove(u' ')));
    if (!person.ADDRESS.isEmpty())
        column->addWidget(headerLine(MyIcons::location(), person.ADDRESS));
    // All three buttons need a phone number, so without one the header ends with the name and the
    // address.
    if (person.PHONE.isEmpty())
        return header;
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 4, 16, 0);
    // Copied for the buttons, since person refers to the member that the next readPerson
    // overwrites.
    const QString phone = person.PHONE;
    const qint64 id = id_;
    buttons->addWidget(new MyBtn([phone] { QDesktopServices::openUrl(ContactLinks::tel(phone)); }, QStringLiteral("تماس"),
                                 {.icon = MyIcons::phone(), .type = 4}));
    buttons->addWidget(new MyBtn([this, id] { sendMessagePopup(this, id); }, QStringLiteral("پیام"),
                                 {.icon = MyIcons::sms(Qt::black), .type = 4}));
    buttons->addWidget(new MyBtn([phone] { QDesktopServices::openUrl(ContactLinks::messenger(phone)); },
                                 QStringLiteral("واتس اپ"), {.icon = MyIcons::chat(Qt::black), .type = 4}));
    // The stretch takes the spare width, which keeps the buttons together at the start of the row.
    buttons->addStretch(1);
    column->addLayout(buttons);
    return header;
}

QWidget* ActivityViewPerson::summary(const Person_i& person)
{
    const PersonDealings::Cheques& cheques = cheques_;
    const PersonDealings& d = dealings_;
    // A placeholder for the rows that have no newest document; with the empty open function they
    // cannot be tapped.
    const PersonDealings::Latest none;
    // The amounts of the first six rows come from the person record, their counts and newest
    // documents from dealings_. An amount can thus be on screen before its count. The two cheque
    // rows take both from cheques_.
    QList<MyTableRow> rows{
        totalRow(QStringLiteral("مجموع ") + Test::bold(QStringLiteral("خرید")) + QStringLiteral(" از شخص"), person.BUY, d.buys,
                 d.buy, viewOf(QStringLiteral("buy_sell"), d.buy.id)),
        totalRow(QStringLiteral("مجموع ") + Test::bold(QStringLiteral("فروش")) + QStringLiteral(" به شخص"), person.SELL,
                 d.sales, d.sale, viewOf(QStringLiteral("buy_sell"), d.sale.id)),
        totalRow(QStringLiteral("مجموع ") + Test::bold(QStringLiteral("پرداخت")) + QStringLiteral(" به شخص"), person.PAY,
                 d.payments, d.payment, [id = d.payment.id] { Pay_Recive::view(id); }),
        totalRow(QStringLiteral("مجموع ") + Test::bold(QStringLiteral("دریافت")) + QStringLiteral(" از شخص"), person.RECEIVE,
                 d.receipts, d.receipt, [id = d.receipt.id] { Pay_Recive::view(id); }),
        totalRow(S::back_from_buy(), person.BACK_FROM_BUY, d.backFromBuy, none, {}),
        totalRow(S::back_from_sell(), person.BACK_FROM_SELL, d.backFromSell, none, {}),
        totalRow(S::payed_cheque(), cheques.paid, cheques.paidCount, none, {}),
        totalRow(S::recived_cheque(), cheques.received, cheques.receivedCount, none, {}),
    };
    // Only administrators see the profit row; recompute works the figure out whoever is looking.
    if (Access::isAdmin()) {
        // has_value() is tested first because an empty optional must not be dereferenced. Until
        // the figure arrives the row has the ordinary profit title.
        const bool loss = profit_.has_value() && *profit_ < 0;
        MyTableRow profit{.title = loss ? Test::red(QStringLiteral("ضرر فروش")) : S::sell_benefit()};
        if (profit_)
            profit.value = Test::bold(Formater::redIfMinus(*profit_)) + u' ' + G::currency();
        else
            profit.valueView = PageForm::atStart(new ProgressCircle(20));
        rows.append(profit);
    }
    // The sign decides the title: 0 or more is shown as the person's debt, below 0 as the person's
    // credit with a red title. A balance of -200 gets the second title, a settled account of 0 the
    // first.
    rows.append({.title = balance_ >= 0 ? QStringLiteral("بدهی شخص ") : Test::red(QStringLiteral("طلب شخص ")),
                 .value = Test::bold(Formater::redIfMinus(balance_)) + u' ' + G::currency()});

    QList<QWidget*> children{MyTableRow::myTable(rows)};
    // The button to the list of dealings appears only when a statement page is registered.
    if (const auto& statement = MyNavi::knownPages().personStatement) {
        children.append(new MyBtn([statement, id = id_] { Common::openActivity(statement(id)); },
                                  QStringLiteral("برای مشاهده لیست معاملات، روی این قسمت کلیک کنید."),
                                  {.key = QStringLiteral("statement"), .type = 6}));
    }
    return new MyExpandLayout(children, S::transaction_summury());
}

QWidget* ActivityViewPerson::moreInfo(const Person_i& person)
{
    QList<MyTableRow> rows{
        plainRow(S::more_info(), person.INFO),
        plainRow(QStringLiteral("کد پستی"), person.POSTAL_CODE),
        plainRow(QStringLiteral("تاریخ تولد"), person.BIRTHDAY),
        plainRow(QStringLiteral("شناسه ملی"), person.CODE_SHENASE_MELI),
        plainRow(QStringLiteral("کد اقتصادی"), person.CODE_EGHTESADI),
    };
    // Unlike the plain rows above, which are added even with an empty value, the coordinates row
    // exists only when there is a location text.
    if (!person.LOCATION.isEmpty()) {
        auto* value = new QWidget;
        auto* column = new QVBoxLayout(value);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new MyText(person.LOCATION));
        column->addWidget(PageForm::atStart(headerLine(MyIcons::map(), Test::bold(QStringLiteral("نمایش روی نقشه")))));
        std::function<void()> show;
        // A text without "," names no point: there is nothing to show.
        if (const std::optional<GeoPosition> point = PersonLocation::pointOf(person.LOCATION))
            show = [point, name = person.NAME] { Common::openActivity(new LocationDisplay(*point, name, kMapZoom)); };
        rows.append({.title = QStringLiteral("مختصات"), .onTap = show, .valueView = value});
    }
    // Starts as a plain text row and gains an icon and a tap only if webLink accepts the text. The
    // tap opens the parsed address, not the raw text.
    MyTableRow link{.title = QStringLiteral("لینک سایت یا فضای مجازی"), .value = person.LINK};
    // Only a web address opens: the text may have come from any device.
    if (const std::optional<QUrl> url = ContactLinks::webLink(person.LINK)) {
        link.valueView = PageForm::atStart(headerLine(MyIcons::open_in_new(), person.LINK));
        link.onTap = [url] { LinkOpener::open(*url); };
    }
    rows.append(link);

    QList<QWidget*> chips;
    // groups_ is refilled on every reading, so each chip captures its own copy of the group
    // number.
    for (const auto& [id, caption] : std::as_const(groups_)) {
        chips.append(new MyTag(caption,
                               {.onTagPressed =
                                    [this, id = id] {
                                        // Replaces the persons list's filter with this one group,
                                        // so a tap on group 7 leaves {7} whatever was chosen
                                        // before, and then closes this page.
                                        PersonGroup::personListFilter() = {id};
                                        removeItem();
                                    },
                                .showCloseIcon = false,
                                .isSelected = true}));
    }
    rows.append({.title = QStringLiteral("گروه اشخاص"), .valueView = MyWrap::row(chips, {.spacing = 2})});
    return new MyExpandLayout({MyTableRow::myTable(rows)}, QStringLiteral("اطلاعات تکمیلی"));
}

// Shared by the row menu's removal and the group chips; with no navigator it does nothing.
void ActivityViewPerson::removeItem()
{
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(this);
}

void ActivityViewPerson::sendMessagePopup(QWidget* context, qint64 personId)
{
    // The popup can still be open when the page is destroyed. Held this way, a late choice passes
    // null on instead of a dangling pointer.
    const QPointer<QWidget> page(context);
    // The balance message needs the page and the person's number; the plain message needs only the
    // number and looks up the phone when it is chosen.
    MyPopup::listAlert({{.title = QStringLiteral("پیام مانده حساب"),
                         .icon = MyIcons::mande_hesab(Qt::black),
                         .onTap = [page, personId] { SendTextPopup::debtSendText(page, personId); }},
                        {.title = QStringLiteral("پیام"),
                         .icon = MyIcons::sms(Qt::black),
                         .onTap = [personId] { QDesktopServices::openUrl(ContactLinks::sms(Person::getDefPhone(personId))); }}},
                       {.title = QStringLiteral("ارسال پیام"), .title_icon = MyIcons::sms(Qt::black)});
}

void ActivityViewPerson::getTransactionLink(QWidget* context, qint64 personId)
{
    TransactionLink::request(context, personId);
}
