/*
 * Shows one stored purchase or sale and what is still owed on it. load() reads the invoice and its
 * cheque sum and derives the remainder; frame(), summary() and sendStatus() build the page from
 * those members without changing them. The profit of a sale arrives later and causes a second
 * draw. Changing the sending state writes at once and then reads the invoice again.
 */
#include "pages/invoice/ActivityViewBuySell.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/Common.h"
#include "core/Continuation.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/DBHelper.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/invoice/InvoiceSave.h"
#include "data/money/Cheque.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "data/product/Benefit.h"
#include "kit/BottomSheetStruct.h"
#include "kit/MyBottomSheet.h"
#include "kit/MyColors.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/MyPopup.h"
#include "kit/MyScaffold.h"
#include "kit/MySegmented.h"
#include "kit/MyText.h"
#include "kit/NaviPages.h"
#include "kit/SendTextPopup.h"
#include "kit/table/MyTableRow.h"
#include "pages/invoice/BuySellMenu.h"

namespace {

QString money(double value)
{
    return Formater::formaterBold(value) + u' ' + G::currency();
}

// A party's row: its picture and name, a tap opening the person once that page exists.
MyTableRow partyRow(const QString& title, qint64 id)
{
    // Gives an empty function when no person page is registered. The row then has no tap, just as
    // for an id of 0 or less. The tap keeps its own copies of the function and the id.
    const NaviPages::RecordView view = MyNavi::knownPages().recordViews.value(Person::TABLE);
    return {.title = title,
            .onTap = id > 0 && view ? std::function<void()>([view, id] { Common::openActivity(view(id)); }) : nullptr,
            .valueView = Tables::getCircleImageByName(id)};
}

} // namespace

ActivityViewBuySell::ActivityViewBuySell(qint64 buySellId, QWidget* parent)
    : Activity(parent)
    , buySellId_(buySellId)
    , isBuy_(Buy_Sell::isBuy(buySellId))
{
    setObjectName(QStringLiteral("ActivityViewBuySell"));
    // Lines left behind by entry pages go; an entry page open beneath keeps its own.
    DBHelper::removeDrafts();
    watch({Buy_Sell::TABLE, InOut::TABLE, Pay_Recive::TABLE, Cheque::TABLE, Person::TABLE});
    // Needs buySellId_ and isBuy_, which the initialiser list has already set; isBuy_ is decided
    // once and steers titles, rights and which rows appear.
    refresh();
}

// Purchases and sales are guarded by separate rights, so a user may be refused one kind and still
// open the other.
bool ActivityViewBuySell::denied() const
{
    return Access::isDeny(isBuy_ ? QStringLiteral("view_buy") : QStringLiteral("view_sell"), buySellId_);
}

// Reads the figures that the drawing methods use. It can run many times on one page, so values
// derived here must be reset as well as set.
void ActivityViewBuySell::load()
{
    invoice_ = Buy_Sell::getUpToDate(buySellId_);
    chequeSum_ = Cheque::getPassedChequeSumForBuySell(buySellId_);
    // What is left after payments and the cheque sum: an amount of 1000 with 300 paid and 200 in
    // cheques leaves 500. More paid than owed gives a negative remainder, which is still not
    // settled and is shown with its sign.
    remaining_ = Common::sum({invoice_.AMOUNT, -invoice_.PAY, -chequeSum_});
    // Cleared first, because a reload after the last payment finds a remainder of 0 and would
    // otherwise keep showing the former one.
    remainingText_.clear();
    if (remaining_ != 0)
        remainingText_ = (isBuy_ ? QStringLiteral("مانده از این خرید: ") : QStringLiteral("مانده از این فروش: "))
            + money(remaining_);
    // The profit is worked out only for a sale, only for an administrator and only when an invoice
    // was found. In the other cases benefit_ is left alone, and while it is empty summary() shows
    // no profit row.
    if (isBuy_ || !Access::isAdmin() || invoice_.ID == 0)
        return;
    // The page does not wait for the result. It may already be drawn when the figure arrives,
    // hence the draw() in the callback; whileAlive() ties that callback to this page, whose
    // members it writes.
    Continuation::whileAlive(Benefit::getPersonBuyBenefitByThread({buySellId_}), this, [this](double benefit) {
            benefit_ = benefit;
            draw();
        });
}

