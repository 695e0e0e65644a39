/*
 * Checks the reports built around persons: their list and balances, sales and purchases, and
 * payments and receipts. The fixture seeds a small set of persons and documents whose sums can be
 * worked out by hand, and the tests pass a ReportRun through PersonHelper and read its totals,
 * rows or export. Balances come from sums written into the person's own record, while the trade
 * and payment figures come from the documents, so the two can be narrowed by a period in different
 * ways. The last test goes through the shared Report holder, where finished runs are installed and
 * must not overwrite each other.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/Formater.h"
#include "data/G.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Cheque.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "data/person/PersonGroup.h"
#include "data/report/PersonHelper.h"
#include "support/AccountFixture.h"
#include "support/ReportRuns.h"

namespace {

using ReportRuns::day;
using ReportRuns::texts;
using ReportRuns::ids;
using ReportRuns::totalsRun;
using ReportRuns::listRun;

// Given to D alone, so a period of milliseconds around it picks D out from the other persons.
constexpr qint64 kAddedAt = 5000;

// Persons A (owes 600), B (balance exactly 0), C (is owed 200), D (no dealings) and a
// removed one; sales to A and B of the same amount, a sale to nobody, a purchase from C,
// a payment from A to B, a receipt from A, a payment to C and one with no party.
class PersonHelperTest : public AccountFixture {
protected:
    // Here -1 stands for the account's own side of a document and 0 for no party at all. The sums
    // in the person records are written directly: A owes 1000 - 400 = 600, and C is owed 300 - 100
    // = 200.
    void SetUp() override
    {
        AccountFixture::SetUp();
        a_ = person("علی", {{Person::SELL, 1000}, {Person::RECEIVE, 400}});
        b_ = person("بهرام", {{Person::SELL, 1000}, {Person::RECEIVE, 1000}});
        c_ = person("کاوه", {{Person::BUY, 300}, {Person::PAY, 100}});
        d_ = person("دارا", {{Tables::INSERT_TIME_MILLI, kAddedAt}});
        removed_ = person("حذف", {{Person::SELL, 50}, {Tables::REMOVE, 1}});
        // B's sale is stored first but is the later one: the sales list goes by date.
        saleB_ = invoice(b_, -1, 1000, 11);
        saleA_ = invoice(a_, -1, 1000, 10);
        invoice(0, -1, 500, 10);
        invoice(removed_, -1, 50, 10);
        purchase_ = invoice(-1, c_, 300, 12);
        between_ = payment(a_, b_, 70, 13);
        receipt_ = payment(a_, -1, 400, 14);
        paid_ = payment(-1, c_, 100, 15);
        payment(0, -1, 9, 15);
    }

    // The values are taken by copy so that the name can be appended to them. The id is checked
    // with EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value.
    qint64 person(const char* name, KeyValues values)
    {
        values.append({Person::NAME, QString::fromUtf8(name)});
        const qint64 id = DB::insert(Person::TABLE, values, true);
        EXPECT_NE(id, 0) << DB::lastError().toStdString();
        return id;
    }

    // The buyer decides the kind of document: a person buying from -1 is a sale of the account,
    // and -1 buying from a person is a purchase.
    qint64 invoice(qint64 buyer, qint64 seller, double amount, int d)
    {
        return DB::insert(Buy_Sell::TABLE, {{Buy_Sell::BUYER_ID, buyer}, {Buy_Sell::SELLER_ID, seller},
                                            {Buy_Sell::AMOUNT, amount}, {Tables::DATE_TIME, day(d)}},
                          true);
    }

    // A payer of -1 means the account pays; with a person on both ends the money passes between
    // two persons.
    qint64 payment(qint64 payer, qint64 receiver, double amount, int d)
    {
        return DB::insert(Pay_Recive::TABLE, {{Pay_Recive::PAYER_ID, payer}, {Pay_Recive::RECEIVER_ID, receiver},
                                              {Pay_Recive::AMOUNT, amount}, {Tables::DATE_TIME, day(d)}},
                          true);
    }

    // The four operations on one run, as the totals pass and the dispatch call them.
    static void runAll(ReportRun& run)
    {
        PersonHelper::getPersons(run);
        PersonHelper::buy_sell(run);
        // The flag picks the side a list shows, payments when true and receipts when false. A
        // totals run gets by with this one call, which fills both payTotal and reciveTotal.
        PersonHelper::pay_recive(run, run.reportKey == QStringLiteral("pay"));
        PersonHelper::personByDebt(run);
    }

    qint64 a_ = 0, b_ = 0, c_ = 0, d_ = 0, removed_ = 0;
    qint64 saleA_ = 0, saleB_ = 0, purchase_ = 0, between_ = 0, receipt_ = 0, paid_ = 0;
};

TEST_F(PersonHelperTest, TotalsCountEachDocumentOnceAndOnlyWithALiveParty)
{
    // Payments are 70 + 100 = 170 and receipts 70 + 400 = 470, with the 70 between A and B in
    // both.
    ReportRun run = totalsRun();
    runAll(run);
    const ReportTotals& t = run.totals;
    EXPECT_EQ(t.personCount, 4);
    // Neither the sale to nobody nor the one to the removed person counts.
    EXPECT_EQ(t.sellTotal, 2000);
    EXPECT_EQ(t.buyTotal, 300);
    // The payment between two persons is both a payment and a receipt; the one without a party neither.
    EXPECT_EQ(t.payTotal, 170);
    EXPECT_EQ(t.reciveTotal, 470);
    // B's balance of exactly 0 counts nowhere.
    EXPECT_EQ(t.debtorCount, 1);
    EXPECT_EQ(t.debtorTotal, 600);
    EXPECT_EQ(t.creditorCount, 1);
    // The creditor total keeps the sign of the balance, so what the account owes to C is -200, not
    // 200.
    EXPECT_EQ(t.creditorTotal, -200);
    // A and B bought the same: A, read first, keeps the place.
    EXPECT_EQ(t.mostSell, 1000);
    EXPECT_EQ(t.mostSellName, QStringLiteral("علی"));
    EXPECT_EQ(t.mostBuy, 300);
    EXPECT_EQ(t.mostBuyName, QStringLiteral("کاوه"));
    // A's 470 is the 70 given to B plus the 400 given to the account.
    EXPECT_EQ(t.mostRecive, 470);
    EXPECT_EQ(t.mostReciveName, QStringLiteral("علی"));
    // C's 100 beats the 70 that B received.
    EXPECT_EQ(t.mostPay, 100);
    EXPECT_EQ(t.mostPayName, QStringLiteral("کاوه"));
    // A totals run collects figures and leaves both the list and the export untouched.
    EXPECT_TRUE(run.rows.isEmpty());
    EXPECT_TRUE(run.excel.isEmpty());
}

TEST_F(PersonHelperTest, TotalsOfAPeriodTakeItsDaysAndStillCountEveryBalance)
{
    // The period carries two measures: the days 11 to 13 limit the documents, and the milliseconds
    // limit which persons count as added.
    ReportRun run =
        totalsRun({}, {.fromMilli = kAddedAt, .toMilli = kAddedAt, .fromDate = 14030111, .toDate = 14030113});
    runAll(run);
    EXPECT_EQ(run.totals.sellTotal, 1000);
    EXPECT_EQ(run.totals.buyTotal, 300);
    // Only the payment between A and B, on day 13, is inside; the receipt of day 14 and the
    // payment of day 15 are not.
    EXPECT_EQ(run.totals.payTotal, 70);
    EXPECT_EQ(run.totals.reciveTotal, 70);
    // Balances are not cut by the period: A and C still count, although neither was added within
    // these milliseconds.
    EXPECT_EQ(run.totals.debtorCount, 1);
    EXPECT_EQ(run.totals.creditorCount, 1);
    // Only B's sale lies in the days.
    EXPECT_EQ(run.totals.mostSellName, QStringLiteral("بهرام"));
    // Only D was added within those milliseconds, both ends included.
    EXPECT_EQ(run.totals.personCount, 1);
}

TEST_F(PersonHelperTest, TotalsAddToWhatTheRunStartedWith)
{
    ReportRun run = totalsRun();
    // The run starts with values already in it: the sum has to be added to, not replaced. The
    // largest sale so far is set to 5000, which no person's 1000 exceeds, so no name is put beside
    // it.
    run.totals.sellTotal = 0.1;
    run.totals.mostSell = 5000;
    PersonHelper::buy_sell(run);
    PersonHelper::personByDebt(run);
    EXPECT_EQ(run.totals.sellTotal, 2000.1);
    EXPECT_EQ(run.totals.mostSellName, QString());
}

TEST_F(PersonHelperTest, ListsHoldTheirRecordsAndChangeNoTotal)
{
    // Days 10 to 14 leave out the payment to C on day 15, while the milliseconds leave D as the
    // single person added.
    const ReportPeriod days{.fromMilli = kAddedAt, .toMilli = kAddedAt + 1, .fromDate = 14030110, .toDate = 14030114};
    // With allPersons off and no ids given, the choice means nobody, not everybody.
    const ReportSelection none{.allPersons = false};
    const ReportSelection onlyA{.allPersons = false, .selectedPersons = {a_}};
    // The sales come as A then B, by date and not by insertion. The debt lists do follow the
    // period, unlike the debtor totals: A and C were not added within it, so both lists are empty.
    const struct {
        const char* key;
        ReportSelection selection;
        ReportPeriod period;
        QList<qint64> expected;
    } cases[] = {
        {"person_list", {}, {}, {a_, b_, c_, d_}},
        {"person_list", {}, days, {d_}},
        {"sell", {}, {}, {saleA_, saleB_}},
        {"sell", onlyA, {}, {saleA_}},
        {"buy", {}, {}, {purchase_}},
        {"pay", {}, {}, {between_, paid_}},
        {"recive", {}, {}, {between_, receipt_}},
        {"recive", {}, days, {between_, receipt_}},
        {"pay", {}, days, {between_}},
        {"person_by_debt", {}, {}, {a_}},
        {"person_by_request", {}, {}, {c_}},
        {"person_by_debt", {}, days, {}},
        {"person_by_request", {}, days, {}},
        {"person_list", none, {}, {}},
        {"sell", none, {}, {}},
        {"pay", none, {}, {}},
        {"person_by_debt", none, {}, {}},
    };
    for (const auto& c : cases) {
        ReportRun run = listRun(QString::fromLatin1(c.key), c.selection, c.period);
        runAll(run);
        // All four operations ran on this run, so the exact list also shows that those not asked
        // for by the key added nothing.
        EXPECT_EQ(ids(run.rows), c.expected) << c.key;
        EXPECT_EQ(run.totals.sellTotal + run.totals.payTotal + run.totals.debtorCount + run.totals.personCount, 0)
            << c.key;
    }
}

TEST_F(PersonHelperTest, ANarrowedChoiceWithAnEmptyListGivesZeroTotals)
{
    // An empty choice must not fall back to the whole list of persons, which would give the full
    // sums.
    ReportRun run = totalsRun({.allPersons = false});
    runAll(run);
    const ReportTotals& t = run.totals;
    EXPECT_EQ(t.sellTotal + t.buyTotal + t.payTotal + t.reciveTotal + t.debtorTotal + t.creditorTotal, 0);
    EXPECT_EQ(t.debtorCount + t.creditorCount, 0);
    EXPECT_EQ(t.mostSellName, QString());
}

TEST_F(PersonHelperTest, ListRowsNameTheirPartyAndOpenTheirRecord)
{
    ReportRun sells = listRun(QStringLiteral("sell"));
    PersonHelper::buy_sell(sells);
    // The first row is A's sale of day 10, although B's was stored before it.
    const ReportDetailStruct sale = sells.rows.first();
    EXPECT_EQ(sale.name, QStringLiteral("خریدار: علی"));
    EXPECT_EQ(sale.line1, QStringLiteral("مبلغ خرید: ") + ReportRuns::money(1000));
    EXPECT_EQ(sale.line2, QStringLiteral("زمان: ") + day(10));
    // The digits of the date and time run together as one number, 1403/01/10 at 10:00:00, which
    // lets rows be sorted by it.
    EXPECT_EQ(sale.dateLong, 14030110100000);
    EXPECT_EQ(sale.view, Buy_Sell::TABLE);
    EXPECT_EQ(sale.imagePrefix, QStringLiteral("buy_sell_"));

    ReportRun debtors = listRun(QStringLiteral("person_by_request"));
    PersonHelper::personByDebt(debtors);
    EXPECT_EQ(debtors.rows.first().name, QStringLiteral("نام: کاوه"));
    // The row gives the debt as a positive 200 under a label that says whose it is, while the
    // totals hold the same balance as -200.
    EXPECT_EQ(debtors.rows.first().line1, QStringLiteral("طلب شخص: ") + ReportRuns::money(200));
    EXPECT_EQ(debtors.rows.first().view, Person::TABLE);

    ReportRun pays = listRun(QStringLiteral("pay"));
    PersonHelper::pay_recive(pays, true);
    // On the payment side the row names the receiver, so the payment from A to B shows B.
    EXPECT_EQ(pays.rows.first().name, QStringLiteral("دریافت کننده: بهرام"));
}

// A date-time of the usual form is held as its digits: every stored form reads back as it is.
TEST_F(PersonHelperTest, ListRowsShowTheStoredDateTimeAsItIs)
{
    // The records of earlier rounds stay in the tables, so a round has to look up its own rows by
    // id and not by position.
    for (const char* stored : {"1403/01/20 - 23:59:07", "1403/1/20 - 9:05:00", "1403/01/20 10:00", "1403/01/20",
                               "14030120100000", ""}) {
        const QString when = QString::fromUtf8(stored);
        const qint64 sale = invoice(a_, -1, 10, 1);
        // The text is put in by SQL after the insert, so that it is stored exactly as written
        // above, whatever its form.
        DB::exec(QStringLiteral("UPDATE buy_sell SET date_time = ? WHERE buy_sell_id = ?"), {when, sale});
        const qint64 paid = payment(-1, c_, 10, 1);
        DB::exec(QStringLiteral("UPDATE pay_recive SET date_time = ? WHERE pay_recive_id = ?"), {when, paid});

        ReportRun sells = listRun(QStringLiteral("sell"));
        PersonHelper::buy_sell(sells);
        ReportRun pays = listRun(QStringLiteral("pay"));
        PersonHelper::pay_recive(pays, true);
        // A record missing from the list gives an empty string and not an invalid index. That
        // cannot pass for a match: even for the empty date the expected text still has its label.
        const auto rowOf = [](const ReportRun& run, qint64 id) {
            const qsizetype at = ids(run.rows).indexOf(id);
            return at < 0 ? QString() : run.rows.at(at).line2.text();
        };
        EXPECT_EQ(rowOf(sells, sale), QStringLiteral("زمان: ") + when) << stored;
        EXPECT_EQ(rowOf(pays, paid), QStringLiteral("تاریخ پرداخت: ") + when) << stored;
    }
}

TEST_F(PersonHelperTest, PersonExportHasItsHeaderFirstAndGroupsWithoutATrailingSeparator)
{
    DB::insert(PersonGroup::TABLE, {{PersonGroup::ID, 901}, {PersonGroup::NAME, "عمده"}, {PersonGroup::EMOJI, "⭐"}}, true);
    DB::insert(PersonGroup::TABLE, {{PersonGroup::ID, 902}, {PersonGroup::NAME, "همکار"}, {PersonGroup::EMOJI, "🤝"}}, true);
    // The groups were inserted straight into the table, so the group array is reloaded before the
    // export needs their names.
    PersonGroup::getPersonGroupArray({.mustReload = true});
    // The ids sit between # signs, here with an empty piece and with 777, which has no group. Both
    // are skipped, and the two known groups are joined with a single " - " between them.
    DB::update(Person::TABLE,
               {{Person::PERSON_GROUP, "#901##777#902#"}, {Person::PHONE, "0912"}, {Tables::INFO, "یادداشت"}},
               {{Person::ID, a_}}, true);

    ReportRun run = listRun(QStringLiteral("person_by_debt"), {}, {}, true);
    PersonHelper::personByDebt(run);
    // The header and A, the only person with a debt.
    ASSERT_EQ(run.excel.size(), 2);
    const QString currency = G::currency();
    EXPECT_EQ(texts(run.excel.first()),
              (QStringList{"شناسه", "نام", "گروه", "مجموع فروش (" + currency + ")", "مجموع دریافت (" + currency + ")",
                           "مجموع خرید (" + currency + ")", "مجموع پرداخت (" + currency + ")",
                           "مانده (" + currency + ")", "تلفن", "آدرس", "کد پستی", "تاریخ تولد", "کد اقتصادی",
                           "شناسه ملی", "اطلاعات بیشتر"}));
    // The header stands for no record, so it has no table to open, while the row below it points
    // to A's.
    EXPECT_TRUE(run.excel.first().record_table.isEmpty());
    const ExcelRow row = run.excel.at(1);
    EXPECT_EQ(row.record_table, Person::TABLE);
    EXPECT_EQ(row.record_id, a_);
    // The balance is 1000 - 400 = 600. Fields A has no value for are empty cells, which keeps the
    // later columns under their headings.
    EXPECT_EQ(texts(row),
              (QStringList{QString::number(a_), "علی", "⭐عمده - 🤝همکار", Formater::formater(1000),
                           Formater::formater(400), Formater::formater(0), Formater::formater(0),
                           Formater::formater(600), "0912", "", "", "", "", "", "یادداشت"}));
}

TEST_F(PersonHelperTest, InvoiceExportWritesTheChequeSumUnformatted)
{
    // Both cheques are tied to A's sale by BUY_SELL_ID and differ in state: the waiting one of
    // 1500 counts towards the sum, the bounced one of 800 does not.
    DB::insert(Cheque::TABLE, {{Cheque::PAYER_ID, a_}, {Cheque::RECEIVER_ID, -1}, {Cheque::AMOUNT, 1500},
                               {Cheque::BUY_SELL_ID, saleA_}, {Cheque::IS_PASSED, Cheque::WAITING}},
               true);
    DB::insert(Cheque::TABLE, {{Cheque::PAYER_ID, a_}, {Cheque::RECEIVER_ID, -1}, {Cheque::AMOUNT, 800},
                               {Cheque::BUY_SELL_ID, saleA_}, {Cheque::IS_PASSED, Cheque::NOT_PASSED}},
               true);
    DB::update(Buy_Sell::TABLE, {{Buy_Sell::INVOICE_NUMBER, 17}}, {{Buy_Sell::ID, saleA_}}, true);

    ReportRun run = listRun(QStringLiteral("sell"), {}, {}, true);
    PersonHelper::buy_sell(run);
    // The header and two sales; the sale to nobody and the one to the removed person are left out
    // of the export too.
    ASSERT_EQ(run.excel.size(), 3);
    EXPECT_EQ(run.excel.first().cells.at(3).text, QStringLiteral("فروش (") + G::currency() + u')');
    // The export keeps the table's order, where B's sale comes first.
    EXPECT_EQ(run.excel.at(1).record_id, saleB_);
    const ExcelRow row = run.excel.at(2);
    EXPECT_EQ(row.record_id, saleA_);
    const QStringList cells = texts(row);
    // Checked with ASSERT first, since the cells below are read by position.
    ASSERT_EQ(cells.size(), 12);
    EXPECT_EQ(cells.mid(0, 3), (QStringList{QString::number(saleA_), "علی", QString::number(a_)}));
    // The bounced cheque is left out; the sum keeps its ".0".
    EXPECT_EQ(cells.at(5), QStringLiteral("1500.0"));
    EXPECT_EQ(cells.at(7), day(10));
    EXPECT_EQ(cells.at(8), QStringLiteral("17"));
}

TEST_F(PersonHelperTest, PaymentExportPutsEveryRowInFront)
{
    // With the flag false this is the receipt side, so the rows name the payer.
    ReportRun run = listRun(QStringLiteral("recive"), {}, {}, true);
    PersonHelper::pay_recive(run, false);
    ASSERT_EQ(run.excel.size(), 3);
    EXPECT_EQ(texts(run.excel.first()), (QStringList{"شناسه", "نام شخص", "مبلغ " + G::currency(), "روش پرداخت", "زمان",
                                                     "اطلاعات بیشتر"}));
    // Read in the table's order, shown in the reverse.
    EXPECT_EQ(run.excel.at(1).record_id, receipt_);
    EXPECT_EQ(run.excel.at(2).record_id, between_);
    EXPECT_EQ(run.excel.at(1).cells.at(1).text, QStringLiteral("علی"));
    EXPECT_EQ(run.excel.at(1).cells.at(2).text, ReportRuns::money(400));
}

TEST_F(PersonHelperTest, OnePersonsDealingsOverDays)
{
    // Zero for both days means no limit. The 470 is the 70 paid to B plus the 400 paid to the
    // account.
    const Person_i all = PersonHelper::getPersonTransactionInLongDate(a_, 0, 0);
    EXPECT_EQ(all.SELL, 1000);
    EXPECT_EQ(all.RECEIVE, 470);
    EXPECT_EQ(all.BUY + all.PAY, 0);
    // B's sale of day 11 is just before the range. The 70 received from A on day 13 counts as PAY,
    // since the names are seen from the account: money that reaches a person is a payment.
    const Person_i b = PersonHelper::getPersonTransactionInLongDate(b_, 14030112, 14030120);
    EXPECT_EQ(b.SELL, 0);
    EXPECT_EQ(b.PAY, 70);
}

TEST_F(PersonHelperTest, TheHolderTakesATotalsRunAndAListRunEachIntoItsOwnPlace)
{
    // The holder is reached through static functions and outlives a single test, so what is left
    // in it is cleared before anything is compared.
    Report::totals() = {};
    Report::arrayAll().clear();
    // Set before the list run is made, because that run takes its key from the holder.
    Report::reportKey() = QStringLiteral("sell");
    ReportRun totals = Report::totalsRun();
    PersonHelper::buy_sell(totals);
    ReportRun list = Report::listRun(false);
    PersonHelper::buy_sell(list);
    // Both runs are finished before either is installed, so the list arriving second must leave
    // the sum of the first in place.
    Report::install(std::move(totals));
    Report::install(std::move(list));
    EXPECT_EQ(Report::totals().sellTotal, 2000);
    // The list is found in the holder in date order, just as the run held it.
    EXPECT_EQ(ids(Report::arrayAll()), (QList<qint64>{saleA_, saleB_}));
    EXPECT_TRUE(Report::excelArray().isEmpty());

    // A new list run leaves the totals as the totals pass left them.
    Report::reportKey() = QStringLiteral("buy");
    ReportRun purchases = Report::listRun(false);
    PersonHelper::buy_sell(purchases);
    Report::install(std::move(purchases));
    EXPECT_EQ(Report::totals().sellTotal, 2000);
    // The purchases replace the earlier sales instead of being added after them.
    EXPECT_EQ(ids(Report::arrayAll()), (QList<qint64>{purchase_}));
    // Empties the shared list and totals again, so that these figures are not found there by a
    // later test.
    Report::arrayAll().clear();
    Report::totals() = {};
}

} // namespace
