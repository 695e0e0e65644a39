/*
 * Runs the save operations on cheques, cost groups and the default fund against the database and
 * checks what they write and announce. Three of them are described as data in a SaverCase and
 * handed to a shared runner: one function makes the record and returns its id, another performs
 * the operation on that id, and others tell which writes took place and which table and id should
 * be announced. The default fund and the paid cheque have tests of their own, as they involve two
 * funds or a second table.
 */
#include <gtest/gtest.h>

#include "data/money/ChequeSave.h"
#include "data/money/CostGroupSave.h"
#include "data/money/FundAccSave.h"
#include "support/AccountFixture.h"
#include "support/MoneySeed.h"
#include "support/SaverCases.h"

namespace {

using MoneySaverOpsTest = AccountFixture;

// MoneySeed::count returns the number the query selects, so here it reads the remove flag itself
// and does not count rows.
bool chequeRemoved(qint64 id)
{
    return MoneySeed::count("SELECT remove FROM cheque WHERE cheque_id = ?", {id}) == 1;
}

// A cheque received from a person and passed into the initial fund: its deposit stands.
qint64 passedCheque()
{
    const qint64 person = MoneySeed::person(QStringLiteral("علی"));
    // Receiver -1 makes it a received cheque, so passing it into fund 1 writes a deposit. Its
    // removal then has a second table to clean up.
    const qint64 id = ChequeSave::insert({.PAYER_ID = person, .RECEIVER_ID = -1, .AMOUNT = 1000}, {}).id;
    EXPECT_TRUE(ChequeSave::pass(id, 1).ok());
    return id;
}

std::pair<QString, qint64> ofTable(const QString& table, qint64 id)
{
    return {table, id};
}

TEST_F(MoneySaverOpsTest, EachOperationWritesAllOrNothingUnderItsRight)
{
    const SaverCase cases[] = {
        {.name = "cheque removal",
         .seed = passedCheque,
         .op = &ChequeSave::remove,
         .writes = [](qint64 id) {
             // One entry per write: the cheque marked removed and no live deposit left for it. The
             // failure is set on the deposit's update, so a cheque that stayed removed after it
             // would show up as half an operation.
             return QList<bool>{chequeRemoved(id),
                                MoneySeed::count("SELECT COUNT(*) FROM deposit WHERE cheque_id = ? AND remove = 0", {id}) == 0};
         },
         .event = [](qint64 id) { return ofTable(Cheque::TABLE, id); },
         .failing = "UPDATE ON deposit"},
        {.name = "cheque state",
         .seed = [] { return ChequeSave::insert({.PAYER_ID = MoneySeed::person("رضا"), .RECEIVER_ID = -1, .AMOUNT = 5}, {}).id; },
         .op = [](qint64 id) { return ChequeSave::setState(id, Cheque::NOT_PASSED); },
         .writes = [](qint64 id) { return QList<bool>{Cheque::pass_state(id) == Cheque::NOT_PASSED}; },
         .event = [](qint64 id) { return ofTable(Cheque::TABLE, id); },
         .failing = "UPDATE ON cheque"},
        {.name = "cost group removal",
         .seed = [] { return CostGroupSave::insert({.NAME = QStringLiteral("اداری")}).id; },
         .op = &CostGroupSave::remove,
         .writes = [](qint64 id) {
             return QList<bool>{MoneySeed::count("SELECT remove FROM cost_group WHERE cost_group_id = ?", {id}) == 1};
         },
         .event = [](qint64 id) { return ofTable(Cost_Group::TABLE, id); },
         .failing = "UPDATE ON cost_group",
         .guarded = false},
    };
    for (const SaverCase& c : cases)
        SaverCases::run(c);
}

TEST_F(MoneySaverOpsTest, TheDefaultFundIsASettingToldOfOnBothFunds)
{
    const qint64 fund = MoneySeed::fund(QStringLiteral("صندوق دوم"));
    // The trigger aborts an update of the setting table, which makes the save fail inside the
    // database. It is temporary and is dropped before the second attempt, which has to succeed.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER failing BEFORE UPDATE ON setting BEGIN SELECT RAISE(ABORT, 'failing'); END"));
    EXPECT_EQ(FundAccSave::makeDefault(fund).title, SaveResult::failed().title);
    DB::exec("DROP TRIGGER failing");
    // After the failed attempt the default is still fund 1, the initial one.
    EXPECT_EQ(FundAcc::getDefId(), 1);

    QList<qint64> told;
    // Listening starts only after the failed attempt, so the ids collected belong to the
    // successful one.
    const QMetaObject::Connection listening = QObject::connect(
        &DataEvents::instance(), &DataEvents::tableChanged, [&told](const QString& table, const QList<qint64>& ids) {
            if (table == FundAcc::TABLE)
                told += ids;
        });
    ASSERT_TRUE(FundAccSave::makeDefault(fund).ok());
    // The listener writes to a local list by reference, and the event source is a shared instance,
    // so the connection is ended once the change has been made.
    QObject::disconnect(listening);
    EXPECT_EQ(FundAcc::getDefId(), fund);
    // Both funds are announced, the former default first, because both change: one loses the mark
    // and the other gains it.
    EXPECT_EQ(told, (QList<qint64>{1, fund}));
}

// Payer -1 makes it a paid cheque, so passing it writes a withdrawal and no deposit. The
// withdrawal takes the cheque's id as its own, which is why it can be fetched by that id directly.
TEST_F(MoneySaverOpsTest, APaidChequeWithdrawsUnderItsOwnIdentifierForItsReceiver)
{
    const qint64 person = MoneySeed::person(QStringLiteral("علی"));
    const qint64 account = MoneySeed::fund(QStringLiteral("ملت"), FundAcc::TYPE_ACC);
    const qint64 id =
        ChequeSave::insert({.ACCOUNT_ID = account, .PAYER_ID = -1, .RECEIVER_ID = person, .AMOUNT = 2500}, {}).id;
    ASSERT_TRUE(ChequeSave::pass(id, account).ok());
    const Withdrawal_i withdrawal = Withdrawal::getInstance(id);
    EXPECT_EQ(withdrawal.ID, id);
    EXPECT_EQ(withdrawal.FUND_ACC_ID, account);
    EXPECT_EQ(withdrawal.PRICE, 2500);
    // The person on the withdrawal is the cheque's receiver, as the payer is the business.
    EXPECT_EQ(withdrawal.PERSON_ID, person);
    EXPECT_FALSE(withdrawal.DATE_TIME.isEmpty());
    EXPECT_EQ(Withdrawal::getWithdrawalIdByChequeId(id), id);
    EXPECT_EQ(MoneySeed::count("SELECT COUNT(*) FROM deposit WHERE cheque_id = ?", {id}), 0);
    // The account's stored total already includes the 2500, without a separate update after the
    // pass.
    EXPECT_EQ(FundAcc::getInstance(account).WITHDRAWAL, 2500);
}

} // namespace