QWidget* ActivityViewBuySell::frame()
{
    QList<QWidget*> parts;
    if (!isBuy_)
        parts.append(sendStatus());
    parts.append(new MyExpandLayout({summary()}, QStringLiteral("خلاصه")));
    parts.append(new MyExpandLayout({Buy_Sell::getBuyListAsView(buySellId_, 0, this)},
                                    isBuy_ ? QStringLiteral("لیست خرید") : QStringLiteral("لیست فروش")));
    // The centre of the bottom bar has two exclusive forms: a remainder other than 0 fills
    // center_string and leaves the widget null, while 0 leaves the text empty and puts the settled
    // mark there.
    return MyScaffold::getViewUi([this] { edit(); }, parts, this,
                                 isBuy_ ? QStringLiteral("اطلاعات خرید") : QStringLiteral("اطلاعات فروش"),
                                 {.center_string = remainingText_,
                                  .center_widget = remaining_ == 0 ? bottomCenter() : nullptr,
                                  .id = buySellId_,
                                  .onRefresh = guarded([this] { refresh(); }),
                                  .right_fun = [this] {
                                      // The menu is looked up at the tap, and without one
                                      // registered for buy_sell nothing opens.
                                      if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(QStringLiteral("buy_sell")))
                                          menu(buySellId_, {.context = this, .onRemoved = guarded([this] {
                                                                // Once the invoice is removed through its menu this
                                                                // page has nothing left to show, so it closes
                                                                // itself.
                                                                if (MyNavi::navi() != nullptr)
                                                                    MyNavi::navi()->closePage(this);
                                                            })});
                                  },
                                  .table_name = Buy_Sell::TABLE});
}

QWidget* ActivityViewBuySell::bottomCenter()
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // Without the line's extra height it fits under the button docked above it.
    auto* mark = new MyText(Test::green(Test::bold(QStringLiteral("تسویه شده"))), {.height = 0.0});
    mark->setObjectName(QStringLiteral("settledMark"));
    auto* icon = new QLabel;
    icon->setPixmap(MyIcons::tasviye(MyColors::green()).pixmap(20, 20));
    row->addStretch(1);
    row->addWidget(icon);
    row->addWidget(mark);
    row->addStretch(1);
    return box;
}

// Builds the sending-state switch of a sale. The numbers 0, 3 and 7 beside the captions are the
// values compared with SEND_STATUS and passed to setStatus(), so they must stay in step with the
// stored ones.
QWidget* ActivityViewBuySell::sendStatus()
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(16, 8, 16, 0);
    row->addWidget(new MyText(Test::bold(QStringLiteral("وضعیت ارسال: "))));
    auto* choice = new MySegmented({{QStringLiteral("ارسال نشده"), 0}, {QStringLiteral("آماده سازی"), 3},
                                    {QStringLiteral("ارسال شده"), 7}},
                                   int(invoice_.SEND_STATUS), [this](int status) {
                                       // The edit right is tested first, and if it is refused
                                       // setStatus() is not called at all. A refusal and a failed
                                       // write end in the same message.
                                       if (!BuySellMenu::mayEdit(buySellId_) || !InvoiceSave::setStatus(buySellId_, status).ok())
                                           MyPopup::message(S::attention(), {.desc = QStringLiteral("وضعیت ارسال ذخیره نشد.")});
                                       // Queued, so that the reading and redrawing start after
                                       // this callback has returned and not while the switch that
                                       // would be replaced is still running it. It happens after a
                                       // failure too, which puts the switch back on the stored
                                       // state.
                                       QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
                                   });
    choice->setObjectName(QStringLiteral("sendStatus"));
    row->addWidget(choice, 1);
    return box;
}

