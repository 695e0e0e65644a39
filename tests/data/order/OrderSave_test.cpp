/*
 * Tests what OrderSave::save writes for a new order and for an edit, and when it refuses. The
 * tests build OrderLines from seeded products, set or restore the counts, save, and then decode
 * the content column of the order to see which lines were kept. Rights are held in static login
 * and access state, which the staff helper narrows for a case and TearDown sets back. Orders that
 * must exist beforehand are inserted straight into the table, so no right is needed for them.
 */
#include <gtest/gtest.h>

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/order/OrderLines.h"
#include "data/order/OrderSave.h"
#include "support/AccountFixture.h"
#include "support/StockSeed.h"

namespace {

class OrderSaveTest : public AccountFixture {
protected:
    void TearDown() override
    {
        // Runs even when an ASSERT has ended the test early, so a restricted login does not carry
        // over into the next test.
        Login::setLogAsMarketer(false);
        AccountFixture::TearDown();
    }

    // Builds a line from loose field names; a name not listed here is ignored without a word, so a
    // typing error leaves that field at its default.
    static std::shared_ptr<ListStruct> line(const KeyValues& fields)
    {
        auto line = ListStruct::make();
        for (const auto& [field, value] : fields) {
            if (field == u"product")
                line->product_id = value.toLongLong();
            else if (field == u"sku")
                line->sku_id = value.toLongLong();
            else if (field == u"service")
                line->service_id = value.toLongLong();
            else if (field == u"count")
                line->count = value.toDouble();
            else if (field == u"name")
                line->name = value.toString();
        }
        return line;
    }
    // The owner decides whether a level 1 right covers the order. The mobile number is there so
    // that an edit can be seen to leave a column it does not write.
    static qint64 order(const ListRows& lines, const QString& owner = QStringLiteral("testuser"))
    {
        const qint64 id = DB::generateRandomNumber(Order::TABLE);
        EXPECT_NE(DB::insert(Order::TABLE,
                             {{Order::ID, id}, {Order::CONTENT, *ListStruct::encode(lines)}, {Tables::INSERT_BY_USER, owner},
                              {Order::MOBILE, QStringLiteral("0912")}},
                             true),
                  0);
        return id;
    }
    // Reads the order from the database again, so the checks see what was written and not what the
    // caller holds.
    static ListRows stored(qint64 id) { return ListStruct::decode(Order::getInstance(id).CONTENT).rows; }
    static QList<std::pair<QString, double>> shape(const ListRows& lines)
    {
        QList<std::pair<QString, double>> shape;
        for (const auto& line : lines)
            shape.append({line->name, line->count});
        return shape;
    }
    // Denies everything first and then sets the given rights, so a right missing from the list
    // counts as denied.
    static void staff(const QHash<QString, int>& rights)
    {
        Login::setLogAsMarketer(true);
        Access::setAllPermitonsDeny();
        for (auto at = rights.cbegin(); at != rights.cend(); ++at)
            Access::setValue(at.key(), at.value());
    }
};

TEST_F(OrderSaveTest, ANewOrderKeepsTheLinesAboveZeroInPageOrderUnderAFreshId)
{
    const qint64 a = StockSeed::product({{Product::NAME, QStringLiteral("الف")}});
    const qint64 b = StockSeed::product({{Product::NAME, QStringLiteral("ب")}});
    StockSeed::product({{Product::NAME, QStringLiteral("پ")}});
    OrderLines lines = OrderLines::build(0, {});
    // The page shows the newest product first: index 0 is the third product, 1 is b and 2 is a.
    // The count of 0 drops the first, leaving b with 2.5 and then a with 1.
    lines.setCount(0, 0);
    lines.setCount(1, 2.5);
    lines.setCount(2, 1);
    const SaveResult saved = OrderSave::save({.PERSON_ID = 7, .TITLE = QStringLiteral("سفارش"), .DATE_TIME = QStringLiteral("1403/01/05 - 09:05:00"),
                                              .INFO = QStringLiteral("زود")},
                                             lines);
    ASSERT_TRUE(saved.ok()) << saved.text.toStdString();
    const Order_i row = Order::getInstance(saved.id);
    EXPECT_GT(row.ID, 0);
    EXPECT_EQ(DB::value("SELECT count(*) FROM orderr").toInt(), 1);
    EXPECT_NE(DB::value("SELECT id FROM orderr").toLongLong(), saved.id) << "the identifier is drawn, not the local row number";
    EXPECT_EQ(shape(stored(saved.id)), (QList<std::pair<QString, double>>{{"ب", 2.5}, {"الف", 1}}));
    EXPECT_EQ(stored(saved.id).first()->product_id, b);
    EXPECT_EQ(stored(saved.id).last()->product_id, a);
    EXPECT_EQ(row.TITLE, "سفارش");
    EXPECT_EQ(row.PERSON_ID, 7);
    EXPECT_EQ(row.DATE_TIME, "1403/01/05 - 09:05:00");
    EXPECT_EQ(row.INFO, "زود");
    EXPECT_EQ(DB::value("SELECT send_to_server FROM orderr").toInt(), 0);
}

TEST_F(OrderSaveTest, AnEditKeepsTheStoredLinesThePagerDoesNotOffer)
{
    const qint64 p = StockSeed::product({{Product::NAME, QStringLiteral("چای")}});
    const qint64 gone = StockSeed::product({{Product::NAME, QStringLiteral("قند")}});
    // One stored line for each outcome: a plain product still offered, a SKU of it, a service, and
    // a plain product that the page below does not offer.
    const qint64 id = order({line({{"product", p}, {"count", 3}, {"name", "چای قدیم"}}),
                             line({{"product", p}, {"sku", 41}, {"count", 2}, {"name", "چای قرمز"}}),
                             line({{"service", 5}, {"count", 1}, {"name", "بسته بندی"}}),
                             line({{"product", gone}, {"count", 4}, {"name", "قند"}})});
    // Offers p alone, so gone has no line to take its count of 4. Having neither a SKU nor a
    // service, it is not carried over either, and three of the four stored lines remain.
    OrderLines lines = OrderLines::build(0, {Product::productKey(p)});
    // Must come before the save: without it the line of p would stand at 0 and be dropped from the
    // order.
    lines.restoreCounts(Order::getInstance(id).CONTENT);
    ASSERT_TRUE(OrderSave::save({.ID = id, .TITLE = QStringLiteral("ویرایش")}, lines).ok());

    // The product line takes its current name; a product no longer offered is dropped.
    EXPECT_EQ(shape(stored(id)), (QList<std::pair<QString, double>>{{"چای", 3}, {"چای قرمز", 2}, {"بسته بندی", 1}}));
    EXPECT_EQ(stored(id).at(1)->sku_id, 41);
    EXPECT_EQ(stored(id).at(2)->service_id, 5);
    EXPECT_EQ(Order::getInstance(id).MOBILE, "0912") << "columns the pager does not write stay";
    EXPECT_EQ(DB::value("SELECT count(*) FROM orderr").toInt(), 1);
}

TEST_F(OrderSaveTest, TheRightIsCheckedAgainBeforeTheWrite)
{
    StockSeed::product({{Product::NAME, QStringLiteral("الف")}});
    OrderLines lines = OrderLines::build(0, {});
    // The same single line goes into each case, so the cases differ in rights and target order
    // alone.
    lines.setCount(0, 1);
    const qint64 mine = order({});
    const qint64 others = order({}, QStringLiteral("someone"));
    // Level 1 is enough to add an order or to edit one's own, but not another user's. The last
    // case also has add_order at 2, which must not help with an edit.
    const struct {
        const char* name;
        QHash<QString, int> rights;
        qint64 orderId;
        bool writes;
    } cases[] = {
        {"a new order without add_order", {{"add_order", 0}, {"edit_order", 2}}, 0, false},
        {"a new order at level 1", {{"add_order", 1}}, 0, true},
        {"an edit without edit_order", {{"add_order", 2}, {"edit_order", 0}}, mine, false},
        {"level 1 on one's own order", {{"add_order", 1}, {"edit_order", 1}}, mine, true},
        {"level 1 on another's order", {{"add_order", 2}, {"edit_order", 1}}, others, false},
    };
    for (const auto& c : cases) {
        staff(c.rights);
        const int before = DB::value("SELECT count(*) FROM orderr").toInt();
        // The title is the name of the case, so an edit can be recognised in the row even though
        // mine is used by two cases.
        const SaveResult saved = OrderSave::save({.ID = c.orderId, .TITLE = QString::fromUtf8(c.name)}, lines);
        EXPECT_EQ(saved.ok(), c.writes) << c.name;
        // Looks at the table itself, so a refusal that had still written something would be
        // caught. An edit shows by its title, a new order by one more row than before.
        const bool written = c.orderId > 0 ? Order::getInstance(c.orderId).TITLE == QString::fromUtf8(c.name)
                                           : DB::value("SELECT count(*) FROM orderr").toInt() == before + 1;
        EXPECT_EQ(written, c.writes) << c.name;
        if (!saved.ok())
            EXPECT_EQ(saved.title, QStringLiteral("توجه")) << c.name;
    }
}

} // namespace
