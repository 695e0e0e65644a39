/*
 * Writes a price typed on a document line back to the item's catalogue row. A write finds the row,
 * checks the column against its prices, asks for the right, and only then compares the stored
 * price to decide whether to save.
 */
#include "data/product/PriceSave.h"

#include "data/Access.h"
#include "data/Tables.h"
#include "data/WholeSave.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/product/Service.h"

namespace {

// The item's table, identifier and price columns; an empty table for no item.
struct PricedRow {
    QString table;
    qint64 id = 0;
    QStringList columns;
};

PricedRow rowOf(const PricedItem& item)
{
    // The SKU goes first because an item can name its product too: product 7 with SKU 12 prices
    // SKU 12, while refuses() checks the right on product 7.
    if (item.sku_id >= 1)
        return {SKU::TABLE, item.sku_id, SKU::priceColumes()};
    if (item.product_id >= 1)
        return {Product::TABLE, item.product_id, Product::priceColumes()};
    if (item.service_id >= 1)
        return {Service::TABLE, item.service_id, Service::priceColumes()};
    return {};
}

} // namespace

bool PriceSave::refuses(const PricedItem& item)
{
    if (item.sku_id < 1 && item.product_id < 1)
        return Access::isDeny(QStringLiteral("edit_service"), item.service_id);
    const qint64 product = item.product_id >= 1 ? item.product_id : SKU::getProuctId(item.sku_id);
    return Access::isDeny(QStringLiteral("edit_product"), product);
}

SaveResult PriceSave::write(const PricedItem& item, const QString& column, double price)
{
    const PricedRow row = rowOf(item);
    if (row.table.isEmpty() || !row.columns.contains(column))
        return SaveResult::failed();
    if (refuses(item))
        return SaveResult::refused();
    // Comes after the right check, so a user without the right is refused even when the price is
    // unchanged.
    if (Tables::getPriceValue(row.table, row.columns, column, row.id) == price)
        return SaveResult::saved(row.id);
    return WholeSave::run(row.id, [&] { Tables::updatePriceValue(row.table, row.columns, column, row.id, price); });
}
