/*
 * Puts removals and a finish flag for products, SKUs, attribute values, groups and stock movements
 * through one shared runner. Each entry of the table supplies a seed that returns a row id, the
 * operation to call with it, the writes to look for, the table and id of the expected change
 * event, and the statement to make fail. The default store has a test of its own, since it is kept
 * as a setting and its change concerns two stores at once.
 */
#include <gtest/gtest.h>

#include "data/product/AttributeSave.h"
#include "data/product/CategorySave.h"
#include "data/product/InOutSave.h"
#include "data/product/ProductSave.h"
#include "data/product/SKU_Value.h"
#include "data/product/StoreSave.h"
#include "support/AccountFixture.h"
#include "support/MoneySeed.h"
#include "support/SaverCases.h"
#include "support/StockSeed.h"

namespace {

using ProductSaverOpsTest = AccountFixture;

// The table name fills both places, so "sku" gives SELECT remove FROM sku WHERE sku_id = ?. This
// works just for tables whose key column is the table name followed by _id. Removal marks the row
// and keeps it, so there is still a row to read.
bool removed(const QString& table, qint64 id)
{
    return MoneySeed::count(QStringLiteral("SELECT remove FROM %1 WHERE %1_id = ?").arg(table), {id}) == 1;
}

// A product with variants and two SKUs.
qint64 productWithSkus()
{
    // The SKUs hang on a product flagged as advanced, the kind whose removal has to take its SKUs
    // along.
    const qint64 product = StockSeed::product({{Product::IS_ADVANCED_PRODUCT, 1}});
    StockSeed::sku(product);
    StockSeed::sku(product);
    return product;
}

// A result of 0 means that the SKUs were marked removed, given that productWithSkus() seeded two
// of them.
qint64 liveSkusOf(qint64 product)
{
    return MoneySeed::count("SELECT COUNT(*) FROM sku WHERE product_id = ? AND remove = 0", {product});
}

// Returns the parent's id alone. The sub-group is found again through its parent column.
qint64 groupWithSubGroup()
{
    const qint64 group = StockSeed::category(ProductCategory::GROUP, QStringLiteral("لبنیات"));
    StockSeed::category(ProductCategory::SUB_GROUP, QStringLiteral("پنیر"), group);
    return group;
}

// Just the value row is seeded; the attribute it belongs to is given as the plain id 1.
qint64 attributeValue()
{
    return StockSeed::added(
        DB::insert(SKU_Value::TABLE, {{SKU_Value::ATTRIBUTE_ID, 1}, {SKU_Value::NAME, QStringLiteral("آبی")}}, true));
}

TEST_F(ProductSaverOpsTest, EachOperationWritesAllOrNothingUnderItsRight)
{
    // The writes are a list with one flag for each separate effect, so an operation that did half
    // its work shows up as a mix of true and false.
    const SaverCase cases[] = {
        {.name = "product removal with its SKUs",
         .seed = productWithSkus,
         .op = &ProductSave::remove,
         .writes = [](qint64 id) {
             // Two effects in two tables: the product's own mark, and no live SKU left under it.
             return QList<bool>{removed(Product::TABLE, id), liveSkusOf(id) == 0};
         },
         .event = [](qint64 id) { return std::pair(Product::TABLE, id); },
         .failing = "UPDATE ON product"},
        {.name = "SKU removal",
         .seed = [] { return StockSeed::sku(StockSeed::product({{Product::IS_ADVANCED_PRODUCT, 1}})); },
         .op = &ProductSave::removeSku,
         .writes = [](qint64 id) { return QList<bool>{removed(SKU::TABLE, id)}; },
         .event = [](qint64 id) { return std::pair(SKU::TABLE, id); },
         .failing = "UPDATE ON sku"},
        {.name = "attribute value removal",
         .seed = attributeValue,
         .op = &AttributeSave::removeValue,
         .writes = [](qint64 id) { return QList<bool>{removed(SKU_Value::TABLE, id)}; },
         .event = [](qint64 id) { return std::pair(SKU_Value::TABLE, id); },
         .failing = "UPDATE ON sku_value"},
        {.name = "group removal with its sub-groups",
         .seed = groupWithSubGroup,
         .op = &CategorySave::remove,
         .writes = [](qint64 id) {
             // Both effects lie in the same table, so the sub-group is checked by its parent and
             // not by a second id.
             return QList<bool>{removed(ProductCategory::TABLE, id),
                                MoneySeed::count("SELECT COUNT(*) FROM product_category WHERE parent = ? AND remove = 0", {id})
                                    == 0};
         },
         .event = [](qint64 id) { return std::pair(ProductCategory::TABLE, id); },
         .failing = "UPDATE ON product_category"},
        {.name = "input finished",
         .seed = [] { return StockSeed::move({{InOut::PRODUCT_ID, StockSeed::product()}, {InOut::INPUT, 3}}); },
         .op = [](qint64 id) { return InOutSave::setFinish(id, 1); },
         .writes = [](qint64 id) { return QList<bool>{InOut::getInstance(id).IS_FINISH == 1}; },
         .event = [](qint64 id) { return std::pair(InOut::TABLE, id); },
         .failing = "UPDATE ON in_out"},
        {.name = "stock movement removal",
         .seed = [] { return StockSeed::move({{InOut::PRODUCT_ID, StockSeed::product()}, {InOut::INPUT, 3}}); },
         .op = [](qint64 id) { return InOutSave::remove(InOut::getInstance(id)); },
         .writes = [](qint64 id) { return QList<bool>{removed(InOut::TABLE, id)}; },
         .event = [](qint64 id) { return std::pair(InOut::TABLE, id); },
         .failing = "UPDATE ON in_out"},
    };
    for (const SaverCase& c : cases)
        SaverCases::run(c);
}

TEST_F(ProductSaverOpsTest, TheDefaultStoreIsASettingToldOfOnBothStores)
{
    const qint64 store = StockSeed::store(QStringLiteral("انبار دوم"));
    // A setting can be stored by updating its row or by inserting a new one, so both ways have to
    // be blocked for the save to fail for certain.
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER failing BEFORE UPDATE ON setting BEGIN SELECT RAISE(ABORT, 'failing'); END"));
    ASSERT_TRUE(DB::exec("CREATE TEMP TRIGGER failingNew BEFORE INSERT ON setting BEGIN SELECT RAISE(ABORT, 'failing'); END"));
    EXPECT_EQ(StoreSave::makeDefault(store).title, SaveResult::failed().title);
    // Both triggers must go before the successful call below, which writes the same table.
    DB::exec("DROP TRIGGER failing");
    DB::exec("DROP TRIGGER failingNew");
    // Store 1 is still the default after the failed call.
    EXPECT_EQ(Store::defStore(), 1);

    QList<qint64> told;
    // Ids from several events are joined into one list, so a single event naming both stores and
    // two events naming one each look the same here. Other tables are ignored.
    const QMetaObject::Connection listening = QObject::connect(
        &DataEvents::instance(), &DataEvents::tableChanged, [&told](const QString& table, const QList<qint64>& ids) {
            if (table == Store::TABLE)
                told += ids;
        });
    ASSERT_TRUE(StoreSave::makeDefault(store).ok());
    // The lambda holds a reference to the local list, so it must not stay connected once the test
    // returns.
    QObject::disconnect(listening);
    EXPECT_EQ(Store::defStore(), store);
    // The old default comes first and then the new one, since both stores have changed their
    // standing.
    EXPECT_EQ(told, (QList<qint64>{1, store}));
}

} // namespace
