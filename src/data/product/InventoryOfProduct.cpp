// Apart from Inventory.cpp: it asks the product its kind, and the product is built on the stock tables.
#include "data/product/Inventory.h"

#include "data/product/Product.h"

void Inventory::update(qint64 product_id)
{
    recompute(product_id, Product::isAdvanced(product_id));
}

inventory_i Inventory::getProductInputOutputUpToDate(qint64 product_id)
{
    update(product_id);
    return getProductInputOutput(product_id);
}
