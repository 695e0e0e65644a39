/*
 * Exercises the write operations on persons, person groups and receipts against a real account
 * database. One table of cases gives, for each operation, a seed returning the id to act on, the
 * facts that must hold in the database afterwards, the row its event names and the statement to
 * make fail; SaverCases::run takes each case from there. The helpers at the top seed rows with
 * MoneySeed and DB::insert and read the remove flags back. A separate test follows a new receipt
 * through to the balances of the payer and the fund.
 */
#include <gtest/gtest.h>

#include "data/person/PayReciveSave.h"
#include "data/person/PersonGroupSave.h"
#include "data/person/PersonSave.h"
#include "support/AccountFixture.h"
#include "support/AwaitFuture.h"
#include "support/MoneySeed.h"
#include "support/SaverCases.h"

namespace {

using PersonSaverOpsTest = AccountFixture;

// QString::arg fills both %1 markers, so "person" gives SELECT remove FROM person WHERE person_id
// = ?. This works only for tables whose key column is the table name plus _id.
bool removed(const QString& table, qint64 id)
{
    return MoneySeed::count(QStringLiteral("SELECT remove FROM %1 WHERE %1_id = ?").arg(table), {id}) == 1;
}

// A receipt of the person into the initial fund, mirrored there by a deposit.
qint64 receiptOf(qint64 person)
{
    return MoneySeed::pay({.payer = person, .receiver = -1, .fund = 1, .amount = 70});
}

// The lookup has no filter on remove, so it still finds the receipt after an operation has flagged
// it. It expects one receipt per payer, as personWithReceipt seeds.
qint64 receiptId(qint64 person)
{
    return MoneySeed::count("SELECT pay_recive_id FROM pay_recive WHERE payer_id = ?", {person});
}

// Both halves matter: a receipt flagged as removed whose deposit stayed live would leave its 70 in
// the fund.
bool receiptGone(qint64 receipt)
{
    return removed(Pay_Recive::TABLE, receipt)
        && MoneySeed::count("SELECT COUNT(*) FROM deposit WHERE pay_recive_id = ? AND remove = 0", {receipt}) == 0;
}

// Returns the person and not the receipt, because the operations seeded with it take a person id;
// the receipt is found again through receiptId.
qint64 personWithReceipt()
{
    const qint64 person = MoneySeed::person(QStringLiteral("رضا"));
    receiptOf(person);
    return person;
}

// A group with sub-groups, and one of them.
qint64 groupWithChild()
{
    const qint64 group = DB::insert(PersonGroup::TABLE, {{PersonGroup::NAME, QStringLiteral("مشتریان")},
                                                         {PersonGroup::TYPE, PersonGroup::TYPE_WITH_SUBGROUPS}},
                                    true);
    DB::insert(PersonGroup::TABLE, {{PersonGroup::NAME, QStringLiteral("عمده")}, {PersonGroup::PARENT, QString::number(group)}},
               true);
    return group;
}

TEST_F(PersonSaverOpsTest, EachOperationWritesAllOrNothingUnderItsRight)
{
    const auto personEvent = [](qint64 id) { return std::pair(Person::TABLE, id); };
    // The third case names pay_recive as the failing table although its facts cover person too, so
    // the person's flag is checked against a failure in the history part. Its event names the
    // person, while clearing the history alone names the receipt.
    const SaverCase cases[] = {
        {.name = "person removal",
         .seed = [] { return MoneySeed::person(QStringLiteral("علی")); },
         .op = &PersonSave::remove,
         .writes = [](qint64 id) { return QList<bool>{removed(Person::TABLE, id)}; },
         .event = personEvent,
         .failing = "UPDATE ON person"},
        {.name = "history cleared",
         .seed = personWithReceipt,
         .op = &PersonSave::clearHistory,
         .writes = [](qint64 id) { return QList<bool>{receiptGone(receiptId(id))}; },
         .event = [](qint64 id) { return std::pair(Pay_Recive::TABLE, receiptId(id)); },
         .failing = "UPDATE ON pay_recive"},
        {.name = "person removed with history",
         .seed = personWithReceipt,
         .op = &PersonSave::removeWithHistory,
         .writes = [](qint64 id) { return QList<bool>{removed(Person::TABLE, id), receiptGone(receiptId(id))}; },
         .event = personEvent,
         .failing = "UPDATE ON pay_recive"},
        {.name = "person group removal",
         .seed = groupWithChild,
         .op = &PersonGroupSave::remove,
         .writes = [](qint64 id) {
             // The parent id is bound as text, in the same form groupWithChild stores it. The seed
             // has one live sub-group, so the count has to go from 1 to 0.
             return QList<bool>{removed(PersonGroup::TABLE, id),
                                MoneySeed::count("SELECT COUNT(*) FROM person_group WHERE parent = ? AND remove = 0",
                                                 {QString::number(id)})
                                    == 0};
         },
         .event = [](qint64 id) { return std::pair(PersonGroup::TABLE, id); },
         .failing = "UPDATE ON person_group"},
        {.name = "receipt removal",
         .seed = [] { return receiptOf(MoneySeed::person(QStringLiteral("سارا"))); },
         .op = &PayReciveSave::remove,
         .writes = [](qint64 id) { return QList<bool>{receiptGone(id)}; },
         .event = [](qint64 id) { return std::pair(Pay_Recive::TABLE, id); },
         .failing = "UPDATE ON pay_recive"},
    };
    for (const SaverCase& c : cases)
        SaverCases::run(c);
}

TEST_F(PersonSaverOpsTest, ANewReceiptBringsItsPayersBalanceUpToDateOnceItsTotalsAreDone)
{
    const qint64 person = MoneySeed::person(QStringLiteral("علی"));
    const PayReciveSaved saved =
        PayReciveSave::insert({.FUND_ACC_ID = 1, .PAYER_ID = person, .RECEIVER_ID = -1, .AMOUNT = 300}, {});
    ASSERT_TRUE(saved.ok());
    // The balances are worked out behind this future, so reading them before it finishes could
    // show the old figures.
    awaitFuture(saved.totals);
    // Money paid by the person lowers their balance by 300, and the same 300 raises fund 1.
    EXPECT_EQ(Person::getDebitOnly(person), -300);
    EXPECT_EQ(FundAcc::getCurrentBalance(1), 300);

    // A refused or unsaved line starts nothing to wait for.
    EXPECT_TRUE(PayReciveSave::insert({.PAYER_ID = person, .RECEIVER_ID = person, .AMOUNT = 5}, {}).totals.isFinished());
    // Payer and receiver differ here, unlike in the line above, and the draft option is set
    // instead.
    EXPECT_TRUE(PayReciveSave::insert({.PAYER_ID = person, .RECEIVER_ID = -1, .AMOUNT = 5}, {.draft = true}).totals.isFinished());
}

} // namespace
