#include <gtest/gtest.h>

#include "data/invoice/ListStruct.h"
#include "data/product/Store.h"
#include "support/AccountFixture.h"

#include <limits>

namespace {

class ListStructTest : public AccountFixture {};

ListStruct ingredient(qint64 product, qint64 sku, qint64 service, double fee, double count)
{
    ListStruct row = ListStruct::blank();
    row.product_id = product;
    row.sku_id = sku;
    row.service_id = service;
    row.fee = fee;
    row.count = count;
    return row;
}

TEST_F(ListStructTest, ANewLineTakesTheDefaultStoreOnly)
{
    EXPECT_EQ(ListStruct().store_id, Store::defStore());
    Store::setDefStore(7, false);
    const ListStruct row;
    EXPECT_EQ(row.store_id, 7);
    EXPECT_EQ(row.fee, 0);
    EXPECT_FALSE(row.isSub);
    EXPECT_EQ(ListStruct::blank().store_id, 0);
}

TEST_F(ListStructTest, TheProductionFormIsCompactWithItsNineMembersInOrder)
{
    ListStruct first = ingredient(12, 0, 0, 25000, 2.5);
    first.store_id = 1;
    ListStruct second = ingredient(0, 0, 4, -1, 1);
    second.isSub = true;
    second.inout_id = 9;
    second.service_fix_price = 1.5e-7;
    second.store_id = 3;
    EXPECT_EQ(ListStruct::encode4Production({first, second}).value(),
              QStringLiteral("[{\"product_id\":12,\"sku_id\":0,\"service_id\":0,\"inout_id\":0,\"fee\":25000.0,"
                             "\"count\":2.5,\"isSub\":false,\"service_fix_price\":0.0,\"store_id\":1},"
                             "{\"product_id\":0,\"sku_id\":0,\"service_id\":4,\"inout_id\":9,\"fee\":-1.0,"
                             "\"count\":1.0,\"isSub\":true,\"service_fix_price\":1.5e-7,\"store_id\":3}]"));
    EXPECT_EQ(ListStruct::encode4Production({}).value(), QStringLiteral("[]"));
    EXPECT_FALSE(ListStruct::encode4Production({ingredient(1, 0, 0, std::numeric_limits<double>::infinity(), 1)}));

    const QList<ListStruct> back = ListStruct::decode4Production(*ListStruct::encode4Production({first, second})).value();
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back.at(0).product_id, 12);
    EXPECT_EQ(back.at(0).count, 2.5);
    EXPECT_EQ(back.at(1).fee, -1);
    EXPECT_TRUE(back.at(1).isSub);
    EXPECT_EQ(back.at(1).inout_id, 9);
    EXPECT_EQ(back.at(1).service_fix_price, 1.5e-7);
    EXPECT_EQ(back.at(1).store_id, 3);
}

TEST_F(ListStructTest, ReadingTakesMissingMembersAsZeroAndRefusesWrongKinds)
{
    struct Case {
        const char* text;
        bool ok;
        qsizetype rows;
    };
    const Case cases[] = {
        {"", true, 0},
        {"[]", true, 0},
        {"[{\"product_id\":5}]", true, 1},
        {"[{\"product_id\":null,\"fee\":\"۱٬۵۰۰\",\"count\":\"abc\"}]", true, 1},
        {"[ {\"product_id\":5} ]", true, 1},
        {"[{\"product_id\":5.5}]", false, 0},
        {"[{\"product_id\":\"5\"}]", false, 0},
        {"[{\"isSub\":1}]", false, 0},
        {"{\"product_id\":5}", false, 0},
        {"[5]", false, 0},
        {"not json", false, 0},
        {"[{\"product_id\":5},\n{\"product_id\":6}]", false, 0},
    };
    for (const Case& c : cases) {
        QString error;
        const auto rows = ListStruct::decode4Production(QString::fromUtf8(c.text), &error);
        EXPECT_EQ(rows.has_value(), c.ok) << c.text;
        if (rows)
            EXPECT_EQ(rows->size(), c.rows) << c.text;
        else
            EXPECT_FALSE(error.isEmpty()) << c.text;
    }
    const ListStruct row = ListStruct::decode4Production(QStringLiteral("[{\"fee\":\"۱٬۵۰۰\",\"count\":\"abc\"}]"))->first();
    EXPECT_EQ(row.fee, 1500);
    EXPECT_EQ(row.count, 0);
    EXPECT_EQ(row.store_id, 0) << "a missing store reads 0, not the default store";
}

} // namespace
