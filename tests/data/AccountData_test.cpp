/*
 * Checks the operations that act on a whole account: clearing its history, removing its data from
 * the device and marking all rows to be sent again. seed fills the tables with documents and
 * brings the stored totals up to date; each test then runs one operation and compares row counts
 * per table. Tables in DBHelper::tabels() have a sync state, whereas search and img stand outside
 * that list and are checked by name.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "data/AccountData.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/G.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "data/product/Inventory.h"
#include "support/AccountFixture.h"
#include "support/MoneySeed.h"
#include "support/StockSeed.h"
#include "support/SyncSeed.h"

namespace {

class AccountDataTest : public AccountFixture {
protected:
    // The default condition 1 is true for every row, so removed rows are counted too. Both texts
    // are pasted into the SQL as they are, so pass only fixed names and conditions.
    static qint64 rows(const QString& table, const QString& where = QStringLiteral("1"))
    {
        return MoneySeed::count(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2").arg(table, where));
    }

    // A little of everything: documents of each kind, a removed one, their totals stored.
    struct Seeded {
        qint64 person = 0;
        qint64 product = 0;
        qint64 fund = 0;
    };
    static Seeded seed()
    {
        Seeded s;
        s.person = MoneySeed::person("مشتری");
        s.fund = MoneySeed::fund("صندوق");
        s.product = StockSeed::product({{"buy_price", 10}});
        DB::insert("buy_sell", {{"seller_id", -1}, {"buyer_id", s.person}, {"amount", 500}}, true);
        MoneySeed::pay({.payer = s.person, .receiver = -1, .fund = s.fund, .amount = 300});
        StockSeed::move({{"product_id", s.product}, {"store_id", 1}, {"input", 7}});
        DB::insert("cost", {{"price", 50}}, true);
        DB::insert("cheque", {{"payer_id", s.person}, {"receiver_id", -1}, {"amount", 90}, {"is_passed", 1}}, true);
        MoneySeed::move("deposit", s.fund, 800);
        MoneySeed::move("withdrawal", s.fund, 100);
        DB::insert("back_buy_sell", {{"seller_id", -1}, {"buyer_id", s.person}}, true);
        // A row already marked removed, needed by the resend test to show that such rows are sent
        // again as well.
        DB::insert("pay_recive", {{"payer_id", s.person}, {"receiver_id", -1}, {"amount", 5}, {"remove", 1}}, true);
        DB::exec("INSERT INTO search (class_name, keyword) VALUES (?, ?)", {"x", "y"});
        // The stored totals are worked out from the documents, so these three calls must come
        // after all the inserts.
        Person::update(s.person);
        Inventory::updateAllInventory();
        FundAcc::update(s.fund);
        return s;
    }
};

} // namespace

TEST_F(AccountDataTest, ClearingTheHistoryEmptiesTheEightDocumentTablesOnly)
{
    const Seeded s = seed();
    // The totals must differ from zero before the clear, or finding zero afterwards would prove
    // nothing.
    ASSERT_NE(Person::getDebitOnly(s.person), 0);
    ASSERT_NE(FundAcc::getCurrentBalance(s.fund), 0);
    ASSERT_NE(Inventory::getProductInventorySlow(s.product).INVENTORY, 0);
    QMap<QString, qint64> before;
    for (const QString& table : DBHelper::tabels())
        before[table] = rows(table);

    ASSERT_TRUE(AccountData::removeAllHistory());
    for (const QString& table : DBHelper::tabels()) {
        // A history table must end up empty, and any other table must keep exactly the count it
        // had before.
        const bool history = AccountData::historyTables().contains(table);
        EXPECT_EQ(rows(table), history ? 0 : before[table]) << table.toStdString();
    }
    EXPECT_EQ(rows("search"), 1);
    // The remaining rows' totals: nothing owed, no stock, empty funds.
    EXPECT_EQ(Person::getDebitOnly(s.person), 0);
    EXPECT_EQ(FundAcc::getCurrentBalance(s.fund), 0);
    EXPECT_EQ(Inventory::getProductInventorySlow(s.product).INVENTORY, 0);
}

TEST_F(AccountDataTest, AFailedClearErasesNothing)
{
    seed();
    // The trigger fires once per deleted row, so it needs the deposit that seed wrote. It makes
    // the clear fail at that table, and the invoices must then still be there.
    ASSERT_TRUE(DB::exec("CREATE TRIGGER keep BEFORE DELETE ON deposit BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    const qint64 invoices = rows("buy_sell");
    EXPECT_FALSE(AccountData::removeAllHistory());
    EXPECT_EQ(rows("buy_sell"), invoices);
}

TEST_F(AccountDataTest, RemovingTheDeviceDataEmptiesEveryTableAndThePictures)
{
    seed();
    // A picture consists of a file in the image folder and a row in img, and removal has to take
    // both.
    SyncSeed::picture("person", 1234, SyncSeed::jpeg());
    DB::exec("INSERT INTO img (name, updated) VALUES (?, ?)", {"person_1234", "1"});
    ASSERT_TRUE(AccountData::removeDeviceData());
    for (const QString& table : DBHelper::tabels() + QStringList{"img", "search"})
        EXPECT_EQ(rows(table), 0) << table.toStdString();
    EXPECT_FALSE(QDir(G::imgDir()).exists());

    // The folders and default rows come back as at start-up.
    ASSERT_TRUE(DBHelper::createFoldersAndDB());
    EXPECT_TRUE(QDir(G::imgDir()).exists());
    // One fund and one year are the default rows. They are written as already in step with the
    // server, which is why nothing counts as unsent below.
    EXPECT_EQ(rows("fund_acc"), 1);
    EXPECT_EQ(rows("year"), 1);
    EXPECT_EQ(AccountData::unsentCount(), 0);
}

TEST_F(AccountDataTest, EveryRowIsMarkedToBeSentAgainRemovedRowsToo)
{
    seed();
    // Brings every row in step first, so that whatever is unsent later comes from markAllForResend
    // alone.
    SyncSeed::allInStep();
    EXPECT_EQ(AccountData::unsentCount(), 0);
    ASSERT_TRUE(AccountData::markAllForResend());
    qint64 total = 0;
    for (const QString& table : DBHelper::tabels()) {
        // The mark is -1 in send_to_server, so no row may hold another value.
        EXPECT_EQ(rows(table, "send_to_server <> -1"), 0) << table.toStdString();
        total += rows(table);
    }
    EXPECT_GT(rows("pay_recive", "remove = 1 AND send_to_server = -1"), 0);
    // The total includes removed rows, so the two numbers agree only if unsentCount counts those
    // too.
    EXPECT_EQ(AccountData::unsentCount(), total);
    // Local tables have no sync state to mark.
    EXPECT_EQ(rows("search"), 1);
}
