/*
 * Exercises cheques against a test database: the totals they add to persons and invoices, reading
 * one back as a record, marking one as passed, and removing one together with the money it moved.
 * Rows are inserted directly and then read through Cheque, whose totals depend on the current year
 * in G, so a test that calls G::setYear sees a different set of rows. Passing a cheque touches the
 * cheque, a deposit or withdrawal, and the fund account, and the removal test follows that chain
 * backwards.
 */
#include <gtest/gtest.h>

#include "data/G.h"
#include "data/money/Cheque.h"
#include "data/DB.h"
#include "data/sync/Sync.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/money/Withdrawal.h"
#include "support/AccountFixture.h"
#include "core/Clock.h"

namespace {

constexpr qint64 kA = 5001;
constexpr qint64 kB = 5002;

// The defaults describe a waiting cheque tied to no invoice and passed on to nobody, in year 0,
// which is the year the totals read until a test calls G::setYear.
struct ChequeRow {
    qint64 payer = 0;
    qint64 receiver = 0;
    double amount = 0;
    qint64 state = Cheque::WAITING;
    qint64 transferTo = 0;
    qint64 buySell = 0;
    int year = 0;
};

// Cheques are written the way the cheque form writes them.
qint64 addCheque(const ChequeRow& row)
{
    return DB::insert(Cheque::TABLE,
                      {{Cheque::PAYER_ID, row.payer},
                       {Cheque::RECEIVER_ID, row.receiver},
                       {Cheque::AMOUNT, row.amount},
                       {Cheque::IS_PASSED, row.state},
                       {Cheque::TRANSFER_TO_ID, row.transferTo},
                       {Cheque::BUY_SELL_ID, row.buySell},
                       {Cheque::YEAR, row.year}},
                      true);
}

using ChequeTest = AccountFixture;

// The terms of all persons read at once agree with each person's own.
void expectSumsAgree(const QList<qint64>& persons)
{
    // Compared with EXPECT_EQ and no tolerance, so the bulk and the single calculation must give
    // the same double. A person without cheques may be absent from the hash; value() then gives 0,
    // which is what the single call returns.
    const QHash<qint64, double> sums = Cheque::passedChequeSums();
    for (const qint64 person : persons)
        EXPECT_EQ(sums.value(person), Cheque::getPassedChequeSum(person)) << person;
    EXPECT_FALSE(sums.contains(-1)) << "the business is no person";
}

TEST_F(ChequeTest, PersonTermCountsWaitingAndPassedOfTheYear)
{
    // What the person pays is negative and what the person receives is positive, so the 500 and
    // the 200 give -500 + 200 = -300. The 700 bounced, the 900 belongs to year 1 and the 50 is
    // removed.
    addCheque({.payer = kA, .receiver = -1, .amount = 500, .state = Cheque::WAITING});
    addCheque({.payer = kA, .receiver = -1, .amount = 700, .state = Cheque::NOT_PASSED});
    addCheque({.payer = -1, .receiver = kA, .amount = 200, .state = Cheque::PASSED});
    addCheque({.payer = kA, .receiver = -1, .amount = 900, .year = 1});
    const qint64 removed = addCheque({.payer = kA, .receiver = -1, .amount = 50});
    ASSERT_TRUE(DB::delete_(Cheque::TABLE, {{Cheque::ID, removed}}, true));

    EXPECT_DOUBLE_EQ(Cheque::getPassedChequeSum(kA), -300);
    EXPECT_DOUBLE_EQ(Cheque::getPassedChequeSum(kB), 0);
    expectSumsAgree({kA, kB});
    G::setYear(1);
    EXPECT_DOUBLE_EQ(Cheque::getPassedChequeSum(kA), -900);
    expectSumsAgree({kA, kB});
}

TEST_F(ChequeTest, PassedOnChequeCountsForBothPersons)
{
    // The 0.1 cheque counts twice with opposite signs: -0.1 for its payer kA and +0.1 for its
    // holder kB. That gives kA -0.1 - 0.2 = -0.3 and kB 300 + 0.1 = 300.1. Adding plain doubles
    // would miss -0.3 in the last digit.
    addCheque({.payer = kA, .receiver = -1, .amount = 0.1, .transferTo = kB});
    addCheque({.payer = kA, .receiver = -1, .amount = 0.2});
    addCheque({.payer = -1, .receiver = kB, .amount = 300});
    EXPECT_EQ(Cheque::getPassedChequeSum(kA), -0.3); // exact, not -0.30000000000000004
    EXPECT_DOUBLE_EQ(Cheque::getPassedChequeSum(kB), 300.1);
    expectSumsAgree({kA, kB});

    // Once per cheque, with the holder of a passed-on cheque after its party.
    EXPECT_EQ(Cheque::personByCheques(), (QList<qint64>{kA, kB, kA, kB}));
    G::setYear(1);
    EXPECT_TRUE(Cheque::personByCheques().isEmpty());
}

TEST_F(ChequeTest, InvoiceSumLeavesOutBouncedAndRemoved)
{
    constexpr qint64 kInvoice = 7001;
    // In year 0 the invoice gets 100 + 200 = 300: the waiting and the passed cheque count, while
    // the bounced 300, the removed 5000 and the 1000 of invoice 7002 do not. The 40 is seen after
    // the switch to year 2.
    addCheque({.payer = kA, .receiver = -1, .amount = 100, .state = Cheque::WAITING, .buySell = kInvoice});
    addCheque({.payer = kA, .receiver = -1, .amount = 200, .state = Cheque::PASSED, .buySell = kInvoice});
    addCheque({.payer = kA, .receiver = -1, .amount = 300, .state = Cheque::NOT_PASSED, .buySell = kInvoice});
    addCheque({.payer = kA, .receiver = -1, .amount = 40, .buySell = kInvoice, .year = 2});
    addCheque({.payer = kA, .receiver = -1, .amount = 1000, .buySell = 7002});
    const qint64 removed = addCheque({.payer = kA, .receiver = -1, .amount = 5000, .buySell = kInvoice});
    ASSERT_TRUE(DB::delete_(Cheque::TABLE, {{Cheque::ID, removed}}, true));

    // Each year counts its own cheques: a waiting one carried over stands in both.
    EXPECT_DOUBLE_EQ(Cheque::getPassedChequeSumForBuySell(kInvoice), 300);
    EXPECT_DOUBLE_EQ(Cheque::getPassedChequeSumForBuySell(0), 0);
    G::setYear(2);
    EXPECT_DOUBLE_EQ(Cheque::getPassedChequeSumForBuySell(kInvoice), 40);
}

TEST_F(ChequeTest, InstanceAndLookups)
{
    const qint64 id = DB::insert(Cheque::TABLE,
                                 {{Cheque::ACCOUNT_ID, 3},
                                  {Cheque::CHEQUE_NUMBER, "۱۲۳"},
                                  {Cheque::NAME, "علی"},
                                  {Cheque::BANK_NAME, "ملی"},
                                  {Cheque::PAYER_ID, -1},
                                  {Cheque::RECEIVER_ID, kA},
                                  {Cheque::AMOUNT, "۱٬۵۰۰"},
                                  {Cheque::DUE_DATE, "1403/01/05"},
                                  {Cheque::IS_PASSED, Cheque::WAITING},
                                  {Cheque::INFO, "یادداشت"},
                                  {Cheque::DATE_TIME, "1403/01/01 - 10:00:00"}},
                                 true);
    // The row is removed before it is read, so the lookups below must find a cheque by identifier
    // whether or not it is live.
    ASSERT_TRUE(DB::delete_(Cheque::TABLE, {{Cheque::ID, id}}, true));

    const Cheque_i cheque = Cheque::getInstance(id);
    EXPECT_EQ(cheque.ID, id);
    EXPECT_EQ(cheque.ACCOUNT_ID, 3);
    EXPECT_EQ(cheque.CHEQUE_NUMBER, "۱۲۳");
    EXPECT_EQ(cheque.NAME, "علی");
    EXPECT_EQ(cheque.PAYER_ID, -1);
    EXPECT_EQ(cheque.RECEIVER_ID, kA);
    // The amount was stored as text in Persian digits with a thousands separator; the record turns
    // it into the number 1500.
    EXPECT_EQ(cheque.AMOUNT, 1500);
    EXPECT_EQ(cheque.DUE_DATE, "1403/01/05");
    EXPECT_EQ(cheque.INFO, "یادداشت");
    EXPECT_GT(cheque.INSERT_TIME_MILLI, 0);
    EXPECT_EQ(Cheque::pass_state(id), Cheque::WAITING);
    EXPECT_EQ(Cheque::getPayerId(id), -1);
    EXPECT_EQ(Cheque::getReciverId(id), kA);

    const Cheque_i missing = Cheque::getInstance(12345);
    EXPECT_EQ(missing.ID, 0);
    EXPECT_EQ(missing.AMOUNT, 0);
    EXPECT_TRUE(missing.NAME.isEmpty());
    // An unknown identifier gives 0, a different value from WAITING, which is stored as 1, so a
    // caller can tell the two apart.
    EXPECT_EQ(Cheque::pass_state(12345), 0);
    EXPECT_EQ(Cheque::getPayerId(12345), 0);

    EXPECT_EQ(Cheque::chequeGroups(), (QStringList{"دریافتی", "پرداختی", "پاس شده", "در انتظار", "پاس نشده"}));
}

TEST_F(ChequeTest, SetPassStampsTimeButNotUserAndStartsNoSync)
{
    const qint64 id = addCheque({.payer = kA, .receiver = -1, .amount = 10});
    const qint64 other = addCheque({.payer = kA, .receiver = -1, .amount = 20});
    // Marks both rows as sent and gives them a known user, so that a cleared flag or a changed
    // user after setPass becomes visible.
    ASSERT_TRUE(DB::exec("UPDATE cheque SET send_to_server = 1, update_by_user = 'clerk'"));
    Clock::setMilli(1700000000777);
    const int syncs = Sync::startCount();

    Cheque::setPass(id, Cheque::PASSED);
    Cheque::setPass(99999, Cheque::PASSED);
    Clock::reset();

    const QString sql = "SELECT is_passed, send_to_server, update_by_user, update_time_milli FROM cheque "
                        "WHERE cheque_id = ?";
    EXPECT_EQ(DB::queryLists(sql, {id}).first(), (QVariantList{2LL, 0LL, "clerk", "1700000000777"}));
    EXPECT_EQ(DB::queryLists(sql, {other}).first().mid(0, 3), (QVariantList{1LL, 1LL, "clerk"}));
    EXPECT_EQ(Sync::startCount(), syncs);
}

// What the cheque page does on passing: the money row, the fund's totals, then the state.
qint64 passCheque(qint64 chequeId, const QString& table, qint64 fund)
{
    const Cheque_i cheque = Cheque::getInstance(chequeId);
    // Deposit's column names serve for either table, so this relies on Withdrawal naming these
    // columns the same. The business is -1, so qMax picks the person: payer 5001 and receiver -1
    // give 5001.
    const qint64 moneyRow = DB::insert(table,
                                       {{Deposit::FUND_ACC_ID, fund},
                                        {Deposit::PRICE, cheque.AMOUNT},
                                        {Deposit::PERSON_ID, qMax(cheque.PAYER_ID, cheque.RECEIVER_ID)},
                                        {Deposit::CHEQUE_ID, chequeId}},
                                       true);
    FundAcc::update(fund);
    Cheque::setPass(chequeId, Cheque::PASSED);
    return moneyRow;
}

TEST_F(ChequeTest, RemoveTakesThePassingMoneyRowWithIt)
{
    const qint64 received = addCheque({.payer = kA, .receiver = -1, .amount = 700});
    const qint64 paid = addCheque({.payer = -1, .receiver = kB, .amount = 250});
    const qint64 deposit = passCheque(received, Deposit::TABLE, 1);
    const qint64 withdrawal = passCheque(paid, Withdrawal::TABLE, 1);
    // 700 in and 250 out give 450. Removing the received cheque takes back its 700 and leaves
    // -250, and removing the paid one returns the fund to 0.
    ASSERT_DOUBLE_EQ(FundAcc::getCurrentBalance(1), 450);

    Cheque::remove(received);
    EXPECT_FALSE(Cheque::isLive(Cheque::TABLE, received));
    EXPECT_FALSE(Deposit::isLive(Deposit::TABLE, deposit));
    EXPECT_TRUE(Withdrawal::isLive(Withdrawal::TABLE, withdrawal));
    EXPECT_DOUBLE_EQ(FundAcc::getCurrentBalance(1), -250);

    Cheque::remove(paid);
    EXPECT_FALSE(Withdrawal::isLive(Withdrawal::TABLE, withdrawal));
    EXPECT_DOUBLE_EQ(FundAcc::getCurrentBalance(1), 0);

    // A waiting cheque has no money row; identifier 0 changes nothing.
    const qint64 waiting = addCheque({.payer = kA, .receiver = -1, .amount = 5});
    const QString live = "SELECT COUNT(*) FROM cheque WHERE remove = 0";
    // Both passed cheques are already removed, so the waiting one is the single live row; the
    // count stays 1 here and falls to 0 after its own removal.
    Cheque::remove(0);
    EXPECT_EQ(DB::value(live).toLongLong(), 1);
    Cheque::remove(waiting);
    EXPECT_EQ(DB::value(live).toLongLong(), 0);
}

} // namespace
