#include "pages/order/OrderPages.h"

#include "data/order/Catalog.h"
#include "kit/NaviPages.h"
#include "pages/order/ActivityAddOrEditOrder.h"
#include "pages/order/ActivityViewCatalog.h"
#include "pages/order/ActivitycatalogList.h"

void OrderPages::install(NaviPages& pages)
{
    if (!pages.catalogList)
        pages.catalogList = [] { return new ActivitycatalogList; };
    if (!pages.recordViews.contains(Catalog::TABLE))
        pages.recordViews.insert(Catalog::TABLE, [](qint64 id) { return new ActivityViewCatalog(id); });
    if (!pages.addOrEditOrder)
        pages.addOrEditOrder = [](qint64 orderId, qint64 buyerId, std::function<void()> onReturn) {
            return new ActivityAddOrEditOrder(orderId, buyerId, std::move(onReturn));
        };
}
