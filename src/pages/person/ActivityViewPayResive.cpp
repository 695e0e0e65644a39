/*
 * Draws one record of the payments table as a page of labelled rows. The constructor watches that
 * table and refreshes; load copies the record into record_, and frame builds the rows from that
 * copy. Whether the business is the payer settles the direction, which picks the access right, the
 * titles and the row labels. Pages and menus of other modules are looked up through
 * MyNavi::knownPages(), so a row whose page is not registered still shows but has no tap action.
 */
#include "pages/person/ActivityViewPayResive.h"

#include "core/Common.h"
#include "core/S.h"
#include "core/Test.h"
#include "data/Access.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "kit/MyExpandLayout.h"
#include "kit/MyNavi.h"
#include "kit/MyScaffold.h"
#include "kit/MyText.h"
#include "kit/PageForm.h"
#include "kit/table/MyTableRow.h"
#include "pages/person/PayReciveMenu.h"

namespace {

// The direction follows from the payer alone: the business as payer makes a payment, any other
// payer a receipt.
bool isPayment(const Pay_Recive_i& record)
{
    return record.PAYER_ID == Pay_Recive::BUSINESS;
}

// The record's view page by its role, when that page is built.
std::function<void()> viewOf(const QString& table, qint64 id)
{
    // value() gives an empty function for a table with no registered page; the empty result then
    // leaves the row without a tap action.
    const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(table);
    if (!make)
        return {};
    return [make, id] { Common::openActivity(make(id)); };
}

MyTableRow partyRow(const QString& title, qint64 party)
{
    return {.title = title, .onTap = [party] { Person::view(party); }, .valueView = PageForm::atStart(Tables::getCircleImageByName(party))};
}

} // namespace

ActivityViewPayResive::ActivityViewPayResive(qint64 id, QWidget* parent)
    : Activity(parent)
    , id_(id)
{
    watch({Pay_Recive::TABLE});
    refresh();
}

bool ActivityViewPayResive::denied() const
{
    // The payer is looked up by id_ and not taken from record_, so the check does not depend on
    // load having run.
    const bool payment = Pay_Recive::getPayerId(id_) == Pay_Recive::BUSINESS;
    return Access::isDeny(payment ? QStringLiteral("view_pay") : QStringLiteral("view_recive"), id_);
}

void ActivityViewPayResive::load()
{
    record_ = Pay_Recive::getInstance(id_);
}

QWidget* ActivityViewPayResive::frame()
{
    const Pay_Recive_i& record = record_;
    const bool payment = isPayment(record);
    QList<MyTableRow> rows{
        partyRow(QStringLiteral("پرداخت کننده"), record.PAYER_ID),
        partyRow(QStringLiteral("دریافت کننده"), record.RECEIVER_ID),
        {.title = QStringLiteral("مبلغ") + G::currencyParantez(), .value = Formater::formaterBold(record.AMOUNT)},
    };
    // A fund number below 1 names no fund, so the row is left out instead of showing a blank name.
    if (record.FUND_ACC_ID >= 1)
        rows.append({.title = payment ? QStringLiteral("برداشت از") : QStringLiteral("واریز به"),
                     .value = Test::bold(FundAcc::getName(record.FUND_ACC_ID)),
                     .onTap = viewOf(FundAcc::TABLE, record.FUND_ACC_ID)});
    rows.append({.title = payment ? QStringLiteral("روش پرداخت") : QStringLiteral("روش دریافت"), .value = record.METHOD});
    const QString since = QStringLiteral(" (") + Common::timeDifferent(record.INSERT_TIME_MILLI) + u')';
    // AlignAbsolute keeps the text on the physical right; without it Qt mirrors AlignRight in a
    // right-to-left layout.
    rows.append({.title = payment ? QStringLiteral("تاریخ و زمان پرداخت") : QStringLiteral("تاریخ و زمان دریافت"),
                 .valueView = new MyText(Test::bold(record.DATE_TIME) + Test::small(since),
                                         {.align = Qt::AlignRight | Qt::AlignAbsolute,
                                          .size = 13,
                                          .textDirection = Qt::LeftToRight})});
    if (record.BUY_SELL_ID > 0)
        rows.append({.title = QStringLiteral("ضمیمه شده به"),
                     .value = Test::bold(QString::number(record.BUY_SELL_ID)),
                     .onTap = viewOf(QStringLiteral("buy_sell"), record.BUY_SELL_ID)});
    rows.append({.title = S::more_info(), .value = record.INFO});

    const QString title = payment ? QStringLiteral("اطلاعات پرداخت") : QStringLiteral("اطلاعات دریافتی");
    // The edit action captures its own copy of the record, so a later load that replaces record_
    // does not change what this drawing's button opens.
    return MyScaffold::getViewUi([record] { PayReciveMenu::openEditor(record); },
                                 {new MyExpandLayout({MyTableRow::myTable(rows)}, title)}, this, title,
                                 {.id = id_,
                                  .onRefresh = guarded([this] { refresh(); }),
                                  .right_fun = guarded([this] {
                                      if (const NaviPages::RecordMenu menu = MyNavi::knownPages().recordMenus.value(Pay_Recive::TABLE))
                                          menu(id_, {.context = this, .onRemoved = guarded([this] { removeItem(); })});
                                  }),
                                  .table_name = Pay_Recive::TABLE});
}

void ActivityViewPayResive::removeItem()
{
    // Without a navigator there is nothing to close the page with, and the call does nothing.
    if (MyNavi::navi() != nullptr)
        MyNavi::navi()->closePage(this);
}
