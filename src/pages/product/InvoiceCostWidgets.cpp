/*
 * Opens an invoice cost's record through the shared product page helper.
 */
#include "data/product/InvoiceCost.h"

#include "pages/product/ProductUi.h"

void InvoiceCost::view(qint64 id)
{
    ProductUi::openRecord(TABLE, id);
}
