/*
 * Checks the money side of the reports (costs, cheques, movements of funds and bank accounts, and
 * invoice costs) against records seeded straight into the test account's tables. A test inserts
 * its records through small seeding helpers, builds a ReportRun with totalsRun or listRun, hands
 * that run to FinancialHelper and reads the answer back from the same run. The two kinds of run
 * are kept apart: a totals run fills run.totals, while a list run fills rows, or excel when it is
 * an export. The seeders return ids, so a list can be compared by identity and order. Two further
 * fixtures extend the base one with cheques and with fund movements.
 */
#include <gtest/gtest.h>

#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/money/Cheque.h"
#include "data/money/Cost.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/money/Withdrawal.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "data/product/InvoiceCost.h"
#include "data/report/FinancialHelper.h"
#include "support/AccountFixture.h"
#include "support/ReportRuns.h"
#include "support/StockSeed.h"

namespace {

using ReportRuns::day;
using ReportRuns::days;
using ReportRuns::ids;
using ReportRuns::listRun;
using ReportRuns::money;
using ReportRuns::texts;
using ReportRuns::totalsRun;

// What comes back is used as the new record's id: the tests keep it and compare it with the ids of
// the report rows.
qint64 added(const QString& table, const KeyValues& values)
{
    return StockSeed::added(DB::insert(table, values, true));
}

class FinancialHelperTest : public AccountFixture {
protected:
    // The span from..to and the entry day d are independent. A cost with both ends empty is placed
    // by its DATE_TIME, while one with a span is spread over the days of the span: entered on day
    // 1, it still counts in a period that starts on day 5.
    static qint64 cost(double price, const QString& from, const QString& to, int d = 1, qint64 group = 0)
    {
        return added(Cost::TABLE, {{Cost::NAME, QStringLiteral("اجاره")}, {Cost::PRICE, price}, {Cost::FROM_DATE, from},
                                   {Cost::TO_DATE, to}, {Cost::GROUP_ID, group}, {Tables::DATE_TIME, day(d)}});
    }

    // Builds a fresh run on each call, so a total never carries over from the previous question.
    static double costTotal(const ReportSelection& selection, const ReportPeriod& period)
    {
        ReportRun run = totalsRun(selection, period);
        FinancialHelper::costs(run);
        return run.totals.costTotal;
    }

