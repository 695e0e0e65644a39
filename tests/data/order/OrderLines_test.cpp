#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/invoice/ListStruct.h"
#include "data/order/Catalog.h"
#include "data/order/OrderLines.h"
#include "data/product/Inventory.h"
#include "support/AccountFixture.h"
#include "support/StockSeed.h"

namespace {

using OrderLinesTest = AccountFixture;

qint64 product(const QString& name, double sell, double sell2 = 0)
{
    return StockSeed::product({{Product::NAME, name}, {Product::SELL_PRICE, sell}, {Product::SELL_PRICE2, sell2}});
}

void stock(qint64 product, const QString& column, double amount)
{
    StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, Store::defStore()}, {column, amount}});
    Inventory::update(product);
}

qint64 catalog(const QString& content, const KeyValues& extra = {})
{
    const qint64 id = DB::generateRandomNumber(Catalog::TABLE);
    EXPECT_NE(DB::insert(Catalog::TABLE, KeyValues{{Catalog::ID, id}, {Catalog::TITLE, QStringLiteral("ک")}, {Catalog::CONTENT, content}} + extra,
                         true),
              0);
    return id;
}

QStringList names(const ListRows& lines)
{
    QStringList names;
    for (const auto& line : lines)
        names << line->name;
    return names;
}

QString key(qint64 id)
{
    return Product::productKey(id);
}

TEST_F(OrderLinesTest, EachSourceOffersItsProductsInItsOrder)
{
    const qint64 a = product(QStringLiteral("الف"), 1000, 1100);
    const qint64 b = product(QStringLiteral("ب"), 2000, 2200);
    const qint64 none = product(QStringLiteral("پ"), 300);
    const qint64 owed = product(QStringLiteral("ت"), 400);
    const qint64 gone = product(QStringLiteral("ث"), 500);
    DB::update(Product::TABLE, {{Tables::REMOVE, 1}}, {{Product::ID, gone}}, true);
    const qint64 shoe = StockSeed::sku(StockSeed::product({{Product::NAME, QStringLiteral("کفش")}, {Product::IS_ADVANCED_PRODUCT, 1}}));
    stock(owed, InOut::OUTPUT, 2);
    const QString mixed = key(b) + u'#' + Product::skuKey(shoe) + QStringLiteral("#junk#product0#") + key(a) + u'#';

    const struct {
        const char* name;
        qint64 catalogId;
        QStringList keys;
        QStringList expected;
    } cases[] = {
        {"a catalogue in its order, SKU and unreadable keys skipped", catalog(mixed), {}, {"ب", "الف"}},
        {"only available goods: stock 0 skipped, -2 kept",
         catalog(key(none) + u'#' + key(owed) + u'#', {{Catalog::SHOW_ONLY_AVAILABLE_GOODS, 1}}), {}, {"ت"}},
        {"chosen keys in the order of the product list", 0, {key(a), key(owed), Product::skuKey(shoe)}, {"ت", "الف"}},
        {"chosen SKUs alone offer nothing", 0, {Product::skuKey(shoe)}, {}},
        {"no choice: every live product, newest first", 0, {}, {"کفش", "ت", "پ", "ب", "الف"}},
        {"a catalogue gone offers nothing", 424242, {key(a)}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(OrderLines::build(c.catalogId, c.keys)), c.expected) << c.name;
}

TEST_F(OrderLinesTest, TheCataloguePriceChoiceSetsColumnAndFee)
{
    const qint64 a = StockSeed::product({{Product::NAME, QStringLiteral("الف")}, {Product::SELL_PRICE, 1000},
                                         {Product::SELL_PRICE2, 900}, {Product::UNIT, QStringLiteral("بسته")},
                                         {Product::ZARIB, 12}, {Product::TAX, 9}});
    for (const qint64 priceId : {0, 1}) {
        const ListRows lines = OrderLines::build(catalog(key(a) + u'#', {{Catalog::PRICE_ID, priceId}}), {});
        ASSERT_EQ(lines.size(), 1);
        const ListStruct& line = *lines.first();
        EXPECT_EQ(line.selectedPriceColumName, priceId == 0 ? Product::SELL_PRICE : Product::SELL_PRICE2);
        EXPECT_EQ(line.fee, priceId == 0 ? 1000 : 900);
        EXPECT_EQ(line.product_id, a);
        EXPECT_EQ(line.unit, QStringLiteral("بسته"));
        EXPECT_TRUE(line.haveSubProduct);
        EXPECT_EQ(line.tax, 9);
        EXPECT_EQ(line.count, 0);
        EXPECT_EQ(line.store_id, Store::defStore());
    }
    const ListRows all = OrderLines::build(0, {});
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first()->selectedPriceColumName, Product::SELL_PRICE);
    EXPECT_EQ(all.first()->fee, 1000);
}

TEST_F(OrderLinesTest, StoredCountsComeBackByProductTheLastWinning)
{
    const qint64 a = product(QStringLiteral("الف"), 1000);
    const qint64 b = product(QStringLiteral("ب"), 500);
    const auto stored = [](qint64 product, double count, qint64 sku = 0) {
        auto line = ListStruct::make();
        line->product_id = product;
        line->sku_id = sku;
        line->count = count;
        return line;
    };
    const QString content = *ListStruct::encode({stored(a, 1), stored(a, 3), stored(b, 9, 77)});
    const struct {
        const char* name;
        QString content;
        QList<double> counts;  // b first: newest first
    } cases[] = {
        {"the last of a product wins; a SKU line is not its product's", content, {0, 3}},
        {"empty content", QString(), {0, 0}},
        {"not a line list", QStringLiteral("{oops"), {0, 0}},
    };
    for (const auto& c : cases) {
        const ListRows lines = OrderLines::build(0, {});
        OrderLines::restoreCounts(lines, c.content);
        EXPECT_EQ((QList<double>{lines.at(0)->count, lines.at(1)->count}), c.counts) << c.name;
    }
}

TEST_F(OrderLinesTest, TotalsCountOnlyLinesAboveZeroExactly)
{
    product(QStringLiteral("الف"), 1000);
    product(QStringLiteral("ب"), 500);
    product(QStringLiteral("پ"), 0.1);
    const ListRows lines = OrderLines::build(0, {});
    lines.at(0)->count = 0.3;  // پ
    lines.at(1)->count = 3;    // ب
    lines.at(2)->count = 2;    // الف
    OrderTotals sums = OrderLines::totals(lines);
    EXPECT_EQ(sums.lines, 3);
    EXPECT_EQ(sums.count, 5.3);
    EXPECT_EQ(sums.amount, 3500.03);
    lines.at(0)->count = 0;
    lines.at(1)->count = -1;
    sums = OrderLines::totals(lines);
    EXPECT_EQ(sums.lines, 1);
    EXPECT_EQ(sums.count, 2);
    EXPECT_EQ(sums.amount, 2000);
}

} // namespace
