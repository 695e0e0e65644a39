// Apart from Inventory.cpp: it asks the product its kind, and the product is built on the stock tables.
#include "data/product/Inventory.h"

#include "data/product/Product.h"

void Inventory::update(qint64 product_id)
{
    recompute(product_id, Product::isAdvanced(product_id));
}
