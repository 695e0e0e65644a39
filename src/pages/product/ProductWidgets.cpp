#include "data/product/Product.h"

#include "pages/product/ProductUi.h"

void Product::view(qint64 id)
{
    ProductUi::openRecord(TABLE, id);
}
