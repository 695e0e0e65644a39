/*
 * Checks deposits and withdrawals as linked money rows: the two halves of a transfer, rows
 * mirroring a payment, and rows tied to a cheque. Removing a row must carry through to its pair,
 * to the fund balances and to the payer's totals, yet leave the receipt behind a mirror alone, and
 * a second removal must change nothing. The MoneySeed helpers write most of the rows, and the
 * tests then read them through Deposit, Withdrawal and FundAcc.
 */
#include <gtest/gtest.h>

#include "data/money/Cheque.h"
#include "support/MoneySeed.h"
#include "support/AccountFixture.h"
#include "core/Clock.h"

using namespace MoneySeed;

namespace {

// Puts the clock back after each test, even one cut short by a failed assertion, so a time set by
// one test can't leak into the next.
class DepositTest : public AccountFixture {
protected:
    void TearDown() override
    {
        Clock::reset();
        AccountFixture::TearDown();
    }
};

} // namespace

TEST_F(DepositTest, RemovingEitherHalfOfATransferRemovesBoth)
{
    // Both directions run in one database, so each pass makes its own two funds and starts from
    // zero balances. With 500 in the first, moving 100 leaves 400 and 100; removing either half
    // must bring back 500 and 0.
    for (const bool fromDeposit : {true, false}) {
        const qint64 a = fund(QStringLiteral("صندوق الف"));
        const qint64 b = fund(QStringLiteral("بانک ب"), FundAcc::TYPE_ACC);
        move(Deposit::TABLE, a, 500);
        const Transfer t = transfer(a, b, 100);
        EXPECT_EQ(FundAcc::getCurrentBalance(a), 400);
        EXPECT_EQ(FundAcc::getCurrentBalance(b), 100);
        EXPECT_EQ(Deposit::getWithdrawalId(t.deposit), t.withdrawal);
        EXPECT_EQ(Withdrawal::getDepositId(t.withdrawal), t.deposit);
        EXPECT_EQ(Deposit::getResion(t.deposit), QStringLiteral("انتقال از صندوق الف"));
        EXPECT_EQ(Withdrawal::getResion(t.withdrawal), QStringLiteral("واریز به بانک ب"));

        if (fromDeposit)
            Deposit::remove(t.deposit);
        else
            Withdrawal::remove(t.withdrawal);

        EXPECT_FALSE(Tables::isLive(Deposit::TABLE, t.deposit)) << fromDeposit;
        EXPECT_FALSE(Tables::isLive(Withdrawal::TABLE, t.withdrawal)) << fromDeposit;
        EXPECT_EQ(FundAcc::getCurrentBalance(a), 500) << fromDeposit;
        EXPECT_EQ(FundAcc::getCurrentBalance(b), 0) << fromDeposit;
        EXPECT_EQ(Deposit::getResion(t.deposit), QString());
        EXPECT_EQ(Withdrawal::getResion(t.withdrawal), QString());
        // Removed rows are still read, for the pages that show removed documents.
        EXPECT_EQ(Deposit::getInstance(t.deposit).PAIR_ID, t.withdrawal);
    }
}

TEST_F(DepositTest, RemovingARowThatIsNotLiveStampsNothing)
{
    const qint64 f = fund(QStringLiteral("صندوق"));
    const Transfer t = transfer(f, fund(QStringLiteral("دیگر")), 100);
    Clock::setMilli(1'000'000);
    // This first removal stamps both halves with 1000000. The updates after it plant values that a
    // repeated removal would overwrite: the sent flags, and 'x' in the fund's total, which a
    // recomputation would replace with a number.
    Deposit::remove(t.deposit);
    // The sync has sent the removal since.
    DB::exec("UPDATE deposit SET send_to_server = 1");
    DB::exec("UPDATE withdrawal SET send_to_server = 1");
    DB::exec("UPDATE fund_acc SET deposit = 'x', must_update = 0 WHERE fund_acc_id = ?", {f});
    Clock::setMilli(2'000'000);

    Deposit::remove(t.deposit);
    Withdrawal::remove(t.withdrawal);
    Deposit::remove(987654);

    // Each table holds one row, so the text reads remove flag, sent flag, time. A repeated stamp
    // would show up as a cleared sent flag or as the time 2000000.
    for (const QString& table : {Deposit::TABLE, Withdrawal::TABLE}) {
        EXPECT_EQ(text(QStringLiteral("SELECT group_concat(remove || '/' || send_to_server || '/' || update_time_milli) FROM %1")
                           .arg(table)),
                  "1/1/1000000")
            << table.toStdString();
    }
    EXPECT_EQ(text("SELECT deposit FROM fund_acc WHERE fund_acc_id = ?", {f}), "x");
}

