/*
 * Drives the pick list through the real loader and checks which rows it puts on screen, in what
 * order and at what depth. Each test starts from the catalogue seeded by the fixture, opens a list
 * in flat or group view, then expands or filters it and compares names. The list speaks in row
 * indexes, so small helpers translate between those and names, and the expected lists read like
 * the screen. Expansion and filters are state of the list, so the order of calls within a test
 * matters.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/Settings.h"
#include "data/product/Product.h"
#include "data/product/ProductCategory.h"
#include "data/product/SKU.h"
#include "pages/pickers/ProductPickList.h"
#include "pages/pickers/ProductPickLoader.h"
#include "support/AccountFixture.h"
#include "support/StockSeed.h"

namespace {

// Food has a higher id than tools but is inserted after it, so the group view test can tell
// ordering by id, highest first, from ordering by insertion.
constexpr qint64 kFood = 20;
constexpr qint64 kDrinks = 21;   // a sub-group of food
constexpr qint64 kTools = 10;
constexpr qint64 kTagSale = 70;

// A small catalogue: food with a drinks sub-group, tools, and products without a group.
class ProductPickListTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        category(kTools, "ابزار", ProductCategory::GROUP);
        category(kFood, "خوراکی", ProductCategory::GROUP);
        category(kDrinks, "نوشیدنی", ProductCategory::SUB_GROUP, kFood);
        // Pins the order that the expected lists are written in; the products below are inserted
        // out of alphabetical order on purpose of the comparison.
        Settings::setString(ProductPickLoader::SORT_SETTING, "alphabet");
        bread = product("نان", {{Product::MAIN_GROUP, kFood}, {Product::TYPE, 1}, {Product::TAGS, "70#"}});
        water = product("آب", {{Product::MAIN_GROUP, kFood}, {Product::SUB_GROUP, kDrinks}});
        juice = product("آبمیوه", {{Product::MAIN_GROUP, kFood}, {Product::SUB_GROUP, kDrinks}, {Product::IS_ADVANCED_PRODUCT, 1}});
        // The SKU row stores the id of its product, so juice has to be inserted first.
        orange = StockSeed::added(DB::insert(SKU::TABLE, {{SKU::PRODUCT_ID, juice}, {SKU::NAME, "پرتقال"}}, true));
        hammer = product("چکش", {{Product::MAIN_GROUP, kTools}});
        // Two tags, so a filter on 70 must match one entry of several, while bread has 70 alone.
        pen = product("خودکار", {{Product::TYPE, 1}, {Product::TAGS, "70#71#"}});
        paper = product("کاغذ");
    }

    static void category(qint64 id, const QString& name, qint64 type, qint64 parent = 0)
    {
        StockSeed::added(DB::insert(ProductCategory::TABLE, {{ProductCategory::ID, id}, {ProductCategory::NAME, name},
                                                             {ProductCategory::TYPE, type}, {ProductCategory::PARENT, parent}}, true));
    }

    static qint64 product(const QString& name, const KeyValues& extra = {})
    {
        return StockSeed::product(KeyValues{{Product::NAME, name}} + extra);
    }

    // The mode goes to both the loader and the list, and the two must agree: group view needs the
    // header rows that the loader adds.
    ProductPickList open(bool groupView)
    {
        ProductPickList list;
        list.setLoaded(ProductPickLoader::load({.groupView = groupView}), groupView);
        return list;
    }

    static QStringList top(const ProductPickList& list)
    {
        QStringList names;
        for (const int row : list.topLevel())
            names << list.row(row).name;
        return names;
    }

    // Prefixes a name with one '>' per level: depth 0 gives the bare name, depth 2 gives ">>آب".
    static QStringList lines(const ProductPickList& list)
    {
        QStringList names;
        for (const ProductPickList::Line& line : list.lines())
            names << QString(line.depth, QLatin1Char('>')) + list.row(line.row).name;
        return names;
    }

    // Searches all loaded rows, also those inside closed headers, and returns the first match, so
    // names in the catalogue must stay unique. A miss is recorded as a failure but the test goes
    // on with row 0, and later failures may just follow from that.
    static int rowNamed(const ProductPickList& list, const QString& name)
    {
        for (qsizetype i = 0; i < list.rows().size(); ++i) {
            if (list.rows()[i].name == name)
                return int(i);
        }
        ADD_FAILURE() << "no row " << name.toStdString();
        return 0;
    }

    qint64 bread = 0, water = 0, juice = 0, orange = 0, hammer = 0, pen = 0, paper = 0;
};

TEST_F(ProductPickListTest, FlatViewListsProductsWithSkusUnderTheirProduct)
{
    ProductPickList list = open(false);
    EXPECT_EQ(top(list), (QStringList{"آب", "آبمیوه", "چکش", "خودکار", "کاغذ", "نان"}));
    // A SKU is loaded from the start but gets a line once its product is open.
    list.setExpanded(rowNamed(list, "آبمیوه"), true);
    EXPECT_EQ(lines(list), (QStringList{"آب", "آبمیوه", ">پرتقال", "چکش", "خودکار", "کاغذ", "نان"}));
}

TEST_F(ProductPickListTest, GroupViewNestsMainGroupsSubGroupsProductsAndSkus)
{
    ProductPickList list = open(true);
    const QStringList shown = top(list);
    // Stops the test here if the list is too short, because begin() + 2 below needs two entries.
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown.mid(0, 2), (QStringList{"خوراکی", "ابزار"})) << "highest group identifier first";
    EXPECT_EQ(QSet<QString>(shown.begin() + 2, shown.end()), (QSet<QString>{"خودکار", "کاغذ"}));

    list.setExpanded(rowNamed(list, "خوراکی"), true);
    list.setExpanded(rowNamed(list, "نوشیدنی"), true);
    list.setExpanded(rowNamed(list, "آبمیوه"), true);
    const QStringList open = lines(list);
    // Food's own product comes before its sub-group. Six lines cover the opened branch; tools and
    // the ungrouped products follow it.
    EXPECT_EQ(open.mid(0, 6), (QStringList{"خوراکی", ">نان", ">نوشیدنی", ">>آب", ">>آبمیوه", ">>>پرتقال"}));
}

TEST_F(ProductPickListTest, CheckAllOfAMainGroupTakesItsSubGroups)
{
    ProductPickList list = open(true);
    const int food = rowNamed(list, "خوراکی");
    const int drinks = rowNamed(list, "نوشیدنی");
    const QStringList keys = list.groupKeys(food);
    // Food holds bread, water and juice; juice is replaced by its SKU orange, which leaves three
    // keys.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()),
              (QSet<QString>{Product::productKey(bread), Product::productKey(water), Product::skuKey(orange)}))
        << "products and SKUs, never a product with variants";
    QSet<QString> selected(keys.begin(), keys.end());
    EXPECT_TRUE(list.isCheckAll(food, selected));
    EXPECT_TRUE(list.isCheckAll(drinks, selected)) << "the sub-group's items are all ticked too";
    selected.remove(Product::productKey(bread));
    // Without bread, food has two of its three keys ticked, while drinks still has both of its
    // own, water and orange.
    EXPECT_FALSE(list.isCheckAll(food, selected));
    EXPECT_TRUE(list.isCheckAll(drinks, selected));
    EXPECT_FALSE(list.isCheckAll(rowNamed(list, "آبمیوه"), selected)) << "no box on a product with variants";
}

TEST_F(ProductPickListTest, FiltersAndTheSearchThatSetsThemAside)
{
    ProductPickList list = open(false);
    // The arguments are search text, filter and type; a type of -1 sets no limit.
    list.filter({}, {.mainGroup = kFood}, -1);
    EXPECT_EQ(top(list), (QStringList{"آب", "آبمیوه", "نان"}));
    list.filter({}, {.mainGroup = kFood, .subGroup = kDrinks}, -1);
    EXPECT_EQ(top(list), (QStringList{"آب", "آبمیوه"}));
    list.filter({}, {.selected_tags = {kTagSale}}, -1);
    EXPECT_EQ(top(list), (QStringList{"خودکار", "نان"}));
    list.filter({}, {}, 1);
    EXPECT_EQ(top(list), (QStringList{"خودکار", "نان"}));
    list.filter({}, {}, 0);
    // Products seeded without a type count as type 0.
    EXPECT_EQ(top(list), (QStringList{"آب", "آبمیوه", "چکش", "کاغذ"}));

    // A search looks past the filters and finds SKUs too; clearing it brings the filters back.
    list.filter("پرتقال", {.mainGroup = kTools}, 1);
    // The SKU stands at the top level by itself, although its product is neither in tools nor of
    // type 1.
    EXPECT_EQ(top(list), QStringList{"پرتقال"});
    list.filter("آبمیوه", {.mainGroup = kTools}, 1);
    ASSERT_EQ(top(list), QStringList{"آبمیوه"});
    list.setExpanded(list.topLevel().first(), true);
    EXPECT_EQ(lines(list), (QStringList{"آبمیوه", ">پرتقال"})) << "found with its SKUs inside";
    list.filter("", {.mainGroup = kTools}, 1);
    // Hammer is in tools but not of type 1, so both filters together leave nothing; dropping the
    // type below brings it back.
    EXPECT_TRUE(top(list).isEmpty());
    list.filter("", {.mainGroup = kTools}, -1);
    EXPECT_EQ(top(list), QStringList{"چکش"});
    EXPECT_TRUE(list.row(list.topLevel().first()).score == 0);
    // Blanks count as a search, unlike the empty string, so the list is empty rather than
    // complete.
    list.filter("   ", {}, -1);
    EXPECT_TRUE(list.lines().isEmpty()) << "blanks score nothing";
}

TEST_F(ProductPickListTest, GroupViewUnderFiltersAndTypes)
{
    ProductPickList list = open(true);
    // Bread, water and juice match, but they are reached through their header, which does not.
    list.filter({}, {.mainGroup = kFood}, -1);
    EXPECT_TRUE(list.lines().isEmpty()) << "headers carry no filter group";
    list.filter({}, {}, 1);
    EXPECT_EQ(top(list), QStringList{"خودکار"}) << "headers are of type 0: made products without a group only";
    list.filter({}, {}, 0);
    EXPECT_TRUE(top(list).contains("خوراکی"));
    EXPECT_TRUE(top(list).contains("کاغذ"));
}

// Even a filter without any limit closes open rows, so rows have to be expanded after filtering,
// not before.
TEST_F(ProductPickListTest, EveryFilterStepClosesTheHeaders)
{
    ProductPickList list = open(true);
    list.setExpanded(rowNamed(list, "خوراکی"), true);
    EXPECT_GT(list.lines().size(), list.topLevel().size());
    list.filter({}, {}, -1);
    EXPECT_EQ(list.lines().size(), list.topLevel().size());
}

} // namespace
