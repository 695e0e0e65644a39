/*
 * Checks that keepOne leaves a single live row matching a condition, using the store with id 1,
 * and that its outcome tells which path it took. The first test is one sequence, each step
 * starting from the rows the previous one left.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/SystemRow.h"
#include "data/product/Store.h"
#include "support/AccountFixture.h"

namespace {

using SystemRowTest = AccountFixture;

qint64 liveStoreOnes()
{
    return DB::value("SELECT COUNT(*) FROM store WHERE store_id = 1 AND remove = 0").toLongLong();
}

TEST_F(SystemRowTest, KeepOneInsertsKeepsOrDeduplicates)
{
    const KeyValues one{{Store::ID, 1}};
    const KeyValues seed{{Store::ID, 1}, {Store::NAME, "انبار اولیه"}};
    // The starting point is one live row; otherwise Kept would prove nothing.
    ASSERT_EQ(liveStoreOnes(), 1);
    EXPECT_EQ(SystemRow::keepOne(Store::TABLE, one, seed), SystemRow::Outcome::Kept);
    EXPECT_EQ(liveStoreOnes(), 1);

    // Two more rows with the same id make three live ones, so two have to be marked removed while
    // the total stays 3.
    ASSERT_NE(DB::insert(Store::TABLE, {{Store::ID, 1}, {Store::NAME, "تازه"}}, true), 0);
    ASSERT_NE(DB::insert(Store::TABLE, {{Store::ID, 1}, {Store::NAME, "تازه‌تر"}}, true), 0);
    EXPECT_EQ(SystemRow::keepOne(Store::TABLE, one, seed), SystemRow::Outcome::Deduplicated);
    // The newest stays; the others are only marked removed.
    EXPECT_EQ(DB::value("SELECT name FROM store WHERE store_id = 1 AND remove = 0").toString(), "تازه‌تر");
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM store WHERE store_id = 1").toLongLong(), 3);

    // With no live row left, the seed is inserted, credited to SYSTEM and flagged 1, so it does
    // not wait to be sent.
    ASSERT_TRUE(DB::delete_(Store::TABLE, one, true));
    EXPECT_EQ(SystemRow::keepOne(Store::TABLE, one, seed), SystemRow::Outcome::Inserted);
    EXPECT_EQ(DB::queryLists("SELECT name, insert_by_user, update_by_user, send_to_server FROM store "
                             "WHERE store_id = 1 AND remove = 0"),
              (QList<QVariantList>{{"انبار اولیه", "SYSTEM", "SYSTEM", 1LL}}));
}

TEST_F(SystemRowTest, UnknownNamesWriteNothing)
{
    const qint64 before = DB::value("SELECT COUNT(*) FROM store").toLongLong();
    // The seed itself is valid, so an insert made despite the unknown column would raise the
    // count.
    EXPECT_EQ(SystemRow::keepOne(Store::TABLE, {{"no_such_column", 1}}, {{Store::ID, 7}}), SystemRow::Outcome::Kept);
    EXPECT_EQ(SystemRow::keepOne("no_such_table", {{Store::ID, 1}}, {{Store::ID, 7}}), SystemRow::Outcome::Kept);
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM store").toLongLong(), before);
}

} // namespace