TEST_F(DepositTest, RecordAndLookupsByLink)
{
    const qint64 f = fund(QStringLiteral("صندوق"));
    const qint64 byPay = move(Deposit::TABLE, f, 12.5,
                              {{Deposit::PAY_RECIVE_ID, 11}, {Deposit::PERSON_ID, 42}, {Tables::INFO, QStringLiteral("شرح")}});
    const qint64 byCheque = move(Deposit::TABLE, f, 8, {{Deposit::CHEQUE_ID, 22}});

    const Deposit_i d = Deposit::getInstance(byPay);
    EXPECT_EQ(d.ID, byPay);
    EXPECT_EQ(d.FUND_ACC_ID, f);
    EXPECT_EQ(d.PRICE, 12.5);
    EXPECT_EQ(d.PERSON_ID, 42);
    EXPECT_EQ(d.PAIR_ID, 0);
    EXPECT_EQ(d.INFO, QStringLiteral("شرح"));
    EXPECT_EQ(d.DATE_TIME, QStringLiteral("1403/01/01 10:00"));
    EXPECT_GT(d.INSERT_TIME_MILLI, 0);
    EXPECT_EQ(Deposit::getInstance(5).ID, 0);
    EXPECT_EQ(Deposit::getInstance(5).INFO, QString());
    EXPECT_EQ(Deposit::getFundAccId(byCheque), f);
    EXPECT_EQ(Deposit::getFundAccId(5), 0);

    EXPECT_EQ(Deposit::getDepositIdFromPayId(11), byPay);
    EXPECT_EQ(Deposit::getDepositIdByChequeId(22), byCheque);
    // 11 is a payment's identifier here, so looking it up as a cheque finds nothing: the two links
    // are separate columns.
    EXPECT_EQ(Deposit::getDepositIdByChequeId(11), 0);
    // The lookup by cheque passes over a removed row, so it now gives 0. The balance falls from
    // 12.5 + 8 = 20.5 to 12.5.
    Deposit::remove(byCheque);
    EXPECT_EQ(Deposit::getDepositIdByChequeId(22), 0);
    EXPECT_EQ(FundAcc::getCurrentBalance(f), 12.5);
}

TEST_F(DepositTest, OriginNamesThePartyOfThePaymentOrCheque)
{
    const qint64 f = fund(QStringLiteral("صندوق"));
    const qint64 ali = person(QStringLiteral("علی"));
    const qint64 sara = person(QStringLiteral("سارا"));
    const qint64 receipt = pay({.payer = ali, .receiver = Pay_Recive::BUSINESS, .fund = f, .amount = 10});
    const qint64 payment = pay({.payer = Pay_Recive::BUSINESS, .receiver = sara, .fund = f, .amount = 4});
    const qint64 chequeIn = DB::insert(Cheque::TABLE, {{Cheque::PAYER_ID, sara}, {Cheque::RECEIVER_ID, -1}}, true);
    const qint64 chequeOut = DB::insert(Cheque::TABLE, {{Cheque::PAYER_ID, -1}, {Cheque::RECEIVER_ID, ali}}, true);

    // pay() leaves a money row that is looked up by the payment's identifier, while a cheque's row
    // is added here by move. The text depends on the kind of link and on the direction, and names
    // the party that isn't the business.
    const struct {
        QString table;
        qint64 id;
        QString origin;
    } cases[] = {
        {Deposit::TABLE, Deposit::getDepositIdFromPayId(receipt), QStringLiteral("دریافتی از علی")},
        {Withdrawal::TABLE, Withdrawal::getWithdrawalIdByPayReciveId(payment), QStringLiteral("پرداخت به سارا")},
        {Deposit::TABLE, move(Deposit::TABLE, f, 3, {{Deposit::CHEQUE_ID, chequeIn}}), QStringLiteral("چک از سارا")},
        {Withdrawal::TABLE, move(Withdrawal::TABLE, f, 3, {{Withdrawal::CHEQUE_ID, chequeOut}}), QStringLiteral("چک برای علی")},
    };
    for (const auto& c : cases) {
        const QString origin = c.table == Deposit::TABLE ? Deposit::getResion(c.id) : Withdrawal::getResion(c.id);
        EXPECT_EQ(origin, c.origin);
    }
}

TEST_F(DepositTest, RemovingAReceiptMirrorRecomputesFundAndPayerButKeepsTheReceipt)
{
    const qint64 payer = person(QStringLiteral("پرداخت کننده"));
    const qint64 receipt = pay({.payer = payer, .receiver = Pay_Recive::BUSINESS, .fund = 1, .amount = 250});
    EXPECT_EQ(FundAcc::getCurrentBalance(1), 250);
    // Flags the payer as due for recomputing, so that the 0 read after the removal shows that
    // Deposit::remove refreshed the person as well as the fund.
    Tables::mustUpdate(Person::TABLE, payer);

    Deposit::remove(Deposit::getDepositIdFromPayId(receipt));

    EXPECT_EQ(FundAcc::getCurrentBalance(1), 0);
    EXPECT_EQ(count("SELECT must_update FROM person WHERE person_id = ?", {payer}), 0);
    // The receipt still counts in the payer's totals.
    const Person_i recomputed = Person::getInstance(payer);
    // Adding the two totals makes the check hold whichever of them carries the 250.
    EXPECT_EQ(recomputed.PAY + recomputed.RECEIVE, 250);
    EXPECT_TRUE(Tables::isLive(Pay_Recive::TABLE, receipt));
}
