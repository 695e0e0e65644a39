/*
 * Follows payments into the funds: one with the business on exactly one side has a live deposit or
 * withdrawal as its mirror, and the fund's stored totals are the sums of such rows. The first
 * tests take single payments through creation, edits, unusual sides and removal. The last one
 * applies a random history to the database and to a model in memory, and compares the two after
 * each step. Payments are made and changed with the MoneySeed helpers, then read back through the
 * data classes and plain SQL.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <random>

#include "support/MoneySeed.h"
#include "data/invoice/Buy_Sell.h"
#include "support/AccountFixture.h"

using namespace MoneySeed;

namespace {

class Pay_ReciveTest : public AccountFixture {};

constexpr qint64 kBusiness = Pay_Recive::BUSINESS;

// Removed mirrors stay in the table with their mark set, so without the filter on remove a
// replaced mirror would still be counted.
qint64 liveMirrors(const QString& table, qint64 payment)
{
    return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE pay_recive_id = ? AND remove = 0").arg(table), {payment});
}

} // namespace

TEST_F(Pay_ReciveTest, ReceiptWithASaleGetsOneDepositOnItsFund)
{
    const qint64 buyer = person(QStringLiteral("خریدار"));
    const qint64 p = pay({.payer = buyer, .receiver = kBusiness, .fund = 1, .amount = 300, .buySell = 555});

    EXPECT_EQ(liveMirrors(Deposit::TABLE, p), 1);
    EXPECT_EQ(liveMirrors(Withdrawal::TABLE, p), 0);
    const qint64 d = Deposit::getDepositIdFromPayId(p);
    EXPECT_EQ(text("SELECT price FROM deposit WHERE deposit_id = ?", {d}), "300.0");
    EXPECT_EQ(Deposit::getInstance(d).PERSON_ID, buyer);
    EXPECT_EQ(Deposit::getInstance(d).FUND_ACC_ID, 1);
    EXPECT_EQ(Deposit::getInstance(d).DATE_TIME, QStringLiteral("1403/01/02 09:30"));
    EXPECT_EQ(text("SELECT deposit FROM fund_acc WHERE fund_acc_id = 1 AND remove = 0"), "300.0");
    // A cleared flag shows that the payment has been worked through and its mirror and totals are
    // in line.
    EXPECT_EQ(count("SELECT must_update FROM pay_recive WHERE pay_recive_id = ?", {p}), 0);

    const Pay_Recive_i r = Pay_Recive::getInstance(p);
    EXPECT_EQ(r.ID, p);
    EXPECT_EQ(r.BUY_SELL_ID, 555);
    EXPECT_EQ(r.PAYER_ID, buyer);
    EXPECT_EQ(r.RECEIVER_ID, kBusiness);
    EXPECT_EQ(r.AMOUNT, 300);
    EXPECT_EQ(Pay_Recive::getPayerId(p), buyer);
    EXPECT_EQ(Pay_Recive::getReciverId(p), kBusiness);
}

TEST_F(Pay_ReciveTest, EditsKeepOneMirrorOnTheRightSideAndFund)
{
    const qint64 customer = person(QStringLiteral("مشتری"));
    const qint64 other = person(QStringLiteral("دیگری"));
    const qint64 bank = fund(QStringLiteral("بانک"), FundAcc::TYPE_ACC);
    const qint64 p = pay({.payer = customer, .receiver = kBusiness, .fund = 1, .amount = 300});

    // The business becomes the payer: the deposit goes, one withdrawal comes.
    edit(p, {.payer = kBusiness, .receiver = customer, .fund = 1, .amount = 300});
    EXPECT_EQ(liveMirrors(Deposit::TABLE, p), 0);
    EXPECT_EQ(liveMirrors(Withdrawal::TABLE, p), 1);
    EXPECT_EQ(Withdrawal::getInstance(Withdrawal::getWithdrawalIdByPayReciveId(p)).PERSON_ID, customer);
    // With the deposit gone and a withdrawal in its place the balance is 0 - 300 = -300; a
    // leftover deposit would bring it to 0.
    EXPECT_EQ(FundAcc::getCurrentBalance(1), -300);
    EXPECT_EQ(FundAcc::getInstance(1).DEPOSIT, 0);

    // Moved to another fund: the old one no longer carries it.
    edit(p, {.payer = kBusiness, .receiver = customer, .fund = bank, .amount = 120});
    EXPECT_EQ(liveMirrors(Withdrawal::TABLE, p), 1);
    EXPECT_EQ(Withdrawal::getFundAccId(Withdrawal::getWithdrawalIdByPayReciveId(p)), bank);
    // Both funds must be summed again after a move. If only the new one were, fund 1 would stay at
    // -300.
    EXPECT_EQ(FundAcc::getCurrentBalance(1), 0);
    EXPECT_EQ(FundAcc::getCurrentBalance(bank), -120);

    // Between two persons: no money moves in a fund.
    edit(p, {.payer = other, .receiver = customer, .fund = 0, .amount = 120});
    EXPECT_EQ(liveMirrors(Deposit::TABLE, p), 0);
    EXPECT_EQ(liveMirrors(Withdrawal::TABLE, p), 0);
    // The payment now names fund 0, yet the bank it has left must still come back from -120 to 0.
    EXPECT_EQ(FundAcc::getCurrentBalance(bank), 0);
}

TEST_F(Pay_ReciveTest, BothSidesTheBusinessOnlyClearsTheFlag)
{
    // Money from the business to itself has no side to book: no mirror is made and fund 1 stays at
    // 0, though it is named.
    const qint64 p = pay({.payer = kBusiness, .receiver = kBusiness, .fund = 1, .amount = 50});
    EXPECT_EQ(count("SELECT must_update FROM pay_recive WHERE pay_recive_id = ?", {p}), 0);
    EXPECT_EQ(liveMirrors(Deposit::TABLE, p) + liveMirrors(Withdrawal::TABLE, p), 0);
    EXPECT_EQ(FundAcc::getCurrentBalance(1), 0);
}

TEST_F(Pay_ReciveTest, MissingOrZeroPaymentDoesNothing)
{
    // Zero, a negative id and an id without a row must all pass quietly and create no mirror.
    Pay_Recive::update(0);
    Pay_Recive::update(-3);
    Pay_Recive::update(123456);
    EXPECT_EQ(count("SELECT COUNT(*) FROM deposit") + count("SELECT COUNT(*) FROM withdrawal"), 0);
    // An unknown id gives an empty record, so an ID of 0 is how a caller can tell that nothing was
    // found.
    EXPECT_EQ(Pay_Recive::getInstance(123456).ID, 0);
    EXPECT_EQ(Pay_Recive::getInstance(123456).AMOUNT, 0);
    EXPECT_EQ(Pay_Recive::getInstance(123456).INFO, QString());
    EXPECT_EQ(Pay_Recive::getPayerId(123456), 0);
    EXPECT_EQ(Pay_Recive::getReciverId(123456), 0);
}

TEST_F(Pay_ReciveTest, RemovalTakesTheMirrorsAndFlagsInvoiceAndPersons)
{
    const qint64 seller = person(QStringLiteral("فروشنده"));
    const qint64 invoice = DB::insert(Buy_Sell::TABLE, {}, true);
    const qint64 p = pay({.payer = kBusiness, .receiver = seller, .fund = 1, .amount = 80, .buySell = invoice});
    EXPECT_EQ(FundAcc::getCurrentBalance(1), -80);

    Pay_Recive::remove(p);

    EXPECT_EQ(liveMirrors(Withdrawal::TABLE, p), 0);
    // The fund is summed again at once, whereas the invoice and the person are only flagged for a
    // later update.
    EXPECT_EQ(FundAcc::getCurrentBalance(1), 0);
    EXPECT_EQ(count("SELECT remove FROM pay_recive WHERE pay_recive_id = ?", {p}), 1);
    EXPECT_EQ(count("SELECT must_update FROM buy_sell WHERE buy_sell_id = ?", {invoice}), 1);
    EXPECT_EQ(count("SELECT must_update FROM person WHERE person_id = ?", {seller}), 1);

    // Between two persons both totals are stale.
    const qint64 a = person(QStringLiteral("الف"));
    const qint64 b = person(QStringLiteral("ب"));
    const qint64 q = pay({.payer = a, .receiver = b, .fund = 0, .amount = 10});
    Pay_Recive::remove(q);
    EXPECT_EQ(count("SELECT COUNT(*) FROM person WHERE person_id IN (?, ?) AND must_update = 1", {a, b}), 2);
}

// Over a random history of payments, receipts, transfers, edits and removals, every
// fund's stored totals are the sums of its live movements, each payment with the
// business has exactly one live mirror, and the totals match what the payments say.
TEST_F(Pay_ReciveTest, FundBalancesFollowARandomHistory)
{
    const QList<qint64> funds{1, fund(QStringLiteral("دوم")), fund(QStringLiteral("بانک"), FundAcc::TYPE_ACC)};
    const QList<qint64> persons{person(QStringLiteral("یک")), person(QStringLiteral("دو")), person(QStringLiteral("سه"))};
    // Puts the stored totals of all funds in order before the first step, because the checks read
    // each fund even when a step has touched just one.
    FundAcc::updateAll();

    // The model's view of one payment: the values last written and whether it still counts.
    // Removed payments stay in the map, so the checks go on proving that they have no live mirror.
    struct Expected {
        Payment payment;
        bool live = true;
    };
    QMap<qint64, Expected> payments;
    QList<Transfer> transfers;
    // The fixed seed repeats the history from run to run. The engine's numbers are set by the C++
    // standard but the distributions are not, so another standard library may produce different
    // steps.
    std::mt19937 rng(20240613);
    // Both bounds are inclusive, hence size - 1. The list must not be empty, as that would give
    // the invalid range 0 to -1; callers with a list that can be empty check it first.
    const auto pick = [&rng](auto&& list) { return list[std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(rng)]; };
    const auto randomPayment = [&] {
        // Amounts with cents, so the totals must be summed exactly.
        Payment p{.fund = pick(funds), .amount = std::uniform_int_distribution<int>(1, 99999)(rng) / 100.0};
        switch (std::uniform_int_distribution<int>(0, 2)(rng)) {
        case 0:
            p.payer = kBusiness;
            p.receiver = pick(persons);
            break;
        case 1:
            p.payer = pick(persons);
            p.receiver = kBusiness;
            break;
        // Between two persons the drawn fund is replaced by 0, and the model then expects no
        // mirror on either side.
        default:
            p.payer = persons[0];
            p.receiver = persons[1];
            p.fund = 0;
        }
        return p;
    };
    // Returns 0 when no payment is live, which the loop takes as a reason to add one whatever
    // action was drawn.
    const auto livePayment = [&]() -> qint64 {
        QList<qint64> live;
        for (auto it = payments.cbegin(); it != payments.cend(); ++it) {
            if (it->live)
                live << it.key();
        }
        return live.isEmpty() ? 0 : pick(live);
    };

    for (int step = 0; step < 150; ++step) {
        // Two of the six values add a payment, so the history tends to grow faster than removals
        // shrink it.
        const int action = std::uniform_int_distribution<int>(0, 5)(rng);
        const qint64 target = livePayment();
        if (action <= 1 || target == 0) {
            const Payment p = randomPayment();
            payments.insert(pay(p), {p});
        } else if (action == 2) {
            const Payment p = randomPayment();
            // The replacement is drawn afresh, so one edit may change the sides, the fund and the
            // amount together.
            edit(target, p);
            payments[target].payment = p;
        } else if (action == 3) {
            Pay_Recive::remove(target);
            payments[target].live = false;
        } else if (action == 4) {
            const qint64 from = pick(funds);
            const qint64 to = pick(funds);
            // Equal funds make the step do nothing, but the checks below still run.
            if (from != to)
                transfers << transfer(from, to, std::uniform_int_distribution<int>(1, 5000)(rng) / 100.0);
        } else if (!transfers.isEmpty()) {
            // Removing either half has to take the other along. The list keeps removed transfers,
            // so one may be drawn again, and a second removal must change nothing.
            const Transfer t = pick(transfers);
            if (std::uniform_int_distribution<int>(0, 1)(rng))
                Deposit::remove(t.deposit);
            else
                Withdrawal::remove(t.withdrawal);
        }

        // Expected totals in cents, from the payments and the live transfers.
        QMap<qint64, qint64> in, out;
        for (auto it = payments.cbegin(); it != payments.cend(); ++it) {
            const Payment& p = it->payment;
            const qint64 mirrorsIn = liveMirrors(Deposit::TABLE, it.key());
            const qint64 mirrorsOut = liveMirrors(Withdrawal::TABLE, it.key());
            const bool pays = it->live && p.payer == kBusiness;
            const bool receives = it->live && p.receiver == kBusiness;
            ASSERT_EQ(mirrorsOut, pays ? 1 : 0) << "step " << step;
            ASSERT_EQ(mirrorsIn, receives ? 1 : 0) << "step " << step;
            // Rounding is needed because 0.29 * 100 comes out just below 29 in binary, and cutting
            // it off would lose a cent.
            const qint64 cents = qRound64(p.amount * 100);
            if (pays)
                out[p.fund] += cents;
            if (receives)
                in[p.fund] += cents;
        }
        for (const Transfer& t : transfers) {
            // A transfer is live as a pair or not at all; one half alone would create or destroy
            // money.
            ASSERT_EQ(Tables::isLive(Deposit::TABLE, t.deposit), Tables::isLive(Withdrawal::TABLE, t.withdrawal));
            if (!Tables::isLive(Deposit::TABLE, t.deposit))
                continue;
            // The deposit's price is used for both funds, so a withdrawal that differed from it
            // would show in the totals.
            const qint64 cents = qRound64(Deposit::getInstance(t.deposit).PRICE * 100);
            in[Deposit::getFundAccId(t.deposit)] += cents;
            out[Withdrawal::getFundAccId(t.withdrawal)] += cents;
        }
        for (const qint64 f : funds) {
            // The stored total is text, so the expected cents go through the same formatting: 1234
            // becomes 12.34 before it is compared. A fund without movements counts as 0.
            ASSERT_EQ(text("SELECT deposit FROM fund_acc WHERE fund_acc_id = ? AND remove = 0", {f}),
                      DB::doubleText(double(in.value(f)) / 100))
                << "fund " << f << " step " << step;
            ASSERT_EQ(text("SELECT withdrawal FROM fund_acc WHERE fund_acc_id = ? AND remove = 0", {f}),
                      DB::doubleText(double(out.value(f)) / 100))
                << "fund " << f << " step " << step;
            // The comparison is exact, so the balance must not carry binary residue: with 10.3 in
            // and 10.1 out, a plain subtraction of doubles misses 0.2.
            ASSERT_EQ(FundAcc::getCurrentBalance(f), double(in.value(f) - out.value(f)) / 100) << "fund " << f;
        }
    }
}
