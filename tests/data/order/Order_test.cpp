/*
 * Writes order rows straight to the table and reads them back as records, to pin down how a person
 * id kept as text is converted and what removal or an unknown id gives.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/order/Order.h"
#include "support/AccountFixture.h"

namespace {

using OrderTest = AccountFixture;

TEST_F(OrderTest, RecordReadsTextPersonIdAsInteger)
{
    // Latin and Persian digits both convert, so "۳۴" gives 34, while an empty text or no value
    // gives 0.
    const struct {
        QVariant stored;
        qint64 person;
    } cases[] = {{QStringLiteral("12"), 12}, {QStringLiteral(""), 0}, {QVariant(), 0}, {QStringLiteral("۳۴"), 34}};
    for (const auto& c : cases) {
        KeyValues values{{Order::TITLE, QStringLiteral("سفارش")}, {Order::MOBILE, QStringLiteral("0912")},
                         {Order::NOTE, QStringLiteral("زود")},    {Order::CONTENT, QStringLiteral("[]")},
                         {Order::ADDRESS, QStringLiteral("قم")}};
        // An invalid variant leaves the column out of the insert altogether.
        if (c.stored.isValid())
            values.append({Order::PERSON_ID, c.stored});
        const qint64 id = DB::insert(Order::TABLE, values, true);
        const Order_i o = Order::getInstance(id);
        EXPECT_EQ(o.ID, id);
        EXPECT_EQ(o.PERSON_ID, c.person) << c.stored.toString().toStdString();
        EXPECT_EQ(o.TITLE, "سفارش");
        EXPECT_EQ(o.MOBILE, "0912");
        EXPECT_EQ(o.NOTE, "زود");
        EXPECT_EQ(o.CONTENT, "[]");
        EXPECT_EQ(o.ADDRESS, "قم");
    }
    // Shows that the column really holds text, so the integers above come from the read and not
    // from a conversion on insert.
    EXPECT_EQ(DB::value("SELECT typeof(person_id) FROM orderr WHERE person_id = '12'").toString(), "text");
}

TEST_F(OrderTest, MissingAndRemovedRows)
{
    EXPECT_EQ(Order::getInstance(99).ID, 0);
    EXPECT_EQ(Order::getInstance(99).TITLE, QString());

    const qint64 id = DB::insert(Order::TABLE, {{Order::TITLE, QStringLiteral("الف")}}, false);
    Order::remove(id);
    EXPECT_EQ(DB::value("SELECT remove FROM orderr WHERE orderr_id = ?", {id}).toInt(), 1);
    EXPECT_EQ(DB::value("SELECT send_to_server FROM orderr WHERE orderr_id = ?", {id}).toInt(), 0);
    // Lookup by id does not filter on the mark, so a removed order keeps its title.
    EXPECT_EQ(Order::getInstance(id).TITLE, "الف");
}

} // namespace
