/*
 * Opens a service's record view by its table name.
 */
#include "data/product/Service.h"

#include "pages/product/ProductUi.h"

void Service::view(qint64 id)
{
    ProductUi::openRecord(TABLE, id);
}