    // The key "cost" is what makes this run collect cost rows; the same FinancialHelper::costs
    // serves both this and the total.
    static QList<ReportDetailStruct> costRows(const ReportPeriod& period)
    {
        ReportRun run = listRun(QStringLiteral("cost"), {}, period);
        FinancialHelper::costs(run);
        return run.rows;
    }
};

TEST_F(FinancialHelperTest, ASpreadCostCountsItsShareOfThePeriodsDays)
{
    // Ten days with both ends included, so 3000 comes to 300 a day. Days 5 to 20 overlap the span
    // on days 5 to 10, six days, which gives 6 * 300 = 1800.
    const qint64 rent = cost(3000, QStringLiteral("1403/01/01"), QStringLiteral("1403/01/10"));

    EXPECT_EQ(costTotal({}, days(5, 20)), 1800);
    const QList<ReportDetailStruct> rows = costRows(days(5, 20));
    ASSERT_EQ(ids(rows), QList<qint64>{rent});
    // The row shows the share that falls in the period, not the stored price, so the list agrees
    // with the total. The dates on the second line stay those of the whole span.
    EXPECT_EQ(rows.first().line1, QStringLiteral("مبلغ : 1,800 تومان"));
    EXPECT_EQ(rows.first().line2, QStringLiteral("از تاریخ: 1403/01/01  تا تاریخ: 1403/01/10"));
    EXPECT_EQ(rows.first().view, Cost::TABLE);

    // An empty period sets no limits, so the price counts in full without being divided.
    EXPECT_EQ(costTotal({}, {}), 3000);
    EXPECT_EQ(ids(costRows({})), QList<qint64>{rent});
    // The period starts the day after the span ends: the share is 0, and the cost is dropped from
    // the list instead of being shown with a zero amount.
    EXPECT_EQ(costTotal({}, days(11, 20)), 0);
    EXPECT_TRUE(costRows(days(11, 20)).isEmpty());

    // A cost of one moment shows when it was entered, as stored, whatever its form.
    for (const QString& entered : {day(3), QStringLiteral("1403/01/03 - 10:00"), QStringLiteral("1403/1/3 - 10:00:00"),
                                   QStringLiteral("0403/01/03 - 10:00:00"), QStringLiteral("۱۴۰۳/۰۱/۰۳ - ۱۰:۰۰:۰۰")}) {
        // Emptying the table each round leaves one cost in it, so first() below is sure to be the
        // one just added.
        DB::exec(QStringLiteral("DELETE FROM cost"));
        const qint64 once = cost(700, QString(), QString(), 3);
        // The date is overwritten by SQL after the insert, so that unpadded parts, missing
        // seconds, a year with a leading zero and Persian digits are stored exactly as written
        // here.
        DB::exec(QStringLiteral("UPDATE cost SET date_time = ?1 WHERE cost_id = ?2"), {entered, once});
        EXPECT_EQ(costRows({}).first().line2, QStringLiteral("زمان ثبت: ") + entered);
    }
}

TEST_F(FinancialHelperTest, CostsByDateGroupAndPrice)
{
    // A span that ends before it starts has no day to share out: it gives 0 inside a period, yet
    // its whole price when no period is set. Equal ends make a span of one day, so 500 / 1 * 1 =
    // 500. With allCostGroups off, a cost counts if its group is in the selected list: group 5
    // does, group 6 does not.
    const struct {
        const char* what;
        double price;
        QString from, to;
        int d;
        qint64 group;
        ReportSelection selection;
        ReportPeriod period;
        double total;
    } cases[] = {
        {"end before start", 3000, "1403/01/10", "1403/01/01", 1, 0, {}, days(1, 31), 0},
        {"end before start, no period", 3000, "1403/01/10", "1403/01/01", 1, 0, {}, {}, 3000},
        {"one day", 500, "1403/01/07", "1403/01/07", 1, 0, {}, days(7, 7), 500},
        {"dated in the period", 700, "", "", 3, 0, {}, days(1, 4), 700},
        {"dated outside", 700, "", "", 9, 0, {}, days(1, 4), 0},
        {"group chosen", 900, "", "", 3, 5, {.allCostGroups = false, .selectedCostGroups = {5}}, {}, 900},
        {"group not chosen", 900, "", "", 3, 6, {.allCostGroups = false, .selectedCostGroups = {5}}, {}, 0},
        {"no price", 0, "", "", 3, 0, {}, {}, 0},
    };
    for (const auto& c : cases) {
        // The cases share one database, so the previous cost has to go or it would be added to
        // this total.
        DB::exec(QStringLiteral("DELETE FROM cost"));
        cost(c.price, c.from, c.to, c.d, c.group);
        EXPECT_EQ(costTotal(c.selection, c.period), c.total) << c.what;
    }
}

TEST_F(FinancialHelperTest, AGregorianAccountWalksItsOwnCalendar)
{
    // The language setting decides which calendar the dates are walked in, so it must be set
    // before the total is taken.
    MyPreferences::setString(QStringLiteral("selected_lang"), QStringLiteral("1"));
    // Ten days over a leap day: five of them in March.
    cost(1000, QStringLiteral("2024/02/25"), QStringLiteral("2024/03/05"));
    // February 25 to 29 gives five days and March 1 to 5 another five, so the share is 1000 / 10 *
    // 5 = 500. Without the leap day the span would have nine days and the result would differ.
    EXPECT_EQ(costTotal({}, {.fromMilli = 1, .toMilli = 2, .fromDate = 20240301, .toDate = 20240331}), 500);
    // Sets the language to "0" again for code that runs later. The check above is an EXPECT, not
    // an ASSERT, so this line is reached even when it fails.
    MyPreferences::setString(QStringLiteral("selected_lang"), QStringLiteral("0"));
}

// A paid cheque, a received one passed on, a bounced received one without a due date, one
// between two persons and a removed one.
class ChequesTest : public FinancialHelperTest {
protected:
    // A party of -1 is the account's own side: -1 as payer makes a paid cheque, -1 as receiver a
    // received one. The removed cheque has a far larger amount, so if it slipped into the paid
    // total, 100 would become 9100.
    void SetUp() override
    {
        FinancialHelperTest::SetUp();
        a_ = added(Person::TABLE, {{Person::NAME, QStringLiteral("علی")}});
        b_ = added(Person::TABLE, {{Person::NAME, QStringLiteral("بهرام")}});
        paid_ = cheque(-1, a_, 100, 3, "1403/02/01");
        passedOn_ = cheque(a_, -1, 200, 4, "1403/02/05", {{Cheque::TRANSFER_TO_ID, b_}, {Cheque::IS_PASSED, Cheque::PASSED}});
        bounced_ = cheque(b_, -1, 300, 5, "", {{Cheque::IS_PASSED, Cheque::NOT_PASSED}});
        between_ = cheque(a_, b_, 400, 6, "1403/02/01");
        cheque(-1, a_, 9000, 3, "1403/02/01", {{Tables::REMOVE, 1}});
    }

