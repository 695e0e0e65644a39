/*
 * Tests the lookups of seeded colour values and their removal. Removing flags the row instead of
 * deleting it, so the name still resolves for SKUs that hold the id.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/sync/Sync.h"
#include "data/product/SKU_Value.h"
#include "data/product/SKU.h"
#include "support/AccountFixture.h"

namespace {

using SKU_ValueTest = AccountFixture;

TEST_F(SKU_ValueTest, LookupsKeepTheStoredText)
{
    // One code is stored in lower case and the other in upper case; neither may be normalised.
    EXPECT_EQ(SKU_Value::getColor(18), "8b008b");
    EXPECT_EQ(SKU_Value::getColor(13), "FF0000");
    EXPECT_EQ(SKU_Value::getName(22), QStringLiteral("نقره\u200Cای"));
    EXPECT_EQ(SKU_Value::getName(999), "");
    EXPECT_EQ(SKU_Value::getColor(999), "");
}

TEST_F(SKU_ValueTest, RemoveIsAUserChangeAndSkusKeepTheValue)
{
    const QString attributes = R"([{"a":1,"b":14}])";
    ASSERT_NE(DB::insert(SKU::TABLE, {{SKU::ID, 7}, {SKU::ATTRIBUTES, attributes}}, true), 0);
    const int syncs = Sync::startCount();

    ASSERT_TRUE(SKU_Value::remove(14));
    // Seeding left send_to_server at 1 and SYSTEM as the updating user, so both must change
    // together with the flag.
    EXPECT_EQ(DB::queryLists("SELECT remove, send_to_server, update_by_user FROM sku_value WHERE sku_value_id = 14"),
              (QList<QVariantList>{{1LL, 0LL, "testuser"}}));
    EXPECT_EQ(Sync::startCount(), syncs + 1);
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM sku_value WHERE remove = 1").toInt(), 1);
    EXPECT_EQ(SKU::getInstance(7).ATTRIBUTES, attributes);
    EXPECT_EQ(SKU_Value::getName(14), "آبی");
}

} // namespace
