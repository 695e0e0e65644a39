#pragma once

#include <QString>

#include "data/SaveResult.h"

// The item a line's price is written back to: a SKU of its product, a simple product or
// a service; the first identifier above 0 of sku, product, service names it.
struct PricedItem {
    qint64 product_id{};
    qint64 sku_id{};
    qint64 service_id{};
};

// The one write-back of a price typed on a document line into the item's catalogue price.
// The right is checked here, so every line editor and the invoice save get it: products
// and SKUs under "edit_product" on the product (a SKU's: its product), services under
// "edit_service".
class PriceSave {
public:
    static bool refuses(const PricedItem& item);
    // `price` into the item's price column `column`; a column that is not one of the
    // item's prices is refused unwritten, an unchanged price writes nothing. The id of the
    // result is the item's (the SKU's for a SKU).
    static SaveResult write(const PricedItem& item, const QString& column, double price);
};
