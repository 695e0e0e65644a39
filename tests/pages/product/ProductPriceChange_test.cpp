/*
 * Checks changing many prices at once: the arithmetic of a rule, the rows offered for it and what
 * is written back. Rows come from loadProducts, a PriceRule says how to change them, hasNegative
 * tells beforehand whether a result would fall below zero, and saveList stores the results and
 * gives the number of changed rows as id. The arithmetic runs on rows built by hand, the rest on
 * seeded products in an account database.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "pages/product/ProductPriceChange.h"
#include "support/AccountFixture.h"
#include "support/StockSeed.h"
#include "pages/product/CatalogueSeed.h"

namespace {

using CatalogueSeed::product;
using CatalogueSeed::sku;

class ProductPriceChangeTest : public AccountFixture {
protected:
    static QString stored(const QString& table, const QString& column, qint64 id)
    {
        // Table and column names cannot be bound in SQL, so they are put into the text and only
        // the id is bound. The value is returned as text because the tests tell "300" from
        // "300.0".
        return DB::value(QStringLiteral("SELECT %1 FROM %2 WHERE %2_id = ?").arg(column, table), {id}).toString();
    }
};

} // namespace

TEST(ProductPriceChangeRule, CalculatePriceAsTheTableGivesIt)
{
    const PriceRow row{.product_id = 1, .buy_price = 345, .sell_price = 1000, .buy_price_sub = 30, .has_sub = true};
    // Fields left out keep the defaults of PriceRule, which raise the buy price by a percentage:
    // 345 + 34.5 = 379.5. round then cuts that many digits before the decimal point, always
    // downwards: 379, 370, 300. Text that is no number, such as "x", cuts nothing. With kind 1 the
    // amount is added or taken off, grouping commas are accepted, and 345 - 400 stays at -55
    // instead of stopping at 0. With sub set, the sub-unit price is used: 30 + 3 = 33.
    const struct {
        PriceRule rule;
        bool sub;
        double expected;
    } cases[] = {
        {{.percent = "10"}, false, 379.5},
        {{.percent = "10", .round = "0"}, false, 379},
        {{.percent = "10", .round = "1"}, false, 370},
        {{.percent = "10", .round = "2"}, false, 300},
        {{.direction = 0, .percent = "10"}, false, 310.5},
        {{.direction = 0, .percent = "10", .round = "1"}, false, 310},
        // An empty percentage leaves the price; only the rounding cuts it.
        {{.percent = "", .round = "2"}, false, 300},
        {{.percent = "", .round = "x"}, false, 345},
        {{.kind = 1, .amount = "1,000"}, false, 1345},
        {{.kind = 1, .direction = 0, .amount = "400"}, false, -55},
        {{.field = 2, .percent = "10"}, false, 1100},
        {{.percent = "10"}, true, 33},
        // 0.1 + 0.2 in exact decimals.
        {{.kind = 1, .amount = "0.2"}, false, 345.2},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ProductPriceChange::calculatePrice(row, c.sub, c.rule), c.expected)
            << c.rule.percent.toStdString() << " " << c.rule.round.toStdString() << " " << c.rule.kind;

    // Typed prices stand as typed, rounding or not; an empty field keeps the stored one.
    PriceRow typed = row;
    typed.new_price = 377.7;
    // kind 0 takes the typed price. Had round applied, 377.7 would come out as 300. No sub-unit
    // price was typed, so the next but one line gets the stored 30.
    const PriceRule byUser{.kind = 0, .round = "2"};
    EXPECT_DOUBLE_EQ(ProductPriceChange::calculatePrice(typed, false, byUser), 377.7);
    EXPECT_DOUBLE_EQ(ProductPriceChange::calculatePrice(typed, true, byUser), 30);
    const PriceRow exact{.product_id = 1, .buy_price = 0.1};
    EXPECT_DOUBLE_EQ(ProductPriceChange::calculatePrice(exact, false, {.kind = 1, .amount = "0.2"}), 0.3);
}

TEST_F(ProductPriceChangeTest, ListsSimpleProductsArchivedIncludedThenSkusNotVariantParents)
{
    // The unit is left empty on purpose: the loaded row has to show the default word for it.
    const qint64 bread = product("نان", {{Product::UNIT, ""}});
    const qint64 shirt = product("پیراهن", {{Product::IS_ADVANCED_PRODUCT, 1}, {Product::UNIT, "عدد"}});
    const qint64 old = product("قدیمی", {{Product::ARCHIVE, 1}});
    // A removed product must not appear, unlike the archived one above.
    product("حذف", {{Tables::REMOVE, 1}});
    const qint64 blue = sku(shirt, "آبی");
    const QList<PriceRow> rows = ProductPriceChange::loadProducts();
    // Simple products come first and SKUs after them. The variant parent has no row of its own;
    // its id shows up only as product_id on the SKU's row.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].product_id, bread);
    EXPECT_EQ(rows[0].unit, "عدد");
    EXPECT_EQ(rows[1].product_id, old);
    EXPECT_EQ(rows[2].sku_id, blue);
    EXPECT_EQ(rows[2].product_id, shirt);
    // A list of keys narrows the result to the chosen rows.
    const QList<PriceRow> chosen = ProductPriceChange::loadProducts(QStringList{Product::skuKey(blue)});
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0].sku_id, blue);
}

TEST_F(ProductPriceChangeTest, SaveWritesOnlyChangedPricesInShortestFormAndBothSubUnitColumns)
{
    // The rule used below adds 10 percent and cuts to hundreds: 345 gives 379.5 and then 300, 300
    // gives 330 and again 300, 1000 gives 1100, the sub-unit 100 gives 110 and again 100, and the
    // SKU's 250 gives 275 and then 200. Three rows change.
    const qint64 pen = product("خودکار", {{Product::BUY_PRICE, "345"}});
    const qint64 same = product("ثابت", {{Product::BUY_PRICE, "300"}});
    const qint64 box = product("جعبه", {{Product::BUY_PRICE, "1000"}, {Product::BUY_PRICE_SUB, "100"}, {Product::ZARIB, 10}});
    const qint64 shirt = product("پیراهن", {{Product::IS_ADVANCED_PRODUCT, 1}});
    const qint64 blue = sku(shirt, "آبی", {{SKU::BUY_PRICE, "250"}});
    // Marks all products as 1 beforehand, so a row that saveList writes shows itself by falling
    // back to 0.
    DB::exec(QStringLiteral("UPDATE product SET send_to_server = 1"));

    const QList<PriceRow> rows = ProductPriceChange::loadProducts();
    const PriceRule rule{.percent = "10", .round = "2"};
    EXPECT_EQ(ProductPriceChange::saveList(rows, rule).id, 3);
    EXPECT_EQ(stored("product", "buy_price", pen), "300.0");
    EXPECT_EQ(stored("product", "buy_price", box), "1100.0");
    // The sub-unit price keeps its value but is now "100.0", so it was written along with the
    // changed main price.
    EXPECT_EQ(stored("product", "buy_price_sub", box), "100.0");
    EXPECT_EQ(stored("sku", "buy_price", blue), "200.0");
    // Unchanged: neither written nor counted.
    EXPECT_EQ(stored("product", "buy_price", same), "300");
    EXPECT_EQ(DB::value(QStringLiteral("SELECT send_to_server FROM product WHERE product_id = ?"), {same}).toInt(), 1);
    EXPECT_EQ(DB::value(QStringLiteral("SELECT send_to_server FROM product WHERE product_id = ?"), {pen}).toInt(), 0);
    // Everything is already cut to hundreds, so the same rounding with no percentage changes
    // nothing.
    EXPECT_EQ(ProductPriceChange::saveList(ProductPriceChange::loadProducts(), {.percent = "", .round = "2"}).id, 0);
}

TEST_F(ProductPriceChangeTest, NegativePricesAreFoundAndTypedRowsKeepTheOtherStoredPrice)
{
    product("ارزان", {{Product::SELL_PRICE, "100"}});
    const qint64 box = product("جعبه", {{Product::SELL_PRICE, "1000"}, {Product::SELL_PRICE_SUB, "120"}, {Product::ZARIB, 10}});
    QList<PriceRow> rows = ProductPriceChange::loadProducts();
    // Taking off 500 brings the first product to 100 - 500 = -400, and one such row is enough.
    // Taking off 50 leaves 50, 950 and, for the sub-unit, 70.
    EXPECT_TRUE(ProductPriceChange::hasNegative(rows, {.field = 2, .kind = 1, .direction = 0, .amount = "500"}));
    EXPECT_FALSE(ProductPriceChange::hasNegative(rows, {.field = 2, .kind = 1, .direction = 0, .amount = "50"}));

    // Only the second row gets a typed price, so one row is counted. Its sub-unit price has no
    // typed value and keeps 120.
    rows[1].new_price = 1500;
    EXPECT_EQ(ProductPriceChange::saveList(rows, {.field = 2, .kind = 0}).id, 1);
    EXPECT_EQ(stored("product", "sell_price", box), "1500.0");
    EXPECT_EQ(stored("product", "sell_price_sub", box), "120.0");
}
