/*
 * Checks how a withdrawal row is found again through its link column, how its reason text is built
 * and how it lowers its fund's balance. The cases seed rows with the MoneySeed helpers, then read
 * them through the static Withdrawal and FundAcc methods. A removed row must drop out of the
 * lookups and the balance alike.
 */
#include <gtest/gtest.h>

#include "data/money/Cost.h"
#include "support/MoneySeed.h"
#include "support/AccountFixture.h"

using namespace MoneySeed;

namespace {

class WithdrawalTest : public AccountFixture {};

} // namespace

TEST_F(WithdrawalTest, LookupsFindOnlyLiveRowsByTheirLink)
{
    const qint64 f = fund(QStringLiteral("صندوق"));
    const struct {
        QString link;
        qint64 (*find)(qint64);
    } cases[] = {
        {Withdrawal::PAY_RECIVE_ID, &Withdrawal::getWithdrawalIdByPayReciveId},
        {Withdrawal::CHEQUE_ID, &Withdrawal::getWithdrawalIdByChequeId},
        {Withdrawal::COST_ID, &Withdrawal::getWithdrawalIdByCostId},
    };
    qint64 linkValue = 100;
    for (const auto& c : cases) {
        // The links become 101, 102 and 103, so a value 50 higher matches no seeded row and must
        // give 0.
        ++linkValue;
        const qint64 w = move(Withdrawal::TABLE, f, 30, {{c.link, linkValue}});
        EXPECT_EQ(c.find(linkValue), w) << c.link.toStdString();
        EXPECT_EQ(c.find(linkValue + 50), 0) << c.link.toStdString();
        EXPECT_EQ(FundAcc::getCurrentBalance(f), -30);
        // Removal must undo the -30, so the next link kind starts from a balance of 0 again.
        Withdrawal::remove(w);
        EXPECT_EQ(c.find(linkValue), 0) << c.link.toStdString();
        EXPECT_EQ(FundAcc::getCurrentBalance(f), 0);
        EXPECT_EQ(Withdrawal::getResion(w), QString());
    }
}

TEST_F(WithdrawalTest, ManualWithdrawalHasNoOrigin)
{
    const qint64 f = fund(QStringLiteral("صندوق"));
    const qint64 w = move(Withdrawal::TABLE, f, 30);
    EXPECT_EQ(Withdrawal::getResion(w), QString());
    EXPECT_EQ(Withdrawal::getInstance(w).PRICE, 30);
    EXPECT_EQ(Withdrawal::getFundAccId(w), f);
}

TEST_F(WithdrawalTest, CostPaymentIsDescribedByTheCostName)
{
    const qint64 cost = DB::insert(Cost::TABLE, {{Cost::NAME, QStringLiteral("اجاره")}}, true);
    const qint64 w = move(Withdrawal::TABLE, 1, 900, {{Withdrawal::COST_ID, cost}});
    EXPECT_EQ(Withdrawal::getResion(w), QStringLiteral("هزینه (اجاره)"));
}