    // The day d sets when the cheque was entered and due sets when it falls due; the two are
    // filtered by different functions. The extra fields are appended to the common ones, for the
    // state, the transfer or the removed mark.
    static qint64 cheque(qint64 payer, qint64 receiver, double amount, int d, const char* due, const KeyValues& extra = {})
    {
        return added(Cheque::TABLE, KeyValues{{Cheque::PAYER_ID, payer},
                                              {Cheque::RECEIVER_ID, receiver},
                                              {Cheque::AMOUNT, amount},
                                              {Cheque::DUE_DATE, QString::fromUtf8(due)},
                                              {Tables::DATE_TIME, day(d)}}
                                        + extra);
    }

    // Both functions work on one run because each fills its own fields: chequeList the paid,
    // received and passed-on figures, chequeListForDueDate the two due counts.
    static ReportRun totals(const ReportPeriod& period)
    {
        ReportRun run = totalsRun({}, period);
        FinancialHelper::chequeList(run);
        FinancialHelper::chequeListForDueDate(run);
        return run;
    }

    // Both functions are called whatever the key is. The exact lists expected below therefore also
    // show that the one the key does not belong to adds no rows.
    static ReportRun listed(const QString& key, const ReportPeriod& period = {}, bool isExcel = false)
    {
        ReportRun run = listRun(key, {}, period, isExcel);
        FinancialHelper::chequeList(run);
        FinancialHelper::chequeListForDueDate(run);
        return run;
    }

