/*
 * Checks the lookups, removal and joined names of product categories, which hold groups,
 * sub-groups and tags in one table told apart by type. A sub-group points to its group through the
 * parent column. Rows are inserted directly, then read through ProductCategory, and the removal
 * test compares the flags of the whole table. Lookups keep answering for removed rows, since
 * products may still name them.
 */
#include <gtest/gtest.h>

#include "data/DB.h"
#include "data/product/Product.h"
#include "data/product/ProductCategory.h"
#include "support/AccountFixture.h"

namespace {

class ProductCategoryTest : public AccountFixture {
protected:
    // Written the way the group and tag editors write a row.
    static void add(qint64 id, const QString& name, qint64 type, qint64 parent = 0, const QString& emoji = {})
    {
        KeyValues values{{ProductCategory::ID, id}, {ProductCategory::NAME, name}, {ProductCategory::TYPE, type},
                         {ProductCategory::EMOJI, emoji}};
        // Groups and tags are stored without a parent column value; only a non-zero parent is
        // written.
        if (parent != 0)
            values.append({ProductCategory::PARENT, parent});
        ASSERT_NE(DB::insert(ProductCategory::TABLE, values, true), 0) << DB::lastError().toStdString();
    }
    static void addProduct(qint64 id, qint64 group, qint64 subGroup)
    {
        // The group ids are not checked here, which lets a test store a product whose sub-group
        // does not exist.
        ASSERT_NE(DB::insert(Product::TABLE, {{Product::ID, id}, {Product::MAIN_GROUP, group}, {Product::SUB_GROUP, subGroup}},
                             true),
                  0);
    }
    static QMap<qint64, qint64> removedById()
    {
        // Keyed by id, so the comparison does not depend on the order in which the rows come back.
        QMap<qint64, qint64> removed;
        for (const QVariantList& r : DB::queryLists("SELECT product_category_id, remove FROM product_category"))
            removed.insert(r.value(0).toLongLong(), r.value(1).toLongLong());
        return removed;
    }
};

TEST_F(ProductCategoryTest, LookupsAnswerForRemovedRowsToo)
{
    add(2000, "پوشاک", ProductCategory::GROUP);
    add(3000, "حراج", ProductCategory::TAG, 0, "🔥");
    ASSERT_TRUE(ProductCategory::remove(3000));
    EXPECT_EQ(ProductCategory::getName(2000), "پوشاک");
    EXPECT_EQ(ProductCategory::getType(2000), ProductCategory::GROUP);
    EXPECT_EQ(ProductCategory::getEmoji(2000), "");
    EXPECT_EQ(ProductCategory::getName(3000), "حراج");
    EXPECT_EQ(ProductCategory::getEmoji(3000), "🔥");
    EXPECT_EQ(ProductCategory::getType(3000), ProductCategory::TAG);
    EXPECT_EQ(ProductCategory::getName(999), "");
    EXPECT_EQ(ProductCategory::getEmoji(999), "");
    // An unknown id gives type 0, where the texts come back empty.
    EXPECT_EQ(ProductCategory::getType(999), 0);
}

TEST_F(ProductCategoryTest, RemovingAGroupTakesItsSubGroups)
{
    add(2000, "پوشاک", ProductCategory::GROUP);
    add(2001, "مردانه", ProductCategory::SUB_GROUP, 2000);
    add(2002, "زنانه", ProductCategory::SUB_GROUP, 2000);
    add(2100, "لوازم", ProductCategory::GROUP);
    add(2101, "آشپزخانه", ProductCategory::SUB_GROUP, 2100);
    add(2102, "حمام", ProductCategory::SUB_GROUP, 2100);
    add(3000, "حراج", ProductCategory::TAG);
    add(3001, "جدید", ProductCategory::TAG);

    ASSERT_TRUE(ProductCategory::remove(2000));
    ASSERT_TRUE(ProductCategory::remove(2101));
    ASSERT_TRUE(ProductCategory::remove(3000));
    // Removing group 2000 also marks 2001 and 2002. Removing sub-group 2101 leaves its parent 2100
    // and its sibling 2102 alone, and removing tag 3000 leaves tag 3001.
    const QMap<qint64, qint64> expected{{2000, 1}, {2001, 1}, {2002, 1}, {2100, 0},
                                        {2101, 1}, {2102, 0}, {3000, 1}, {3001, 0}};
    EXPECT_EQ(removedById(), expected);
    EXPECT_EQ(DB::value("SELECT COUNT(*) FROM product_category WHERE remove = 1 AND send_to_server = 1").toInt(), 0);
}

TEST_F(ProductCategoryTest, JoinedNames)
{
    add(2000, "پوشاک", ProductCategory::GROUP);
    add(2001, "مردانه", ProductCategory::SUB_GROUP, 2000);
    struct GroupCase {
        qint64 group;
        qint64 subGroup;
        QString text;
    };
    // The separator is " / " when there is a sub-group and two spaces when there is none, whether
    // or not the group has a name. Two zero ids therefore give just two spaces, and the spaces are
    // part of the expected text.
    const QList<GroupCase> groups{
        {2000, 2001, "پوشاک / مردانه"},
        {2000, 0, "پوشاک  "},
        {0, 0, "  "},
        {0, 2001, " / مردانه"},
    };
    for (const GroupCase& c : groups)
        EXPECT_EQ(ProductCategory::getProductGroup(c.group, c.subGroup), c.text) << c.group << " " << c.subGroup;

    addProduct(100, 2000, 2001);
    addProduct(101, 2000, 0);
    addProduct(102, 0, 2001);
    addProduct(103, 2000, 999);
    struct LongCase {
        qint64 product;
        QString text;
    };
    // Unlike the joined form above, the long name carries no trailing spaces. Product 103 names
    // sub-group 999, which does not exist, and gets its group's name alone; an unknown product
    // gets an empty text.
    const QList<LongCase> longNames{
        {100, "پوشاک / مردانه"},
        {101, "پوشاک"},
        {102, ""},  // no group: nothing, whatever the sub-group
        {103, "پوشاک"},
        {999, ""},
    };
    for (const LongCase& c : longNames)
        EXPECT_EQ(ProductCategory::getGroupLongName(c.product), c.text) << c.product;
    // A removed group keeps its name on the products that name it.
    ASSERT_TRUE(ProductCategory::remove(2000));
    EXPECT_EQ(ProductCategory::getGroupLongName(100), "پوشاک / مردانه");
}

} // namespace
