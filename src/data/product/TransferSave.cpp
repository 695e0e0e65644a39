#include "data/product/TransferSave.h"

#include "core/Common.h"
#include "core/Test.h"
#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/product/Inventory.h"
#include "data/product/Product.h"

namespace {

// The SKU's own main and sub-unit stock in the store: the product's would count its other
// SKUs too.
inventory_i skuInStore(qint64 sku, qint64 store)
{
    for (const inventory_i& inStore : Inventory::getProductInventoryDetails(0, sku)) {
        if (inStore.STORE_ID == store)
            return inStore;
    }
    return {};
}

// The stock in the store as it would stand without the stored transfer: the row counts
// only while live, of the selected year and of the same SKU.
inventory_i withoutStored(inventory_i stock, qint64 id, qint64 sku, qint64 store)
{
    const std::optional<QVariantMap> found = Tables::rowById(InOut::TABLE, id, {.selectedYear = true});
    if (!found || Test::tInt(*found, Tables::REMOVE) != 0)
        return stock;
    const InOut_i stored = InOut::columns().read(*found);
    if (stored.SKU_ID != sku)
        return stock;
    double change = 0;
    if (stored.FROM_STORE_ID == store)
        change = stored.INPUT;
    else if (stored.STORE_ID == store)
        change = -stored.INPUT;
    // A SKU's stock counts every row in the main unit.
    double& side = stored.IS_SUB == 1 && sku == 0 ? stock.SUB_INVENTORY : stock.INVENTORY;
    side = Common::sum2(side, change);
    return stock;
}

// Whether the source store can give the entry's quantity. Stock and quantity meet in the
// smallest unit the item counts in, so a quantity typed in the main unit cannot draw the
// store's loose sub-units below zero; an edited transfer's own movement is given back first.
bool fitsStock(const TransferEntry& entry)
{
    const InOut_i& row = entry.row;
    inventory_i stock = row.SKU_ID > 0 ? skuInStore(row.SKU_ID, row.FROM_STORE_ID)
                                       : Inventory::getProductInventoryInStore(row.PRODUCT_ID, row.FROM_STORE_ID);
    if (row.ID > 0)
        stock = withoutStored(stock, row.ID, row.SKU_ID, row.FROM_STORE_ID);
    // A SKU counts in the main unit alone, and so does a product without a sub-unit.
    const double zarib = row.SKU_ID > 0 ? 0 : Product::getZarib(row.PRODUCT_ID);
    if (zarib == 0)
        return row.INPUT <= stock.INVENTORY;
    const double held = Common::sum2(Common::multiply(stock.INVENTORY, zarib), stock.SUB_INVENTORY);
    const double asked = row.IS_SUB == 1 ? row.INPUT : Common::multiply(row.INPUT, zarib);
    return asked <= held;
}

} // namespace

QString TransferSave::refusal(const TransferEntry& entry)
{
    const InOut_i& row = entry.row;
    // A negative quantity would move stock backwards.
    if (row.INPUT <= 0)
        return QStringLiteral("مقدار وارد نشده است.");
    if (row.FROM_STORE_ID <= 0)
        return QStringLiteral("انبار مبدا انتخاب نشده است.");
    if (row.STORE_ID <= 0)
        return QStringLiteral("انبار مقصد انتخاب نشده است.");
    if (row.FROM_STORE_ID == row.STORE_ID)
        return QStringLiteral("انبار مبدا و مقصد نمیتواند یکسال باشد.");
    if (entry.hasVariants && row.SKU_ID == 0)
        return QStringLiteral("زیر شاخه کالا انتخاب نشده است.");
    if (!fitsStock(entry))
        return QStringLiteral("تعداد وارد شده از موجودی انبار بیشتر میباشد.");
    return {};
}

SaveResult TransferSave::insert(const TransferEntry& entry)
{
    if (const QString text = refusal(entry); !text.isEmpty())
        return SaveResult::invalid(text);
    InOut_i row = entry.row;
    row.ID = DB::generateRandomNumber(InOut::TABLE);
    if (row.ID == 0)
        return SaveResult::failed();
    const KeyValues values = InOut::columns().values(
        row, {InOut::ID, InOut::INPUT, InOut::IS_SUB, InOut::PRODUCT_ID, InOut::SKU_ID, InOut::STORE_ID,
              InOut::FROM_STORE_ID, Tables::DATE_TIME, Tables::INFO});
    // The row and the stock it moves land together.
    DBTransaction transaction;
    if (DB::insert(InOut::TABLE, values, true) == 0)
        return SaveResult::failed();
    if (entry.hasVariants)
        Inventory::updateSKUInventory(row.PRODUCT_ID, row.SKU_ID);
    else
        Inventory::updateNormalProduct(row.PRODUCT_ID);
    if (!transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(row.ID);
}

SaveResult TransferSave::update(const TransferEntry& entry)
{
    if (const QString text = refusal(entry); !text.isEmpty())
        return SaveResult::invalid(text);
    const InOut_i stored = InOut::getInstance(entry.row.ID);
    if (stored.ID == 0)
        return SaveResult::failed();
    const KeyValues values = InOut::columns().values(
        entry.row, {InOut::INPUT, InOut::STORE_ID, InOut::IS_SUB, InOut::FROM_STORE_ID, InOut::SKU_ID, Tables::DATE_TIME,
                    Tables::INFO});
    DBTransaction transaction;
    if (!DB::update(InOut::TABLE, values, {{InOut::ID, stored.ID}}, true))
        return SaveResult::failed();
    if (entry.row.SKU_ID > 0)
        Inventory::updateAdvancedProduct(stored.PRODUCT_ID);
    else
        Inventory::updateNormalProduct(stored.PRODUCT_ID);
    if (!transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(stored.ID);
}