// Builds the summary table from the loaded members. Discount, sale-only and profit rows depend on
// the invoice, so rows have no fixed position.
QWidget* ActivityViewBuySell::summary()
{
    // Captures only the id: showPaymentDetails() is static and reads its own data, so the tap does
    // not depend on this page's members.
    const auto details = [id = buySellId_] { showPaymentDetails(id); };
    QList<MyTableRow> rows{partyRow(QStringLiteral("خریدار"), invoice_.BUYER_ID),
                           partyRow(QStringLiteral("فروشنده"), invoice_.SELLER_ID),
                           {.title = QStringLiteral("مبلغ فروش"), .value = money(invoice_.AMOUNT)},
                           {.title = isBuy_ ? QStringLiteral("جمع پرداختیها") : QStringLiteral("جمع دریافتیها"),
                            .value = money(invoice_.PAY),
                            .onTap = details},
                           {.title = QStringLiteral("جمع چکها"), .value = money(chequeSum_), .onTap = details}};
    if (invoice_.OFF_PERCENT > 0) {
        // The discount the percent took off the lines' total, as the totals compute it.
        const double before = Common::multiply(invoice_.AMOUNT, 100 / (100 - std::min(invoice_.OFF_PERCENT, 99.99)));
        rows.append({.title = QStringLiteral("تخفیف"),
                     .value = Test::bold(Formater::formater(invoice_.OFF_PERCENT)) + QStringLiteral(" درصد  (")
                         + Formater::formater(Common::sum2(before, -invoice_.AMOUNT)) + u' ' + G::currency() + QStringLiteral(") ")});
    } else {
        rows.append({.title = QStringLiteral("تخفیف کلی"), .value = money(invoice_.OFF)});
    }
    // The left-to-right mark U+200E keeps the parts of the date in order inside right-to-left
    // text. The elapsed time in brackets is counted from INSERT_TIME_MILLI, not from the date
    // text.
    rows.append({.title = isBuy_ ? QStringLiteral("تاریخ و زمان خرید") : QStringLiteral("تاریخ و زمان فروش"),
                 .value = Test::bold(u'\u200E' + invoice_.DATE_TIME)
                     + Test::small(QStringLiteral(" (") + Common::timeDifferent(invoice_.INSERT_TIME_MILLI) + u')')});
    rows.append({.title = QStringLiteral("شرح فاکتور"), .value = invoice_.INVOICE_INFO});
    rows.append({.title = QStringLiteral("اطلاعات بیشتر"), .value = invoice_.INFO});
    if (!isBuy_) {
        rows.append({.title = QStringLiteral("شماره فاکتور"), .value = Test::bold(QString::number(invoice_.INVOICE_NUMBER))});
        // Without a code the row stays, but with no value and no tap. The tap holds copies of
        // buyer and code, so a reload of invoice_ does not alter what it sends.
        const QString code = invoice_.TRACKING_CODE;
        rows.append({.title = QStringLiteral("کد پیگیری مرسوله"),
                     .value = code.isEmpty() ? QString() : Test::bold(code),
                     .onTap = code.isEmpty() ? std::function<void()>()
                                             : [this, buyer = invoice_.BUYER_ID, code] {
                                                   SendTextPopup::trackingCodeSendText(this, buyer, code);
                                               }});
    }
    // Three cases: an empty benefit_ adds no row, 0 or more is shown as profit, and a negative one
    // as a loss in red with the sign turned, so -250 reads as a loss of 250.
    if (benefit_ && *benefit_ >= 0)
        rows.append({.title = QStringLiteral("سود فروش"), .value = money(*benefit_)});
    else if (benefit_)
        rows.append({.title = Test::red(QStringLiteral("ضرر فروش")), .value = Test::red(money(-*benefit_))});
    QWidget* table = MyTableRow::myTable(rows);
    table->setObjectName(QStringLiteral("summaryTable"));
    return table;
}

void ActivityViewBuySell::edit()
{
    BuySellMenu::openEditor(buySellId_);
}

// Reads payments and cheques afresh and lists them in that order, payments first, not merged by
// date. Each entry opens its own record if a page for that kind is registered.
void ActivityViewBuySell::showPaymentDetails(qint64 buySellId)
{
    // Two lines of text per entry: the amount with its currency, then the date in small type.
    const auto line = [](double amount, const QString& date) {
        return Formater::formater(amount) + u' ' + Test::small(G::currencyParantez()) + u'\n' + Test::small(date);
    };
    QList<BottomSheetStruct> rows;
    const NaviPages& pages = MyNavi::knownPages();
    for (const Pay_Recive_i& payment : Buy_Sell::payments(buySellId)) {
        const NaviPages::RecordView view = pages.recordViews.value(Pay_Recive::TABLE);
        rows.append({.title = line(payment.AMOUNT, payment.DATE_TIME),
                     .icon = MyIcons::payments(Qt::black),
                     .onTap = view ? std::function<void()>([view, id = payment.ID] { Common::openActivity(view(id)); }) : nullptr});
    }
    for (const Cheque_i& cheque : Cheque::ofBuySell(buySellId)) {
        const NaviPages::RecordView view = pages.recordViews.value(Cheque::TABLE);
        rows.append({.title = line(cheque.AMOUNT, cheque.DATE_TIME),
                     .icon = MyIcons::receipt(Qt::black),
                     .onTap = view ? std::function<void()>([view, id = cheque.ID] { Common::openActivity(view(id)); }) : nullptr});
    }
    // An invoice with neither payments nor cheques gets a single entry saying so, whose tap does
    // nothing, instead of an empty dialog.
    if (rows.isEmpty())
        rows.append({.title = QStringLiteral("موردی یافت نشد."), .icon = MyIcons::errorOutline(Qt::black), .onTap = [] {}});
    MyPopup::listAlert(rows, {.title = Buy_Sell::isBuy(buySellId) ? QStringLiteral("جزئیات پرداختها")
                                                                  : QStringLiteral("جزئیات دریافتها")});
}
