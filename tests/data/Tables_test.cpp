/*
 * Tests the small lookups of Tables against real rows: single values converted to text, double or
 * integer, the id of the last row, and the flagging of a row for update. Rows are seeded through
 * DB, then read back through Tables or compared with a snapshot.
 */
#include <gtest/gtest.h>

#include "data/G.h"
#include "data/DB.h"
#include "data/Tables.h"
#include "support/AccountFixture.h"

namespace {

using TablesTest = AccountFixture;

TEST_F(TablesTest, SingleValueLookups)
{
    ASSERT_TRUE(DB::exec("INSERT INTO product (product_id, name, buy_price, zarib, remove) "
                         "VALUES (500, 'کالا', '۱٬۲۰۰', NULL, 1), (501, NULL, '', '', 0)"));
    // Removed rows are found; null, empty and missing give 0 or empty text.
    EXPECT_EQ(Tables::getStringValue("product", "name", 500), "کالا");
    // The stored text is 1200 in Persian digits with a thousands separator, and both have to be
    // understood to get the number.
    EXPECT_EQ(Tables::getDoubleValue("product", "buy_price", 500), 1200.0);
    EXPECT_EQ(Tables::getIntValue("product", "zarib", 500), 0);
    EXPECT_EQ(Tables::getStringValue("product", "name", 501), "");
    EXPECT_EQ(Tables::getIntValue("product", "buy_price", 501), 0);
    EXPECT_EQ(Tables::getIntValue("product", "remove", 777), 0);
    EXPECT_EQ(Tables::getStringValue("product", "name", 777), "");
    // Names outside the schema never reach SQL.
    EXPECT_EQ(Tables::getStringValue("product", "name FROM setting --", 500), "");
    EXPECT_EQ(Tables::getStringValue("no_table", "name", 500), "");
}

TEST_F(TablesTest, LastRowId)
{
    EXPECT_EQ(Tables::getLastRowId("person"), 1);
    ASSERT_NE(DB::insert("person", {{"person_id", 4000}}, true), 0);
    ASSERT_NE(DB::insert("person", {{"person_id", 3000}}, true), 0);
    ASSERT_TRUE(DB::delete_("person", {{"person_id", 3000}}, true));
    // The answer is the row inserted last, not the highest id: 3000 wins over 4000 although it has
    // been removed.
    EXPECT_EQ(Tables::getLastRowId("person"), 3000);
}

TEST_F(TablesTest, MustUpdateFlagsOnlyTheRow)
{
    ASSERT_NE(DB::insert("person", {{"person_id", 4000}, {"update_time_milli", "5"}}, false), 0);
    ASSERT_NE(DB::insert("person", {{"person_id", 4001}}, false), 0);
    const QString sql = "SELECT person_id, must_update, send_to_server, update_time_milli FROM person ORDER BY id";
    const QList<QVariantList> before = DB::queryLists(sql);

    // Ids of zero and below must leave every person row as it was.
    Tables::mustUpdate("person", 0);
    Tables::mustUpdate("person", -1);
    EXPECT_EQ(DB::queryLists(sql), before);

    Tables::mustUpdate("person", 4000);
    // Both flags become 1 while update_time_milli keeps its "5", so flagging does not count as a
    // change of the row.
    EXPECT_EQ(DB::queryLists(sql).first(), (QVariantList{4000LL, 1LL, 1LL, "5"}));
    EXPECT_EQ(DB::queryLists(sql).last(), before.last());
}

} // namespace
