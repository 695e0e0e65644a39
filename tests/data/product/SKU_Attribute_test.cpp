/*
 * Tests the seeding of the colour attribute, id 1, with its twelve values, and the attribute
 * lookups by id. The first test is one sequence on a single database: it compares the seeded rows
 * with getColors, then removes or deletes rows and calls createDefColorAttr again after each
 * change. The later steps count on the rows the earlier ones left, so their order matters.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/product/SKU_Attribute.h"
#include "data/product/SKU_Value.h"
#include "support/AccountFixture.h"

namespace {

using SKU_AttributeTest = AccountFixture;

qint64 count(const QString& sql)
{
    return DB::value(sql).toLongLong();
}

TEST_F(SKU_AttributeTest, NewAccountHasTheColourAttribute)
{
    EXPECT_EQ(SKU_Attribute::getName(1), "رنگ");
    EXPECT_EQ(SKU_Attribute::getType(1), 1);
    const KeyValues colors = SKU_Attribute::getColors();
    ASSERT_EQ(colors.size(), 12);
    // Value ids follow the list order from 11: index 0 is id 11 and index 11 is id 22.
    for (qsizetype i = 0; i < colors.size(); ++i) {
        EXPECT_EQ(SKU_Value::getName(11 + i), colors[i].key);
        EXPECT_EQ(SKU_Value::getColor(11 + i), colors[i].value.toString());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM sku_value WHERE sku_attribute_id = 1 AND send_to_server = 1 "
                    "AND insert_by_user = 'SYSTEM' AND update_by_user = 'SYSTEM'"),
              12);

    // Opening again adds nothing, even with some colours removed.
    ASSERT_TRUE(SKU_Value::remove(13));
    ASSERT_TRUE(SKU_Value::remove(20));
    SKU_Attribute::createDefColorAttr();
    EXPECT_EQ(count("SELECT COUNT(*) FROM sku_attribute"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sku_value"), 12);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sku_value WHERE remove = 1"), 2);

    // Colours that a start killed halfway never wrote are added; removed ones still count.
    ASSERT_TRUE(DB::exec("DELETE FROM sku_value WHERE sku_value_id > 14"));
    // Ids 11 to 14 are left, with 13 still flagged, so eight rows must be written to reach 12.
    // Value 20 was really deleted and comes back unflagged, which takes the removed count from 2
    // to 1.
    SKU_Attribute::createDefColorAttr();
    EXPECT_EQ(count("SELECT COUNT(*) FROM sku_value"), 12);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT sku_value_id) FROM sku_value"), 12);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sku_value WHERE remove = 1"), 1);
    EXPECT_EQ(SKU_Value::getColor(22), colors[11].value.toString());

    // A removed attribute 1 is not seeded again either.
    ASSERT_TRUE(DB::delete_(SKU_Attribute::TABLE, {{SKU_Attribute::ID, 1}}, true));
    SKU_Attribute::createDefColorAttr();
    EXPECT_EQ(count("SELECT COUNT(*) FROM sku_attribute"), 1);
    EXPECT_EQ(SKU_Attribute::getName(1), "رنگ");
}

TEST_F(SKU_AttributeTest, TypeReadsAsInteger)
{
    // TYPE is left out here. An empty type, a stored 0 and an absent row all read as 0, so getType
    // can't tell them apart.
    ASSERT_NE(DB::insert(SKU_Attribute::TABLE, {{SKU_Attribute::ID, 5000}, {SKU_Attribute::NAME, "سایز"}}, true), 0);
    ASSERT_NE(DB::insert(SKU_Attribute::TABLE, {{SKU_Attribute::ID, 5001}, {SKU_Attribute::TYPE, 0}}, true), 0);
    EXPECT_EQ(SKU_Attribute::getType(5000), 0);  // empty type text
    EXPECT_EQ(SKU_Attribute::getType(5001), 0);
    EXPECT_EQ(SKU_Attribute::getType(999), 0);
    EXPECT_EQ(SKU_Attribute::getName(5000), "سایز");
    EXPECT_EQ(SKU_Attribute::getName(999), "");
}

} // namespace
