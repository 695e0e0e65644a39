#include "pages/pickers/ProductPickRow.h"

#include "data/product/Product.h"

QString ProductPickRow::key() const
{
    if (kind == Product)
        return ::Product::productKey(product_id);
    if (kind == Sku)
        return ::Product::skuKey(sku_id);
    return {};
}
