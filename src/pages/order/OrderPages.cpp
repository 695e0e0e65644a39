#include "pages/order/OrderPages.h"

#include "data/order/Catalog.h"
#include "kit/NaviPages.h"
#include "pages/order/ActivityViewCatalog.h"
#include "pages/order/ActivitycatalogList.h"

void OrderPages::install(NaviPages& pages)
{
    if (!pages.catalogList)
        pages.catalogList = [] { return new ActivitycatalogList; };
    if (!pages.recordViews.contains(Catalog::TABLE))
        pages.recordViews.insert(Catalog::TABLE, [](qint64 id) { return new ActivityViewCatalog(id); });
}
