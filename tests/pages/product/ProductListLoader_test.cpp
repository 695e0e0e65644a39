/*
 * Tests how products are loaded, sorted, narrowed and worded for the product list. load() reads
 * them in the order of a sort code under the current rights, and filtered() takes the result
 * through inStore() and a RowsModel, so one load can serve many filters. ProductListTexts then
 * makes the stock and price lines from the loaded rows. stock() and staff() change what load()
 * reads, so they have to run before it. For the rights tested here, level 0 shows nothing, 1 the
 * user's own products and 2 all of them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Test.h"
#include "core/login/Login.h"
#include "data/Access.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/product/Inventory.h"
#include "kit/list/RowsModel.h"
#include "pages/product/ProductListLoader.h"
#include "pages/product/ProductListTexts.h"
#include "support/AccountFixture.h"
#include "support/DialogHelpers.h"
#include "support/StockSeed.h"
#include "pages/product/CatalogueSeed.h"

namespace {

using CatalogueSeed::product;
using CatalogueSeed::sku;

class ProductListLoaderTest : public AccountFixture {
protected:
    // staff() switches the login to a staff member through static state that outlives the fixture,
    // so it is switched back here for the next test.
    void TearDown() override
    {
        Login::setLogAsMarketer(false);
        AccountFixture::TearDown();
    }


    // Writes up to two movements, one in main units and one in sub units. The sign picks the
    // column: 5 becomes an INPUT of 5, -2 an OUTPUT of 2. Inventory::update() comes last so that
    // it counts both.
    static void stock(qint64 product, double main, double sub = 0, qint64 store = 1)
    {
        const auto move = [&](double quantity, bool isSub) {
            // A zero amount writes no movement, so stock(p, 5) adds one row and not two.
            if (quantity == 0)
                return;
            StockSeed::move({{InOut::PRODUCT_ID, product}, {InOut::STORE_ID, store}, {InOut::IS_SUB, isSub ? 1 : 0},
                             {quantity > 0 ? InOut::INPUT : InOut::OUTPUT, std::abs(quantity)}});
        };
        move(main, false);
        move(sub, true);
        Inventory::update(product);
    }

    // Order matters: everything is denied, the three rights get level 2, and the tested right is
    // set last so that its level wins. staff("view_inventory", 0) thus leaves view_product and
    // view_buy_price at 2. A second right can only be changed after this call, which would
    // otherwise put it back.
    static void staff(const QString& right, int level)
    {
        Login::setLogAsMarketer(true);
        Access::setAllPermitonsDeny();
        for (const char* key : {"view_product", "view_inventory", "view_buy_price"})
            Access::setValue(key, 2);
        Access::setValue(right, level);
    }

    static QStringList names(const QList<Product_i>& products)
    {
        QStringList found;
        for (const Product_i& product : products)
            found << product.NAME;
        return found;
    }

    // Takes the rights as they are at the moment of the call.
    static QList<Product_i> load(int sort) { return ProductListLoader::load(sort, ProductListRights::current()); }
    // What the list shows: the store's rows, narrowed in the list model by the filter, the kind and the search.
    static QList<Product_i> filtered(const QList<Product_i>& loaded, const QString& search, const ProductListFilter& filter,
                                     int kind, const ProductListRights& rights)
    {
        // The callback refers to filter and kind by reference, which holds because the model does
        // not outlive this function.
        RowsModel<Product_i> model({.score = &ProductListLoader::score, .keep = [&](const Product_i& product) {
                                        return ProductListLoader::keeps(product, filter, kind);
                                    }});
        // The store is applied before the rows reach the model, because it also changes the stock
        // that a row carries, not just which rows stay.
        model.setRows(ProductListLoader::inStore(loaded, filter.store, rights));
        model.setSearch(search);
        return model.shown();
    }
};

TEST_F(ProductListLoaderTest, SortsAsTheTableSaysAndAnUnknownCodeListsNewestFirst)
{
    product("ب", {{Product::PRODUCT_CODE, "20"}, {Product::SELL_PRICE, "300"}});
    const qint64 alef = product("الف", {{Product::PRODUCT_CODE, "3"}, {Product::SELL_PRICE, "100"}});
    const qint64 pe = product("پ", {{Product::PRODUCT_CODE, "100"}, {Product::SELL_PRICE, "200"}});
    stock(alef, 5);
    stock(pe, -2);
    // Edited last: first under "آخرین ویرایش".
    ASSERT_TRUE(DB::update(Product::TABLE, {{Product::INFO, "x"}}, {{Product::ID, alef}}, true));
    // Sets the edit time far in the future, since rows written within one test can share a
    // millisecond and would then leave the order open.
    DB::exec(QStringLiteral("UPDATE product SET update_time_milli = 99999999999999 WHERE product_id = ?"), {alef});

    // Stocks are 5 for "الف", 0 for "ب" and -2 for "پ", so code 4 runs from high to low and 7 from
    // low to high; 11 and 12 do the same with prices 300, 200 and 100. Codes 3 and 6 expect an
    // order that fits both the names and the numbers 3, 20, 100; as text, those numbers would sort
    // as 100, 20, 3. Code 8 gives the same order as 1, newest first.
    const struct {
        int sort;
        QStringList order;
    } cases[] = {
        {1, {"پ", "الف", "ب"}},  {2, {"ب", "الف", "پ"}},  {3, {"الف", "ب", "پ"}},  {6, {"الف", "ب", "پ"}},
        {4, {"الف", "ب", "پ"}},  {7, {"پ", "ب", "الف"}},  {11, {"ب", "پ", "الف"}}, {12, {"الف", "پ", "ب"}},
        {10, {"الف", "پ", "ب"}}, {8, {"پ", "الف", "ب"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(load(c.sort)), c.order) << "sort " << c.sort;
}

TEST_F(ProductListLoaderTest, StockSortsSeeZeroWithoutTheInventoryRight)
{
    const qint64 a = product("الف");
    const qint64 b = product("ب");
    stock(a, 1);
    stock(b, 9);
    EXPECT_EQ(names(load(4)), (QStringList{"ب", "الف"}));
    staff("view_inventory", 0);
    const QList<Product_i> products = load(4);
    // Every stock reads 0, so the query's order (newest first) stands.
    EXPECT_EQ(names(products), (QStringList{"ب", "الف"}));
    for (const Product_i& p : products) {
        EXPECT_EQ(p.TOTAL_INVENTORY, 0);
        EXPECT_TRUE(ProductListTexts::stockLine(p, ProductListRights::current()).isEmpty());
    }
    // This is the telling case: by real stock, the ascending sort would put "الف" with 1 before
    // "ب" with 9. Sort 4 gives the same order with or without the right.
    EXPECT_EQ(names(load(7)), (QStringList{"ب", "الف"}));
}

TEST_F(ProductListLoaderTest, ExpirySortPutsTheNearestFirstInOneCalendarAndUndatedLast)
{
    const qint64 none = product("بی تاریخ");
    const qint64 jalali = product("شمسی");
    const qint64 gregorian = product("میلادی");
    // The last field names the calendar of the date: 0 goes with the Jalali one here and 1 with
    // the Gregorian one.
    StockSeed::move({{InOut::PRODUCT_ID, jalali}, {InOut::INPUT, 1}, {InOut::EXPIRY_DATE, "1403/06/01"}, {InOut::EXPIRY_DATE_TYPE, 0}});
    // 2024/05/01 is 1403/02/12: earlier, although its digits are larger.
    StockSeed::move({{InOut::PRODUCT_ID, gregorian}, {InOut::INPUT, 1}, {InOut::EXPIRY_DATE, "2024/05/01"}, {InOut::EXPIRY_DATE_TYPE, 1}});
    Q_UNUSED(none);
    const QList<Product_i> products = load(5);
    EXPECT_EQ(names(products), (QStringList{"میلادی", "شمسی", "بی تاریخ"}));
    // The key is year, month and day of the Jalali date run together as one number. 14030212 is
    // below 14030601, so the Gregorian product comes first.
    EXPECT_EQ(ProductListLoader::expiryKey("2024/05/01", 1), 14030212);
    // The text keeps the date as it was entered; only the sort key is converted.
    EXPECT_TRUE(products[0].EXPIRE_TEXT.contains("2024/05/01"));
    EXPECT_TRUE(products[2].EXPIRE_TEXT.isEmpty());
}

TEST_F(ProductListLoaderTest, FiltersByGroupThenTagsThenSearchThenStoreThenKind)
{
    const qint64 food = StockSeed::category(ProductCategory::GROUP, "خوراکی");
    const qint64 drinks = StockSeed::category(ProductCategory::SUB_GROUP, "نوشیدنی", food);
    const qint64 tag = StockSeed::category(ProductCategory::TAG, "ویژه");
    const qint64 other = StockSeed::category(ProductCategory::TAG, "عادی");
    const qint64 secondStore = StockSeed::store("انبار دوم");
    // The tag list is split at "#", and here it also holds "x" and "0", which are not tag ids. The
    // product must still come out with the one real tag, as the last check on all[3] shows.
    const qint64 water = product("آب معدنی", {{Product::MAIN_GROUP, food}, {Product::SUB_GROUP, drinks},
                                              {Product::TAGS, QString("x#%1#0#").arg(tag)}, {Product::TYPE, 1}});
    const qint64 juice = product("آب میوه", {{Product::MAIN_GROUP, food}, {Product::SUB_GROUP, drinks},
                                             {Product::TAGS, QString("%1#").arg(other)}, {Product::TYPE, 0}});
    product("آب نبات", {{Product::MAIN_GROUP, food}, {Product::TAGS, QString("%1#").arg(tag)}, {Product::TYPE, 1}});
    product("آبکش", {{Product::TYPE, 1}, {Product::TAGS, QString("%1#").arg(tag)}});
    stock(water, 4, 0, secondStore);
    stock(juice, 2);

    const ProductListRights rights = ProductListRights::current();
    const QList<Product_i> all = ProductListLoader::load(1, rights);
    EXPECT_EQ(all.size(), 4);
    // Every filter below works on the same loaded list, so a filter that changed its input would
    // spoil the checks after it. Kind -1 means no filter by kind.
    const auto shown = [&](const ProductListFilter& filter, const QString& search = {}, int kind = -1) {
        return names(filtered(all, search, filter, kind, rights));
    };
    EXPECT_EQ(shown({}), (QStringList{"آبکش", "آب نبات", "آب میوه", "آب معدنی"}));
    EXPECT_EQ(shown({.group = food}), (QStringList{"آب نبات", "آب میوه", "آب معدنی"}));
    EXPECT_EQ(shown({.group = food, .subGroup = drinks}), (QStringList{"آب میوه", "آب معدنی"}));
    // "آبکش" has the tag but no group and "آب میوه" has the group but another tag, so both drop
    // out: group and tag must match together.
    EXPECT_EQ(shown({.group = food, .selected_tags = QList<qint64>{tag}}), (QStringList{"آب نبات", "آب معدنی"}));
    // An empty tag list filters nothing, just like no list at all.
    EXPECT_EQ(shown({.selected_tags = QList<qint64>{}}).size(), 4);
    EXPECT_EQ(shown({.group = food, .subGroup = drinks}, "میوه"), (QStringList{"آب میوه"}));
    // A search of blanks finds nothing, while an empty search shows everything.
    EXPECT_TRUE(shown({}, "   ").isEmpty());
    EXPECT_EQ(shown({.group = food}, {}, 1), (QStringList{"آب نبات", "آب معدنی"}));
    // 0 is a real kind, so it must not be taken for "no filter"; that is what -1 is for.
    EXPECT_EQ(shown({.group = food}, {}, 0), (QStringList{"آب میوه"}));

    // The store: only products with stock there, with that store's stock.
    const QList<Product_i> inStore = filtered(all, {}, {.store = secondStore}, -1, rights);
    // "آب میوه" has stock too, but in store 1, so it is left out here.
    ASSERT_EQ(names(inStore), (QStringList{"آب معدنی"}));
    EXPECT_EQ(inStore[0].INVENTORY, 4);
    EXPECT_EQ(all[0].TAGS, (QList<qint64>{tag}));
    EXPECT_EQ(all[3].TAGS, (QList<qint64>{tag}));
}

// A chosen store narrows the list without undoing its sort.
TEST_F(ProductListLoaderTest, TheStoreFilterKeepsTheSortsOrder)
{
    const qint64 store = StockSeed::store("انبار دوم");
    const qint64 older = product("قدیمی");
    const qint64 newer = product("جدید");
    product("بی موجودی");
    stock(older, 2, 0, store);
    stock(newer, 3, 0, store);
    const ProductListRights rights = ProductListRights::current();
    // Both directions are checked because a store filter that sorted by itself could match one of
    // them by chance. The product without stock drops out of both.
    EXPECT_EQ(names(filtered(ProductListLoader::load(1, rights), {}, {.store = store}, -1, rights)), (QStringList{"جدید", "قدیمی"}));
    EXPECT_EQ(names(filtered(ProductListLoader::load(2, rights), {}, {.store = store}, -1, rights)), (QStringList{"قدیمی", "جدید"}));
}

TEST_F(ProductListLoaderTest, SkuBarcodesAndNamesAreSearched)
{
    const qint64 shirt = product("پیراهن", {{Product::IS_ADVANCED_PRODUCT, 1}});
    StockSeed::added(DB::insert(SKU::TABLE, {{SKU::PRODUCT_ID, shirt}, {SKU::NAME, "آبی روشن"}, {SKU::BAR_CODE, "778899"}}, true));
    product("شلوار");
    const ProductListRights rights = ProductListRights::current();
    const QList<Product_i> all = ProductListLoader::load(1, rights);
    // Neither text is in the product row itself: the match comes from its SKU. "روشن" is the
    // second word of the SKU's name, so a match need not be at the start.
    EXPECT_EQ(names(filtered(all, "778899", {}, -1, rights)), (QStringList{"پیراهن"}));
    EXPECT_EQ(names(filtered(all, "روشن", {}, -1, rights)), (QStringList{"پیراهن"}));
}

TEST_F(ProductListLoaderTest, StockLineSplitsSubUnitsAndShowsAShortageInRedWithoutItsSign)
{
    // One carton holds 12 packs, so 2 cartons and 30 packs make 2 + 2 = 4 cartons with 30 - 24 = 6
    // packs left over.
    const qint64 box = product("بیسکویت", {{Product::UNIT, "کارتن"}, {Product::UNIT_SUB, "بسته"}, {Product::ZARIB, 12}});
    const qint64 short_ = product("کمبود", {{Product::UNIT, "عدد"}});
    stock(box, 2, 30);
    stock(short_, -3);
    const ProductListRights rights = ProductListRights::current();
    QHash<QString, Product_i> byName;
    for (const Product_i& p : ProductListLoader::load(1, rights))
        byName.insert(p.NAME, p);
    EXPECT_EQ(DialogHelpers::plain(ProductListTexts::stockLine(byName["بیسکویت"], rights)), "موجودی: 4 کارتن و 6 بسته");
    const QString shortage = ProductListTexts::stockLine(byName["کمبود"], rights);
    // Compares the markup itself, as the colour is part of the rule. The leading :: is needed
    // because inside a gtest class plain Test means testing::Test.
    EXPECT_EQ(shortage, ::Test::red("کسری: " + ::Test::bold("3") + " عدد"));
}

TEST_F(ProductListLoaderTest, PriceLinesOfASimpleProductAndTheRangeOverSkus)
{
    const QString currency = G::currency();
    const qint64 shirt = product("پیراهن", {{Product::IS_ADVANCED_PRODUCT, 1}});
    StockSeed::added(DB::insert(SKU::TABLE, {{SKU::PRODUCT_ID, shirt}, {SKU::NAME, "آبی"}, {SKU::SELL_PRICE, "5000"}, {SKU::BUY_PRICE, "4000"}}, true));
    StockSeed::added(DB::insert(SKU::TABLE, {{SKU::PRODUCT_ID, shirt}, {SKU::NAME, "سبز"}, {SKU::SELL_PRICE, "7000"}, {SKU::BUY_PRICE, "4000"}}, true));
    product("شلوار", {{Product::BUY_PRICE, "100"}, {Product::SELL_PRICE, "200"}, {Product::SELL_PRICE2, "300"}});
    // Newest first, so all[0] is the simple product and all[1] the one with SKUs.
    const QList<Product_i> all = load(1);
    ASSERT_EQ(all.size(), 2);
    const auto plain = [](const QStringList& lines) {
        QStringList out;
        for (const QString& line : lines)
            out << DialogHelpers::plain(line);
        return out;
    };
    EXPECT_EQ(plain(ProductListTexts::priceLines(all[0], {})),
              (QStringList{"قیمت خرید: 100 " + currency, "قیمت فروش: 200 " + currency, "قیمت فروش دوم: 300 " + currency}));
    // Both SKUs are bought at 4000, so a single price is shown; they sell at 5000 and 7000, so a
    // range is shown. No second price was set anywhere, which reads as 0.
    EXPECT_EQ(plain(ProductListTexts::priceLines(all[1], {})),
              (QStringList{"قیمت خرید: 4,000 " + currency, "قیمت فروش: از 5,000 " + currency + " تا 7,000 " + currency,
                           "قیمت فروش دوم: 0 " + currency}));
    // The default options print all three lines; with buy and sell2 off, one is left.
    EXPECT_EQ(ProductListTexts::priceLines(all[0], {.buy = false, .sell = true, .sell2 = false}).size(), 1);
}

TEST_F(ProductListLoaderTest, RightsZeroOneAndTwo)
{
    product("مال من");
    // This update has no WHERE and marks every product, so it has to run before the second one is
    // added.
    DB::exec(QStringLiteral("UPDATE product SET insert_by_user = 'other'"));
    product("مال خودم");
    DB::exec(QStringLiteral("UPDATE product SET insert_by_user = ? WHERE name = ?"), {Login::getLoginUserName(), QStringLiteral("مال خودم")});
    staff("view_product", 2);
    EXPECT_EQ(load(1).size(), 2);
    staff("view_product", 1);
    EXPECT_EQ(names(load(1)), (QStringList{"مال خودم"}));
    staff("view_product", 0);
    EXPECT_TRUE(load(1).isEmpty());
}

} // namespace

TEST_F(ProductListLoaderTest, StockAndBuyPriceRightsAtLevelOneCoverOnlyTheUsersOwnProducts)
{
    const qint64 mine = product("مال من");
    const qint64 theirs = product("مال دیگری");
    DB::exec(QStringLiteral("UPDATE product SET insert_by_user = 'other' WHERE product_id = ?"), {theirs});
    stock(mine, 3);
    stock(theirs, 5);
    staff("view_inventory", 1);
    // Has to follow staff(), which sets this right to 2. view_product stays at 2, so the other
    // user's product is still listed and only its figures are held back.
    Access::setValue("view_buy_price", 1);
    const ProductListRights rights = ProductListRights::current();
    QHash<QString, Product_i> byName;
    for (const Product_i& p : ProductListLoader::load(1, rights))
        byName.insert(p.NAME, p);
    EXPECT_EQ(byName["مال من"].TOTAL_INVENTORY, 3);
    // The real stock is 5, but the loaded row already carries 0, so the figure is withheld at
    // loading and not just in the text.
    EXPECT_EQ(byName["مال دیگری"].TOTAL_INVENTORY, 0);
    EXPECT_FALSE(ProductListTexts::stockLine(byName["مال من"], rights).isEmpty());
    EXPECT_TRUE(ProductListTexts::stockLine(byName["مال دیگری"], rights).isEmpty());
    // The buy price is judged row by row from who inserted the product, so one rights object gives
    // different answers within the same list.
    EXPECT_TRUE(rights.showsBuyPrice(byName["مال من"].INSERT_BY_USER));
    EXPECT_FALSE(rights.showsBuyPrice(byName["مال دیگری"].INSERT_BY_USER));
}
