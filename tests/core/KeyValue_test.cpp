/*
 * Checks that a key is found at the start and end of a row but not in an empty one, and that one
 * pair becomes a one-member JSON object.
 */
#include <gtest/gtest.h>

#include "core/KeyValue.h"

TEST(KeyValue, FindsKeyAnywhereCaseSensitive)
{
    EXPECT_FALSE(KeyValue::isArrayHaveKey({}, "year"));
    const KeyValues row{{"name", "a"}, {"price", 12.5}, {"year", 3}};
    EXPECT_TRUE(KeyValue::isArrayHaveKey(row, "name"));
    EXPECT_TRUE(KeyValue::isArrayHaveKey(row, "year"));
    EXPECT_FALSE(KeyValue::isArrayHaveKey(row, "Year"));
}

TEST(KeyValue, ToJsonHoldsOneMember)
{
    const QJsonObject o = KeyValue("name", QStringLiteral("کالا")).toJson();
    ASSERT_EQ(o.size(), 1);
    EXPECT_EQ(o.value("name").toString(), QStringLiteral("کالا"));
}
