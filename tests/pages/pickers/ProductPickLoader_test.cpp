/*
 * Checks how products, SKUs and category headers in the database become pick rows: which are
 * loaded, what their fields and info text hold, and how they are ordered. Tests seed products,
 * SKUs and stock movements, then load and look rows up by product and SKU id. Login, rights and
 * the sort setting live outside the fixture, so tests set them before the call that reads them.
 * The ordering functions return indexes into the loaded list, not rows.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Test.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/Settings.h"
#include "data/product/InOut.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"
#include "data/product/ProductCategory.h"
#include "data/product/SKU.h"
#include "pages/pickers/ProductPickLoader.h"
#include "support/AccountFixture.h"
#include "support/StockSeed.h"

namespace {

constexpr auto kOther = "another_user";

class ProductPickLoaderTest : public AccountFixture {
protected:
    // The marketer login is set through a static call and is not part of the fixture, so it is
    // switched back here for the tests that follow, before the base class tears down.
    void TearDown() override
    {
        Login::setLogAsMarketer(false);
        AccountFixture::TearDown();
    }

    static qint64 product(const QString& name, const KeyValues& extra = {})
    {
        return StockSeed::product(KeyValues{{Product::NAME, name}} + extra);
    }

    static qint64 sku(qint64 product, const QString& name, const KeyValues& extra = {})
    {
        return StockSeed::added(DB::insert(SKU::TABLE, KeyValues{{SKU::PRODUCT_ID, product}, {SKU::NAME, name}} + extra, true));
    }

    // Stock of a product (or one of its SKUs) in the main store, brought up to date as a save does.
    static void stock(qint64 product, double main, double sub = 0, qint64 skuId = 0)
    {
        // The sign picks the column and the amount is stored without it: -2.5 becomes an output of
        // 2.5. Zero writes no movement, so a call without sub-units adds a single line.
        const auto move = [&](double quantity, bool isSub) {
            if (quantity == 0)
                return;
            StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::SKU_ID, skuId}, {InOut::STORE_ID, 1}, {InOut::IS_SUB, isSub ? 1 : 0},
                             {quantity > 0 ? InOut::INPUT : InOut::OUTPUT, std::abs(quantity)}});
        };
        move(main, false);
        move(sub, true);
        // Runs last so that it takes in both movements; it is given the product even when they
        // belong to a SKU.
        Inventory::update(product);
    }

    static QList<ProductPickRow> load(const ProductPickLoad& options = {}) { return ProductPickLoader::load(options); }

    // A SKU's row carries its product's id too, so both ids must match; skuId 0 asks for the
    // product's own row. The result points into rows, which must outlive it, and is null when the
    // row was not loaded, which the rights test relies on.
    static const ProductPickRow* find(const QList<ProductPickRow>& rows, qint64 productId, qint64 skuId = 0)
    {
        for (const ProductPickRow& row : rows) {
            if (row.product_id == productId && row.sku_id == skuId)
                return &row;
        }
        return nullptr;
    }

    // The indexes must come from this same list, since they are positions in it.
    static QStringList names(const QList<ProductPickRow>& rows, const QList<int>& indices)
    {
        QStringList found;
        for (const int i : indices)
            found << rows[i].name;
        return found;
    }

    // Denies everything, opens the three view rights fully, then sets the tested one, last, so
    // that it replaces its 2. The tests read level 0 as nothing, 1 as own products and 2 as
    // everyone's.
    static void staff(const QString& right, int level)
    {
        Login::setLogAsMarketer(true);
        Access::setAllPermitonsDeny();
        for (const char* key : {"view_product", "view_inventory", "view_buy_price"})
            Access::setValue(key, 2);
        Access::setValue(right, level);
    }
};

TEST_F(ProductPickLoaderTest, TableNameKeepsProductsAndSkusOfItsType)
{
    const qint64 raw = product("آرد", {{Product::TYPE, 0}});
    const qint64 made = product("نان", {{Product::TYPE, 1}});
    const qint64 mixed = product("کیک", {{Product::IS_ADVANCED_PRODUCT, 1}, {Product::TYPE, 1}});
    // Type 0 under a product of type 1: it appears in the unrestricted load but not for "0",
    // because its product is left out there.
    const qint64 rawSku = sku(mixed, "ساده", {{SKU::TYPE, 0}});
    const qint64 madeSku = sku(mixed, "شکلاتی", {{SKU::TYPE, 1}});
    // Neither this product nor the removed one is in an expected list, so loading either fails the
    // comparison.
    const qint64 archived = product("قدیمی", {{Product::ARCHIVE, 1}});
    const qint64 removed = product("حذفی", {{Tables::REMOVE, 1}});

    const struct {
        const char* table;
        QList<qint64> products;
        QList<qint64> skus;
    } cases[] = {
        {"", {raw, made, mixed}, {rawSku, madeSku}},
        {"0", {raw}, {}},
        {"1", {made, mixed}, {madeSku}},
    };
    for (const auto& c : cases) {
        const QList<ProductPickRow> rows = load({.table_name = c.table});
        QList<qint64> products;
        QList<qint64> skus;
        // The kind picks both the target list and the id to store. Load order is kept, and the
        // comparisons below check it.
        for (const ProductPickRow& row : rows)
            (row.kind == ProductPickRow::Sku ? skus : products) << (row.kind == ProductPickRow::Sku ? row.sku_id : row.product_id);
        EXPECT_EQ(products, c.products) << "table " << c.table;
        EXPECT_EQ(skus, c.skus) << "table " << c.table;
    }
    Q_UNUSED(archived);
    Q_UNUSED(removed);
}

TEST_F(ProductPickLoaderTest, RowsOfProductsAndSkus)
{
    const qint64 plain = product("پیچ", {{Product::PRODUCT_CODE, "P-1"}, {Product::BAR_CODE, "123"}, {Product::UNIT, "عدد"},
                                        {Product::MAIN_GROUP, 40}, {Product::SUB_GROUP, 41}, {Product::TAGS, "7#0#9#x#"},
                                        {Product::SELL_PRICE, "1500"}, {Product::BUY_PRICE, "1000"}});
    const qint64 shirt = product("پیراهن", {{Product::IS_ADVANCED_PRODUCT, 1}, {Product::UNIT, "عدد"}, {Product::MAIN_GROUP, 40}});
    const qint64 red = sku(shirt, "قرمز", {{SKU::SELL_PRICE, "200"}, {SKU::BUY_PRICE, "150"}});
    const QList<ProductPickRow> rows = load();
    // The rows are read by position below: the plain product, then the shirt, then its SKU.
    ASSERT_EQ(rows.size(), 3);
    const ProductPickRow& p = rows[0];
    EXPECT_EQ(p.kind, ProductPickRow::Product);
    EXPECT_EQ(p.key(), Product::productKey(plain));
    // Product code and bar code are joined by a space.
    EXPECT_EQ(p.code, "P-1 123");
    // Read from "7#0#9#x#": the zero and the entry that is not a number are dropped.
    EXPECT_EQ(p.tags, (QList<qint64>{7, 9}));
    EXPECT_EQ(p.filter_main_group, 40);
    EXPECT_EQ(p.filter_sub_group, 41);
    // Taken from the program rather than written out, so the expected text holds for whatever
    // currency is set.
    const QString currency = G::currency();
    EXPECT_EQ(p.info(), "موجودی: " + ::Test::bold("0") + " عدد\nقیمت فروش: " + ::Test::bold("1,500") + " " + currency
                          + "\nقیمت خرید: " + ::Test::bold("1,000") + " " + currency);
    EXPECT_EQ(rows[1].kind, ProductPickRow::Variants);
    EXPECT_TRUE(rows[1].key().isEmpty()) << "a product with variants is never chosen";
    const ProductPickRow& s = rows[2];
    EXPECT_EQ(s.kind, ProductPickRow::Sku);
    EXPECT_EQ(s.key(), Product::skuKey(red));
    EXPECT_EQ(s.product_id, shirt);
    // The SKU has no group of its own; 40 comes from the shirt.
    EXPECT_EQ(s.main_group, 40);
    EXPECT_EQ(s.filter_main_group, 0) << "SKUs carry no filter fields";
    EXPECT_TRUE(s.code.isEmpty());
    // The unit comes from the shirt as well. Prices are plain on a SKU, where a product has them
    // in bold.
    EXPECT_EQ(s.info(), "موجودی: " + ::Test::bold("0") + " عدد\nقیمت فروش: 200 " + currency + "\nقیمت خرید: 150 " + currency);
}

TEST_F(ProductPickLoaderTest, StockBySubUnitsAndDeficits)
{
    // Twelve sub-units make one unit, so 3 units and 6 sub-units give 3 + 6 / 12 = 3.5.
    const qint64 boxed = product("ماژیک", {{Product::ZARIB, 12}, {Product::UNIT, "بسته"}});
    // With a factor of 0 there is nothing to divide by, so the 6 sub-units are left out and the
    // stock stays 3.
    const qint64 loose = product("کاغذ", {{Product::ZARIB, 0}});
    const qint64 short_ = product("چسب");
    const qint64 shirt = product("پیراهن", {{Product::IS_ADVANCED_PRODUCT, 1}});
    const qint64 red = sku(shirt, "قرمز");
    stock(boxed, 3, 6);
    stock(loose, 3, 6);
    stock(short_, -2.5);
    stock(shirt, -2.5, 0, red);
    const QList<ProductPickRow> rows = load();
    EXPECT_EQ(find(rows, boxed)->stock, 3.5);
    EXPECT_TRUE(find(rows, boxed)->info().startsWith("موجودی: " + ::Test::bold("3.5") + " بسته\n"));
    EXPECT_EQ(find(rows, loose)->stock, 3);
    EXPECT_EQ(find(rows, short_)->stock, -2.5);
    // A negative stock changes the label, and the amount is shown without its sign.
    EXPECT_TRUE(find(rows, short_)->info().startsWith("کسری: " + ::Test::red(::Test::bold("2.5")))) << "red on a product";
    EXPECT_EQ(find(rows, shirt, red)->stock, -2.5);
    EXPECT_TRUE(find(rows, shirt, red)->info().startsWith("کسری: " + ::Test::bold("2.5") + "\n")) << "not red on a SKU";
    EXPECT_EQ(find(rows, shirt)->stock, -2.5) << "a product with variants holds its SKUs' stock for the order";
}

TEST_F(ProductPickLoaderTest, RightsOnOwnAndOthersProducts)
{
    // No inserting user is given; the expectations at level 1 count it as the signed-in user's
    // product.
    const qint64 own = product("خودم", {{Product::BUY_PRICE, "10"}});
    const qint64 others = product("دیگری", {{Tables::INSERT_BY_USER, kOther}, {Product::BUY_PRICE, "10"}});
    const qint64 othersShirt = product("پیراهن دیگری", {{Tables::INSERT_BY_USER, kOther}, {Product::IS_ADVANCED_PRODUCT, 1}});
    const qint64 othersSku = sku(othersShirt, "آبی");
    // A real stock of 5 makes a hidden stock, reported as 0, distinguishable from an empty one.
    stock(others, 5);

    for (const int level : {0, 1, 2}) {
        staff("view_product", level);
        const QList<ProductPickRow> rows = load({.stockShown = true});
        EXPECT_EQ(find(rows, own) != nullptr, level > 0) << level;
        EXPECT_EQ(find(rows, others) != nullptr, level == 2) << level;
        // The SKU is inserted without naming a user, yet it is hidden below level 2 because the
        // shirt is another user's.
        EXPECT_EQ(find(rows, othersShirt, othersSku) != nullptr, level == 2) << "a SKU goes by its product, " << level;
    }
    for (const int level : {0, 1, 2}) {
        staff("view_inventory", level);
        // Level 0 goes with the stock option off; levels 1 and 2 keep it on and differ in the
        // right alone.
        const QList<ProductPickRow> rows = load({.stockShown = level != 0});
        const bool othersShown = level == 2;
        EXPECT_EQ(find(rows, own)->info().startsWith("موجودی"), level > 0) << level;
        EXPECT_EQ(find(rows, others)->info().startsWith("موجودی"), othersShown) << level;
        EXPECT_EQ(find(rows, others)->stock, othersShown ? 5 : 0) << "no stock line: stock 0, " << level;
        EXPECT_EQ(find(rows, othersShirt, othersSku)->info().startsWith("موجودی"), othersShown) << level;
    }
    for (const int level : {0, 1, 2}) {
        // Each call resets the other rights to 2, so the inventory levels of the loop above do not
        // carry over.
        staff("view_buy_price", level);
        const QList<ProductPickRow> rows = load();
        EXPECT_EQ(find(rows, own)->info().contains("قیمت خرید"), level > 0) << level;
        EXPECT_EQ(find(rows, others)->info().contains("قیمت خرید"), level == 2) << level;
        EXPECT_EQ(find(rows, othersShirt, othersSku)->info().contains("قیمت خرید"), level == 2) << level;
    }
}

TEST_F(ProductPickLoaderTest, TheBuyPriceSettingActsOnProductsOnly)
{
    const qint64 plain = product("پیچ");
    const qint64 shirt = product("پیراهن", {{Product::IS_ADVANCED_PRODUCT, 1}});
    const qint64 red = sku(shirt, "قرمز");
    // Both options are off, yet the SKU keeps its buy price line.
    const QList<ProductPickRow> rows = load({.stockShown = false, .buyPriceShown = false});
    EXPECT_FALSE(find(rows, plain)->info().contains("قیمت خرید"));
    EXPECT_TRUE(find(rows, shirt, red)->info().contains("قیمت خرید"));
    // The line break after the stock stays even when the stock line is empty.
    EXPECT_TRUE(find(rows, plain)->info().startsWith("\nقیمت فروش: ")) << "without a stock line the prices open the text";
}

TEST_F(ProductPickLoaderTest, GroupViewTopLevelIsMainGroupsHighestFirstThenUngroupedProducts)
{
    // Each entry is id, name, type and parent. Group 10 is inserted before 20, so highest first
    // cannot come from insertion order.
    for (const auto& [id, name, type, parent] : std::initializer_list<std::tuple<int, const char*, int, int>>{
             {10, "لوازم", 1, 0}, {20, "خوراکی", 1, 0}, {21, "نوشیدنی", 2, 20}}) {
        DB::insert(ProductCategory::TABLE, {{ProductCategory::ID, id}, {ProductCategory::NAME, name}, {ProductCategory::TYPE, type},
                                            {ProductCategory::PARENT, parent}}, true);
    }
    product("آزاد");
    product("خودکار", {{Product::MAIN_GROUP, 10}});
    product("آب", {{Product::MAIN_GROUP, 20}, {Product::SUB_GROUP, 21}});
    product("نان", {{Product::MAIN_GROUP, 20}});
    product("بی‌گروه دوم");
    QList<ProductPickRow> rows = load({.groupView = true});
    // Called before the names are read, so the indexes are resolved against the list as grouping
    // leaves it.
    const QList<int> top = ProductPickLoader::finalizeGrouping(rows);
    QStringList shown = names(rows, top);
    EXPECT_EQ(shown.mid(0, 2), (QStringList{"خوراکی", "لوازم"}));
    // Compared as a set: the order among ungrouped products is left open here.
    EXPECT_EQ(QSet<QString>(shown.begin() + 2, shown.end()), (QSet<QString>{"آزاد", "بی‌گروه دوم"}));
    // Counts over all rows, because the sub-group sits under food and is absent from the top
    // level.
    int subHeaders = 0;
    for (const ProductPickRow& row : rows)
        subHeaders += row.kind == ProductPickRow::SubGroup ? 1 : 0;
    EXPECT_EQ(subHeaders, 1);
}

TEST_F(ProductPickLoaderTest, ListOrders)
{
    // Inserted as ب, الف, پ, which is neither alphabetical nor reversed, so the orders below give
    // different results.
    product("ب");
    product("الف");
    const qint64 most = product("پ");
    stock(most, 9);
    // Loaded once for all cases: the setting is read when the top level is built, so changing it
    // reorders the same rows.
    const QList<ProductPickRow> rows = load();
    // By inventory, پ leads with 9 and the two at 0 keep their loaded order. Newest reverses
    // insertion, and an unknown value falls back to the alphabet.
    const struct {
        const char* order;
        QStringList names;
    } cases[] = {
        {"inventory", {"پ", "ب", "الف"}},
        {"alphabet", {"الف", "ب", "پ"}},
        {"newest", {"پ", "الف", "ب"}},
        {"something else", {"الف", "ب", "پ"}},
    };
    for (const auto& c : cases) {
        Settings::setString(ProductPickLoader::SORT_SETTING, c.order);
        EXPECT_EQ(names(rows, ProductPickLoader::flatTopLevel(rows)), c.names) << c.order;
    }
}

} // namespace
