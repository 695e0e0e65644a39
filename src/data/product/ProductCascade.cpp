// Apart from Product.cpp: the removal takes the SKUs along, which are built on the product.
#include "data/product/Product.h"

#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/product/SKU.h"

bool Product::remove(qint64 id)
{
    DBTransaction transaction;
    if (isAdvanced(id) && !DB::delete_(SKU::TABLE, {{SKU::PRODUCT_ID, id}}, true))
        return false;
    return DB::delete_(TABLE, {{ID, id}}, true) && transaction.commit();
}