    qint64 a_ = 0, b_ = 0, paid_ = 0, passedOn_ = 0, bounced_ = 0, between_ = 0;
};

TEST_F(ChequesTest, TotalsCountPaidReceivedAndPassedOnWhateverTheirState)
{
    // Received is 200 + 300 = 500: passing a cheque on or having it bounce does not take it out.
    // The cheque between two persons is on neither side of the account, so its 400 appears in no
    // total. The bounced one has no due date, which leaves one cheque due in.
    const ReportTotals all = totals({}).totals;
    EXPECT_EQ(all.payedChequeCount, 1);
    EXPECT_EQ(all.payedChequeTotal, 100);
    EXPECT_EQ(all.recivedChequeCount, 2);
    EXPECT_EQ(all.recivedChequeTotal, 500);
    EXPECT_EQ(all.transferChequeCount, 1);
    EXPECT_EQ(all.transferChequeTotal, 200);
    EXPECT_EQ(all.dueChequeOutCount, 1);
    EXPECT_EQ(all.dueChequeInCount, 1);

    // Entered on days 4 and 5; due on 1403/02/01 are the paid one and the one between persons.
    const ReportTotals some = totals({.fromMilli = 1, .toMilli = 2, .fromDate = 14030104, .toDate = 14030105}).totals;
    EXPECT_EQ(some.payedChequeCount, 0);
    EXPECT_EQ(some.recivedChequeTotal, 500);
    EXPECT_EQ(some.transferChequeCount, 1);
    EXPECT_EQ(some.dueChequeOutCount, 0);
    EXPECT_EQ(some.dueChequeInCount, 0);
    // The same cheque answers differently to the two dates: the paid one falls due on this day, so
    // it counts as due out, but it was entered on day 3 of the first month, so it is not in the
    // paid count.
    const ReportTotals due = totals({.fromMilli = 1, .toMilli = 2, .fromDate = 14030201, .toDate = 14030201}).totals;
    EXPECT_EQ(due.dueChequeOutCount, 1);
    EXPECT_EQ(due.payedChequeCount, 0);
}

TEST_F(ChequesTest, ListsTakeTheirSideByEntryOrDueDay)
{
    // Only the day bounds are set here; the cheque lists need no milliseconds to be narrowed.
    const ReportPeriod day4{.fromDate = 14030104, .toDate = 14030104};
    const ReportPeriod due{.fromDate = 14030201, .toDate = 14030201};
    // Unlike the totals, the lists show the cheque between two persons on both sides, as paid and
    // as received. A cheque without a due date is absent from the due lists even when no period is
    // set, which is why the bounced one is missing there.
    const struct {
        const char* key;
        ReportPeriod period;
        QList<qint64> expected;
    } cases[] = {
        {"cheque_list", {}, {paid_, passedOn_, bounced_, between_}},
        {"payed_cheque", {}, {paid_, between_}},
        {"recived_cheque", {}, {passedOn_, bounced_, between_}},
        {"transfer_cheque", {}, {passedOn_}},
        {"cheque_list", day4, {passedOn_}},
        {"cheque_list_due_date_in", {}, {passedOn_, between_}},
        {"cheque_list_due_date_out", {}, {paid_, between_}},
        {"cheque_list_due_date_out", due, {paid_, between_}},
        {"cheque_list_due_date_in", due, {between_}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(listed(QString::fromUtf8(c.key), c.period).rows), c.expected) << c.key;

    // The rows come in the order of the first case above: 0 is the paid cheque, 1 the one passed
    // on and 3 the one between persons. The name line gives the party opposite the account, so it
    // stays empty when neither side is the account.
    const QList<ReportDetailStruct> rows = listed(QStringLiteral("cheque_list")).rows;
    EXPECT_EQ(rows.at(0).name, QStringLiteral("دریافت کننده: علی"));
    EXPECT_EQ(rows.at(1).name, QStringLiteral("پرداخت کننده: علی"));
    EXPECT_EQ(rows.at(3).name, QString());
    EXPECT_EQ(rows.at(1).line1, QStringLiteral("مبلغ چک: ") + money(200));
    EXPECT_EQ(rows.at(1).view, Cheque::TABLE);
}

TEST_F(ChequesTest, TheExportShowsTheStateAndWhomAChequeWasPassedTo)
{
    const QList<ExcelRow> rows = listed(QStringLiteral("recived_cheque"), {}, true).excel;
    // One header row and the three received cheques. This is an ASSERT because the indexing below
    // would run past the end of a shorter list.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(texts(rows.at(0)).first(), QStringLiteral("شناسه"));
    EXPECT_EQ(texts(rows.at(1)).at(4), QStringLiteral("پاس شده"));
    // Column 9 holds the person the cheque was handed to, here B, and not A who gave it.
    EXPECT_EQ(texts(rows.at(1)).at(9), QStringLiteral("بهرام"));
    EXPECT_EQ(texts(rows.at(2)).at(4), QStringLiteral("پاس نشده"));
    EXPECT_EQ(texts(rows.at(2)).at(3), QStringLiteral("300"));
}

// A fund, a bank account, a fund of no known type and a movement of a missing fund.
class FundMovesTest : public FinancialHelperTest {
protected:
    // The amounts all differ, so a movement counted under the wrong type shows up in the sum. The
    // fund of type 0 and the missing fund 999 get movements that should appear nowhere, so their
    // ids are not kept.
    void SetUp() override
    {
        FinancialHelperTest::SetUp();
        fund_ = fundAcc(FundAcc::TYPE_FUND, "صندوق", 10);
        acc_ = fundAcc(FundAcc::TYPE_ACC, "ملت", 20);
        const qint64 odd = fundAcc(0, "نامعلوم", 30);
        fromFund_ = move(Withdrawal::TABLE, fund_, 100, 1);
        fromAcc_ = move(Withdrawal::TABLE, acc_, 200, 2);
        move(Withdrawal::TABLE, odd, 50, 2);
        move(Withdrawal::TABLE, 999, 70, 2);
        toFund_ = move(Deposit::TABLE, fund_, 10, 1);
        toAcc_ = move(Deposit::TABLE, acc_, 20, 2);
        move(Deposit::TABLE, odd, 5, 2);
    }

    // The deposit and withdrawal sums are the same for each fund, which makes a balance of 1000 -
    // 250 = 750. The opening time is a small number of milliseconds, so a test can cut between the
    // three funds.
    static qint64 fundAcc(qint64 type, const char* name, qint64 openedAt)
    {
        return added(FundAcc::TABLE, {{FundAcc::TYPE, type}, {FundAcc::NAME, QString::fromUtf8(name)},
                                      {FundAcc::DEPOSIT, 1000}, {FundAcc::WITHDRAWAL, 250},
                                      {Tables::INSERT_TIME_MILLI, openedAt}});
    }

    // Deposit's column names are used for the withdrawal table too, so this relies on both tables
    // naming these columns alike.
    static qint64 move(const QString& table, qint64 fundId, double price, int d)
    {
        return added(table, {{Deposit::FUND_ACC_ID, fundId}, {Deposit::PRICE, price}, {Tables::DATE_TIME, day(d)}});
    }

    // As the totals pass runs them, or as the dispatch runs the one of the run's key.
    static ReportRun run(ReportRun run)
    {
        if (run.totalsMode() || run.reportKey == u"fund_list")
            FinancialHelper::fundList(run);
        if (run.totalsMode() || run.reportKey == u"acc_list")
            FinancialHelper::accList(run);
        // Called for every key, unlike the two above; these two decide from the run itself whether
        // they have anything to add.
        FinancialHelper::allDepositToFundAcc(run);
        FinancialHelper::allWithdrawalToFundAcc(run);
        return run;
    }

    qint64 fund_ = 0, acc_ = 0, fromFund_ = 0, fromAcc_ = 0, toFund_ = 0, toAcc_ = 0;
};

TEST_F(FundMovesTest, MovementsCountByTheirFundsType)
{
    // The 50 and 70 withdrawn from the odd and the missing fund are in neither sum, and the odd
    // fund is in neither count.
    const ReportTotals all = run(totalsRun()).totals;
    EXPECT_EQ(all.withdrawalFromFund, 100);
    EXPECT_EQ(all.withdrawalFromAcc, 200);
    EXPECT_EQ(all.depositToFund, 10);
    EXPECT_EQ(all.depositToAcc, 20);
    // Beside the account's first fund (1).
    EXPECT_EQ(all.fundCount, 2);
    EXPECT_EQ(all.accCount, 1);

    // Both movements of the fund are on day 1, so its sum drops to 0 while the bank account's, on
    // day 2, stay whole.
    const ReportTotals day2 = run(totalsRun({}, days(2, 2))).totals;
    EXPECT_EQ(day2.withdrawalFromFund, 0);
    EXPECT_EQ(day2.withdrawalFromAcc, 200);
    EXPECT_EQ(day2.depositToAcc, 20);

    const struct {
        const char* key;
        QList<qint64> expected;
    } cases[] = {
        {"withdrawal_from_fund", {fromFund_}},
        {"withdrawal_from_acc", {fromAcc_}},
        {"deposit_to_fund", {toFund_}},
        {"deposit_to_acc", {toAcc_}},
        {"fund_list", {1, fund_}},
        {"acc_list", {acc_}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(run(listRun(QString::fromUtf8(c.key))).rows), c.expected) << c.key;
}

TEST_F(FundMovesTest, FundsAndAccountsOpenedInThePeriodWithTheirWholeBalance)
{
    // Funds are picked by opening time: 10 is before the range, 20 inside and 30 after it.
    const ReportPeriod opened{.fromMilli = 15, .toMilli = 25};
    const ReportTotals totals = run(totalsRun({}, opened)).totals;
    EXPECT_EQ(totals.fundCount, 0);
    EXPECT_EQ(totals.accCount, 1);

    const QList<ReportDetailStruct> rows = run(listRun(QStringLiteral("acc_list"), {}, opened)).rows;
    ASSERT_EQ(ids(rows), QList<qint64>{acc_});
    EXPECT_EQ(rows.first().name, QStringLiteral("حساب: ملت"));
    // The balance is the full 750; the period chooses which accounts are listed, not which part of
    // their balance is shown.
    EXPECT_EQ(rows.first().line1, QStringLiteral("موجودی: ") + money(750));
    // The record view picks the bank-account page by the record's type.
    EXPECT_EQ(rows.first().view, QStringLiteral("fund_acc"));

    const QList<ReportDetailStruct> withdrawals = run(listRun(QStringLiteral("withdrawal_from_acc"))).rows;
    EXPECT_EQ(withdrawals.first().name, QStringLiteral("برداشت از: ملت"));
    EXPECT_EQ(withdrawals.first().view, Withdrawal::TABLE);
}

TEST_F(FinancialHelperTest, InvoiceCostTotalAndListTakeALineByItsDocumentDay)
{
    // The entry time is set far in the future, so a filter that used it instead of the document's
    // day would find nothing in days 1 to 5.
    const qint64 freight = added(InvoiceCost::TABLE, {{InvoiceCost::NAME, QStringLiteral("حمل")}});
    const auto line = [freight](double input, double price, int d) {
        // Entered long after its document's day.
        return StockSeed::move({{InOut::INVOICE_COST_ID, freight}, {InOut::INPUT, input}, {InOut::PRICE, price},
                                {Tables::DATE_TIME, day(d)}, {Tables::INSERT_TIME_MILLI, qint64(99999999999999)}});
    };
    const qint64 early = line(2, 50, 3);
    const qint64 late = line(1, 30, 20);
    // Zero quantity or zero price makes a line worth nothing. Such lines are left out of the list
    // as well, so their ids are not needed.
    line(0, 10, 3);
    line(4, 0, 3);

    const auto total = [](const ReportPeriod& period) {
        ReportRun run = totalsRun({}, period);
        FinancialHelper::invoiceCost(run);
        return run.totals.invoiceCostTotal;
    };
    const auto listed = [](const ReportPeriod& period) {
        ReportRun run = listRun(QStringLiteral("invoice_cost"), {}, period);
        FinancialHelper::invoiceCost(run);
        return ids(run.rows);
    };
    // 2 * 50 + 1 * 30 = 130; limited to days 1 to 5, the line of day 20 drops out and 100 remains.
    EXPECT_EQ(total({}), 130);
    EXPECT_EQ(listed({}), (QList<qint64>{early, late}));
    EXPECT_EQ(total(days(1, 5)), 100);
    EXPECT_EQ(listed(days(1, 5)), QList<qint64>{early});
}

TEST_F(FundMovesTest, AListOrAnExportChangesNoTotal)
{
    // Adds a cost to the fund records, so that the "cost" key has something it could wrongly add
    // to the totals.
    cost(3000, QStringLiteral("1403/01/01"), QStringLiteral("1403/01/10"));
    for (const char* key : {"cost", "invoice_cost", "cheque_list", "cheque_list_due_date_in", "withdrawal_from_fund",
                            "deposit_to_acc", "fund_list", "acc_list"}) {
        for (const bool isExcel : {false, true}) {
            ReportRun list = listRun(QString::fromUtf8(key), {}, days(1, 31), isExcel);
            FinancialHelper::invoiceCost(list);
            FinancialHelper::costs(list);
            FinancialHelper::chequeList(list);
            FinancialHelper::chequeListForDueDate(list);
            // The helper takes its run by value and returns it, so the run is moved in and
            // assigned back with what the earlier calls collected.
            list = run(std::move(list));
            EXPECT_EQ(list.totals, ReportTotals{}) << key;
            // No cheques are seeded in this fixture, so for the cheque keys this shows that an
            // export has content even without a matching record.
            if (isExcel)
                EXPECT_FALSE(list.excel.isEmpty()) << key;
        }
    }
}

} // namespace
