/*
 * Checks how a cost is read back, what removing it does with and without its withdrawal, and how
 * cost groups keep their names. A cost names the fund it was paid from, but the fund's balance
 * moves through a separate withdrawal row that carries the cost's identifier, so the tests seed
 * both rows and then look at the balance. Removal marks a row instead of erasing it, and removed
 * costs and groups can still be read by identifier.
 */
#include <gtest/gtest.h>

#include "data/G.h"
#include "data/money/Cost.h"
#include "data/money/Cost_Group.h"
#include "data/DB.h"
#include "support/MoneySeed.h"
#include "support/AccountFixture.h"

using namespace MoneySeed;

namespace {

using CostTest = AccountFixture;

// Takes the price as a QVariant so that a test can store text, a number or an unset value. The
// extra pairs are appended to the fixed name and price.
qint64 addCost(const QVariant& price, KeyValues more = {})
{
    KeyValues values{{Cost::NAME, QStringLiteral("اجاره")}, {Cost::PRICE, price}};
    values += more;
    return DB::insert(Cost::TABLE, values, true);
}

TEST_F(CostTest, RecordReadsNumbersTolerantly)
{
    // Digits may be Persian or grouped by commas, and text that is no number reads as 0 instead of
    // failing: "1,250,000" gives 1250000 and "abc" gives 0.
    const struct {
        QVariant price;
        double read;
    } cases[] = {
        {QStringLiteral("۱۲۰۰"), 1200}, {QStringLiteral("1,250,000"), 1250000}, {QStringLiteral(""), 0},
        {QVariant(), 0},                {QStringLiteral("abc"), 0},             {2500.75, 2500.75},
    };
    for (const auto& c : cases) {
        const qint64 id = addCost(c.price);
        EXPECT_DOUBLE_EQ(Cost::getInstance(id).PRICE, c.read) << c.price.toString().toStdString();
    }

    const qint64 id = addCost(QStringLiteral("500"),
                              {{Cost::GROUP_ID, QStringLiteral("77")},
                               {Cost::FROM_DATE, QStringLiteral("1403/01/01")},
                               {Cost::TO_DATE, QStringLiteral("1403/01/31")},
                               {Cost::PAY_FROM_ID, QStringLiteral("")},
                               {Tables::INFO, QStringLiteral("فروردین")},
                               {Tables::DATE_TIME, QStringLiteral("1403/01/05 - 09:00:00")}});
    const Cost_i c = Cost::getInstance(id);
    EXPECT_EQ(c.ID, id);
    EXPECT_EQ(c.NAME, "اجاره");
    EXPECT_EQ(c.GROUP_ID, 77);
    EXPECT_EQ(c.FROM_DATE, "1403/01/01");
    EXPECT_EQ(c.TO_DATE, "1403/01/31");
    EXPECT_EQ(c.PAY_FROM_ID, 0);
    EXPECT_EQ(c.INFO, "فروردین");
    EXPECT_EQ(c.DATE_TIME, "1403/01/05 - 09:00:00");
    EXPECT_GT(c.INSERT_TIME_MILLI, 0);

    EXPECT_EQ(Cost::getInstance(31337).ID, 0);
    EXPECT_EQ(Cost::getName(31337), QString());
}

TEST_F(CostTest, InsertGetsYearGroupDoesNot)
{
    const qint64 id = addCost(100);
    // addCost passes no year, so the insert itself has to fill in the current one; the group table
    // has no year column to fill.
    EXPECT_EQ(DB::value("SELECT year FROM cost WHERE cost_id = ?", {id}).toInt(), G::year());
    EXPECT_FALSE(DB::isColumnKnown(Cost_Group::TABLE, Tables::YEAR));
}

TEST_F(CostTest, RemovedCostStillReadsAndLeavesWithdrawal)
{
    const qint64 f = fund(QStringLiteral("صندوق"));
    const qint64 id = addCost(300, {{Cost::PAY_FROM_ID, f}});
    const qint64 w = move(Withdrawal::TABLE, f, 300, {{Withdrawal::COST_ID, id}});

    // Removing just the cost sets its remove flag and clears send_to_server, but the withdrawal of
    // 300 stays linked to it and the fund stays at -300.
    Cost::remove(id);
    EXPECT_EQ(DB::value("SELECT remove FROM cost WHERE cost_id = ?", {id}).toInt(), 1);
    EXPECT_EQ(DB::value("SELECT send_to_server FROM cost WHERE cost_id = ?", {id}).toInt(), 0);
    EXPECT_EQ(Cost::getName(id), "اجاره");
    EXPECT_DOUBLE_EQ(Cost::getInstance(id).PRICE, 300);
    EXPECT_EQ(DB::value("SELECT count(*) FROM cost WHERE remove = 0").toInt(), 0);
    EXPECT_EQ(Withdrawal::getWithdrawalIdByCostId(id), w);
    EXPECT_EQ(FundAcc::getCurrentBalance(f), -300);
}

TEST_F(CostTest, RemoveWithWithdrawalBringsFundBack)
{
    const qint64 f = fund(QStringLiteral("صندوق"));
    const qint64 paid = addCost(300, {{Cost::PAY_FROM_ID, f}});
    move(Withdrawal::TABLE, f, 300, {{Withdrawal::COST_ID, paid}});
    const qint64 unpaid = addCost(40);
    ASSERT_EQ(FundAcc::getCurrentBalance(f), -300);

    // Here the withdrawal goes with the cost: its lookup gives 0 and the balance climbs from -300
    // to 0.
    Cost::removeWithWithdrawal(paid);
    EXPECT_FALSE(Tables::isLive(Cost::TABLE, paid));
    EXPECT_EQ(Withdrawal::getWithdrawalIdByCostId(paid), 0);
    EXPECT_EQ(FundAcc::getCurrentBalance(f), 0);

    // A cost paid from no fund is removed alone.
    Cost::removeWithWithdrawal(unpaid);
    EXPECT_FALSE(Tables::isLive(Cost::TABLE, unpaid));
}

TEST_F(CostTest, GroupNames)
{
    const qint64 g = DB::insert(Cost_Group::TABLE, {{Cost_Group::NAME, QStringLiteral("قبوض")}}, true);
    const qint64 cost = addCost(10, {{Cost::GROUP_ID, g}});
    // A row whose identifier is 0 must not be read as "no group".
    DB::insert(Cost_Group::TABLE, {{Cost_Group::ID, 0}, {Cost_Group::NAME, QStringLiteral("صفر")}}, false);
    // Identifier 0 gives no name even though a row with that identifier has just been stored, the
    // same answer as for the unknown 123.
    EXPECT_EQ(Cost_Group::getName(0), QString());
    EXPECT_EQ(Cost_Group::getName(g), "قبوض");
    EXPECT_EQ(Cost_Group::getName(123), QString());

    Cost_Group::remove(g);
    EXPECT_EQ(DB::value("SELECT remove FROM cost_group WHERE cost_group_id = ?", {g}).toInt(), 1);
    EXPECT_EQ(Cost_Group::getName(g), "قبوض");
    // Removing a group doesn't touch its cost, which keeps the group's identifier.
    EXPECT_EQ(Cost::getInstance(cost).GROUP_ID, g);
}

} // namespace
