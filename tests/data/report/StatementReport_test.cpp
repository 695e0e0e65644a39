/*
 * Checks statements for a person, staff member, product, SKU, service, store and fund against one
 * small seeded account. Seeded records get short names, and the row helpers turn a report row into
 * one line of text, so a whole statement is compared as a list of strings. The usual path is to
 * set preferences, build a StatementReport from StatementParams, set its bounds and call
 * readReport, which fills arrayAll and arrayToShow. Other tests cover sorting, merged payments,
 * item names, the kind boxes, the step before a person's statement and the query plans.
 */
#include <gtest/gtest.h>

#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <functional>

#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/draft/OpenInvoiceEditors.h"
#include "data/invoice/BackBuySell.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Cheque.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/money/Withdrawal.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"
#include "data/product/Store.h"
#include "data/product/TransferSave.h"
#include "data/report/StatementReport.h"
#include "support/AccountFixture.h"

namespace {

using Struct = StatementReport::Struct;

const QString kStaff = QStringLiteral("staff1");

// Builds a date and time in Farvardin 1403 with the day padded to two digits: day(3) gives
// "1403/01/03 - 10:00:00". The same day is 14030103 in the period bounds. Records that share a day
// share 10:00:00 too unless a time is passed, which is how ties between kinds arise.
QString day(int d, const QString& time = QStringLiteral("10:00:00"))
{
    return QStringLiteral("1403/01/%1 - %2").arg(d, 2, 10, QLatin1Char('0')).arg(time);
}

// The shortest text that reads back as the same double: 0.30000000000000004 shows as such.
QString number(double value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    // to_chars writes no closing null, so the length comes from the end pointer.
    return QString::fromLatin1(buffer, end - buffer);
}

// The parts that are not empty, between blanks.
QString joined(QStringList parts)
{
    // An empty unit, name or return mark would otherwise leave two blanks in a row; the SKU case
    // reads "VS 9 2" because its unit and name are both empty.
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

void setPreference(const char* name, bool value)
{
    MyPreferences::getPrefrences().setBool(QString::fromLatin1(name), value);
}

// One account holding a little of everything a statement reads, each record named.
class StatementReportTest : public AccountFixture {
protected:
    // The order matters: seedStock uses a_ and looks up the return K, both made earlier, and the
    // money rows need the fund ids. Id 0 gets its fixed name first, so opening rows and rows
    // without a person print as "-".
    void SetUp() override
    {
        AccountFixture::SetUp();
        names_.insert(0, QStringLiteral("-"));
        a_ = add("A", Person::TABLE, {{Person::NAME, QStringLiteral("علی")}});
        b_ = add("B", Person::TABLE, {{Person::NAME, QStringLiteral("بهرام")}});
        seedPersons();
        seedStock();
        fund_ = add("F", FundAcc::TABLE, {{FundAcc::TYPE, FundAcc::TYPE_FUND}, {FundAcc::NAME, "صندوق"}});
        // This fund holds 0.1 and 0.2, whose plain double sum prints as 0.30000000000000004; the
        // statement is expected to show 0.3.
        tenths_ = add("G", FundAcc::TABLE, {{FundAcc::TYPE, FundAcc::TYPE_FUND}, {FundAcc::NAME, "خرد"}});
        // The two tables are twins: a withdrawal has the deposit's columns.
        const auto money = [this](const char* name, const QString& table, qint64 fund, double price, int d) {
            add(name, table, {{Deposit::FUND_ACC_ID, fund}, {Deposit::PRICE, price}, {Tables::DATE_TIME, day(d)}});
        };
        money("D1", Deposit::TABLE, fund_, 500, 1);
        money("D2", Deposit::TABLE, fund_, 300, 2);
        money("W1", Withdrawal::TABLE, fund_, 200, 3);
        // Added withdrawal first: equal times still show the deposit first.
        money("W2", Withdrawal::TABLE, fund_, 10, 5);
        money("D3", Deposit::TABLE, fund_, 50, 5);
        money("G1", Deposit::TABLE, tenths_, 0.1, 1);
        money("G2", Deposit::TABLE, tenths_, 0.2, 2);
    }

    void TearDown() override
    {
        // A test may leave early through a fatal assertion while the trace still points at its
        // local list, so the hook is removed here before the base class tears down.
        sqlite3_trace_v2(DB::db(), 0, nullptr, nullptr);
        AccountFixture::TearDown();
    }

    // Inserts a record and keeps its short name under the new id. One hash serves all tables, so
    // the ids must differ between tables for a row to print the right name. An id of 0 means the
    // insert failed, and the message then shows the database's own error.
    qint64 add(const char* name, const QString& table, const KeyValues& values)
    {
        const qint64 id = DB::insert(table, values, true);
        EXPECT_NE(id, 0) << name << DB::lastError().toStdString();
        names_.insert(id, QString::fromLatin1(name));
        return id;
    }

    // A sale and a purchase with a receipt and a payment on each, a payment the other way,
    // a cheque handed on from A to B and one not passed, an invoice between A and B with
    // its payment, a return; staff1 entered three of them.
    void seedPersons()
    {
        // An id of -1 stands for the account's own side. A sale to a person and money paid to them
        // raise their balance, a purchase and money received lower it: 1000 - 300 - 400 + 30 + 100
        // - 200 = 230 for A after the cheque C1.
        const KeyValues byStaff{{Tables::INSERT_BY_USER, kStaff}};
        const qint64 s1 = add("S1", Buy_Sell::TABLE, KeyValues{{Buy_Sell::BUYER_ID, a_}, {Buy_Sell::SELLER_ID, -1},
                                                               {Buy_Sell::AMOUNT, 1000}, {Tables::DATE_TIME, day(10)}}
                                                         + byStaff);
        const qint64 p1 = add("P1", Buy_Sell::TABLE, {{Buy_Sell::BUYER_ID, -1}, {Buy_Sell::SELLER_ID, a_},
                                                      {Buy_Sell::AMOUNT, 300}, {Tables::DATE_TIME, day(11)}});
        add("R1", Pay_Recive::TABLE, {{Pay_Recive::PAYER_ID, a_}, {Pay_Recive::RECEIVER_ID, -1},
                                      {Pay_Recive::AMOUNT, 400}, {Pay_Recive::BUY_SELL_ID, s1},
                                      {Tables::DATE_TIME, day(12)}});
        add("V1", Pay_Recive::TABLE, {{Pay_Recive::PAYER_ID, -1}, {Pay_Recive::RECEIVER_ID, a_},
                                      {Pay_Recive::AMOUNT, 30}, {Pay_Recive::BUY_SELL_ID, s1},
                                      {Tables::DATE_TIME, day(12, QStringLiteral("12:00:00"))}});
        add("Y1", Pay_Recive::TABLE, KeyValues{{Pay_Recive::PAYER_ID, -1}, {Pay_Recive::RECEIVER_ID, a_},
                                               {Pay_Recive::AMOUNT, 100}, {Pay_Recive::BUY_SELL_ID, p1},
                                               {Tables::DATE_TIME, day(13)}}
                                         + byStaff);
        // C1 counts for both people: as 200 received from A on day 14 and as 200 paid to B on its
        // transfer date, day 16. In B's statement it therefore follows Z of day 15.
        add("C1", Cheque::TABLE, KeyValues{{Cheque::PAYER_ID, a_}, {Cheque::RECEIVER_ID, -1}, {Cheque::AMOUNT, 200},
                                           {Cheque::IS_PASSED, Cheque::WAITING},
                                           {Cheque::DUE_DATE, QStringLiteral("1403/02/01")},
                                           {Cheque::CHEQUE_NUMBER, QStringLiteral("123")}, {Cheque::TRANSFER_TO_ID, b_},
                                           {Cheque::TRANSFER_DATE_TIME, QStringLiteral("1403/01/16")},
                                           {Tables::DATE_TIME, day(14)}}
                                     + byStaff);
        // A cheque marked NOT_PASSED is in none of the expected statements, so its 500 must not
        // touch A's balance.
        add("C2", Cheque::TABLE, {{Cheque::PAYER_ID, a_}, {Cheque::RECEIVER_ID, -1}, {Cheque::AMOUNT, 500},
                                  {Cheque::IS_PASSED, Cheque::NOT_PASSED}, {Tables::DATE_TIME, day(14)}});
        // Neither side is the account, so X has kind 0, no amounts and no effect on a balance; its
        // payment Z does count for both people, lowering A by 700 and raising B by 700.
        const qint64 x = add("X", Buy_Sell::TABLE, {{Buy_Sell::BUYER_ID, a_}, {Buy_Sell::SELLER_ID, b_},
                                                    {Buy_Sell::AMOUNT, 700}, {Tables::DATE_TIME, day(15)}});
        add("Z", Pay_Recive::TABLE, {{Pay_Recive::PAYER_ID, a_}, {Pay_Recive::RECEIVER_ID, b_},
                                     {Pay_Recive::AMOUNT, 700}, {Pay_Recive::BUY_SELL_ID, x},
                                     {Tables::DATE_TIME, day(15, QStringLiteral("11:00:00"))}});
        // The return lowers A's balance by 50 and shows in the buy column with kind 8.
        add("K", BackBuySell::TABLE, {{BackBuySell::BUYER_ID, a_}, {BackBuySell::SELLER_ID, -1},
                                      {BackBuySell::AMOUNT, 50}, {Tables::DATE_TIME, day(17)}});
    }

    // Product P bought 10, sold 3 and 2, one back from a return, a transfer and an empty
    // movement; product Q counted in sub-units; product V with a SKU; service T; all in
    // store 1 but the transfer, Q and V, which are in store S.
    void seedStock()
    {
        p_ = add("P", Product::TABLE, {{Product::NAME, QStringLiteral("کالا")}, {Product::UNIT, QStringLiteral("عدد")},
                                       {Product::UNIT_SUB, QStringLiteral("بسته")}});
        q_ = add("Q", Product::TABLE, {{Product::NAME, QStringLiteral("قند")}, {Product::UNIT, QStringLiteral("کیسه")},
                                       {Product::UNIT_SUB, QStringLiteral("کیلو")}});
        v_ = add("V", Product::TABLE, {{Product::NAME, QStringLiteral("پیراهن")}, {Product::IS_ADVANCED_PRODUCT, 1}});
        sku_ = add("V1", SKU::TABLE, {{SKU::PRODUCT_ID, v_}, {SKU::NAME, QStringLiteral("قرمز")}});
        service_ = add("T", Service::TABLE, {{Service::NAME, "نصب"}, {Service::UNIT, "ساعت"}});
        store_ = add("S", Store::TABLE, {{Store::NAME, QStringLiteral("انبار دوم")}});
        // Puts a movement in store 1 unless the values name another store; the pair added later is
        // the one that counts, as the expected rows for M5, Q1, Q2 and VS show.
        const auto move = [this](const char* name, const KeyValues& values) {
            add(name, InOut::TABLE, KeyValues{{InOut::STORE_ID, 1}} + values);
        };
        // Takes the id of K, the one return seeded so far, for M4 to refer to; that link is what
        // gives M4 its return mark.
        const qint64 back = DB::value(QStringLiteral("SELECT back_buy_sell_id FROM back_buy_sell")).toLongLong();
        move("M1", {{InOut::PRODUCT_ID, p_}, {InOut::INPUT, 10}, {InOut::PRICE, 40}, {Tables::DATE_TIME, day(1)}});
        move("M2", {{InOut::PRODUCT_ID, p_}, {InOut::OUTPUT, 3}, {InOut::PERSON_ID, a_}, {Tables::DATE_TIME, day(2)}});
        move("M3", {{InOut::PRODUCT_ID, p_}, {InOut::OUTPUT, 2}, {Tables::DATE_TIME, day(3)}});
        move("M4", {{InOut::PRODUCT_ID, p_}, {InOut::INPUT, 1}, {InOut::BACK_BUY_SELL_ID, back},
                    {Tables::DATE_TIME, day(4)}});
        // A transfer is one row: STORE_ID is where the goods arrive and FROM_STORE_ID where they
        // leave. It shows in both stores' statements but not in the product's, whose total it does
        // not change.
        move("M5", {{InOut::PRODUCT_ID, p_}, {InOut::INPUT, 4}, {InOut::STORE_ID, store_}, {InOut::FROM_STORE_ID, 1},
                    {Tables::DATE_TIME, day(2)}});
        // No input and no output: the product and store statements skip this row. The service row
        // T3 is just as empty but is expected, with kind 10 and a count of 0.
        move("M6", {{InOut::PRODUCT_ID, p_}, {Tables::DATE_TIME, day(2)}});
        move("Q1", {{InOut::PRODUCT_ID, q_}, {InOut::INPUT, 10}, {InOut::STORE_ID, store_},
                    {Tables::DATE_TIME, day(1)}});
        // With IS_SUB set, the 4 are kept in sub-units: the product's statement shows 0/4 and a
        // stock of 10/-4, while the store's shows a count of 4 with the sub-unit's name.
        move("Q2", {{InOut::PRODUCT_ID, q_}, {InOut::OUTPUT, 4}, {InOut::IS_SUB, 1}, {InOut::STORE_ID, store_},
                    {Tables::DATE_TIME, day(2)}});
        move("VS", {{InOut::PRODUCT_ID, v_}, {InOut::SKU_ID, sku_}, {InOut::INPUT, 2}, {InOut::STORE_ID, store_},
                    {Tables::DATE_TIME, day(1)}});
        move("T1", {{InOut::SERVICE_ID, service_}, {InOut::INPUT, 1}, {Tables::DATE_TIME, day(1)}});
        move("T2", {{InOut::SERVICE_ID, service_}, {InOut::OUTPUT, 2}, {Tables::DATE_TIME, day(2)}});
        move("T3", {{InOut::SERVICE_ID, service_}, {Tables::DATE_TIME, day(3)}});
    }

public:
    // An id that was not seeded prints as "?", so an unexpected row stands out in the comparison.
    QString name(qint64 id) const { return names_.value(id, QStringLiteral("?")); }

    // A row as the report gives it: its numbers and its texts.
    using Show = QString (StatementReportTest::*)(const StatementReport&, const Struct&) const;

    // Prints name, kind, sale, buy, paid, received, remainder, balance and person, in that order.
    // "P1 1 0 300 100 0 -200 =430 -" is a purchase of 300 with 100 paid on it: the row leaves -200
    // and the balance falls from 630 to 430.
    QString personRow(const StatementReport& report, const Struct& r) const
    {
        return joined({name(r.docId), QString::number(r.type), number(r.saleAmount()), number(r.buyAmount()),
                       number(report.paidAmount(r)), number(report.receivedAmount(r)), number(report.rowRemain(r)),
                       QLatin1Char('=') + number(r.balance), name(r.personId)});
    }
    // Prints whole units and sub-units as a pair, first the row's own count and then the running
    // stock after "=".
    QString productRow(const StatementReport& report, const Struct& r) const
    {
        return joined({name(r.docId), QString::number(r.type), number(r.count()) + QLatin1Char('/') + number(r.subCount()),
                       QLatin1Char('=') + number(r.balance) + QLatin1Char('/') + number(r.subStock), report.name(r),
                       report.backMark(r)});
    }
    QString storeRow(const StatementReport& report, const Struct& r) const
    {
        return joined({name(r.docId), QString::number(r.type), number(r.count()), report.unit(r), report.name(r),
                       report.backMark(r)});
    }
    QString storeStockRow(const StatementReport& report, const Struct& r) const
    {
        return storeRow(report, r) + QStringLiteral(" =") + number(r.balance) + QLatin1Char('/') + number(r.subStock);
    }
    QString fundRow(const StatementReport&, const Struct& r) const
    {
        return joined(
            {name(r.docId), QString::number(r.type), number(r.price()), QLatin1Char('=') + number(r.balance)});
    }

    QStringList rows(const StatementReport& report, const QList<Struct>& list, Show show) const
    {
        QStringList out;
        for (const Struct& r : list)
            out << (this->*show)(report, r);
        return out;
    }

protected:
    qint64 a_ = 0;
    qint64 b_ = 0;
    qint64 p_ = 0;
    qint64 q_ = 0;
    qint64 v_ = 0;
    qint64 sku_ = 0;
    qint64 service_ = 0;
    qint64 store_ = 0;
    qint64 fund_ = 0;
    qint64 tenths_ = 0;
    QHash<qint64, QString> names_;
};

// Bounds as day numbers with both ends included: 14030112 to 14030114 takes in days 12, 13 and 14.
// A 0 on both sides leaves the statement unbounded.
struct Period {
    qint64 from = 0;
    qint64 to = 0;
};

TEST_F(StatementReportTest, EveryStatementWithAndWithoutItsPeriod)
{
    struct Case {
        const char* what;
        StatementParams params;
        bool merge = false;
        Period period;
        Show show;
        QStringList expected;
    };
    const QStringList personA{
        "S1 2 1000 0 0 0 0 =1000 -", "P1 1 0 300 0 0 0 =700 -", "R1 4 0 0 0 400 0 =300 -", "V1 3 0 0 30 0 0 =330 -",
        "Y1 3 0 0 100 0 0 =430 -",   "C1 6 0 0 0 200 0 =230 -", "X 0 0 0 0 0 0 =230 -",   "Z 4 0 0 0 700 0 =-470 -",
        "K 8 0 50 0 0 0 =-520 -"};
    // B has no invoice with the account, so merging has nothing to fold and both settings give
    // these rows, ending at 700 + 200 = 900.
    const QStringList personB{"X 0 0 0 0 0 0 =0 -", "Z 3 0 0 700 0 0 =700 -", "C1 5 0 0 200 0 0 =900 -"};
    const QStringList productP{"M1 9 10/0 =10/0", "M2 10 3/0 =7/0", "M3 10 2/0 =5/0", "M4 9 1/0 =6/0 برگشت کالا"};
    const QStringList service{"T1 9 1 ساعت", "T2 10 2 ساعت", "T3 10 0 ساعت"};
    const QStringList fund{"D1 14 500 =500", "D2 14 300 =800", "W1 15 200 =600", "D3 14 50 =650", "W2 15 10 =640"};
    // Person, product and fund statements open a period with a row that carries the earlier
    // balance: 1000 - 300 = 700 before day 12 for A, 10 before day 2 for P, 500 before day 2 for
    // the fund. Store and service statements start at the first row in the period. With no subject
    // named at all, the reading still succeeds and gives no rows.
    const Case cases[] = {
        {"person, merging off", {.personId = a_}, false, {}, &StatementReportTest::personRow, personA},
        // Payments fold into the field their own row fills: the balance ends where it ends
        // unmerged. Z, on an invoice between A and B, is listed by itself.
        {"person, merging on",
         {.personId = a_},
         true,
         {},
         &StatementReportTest::personRow,
         {"S1 2 1000 0 30 400 630 =630 -", "P1 1 0 300 100 0 -200 =430 -", "C1 6 0 0 0 200 0 =230 -",
          "X 0 0 0 0 0 0 =230 -", "Z 4 0 0 0 700 0 =-470 -", "K 8 0 50 0 0 0 =-520 -"}},
        {"person with a period",
         {.personId = a_},
         false,
         {14030112, 14030114},
         &StatementReportTest::personRow,
         {"- 40 0 0 0 0 0 =700 -", "R1 4 0 0 0 400 0 =300 -", "V1 3 0 0 30 0 0 =330 -", "Y1 3 0 0 100 0 0 =430 -",
          "C1 6 0 0 0 200 0 =230 -"}},
        {"the person a cheque was handed on to", {.personId = b_}, false, {}, &StatementReportTest::personRow, personB},
        {"the same, merging on", {.personId = b_}, true, {}, &StatementReportTest::personRow, personB},
        {"staff member",
         {.staffUserName = kStaff},
         true,
         {},
         &StatementReportTest::personRow,
         {"S1 2 1000 0 0 0 0 =1000 A", "Y1 3 0 0 100 0 0 =1100 A", "C1 6 0 0 0 200 0 =900 A"}},
        {"product", {.productId = p_}, false, {}, &StatementReportTest::productRow, productP},
        {"product from day 2 to 3",
         {.productId = p_},
         false,
         {14030102, 14030103},
         &StatementReportTest::productRow,
         {"- 11 0/0 =10/0", "M2 10 3/0 =7/0", "M3 10 2/0 =5/0"}},
        {"sub-units kept apart", {.productId = q_}, false, {}, &StatementReportTest::productRow,
         {"Q1 9 10/0 =10/0", "Q2 10 0/4 =10/-4"}},
        {"product with variants", {.productId = v_}, false, {}, &StatementReportTest::productRow,
         {"VS 9 2/0 =2/0 قرمز"}},
        {"SKU", {.skuId = sku_}, false, {}, &StatementReportTest::storeRow, {"VS 9 2"}},
        {"store 1: no service line, no return mark",
         {.storeId = 1},
         false,
         {},
         &StatementReportTest::storeRow,
         {"M1 9 10 عدد کالا", "M2 10 3 عدد کالا", "M5 10 4 عدد کالا", "M3 10 2 عدد کالا", "M4 9 1 عدد کالا"}},
        {"the store a transfer came in to",
         {.storeId = store_},
         false,
         {},
         &StatementReportTest::storeRow,
         {"Q1 9 10 کیسه قند", "VS 9 2 پیراهن قرمز", "M5 9 4 عدد کالا", "Q2 10 4 کیلو قند"}},
        {"store with a period: no opening row", {.storeId = 1}, false, {14030102, 14030103},
         &StatementReportTest::storeRow, {"M2 10 3 عدد کالا", "M5 10 4 عدد کالا", "M3 10 2 عدد کالا"}},
        {"service", {.serviceId = service_}, false, {}, &StatementReportTest::storeRow, service},
        {"service with a period: no opening row", {.serviceId = service_}, false, {14030102, 14030102},
         &StatementReportTest::storeRow, {"T2 10 2 ساعت"}},
        {"fund", {.fundAccId = fund_}, false, {}, &StatementReportTest::fundRow, fund},
        {"fund from day 2 to 4",
         {.fundAccId = fund_},
         false,
         {14030102, 14030104},
         &StatementReportTest::fundRow,
         {"- 16 0 =500", "D2 14 300 =800", "W1 15 200 =600"}},
        {"exact sums", {.fundAccId = tenths_}, false, {}, &StatementReportTest::fundRow,
         {"G1 14 0.1 =0.1", "G2 14 0.2 =0.3"}},
        {"nothing named", {}, false, {}, &StatementReportTest::fundRow, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The staff case runs with merging on and still lists Y1 by itself, as its invoice P1 is
        // not among that member's rows.
        setPreference("merge_pay_cheque_to_own_doc", c.merge);
        StatementReport report(c.params);
        report.fromDateLong = c.period.from;
        report.toDateLong = c.period.to;
        EXPECT_TRUE(report.readReport());
        EXPECT_EQ(rows(report, report.arrayAll, c.show), c.expected);
        EXPECT_EQ(rows(report, report.arrayToShow, c.show), c.expected);
    }
}

// A transfer is an output of its source store and an input of its destination; each item's
// stock in a store runs from row to row and ends at the store's stock of it.
TEST_F(StatementReportTest, BothStoresListATransferAndTheirStockRunsToTheStoresStock)
{
    // Saves a transfer from store S to store 1 through TransferSave, the opposite way to the
    // seeded M5. A failed assertion leaves the lambda alone, not the test.
    const auto transfer = [this](const char* name, qint64 product, double quantity, bool sub, const QString& when) {
        const SaveResult saved = TransferSave::insert({.row = {.PRODUCT_ID = product,
                                                               .STORE_ID = 1,
                                                               .FROM_STORE_ID = store_,
                                                               .INPUT = quantity,
                                                               .IS_SUB = sub ? 1 : 0,
                                                               .DATE_TIME = when}});
        ASSERT_TRUE(saved.ok()) << saved.text.toStdString();
        names_.insert(saved.id, QString::fromLatin1(name));
    };
    // The seeded movements were written by DB::insert alone, so the stock of each product is
    // recomputed before the transfers and the comparison at the end.
    Inventory::updateNormalProduct(p_);
    Inventory::updateNormalProduct(q_);
    Inventory::updateAdvancedProduct(v_);
    transfer("B1", p_, 2, false, day(3, QStringLiteral("11:00:00")));
    transfer("B2", q_, 3, true, day(5));
    struct Case {
        qint64 store;
        Period period;
        QStringList expected;
    };
    // Items do not share a stock: B2 in store 1 starts Q at 0/3 though P stands at 4. In the last
    // case 10 - 3 - 4 = 3 is carried in from before day 3, so M3 shows 1 without an opening row.
    const Case cases[] = {
        {1,
         {},
         {"M1 9 10 عدد کالا =10/0", "M2 10 3 عدد کالا =7/0", "M5 10 4 عدد کالا =3/0", "M3 10 2 عدد کالا =1/0",
          "B1 9 2 عدد کالا =3/0", "M4 9 1 عدد کالا =4/0", "B2 9 3 کیلو قند =0/3"}},
        {store_,
         {},
         {"Q1 9 10 کیسه قند =10/0", "VS 9 2 پیراهن قرمز =2/0", "M5 9 4 عدد کالا =4/0", "Q2 10 4 کیلو قند =10/-4",
          "B1 10 2 عدد کالا =2/0", "B2 10 3 کیلو قند =10/-7"}},
        // The stock before the period is carried in, item by item.
        {1, {14030103, 14030104}, {"M3 10 2 عدد کالا =1/0", "B1 9 2 عدد کالا =3/0", "M4 9 1 عدد کالا =4/0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        StatementReport report({.storeId = c.store});
        report.fromDateLong = c.period.from;
        report.toDateLong = c.period.to;
        report.readReport();
        EXPECT_EQ(rows(report, report.arrayAll, &StatementReportTest::storeStockRow), c.expected);
        // The last row of a period need not hold the present stock, so just the unbounded
        // statements go on to the comparison.
        if (c.period.from != 0)
            continue;
        // Inserting under an existing key replaces the value, so a product and SKU pair ends up
        // with its last row.
        QHash<QPair<qint64, qint64>, Struct> last;
        for (const Struct& r : std::as_const(report.arrayAll))
            last.insert({report.item(r)->productId, report.item(r)->skuId}, r);
        for (const Struct& r : std::as_const(last)) {
            const StatementReport::Item& item = *report.item(r);
            const inventory_i held = item.skuId > 0
                ? inventory_i{.INVENTORY = Inventory::getSkuInevntorySlow(item.skuId, c.store)}
                : Inventory::getProductInventoryInStore(item.productId, c.store);
            EXPECT_EQ(r.balance, held.INVENTORY) << item.name.toStdString();
            EXPECT_EQ(r.subStock, held.SUB_INVENTORY) << item.name.toStdString();
        }
    }
}

// The sort copies the rows once in the order of one sort of their keys: the same order as
// a stable sort of the rows themselves, ties and all, each row whole. Times and kinds that
// fit one number with the rows' places sort by radix; a span of times that leaves no room
// for them, or kinds outside the usual ones, by comparison.
TEST_F(StatementReportTest, SortEqualsAStableSortOfTheRows)
{
    setPreference("report_list_sort_new_to_old", true);
    struct Case {
        const char* name;
        qint64 dateless;  // every 7th row's time, when not 0
        int kinds;
        // The kinds run from firstKind upwards: 62 with 4 kinds gives 62 to 65.
        int firstKind;
    };
    const Case cases[] = {
        {"dated rows", 0, 4, 0},
        {"dated and dateless rows", 14030105, 4, 0},
        {"an odd time far from the rest", 900000000000000000, 4, 0},
        {"every kind", 0, 64, 0},
        {"kinds past the usual ones", 0, 4, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<Struct> rows;
        quint32 seed = 7;
        const auto next = [&seed](quint32 range) {
            // Unsigned arithmetic wraps at 32 bits, as this generator needs; the low 8 bits are
            // dropped because they repeat in short cycles. The fixed seed gives the same rows on
            // every run.
            seed = seed * 1664525u + 1013904223u;
            return qint64((seed >> 8) % range);
        };
        // 3000 rows over 40 times and 4 kinds make at most 160 different keys in the plain case,
        // so many rows tie and an unstable sort would show. The other fields derive from i, which
        // lets the checks below tell whether a row was moved whole.
        for (int i = 0; i < 3000; ++i) {
            rows << Struct{.docId = i,
                           .dateTimeLong = c.dateless != 0 && i % 7 == 0 ? c.dateless : 14030101000000 + next(40),
                           .amount = double(i) / 2,
                           .textAt = 3 * i,
                           .item = i % 3 == 0 ? i : -1,
                           .type = c.firstKind + int(next(quint32(c.kinds)))};
        }
        QList<Struct> expected = rows;
        std::stable_sort(expected.begin(), expected.end(), [](const Struct& a, const Struct& b) {
            return a.dateTimeLong != b.dateTimeLong ? a.dateTimeLong < b.dateTimeLong : a.type < b.type;
        });
        StatementReport::sort(rows);
        ASSERT_EQ(rows.size(), expected.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // docId is unique, so equal ids at each place prove the order, ties included; the
            // remaining checks hold amount, textAt and item to that same row.
            ASSERT_EQ(rows[i].docId, expected[i].docId) << i;
            EXPECT_EQ(rows[i].amount, double(rows[i].docId) / 2);
            EXPECT_EQ(rows[i].textAt, 3 * rows[i].docId);
            EXPECT_EQ(rows[i].item, expected[i].item);
        }
    }
}

// An invoice held by two rows takes the payments made on it in its last row, as when each
// row of the statement was looked up by invoice.
TEST_F(StatementReportTest, MergedPaymentsFoldIntoTheLastRowOfAnInvoiceListedTwice)
{
    // Copies S1 under the same buy_sell_id, so two rows of the statement answer to one invoice.
    ASSERT_TRUE(DB::exec(QStringLiteral("INSERT INTO buy_sell (buy_sell_id, buyer_id, seller_id, amount, date_time, "
                                        "remove, year) SELECT buy_sell_id, buyer_id, seller_id, amount, date_time, "
                                        "remove, year FROM buy_sell WHERE buy_sell_id = ?"),
                         {names_.key(QStringLiteral("S1"))}));
    setPreference("merge_pay_cheque_to_own_doc", true);
    StatementReport report({.personId = a_});
    report.readReport();
    // The first S1 keeps its bare 1000; the second takes R1 and V1, 1000 + 30 - 400 = 630. The
    // balances from there on are 1000 above the merged statement of A with a single S1, ending at
    // 480 instead of -520.
    EXPECT_EQ(rows(report, report.arrayAll, &StatementReportTest::personRow),
              (QStringList{"S1 2 1000 0 0 0 0 =1000 -", "S1 2 1000 0 30 400 630 =1630 -", "P1 1 0 300 100 0 -200 =1430 -",
                           "C1 6 0 0 0 200 0 =1230 -", "X 0 0 0 0 0 0 =1230 -", "Z 4 0 0 0 700 0 =530 -",
                           "K 8 0 50 0 0 0 =480 -"}));
}

// A store's items are named from their tables read whole: each row names its item, units and
// zarib as the record readers do, an identifier held by two rows by its oldest. Items whose
// product and SKU ids do not fit one word together are found by the pair, as the rest.
TEST_F(StatementReportTest, StoreItemsReadAsTheirRecords)
{
    ASSERT_TRUE(DB::update(Product::TABLE, {{Product::ZARIB, 12}}, {{Product::ID, q_}}, true));
    // A second product row with P's id but another name, units and zarib: if the reading let later
    // rows win, P's lines would come out with these values.
    ASSERT_TRUE(DB::exec(QStringLiteral("INSERT INTO product (product_id, name, unit, unit_sub, zarib) "
                                        "VALUES (?, 'نسخه دوم', 'کارتن', 'جعبه', 3)"),
                         {p_}));
    ASSERT_TRUE(DB::exec(QStringLiteral("INSERT INTO sku (sku_id, product_id, name) VALUES (?, ?, 'آبی')"), {sku_, q_}));
    // 2 to the power 33 needs 34 bits, so with a SKU id beside it the pair does not fit 64 bits in
    // two halves of 32.
    constexpr qint64 kWide = qint64(1) << 33;
    ASSERT_TRUE(DB::exec(QStringLiteral("INSERT INTO product (product_id, name, unit) VALUES (?, 'پهن', 'متر')"), {kWide}));
    ASSERT_TRUE(DB::exec(QStringLiteral("INSERT INTO sku (sku_id, product_id, name) VALUES (?, ?, 'سبز')"), {kWide + 1, v_}));
    // Three movements: the wide product, the wide SKU of V, then the wide product again. The
    // repeat is there to show that the first and third share one item while the second has its
    // own.
    for (const qint64 sku : {qint64(0), kWide + 1, qint64(0)})
        add("W", InOut::TABLE, {{InOut::STORE_ID, 1}, {InOut::PRODUCT_ID, sku != 0 ? v_ : kWide}, {InOut::SKU_ID, sku},
                                {InOut::INPUT, 1}, {Tables::DATE_TIME, day(6)}});
    {
        StatementReport report({.storeId = 1});
        report.readReport();
        QList<qint32> wide;
        for (const Struct& r : std::as_const(report.arrayAll))
            if (report.item(r)->productId == kWide || report.item(r)->skuId == kWide + 1)
                wide << r.item;
        ASSERT_EQ(wide.size(), 3);
        EXPECT_EQ(wide[0], wide[2]);
        EXPECT_NE(wide[0], wide[1]);
    }
    for (const qint64 store : {qint64(1), store_}) {
        StatementReport report({.storeId = store});
        report.readReport();
        ASSERT_FALSE(report.arrayAll.isEmpty());
        for (const Struct& r : std::as_const(report.arrayAll)) {
            SCOPED_TRACE(name(r.docId).toStdString());
            const StatementReport::Item& item = *report.item(r);
            // An item without a product id gets its product through its SKU.
            const qint64 product = item.productId >= 1 ? item.productId : SKU::getProuctId(item.skuId);
            const QString productName = Tables::getStringValue(Product::TABLE, Product::NAME, product);
            EXPECT_EQ(item.name, item.skuId >= 1 ? productName + QLatin1Char(' ') + SKU::getName(item.skuId) : productName);
            EXPECT_EQ(report.name(r), item.name);
            EXPECT_EQ(item.unit, Product::getUnit(product, {}));
            EXPECT_EQ(item.subUnit, Product::getSubUnit(product, {}));
            EXPECT_EQ(report.subUnit(r), item.subUnit);
            // An item that is a SKU has a zarib of 0, whatever its product holds.
            EXPECT_EQ(item.zarib, item.skuId >= 1 ? 0.0 : Product::getZarib(product));
        }
    }
}

TEST_F(StatementReportTest, ChequeRowsTellDueDateNumberAndTransfer)
{
    // C3 has no due date, number or transfer, and its day 20 puts it after the rest of B's rows,
    // where the last check finds it.
    const qint64 plain = add("C3", Cheque::TABLE, {{Cheque::PAYER_ID, -1}, {Cheque::RECEIVER_ID, b_},
                                                   {Cheque::AMOUNT, 5}, {Tables::DATE_TIME, day(20)}});
    struct Case {
        qint64 person;
        QString dateTime;
        QString description;
    };
    // The same cheque reads differently from each side: A sees its own date and no transfer note,
    // B sees the transfer date, which was stored without a time and so shows midnight.
    const Case cases[] = {
        {a_, day(14), QStringLiteral("سررسید: 1403/02/01\nشماره چک: 123")},
        {b_, QStringLiteral("1403/01/16 - 00:00:00"),
         QStringLiteral("سررسید: 1403/02/01\n (واگذار شده)\nشماره چک: 123")},
    };
    for (const Case& c : cases) {
        StatementReport report({.personId = c.person});
        report.readReport();
        const auto cheque = std::find_if(report.arrayAll.cbegin(), report.arrayAll.cend(),
                                         [this](const Struct& r) { return name(r.docId) == "C1"; });
        ASSERT_NE(cheque, report.arrayAll.cend());
        EXPECT_EQ(report.dateTime(*cheque), c.dateTime);
        EXPECT_EQ(cheque->dateLong, c.dateTime.left(10).remove(QLatin1Char('/')).toLongLong());
        EXPECT_EQ(report.description(*cheque), c.description);
    }
    StatementReport report({.personId = b_});
    report.readReport();
    EXPECT_EQ(report.arrayAll.last().docId, plain);
    EXPECT_EQ(report.description(report.arrayAll.last()), QString()) << "no due date, no number, not handed on";
}

// Rows of equal times are added up in the order they are shown oldest first (by kind),
// whatever order the database gives them in; newest first is the exact reverse.
TEST_F(StatementReportTest, BothOrdersShowTheSameRunningValues)
{
    const qint64 e = add("E", Person::TABLE, {{Person::NAME, QStringLiteral("احمد")}});
    const QString same = day(20);
    // Both pairs are added in the reverse of their kinds, 2 before 1 and 8 before 4, so the order
    // of insertion cannot pass for the expected one.
    add("E2", Buy_Sell::TABLE, {{Buy_Sell::BUYER_ID, e}, {Buy_Sell::SELLER_ID, -1}, {Buy_Sell::AMOUNT, 1000},
                                {Tables::DATE_TIME, same}});
    add("E1", Buy_Sell::TABLE, {{Buy_Sell::BUYER_ID, -1}, {Buy_Sell::SELLER_ID, e}, {Buy_Sell::AMOUNT, 300},
                                {Tables::DATE_TIME, same}});
    add("E8", BackBuySell::TABLE, {{BackBuySell::BUYER_ID, e}, {BackBuySell::SELLER_ID, -1}, {BackBuySell::AMOUNT, 50},
                                   {Tables::DATE_TIME, day(21)}});
    add("E4", Pay_Recive::TABLE, {{Pay_Recive::PAYER_ID, e}, {Pay_Recive::RECEIVER_ID, -1}, {Pay_Recive::AMOUNT, 400},
                                  {Tables::DATE_TIME, day(21)}});
    // E1 comes first at equal times because its kind is lower: -300, then -300 + 1000 = 700, 700 -
    // 400 = 300 and 300 - 50 = 250. Newest first keeps these balances on their rows and turns just
    // the order round.
    const QStringList oldestFirst{"E1 1 0 300 0 0 0 =-300 -", "E2 2 1000 0 0 0 0 =700 -", "E4 4 0 0 0 400 0 =300 -",
                                  "E8 8 0 50 0 0 0 =250 -"};
    QStringList newestFirst = oldestFirst;
    std::reverse(newestFirst.begin(), newestFirst.end());
    for (const bool oldest : {true, false}) {
        SCOPED_TRACE(oldest ? "oldest first" : "newest first");
        setPreference("report_list_sort_new_to_old", oldest);
        StatementReport report({.personId = e});
        report.readReport();
        EXPECT_EQ(rows(report, report.arrayToShow, &StatementReportTest::personRow), oldest ? oldestFirst : newestFirst);
        // Each row, taken out, goes back where it stood.
        for (int i = 0; i < report.arrayAll.size(); ++i) {
            QList<Struct> others = report.arrayAll;
            others.removeAt(i);
            // getIndex has to honour the order in force, and at equal times, as with E1 and E2,
            // the kind must decide the place.
            EXPECT_EQ(StatementReport::getIndex(others, report.arrayAll.at(i)), i);
        }
    }
}

TEST_F(StatementReportTest, KindBoxesHideAndRestoreRowsInPlace)
{
    using Flag = bool StatementReport::*;
    // Buy stands first so that mid(1) below turns off all the others and leaves Buy on.
    const QList<Flag> personBoxes{&StatementReport::showBuy,    &StatementReport::showSell,
                                  &StatementReport::showPay,    &StatementReport::showRecive,
                                  &StatementReport::showBackFromBuy, &StatementReport::showBackFromSell};
    // off lists the boxes to clear; a flag not in it is set again, so a step does not depend on
    // the one before.
    struct Step {
        QList<Flag> off;
        QStringList shown;
    };
    struct Case {
        const char* what;
        StatementParams params;
        Period period;
        QList<Step> steps;
    };
    // The period starts on day 11, so S1 of day 10 is in the opening row and not listed.
    const QStringList allOfA{"-", "P1", "R1", "V1", "Y1", "C1", "X", "Z", "K"};
    // With every person box off even the opening row goes, but one box on brings it back. T3, with
    // a count of 0, goes with the outputs since its kind is 10.
    const Case cases[] = {
        {"person",
         {.personId = a_},
         {14030111, 14030130},
         {{personBoxes, {}},
          // One box back: its rows and the opening row, in place; the kindless X stays out
          // until every box is back.
          {QList<Flag>(personBoxes).mid(1), {"-", "P1"}},
          {{&StatementReport::showBuy, &StatementReport::showPay, &StatementReport::showBackFromBuy,
            &StatementReport::showBackFromSell},
           {"-", "R1", "C1", "Z"}},
          {{&StatementReport::showRecive}, {"-", "P1", "V1", "Y1", "K"}},
          {{}, allOfA}}},
        {"product", {.productId = p_}, {14030102, 14030104}, {{{&StatementReport::showOutput}, {"-", "M4"}},
                                                               {{&StatementReport::showInput}, {"-", "M2", "M3"}},
                                                               {{}, {"-", "M2", "M3", "M4"}}}},
        {"service", {.serviceId = service_}, {}, {{{&StatementReport::showOutput}, {"T1"}}, {{}, {"T1", "T2", "T3"}}}},
        {"fund", {.fundAccId = fund_}, {}, {{{&StatementReport::showDeposit}, {"W1", "W2"}},
                                            {{&StatementReport::showWithdrawal}, {"D1", "D2", "D3"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatementReport report(c.params);
        report.fromDateLong = c.period.from;
        report.toDateLong = c.period.to;
        report.readReport();
        // The steps reuse one report without reading it again, so applyCheckBox must rebuild
        // arrayToShow from arrayAll and bring back rows an earlier step hid.
        for (const Step& step : c.steps) {
            for (const Flag flag : {&StatementReport::showBuy, &StatementReport::showSell, &StatementReport::showPay,
                                    &StatementReport::showRecive, &StatementReport::showBackFromBuy,
                                    &StatementReport::showBackFromSell, &StatementReport::showInput,
                                    &StatementReport::showOutput, &StatementReport::showDeposit,
                                    &StatementReport::showWithdrawal})
                report.*flag = !step.off.contains(flag);
            report.applyCheckBox();
            QStringList shown;
            for (const Struct& r : report.arrayToShow)
                shown << name(r.docId);
            EXPECT_EQ(shown, step.shown);
        }
    }
}

// Before a person's statement: the unsaved lines go, but those of an open invoice editor,
// and the person's totals are recomputed on a worker.
TEST_F(StatementReportTest, PersonStatementFirstClearsDraftsAndRecomputesThePerson)
{
    // Marks invoice 20 as open in an editor for as long as this object lives, so it has to outlast
    // both calls below.
    const OpenInvoiceEditors::Registration editing(20);
    const auto drafts = [] {
        return DB::value(QStringLiteral("SELECT (SELECT COUNT(*) FROM pay_recive_draft) "
                                        "+ (SELECT COUNT(*) FROM cheque_draft)"))
            .toLongLong();
    };
    for (const qint64 invoice : {10, 20}) {
        ASSERT_GT(DB::insert(QStringLiteral("pay_recive_draft"), {{Pay_Recive::BUY_SELL_ID, invoice}}, false), 0);
        ASSERT_GT(DB::insert(QStringLiteral("cheque_draft"), {{Cheque::BUY_SELL_ID, invoice}}, false), 0);
    }
    struct Case {
        StatementParams params;
        qint64 draftsLeft;
        bool recomputed;
    };
    // The product comes first because it must find and leave all 4 drafts; the person's call then
    // removes the two of invoice 10.
    for (const Case& c : {Case{{.productId = p_}, 4, false}, Case{{.personId = a_}, 2, true}}) {
        // The report is a temporary that is gone when this statement ends, so the work behind the
        // future must not rely on it.
        QFuture<bool> totals = StatementReport(c.params).beforeReport();
        // Checked before waiting on the future: the drafts have to be gone by the time
        // beforeReport returns.
        EXPECT_EQ(drafts(), c.draftsLeft);
        // result() blocks until the work is done, so no recomputation runs on into the next case
        // or the teardown.
        EXPECT_EQ(totals.result(), c.recomputed);
    }
}

TEST_F(StatementReportTest, CustomRangeWithOneDateComputesNothing)
{
    StatementReport report({.personId = a_});
    report.readReport();
    const qsizetype before = report.arrayAll.size();
    // Choice 4 with toDateLong still 0 is an incomplete range: readReport must return false and
    // leave both lists from the first reading as they were.
    report.periodIndex = 4;
    report.fromDateLong = 14030112;
    EXPECT_FALSE(report.readReport());
    EXPECT_EQ(report.arrayAll.size(), before);
    EXPECT_EQ(report.arrayToShow.size(), before);
}

// Every statement reads its rows through an index: none walks its table.
TEST_F(StatementReportTest, NoStatementScansItsTable)
{
    QStringList statements;
    // SQLite calls this as each statement starts, and context is the list passed as the last
    // argument. The callback captures nothing, which lets it convert to the plain function pointer
    // the C interface takes.
    sqlite3_trace_v2(
        DB::db(), SQLITE_TRACE_STMT,
        [](unsigned, void* context, void* statement, void*) {
            // sqlite3_sql gives the text with its parameters unfilled, which is enough below, as
            // EXPLAIN QUERY PLAN describes a statement without running it.
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
            static_cast<QStringList*>(context)->append(QString::fromUtf8(sql));
            return 0;
        },
        &statements);
    for (const StatementParams& params :
         {StatementParams{.personId = a_}, StatementParams{.staffUserName = kStaff}, StatementParams{.productId = p_},
          StatementParams{.skuId = sku_}, StatementParams{.serviceId = service_}, StatementParams{.storeId = 1},
          StatementParams{.fundAccId = fund_}}) {
        StatementReport(params).readReport();
    }
    // The trace must stop before the loop below, whose own queries would otherwise be added to the
    // list it walks.
    sqlite3_trace_v2(DB::db(), 0, nullptr, nullptr);
    const QStringList tables{Buy_Sell::TABLE, Pay_Recive::TABLE, Cheque::TABLE, BackBuySell::TABLE,
                             InOut::TABLE,    Deposit::TABLE,    Withdrawal::TABLE};
    int read = 0;
    for (const QString& sql : std::as_const(statements)) {
        for (const QVariantMap& step : DB::query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql)) {
            const QString detail = step.value(QStringLiteral("detail")).toString();
            for (const QString& table : tables) {
                // SQLite begins a step with SCAN when it walks a table or a whole index and with
                // SEARCH when it looks up a key or range.
                EXPECT_FALSE(detail.startsWith(QStringLiteral("SCAN ") + table)) << sql.toStdString();
                read += detail.contains(QLatin1Char(' ') + table + QLatin1Char(' ')) ? 1 : 0;
            }
        }
    }
    // Guards against an empty pass: if no plan named one of the tables, the check above would have
    // nothing to fail on.
    EXPECT_GE(read, 13) << "the four documents of each person mode, in_out four times, the two fund tables";
}

} // namespace
