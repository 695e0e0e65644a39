/*
 * Plugs the catalogue and order pages into the navigator's registry, from which the menus open
 * them without knowing their classes. A role is filled only while it is empty, so an entry put
 * there earlier stays and a second call changes nothing. The page entries are factories: no page
 * is built until one is called.
 */
#include "pages/order/OrderPages.h"

#include "kit/NaviPages.h"
#include "pages/order/ActivityAddOrEditCatalog.h"
#include "pages/order/ActivityAddOrEditOrder.h"
#include "pages/order/ActivityCatalog.h"
#include "pages/order/ActivityOrderList.h"
#include "pages/order/ActivityViewCatalog.h"
#include "pages/order/ActivityViewOrder.h"
#include "pages/order/ActivitycatalogList.h"
#include "pages/order/CatalogMenu.h"
#include "pages/order/OrderMenu.h"

void OrderPages::install(NaviPages& pages)
{
    // Each call makes a new page, so two openings never share one.
    if (!pages.catalogList)
        pages.catalogList = [] { return new ActivitycatalogList; };
    if (!pages.orderList)
        pages.orderList = [] { return new ActivityOrderList; };
    // Callers look the page up by this text; a changed key here would make their view action
    // vanish without an error.
    if (!pages.recordViews.contains(QStringLiteral("catalog")))
        pages.recordViews.insert(QStringLiteral("catalog"), [](qint64 id) { return new ActivityViewCatalog(id); });
    if (!pages.recordViews.contains(QStringLiteral("orderr")))
        pages.recordViews.insert(QStringLiteral("orderr"), [](qint64 id) { return new ActivityViewOrder(id); });
    if (!pages.recordMenus.contains(QStringLiteral("catalog")))
        pages.recordMenus.insert(QStringLiteral("catalog"), &CatalogMenu::open);
    if (!pages.recordMenus.contains(QStringLiteral("orderr")))
        pages.recordMenus.insert(QStringLiteral("orderr"), &OrderMenu::open);
    // The two ids are both plain numbers, so a swap would compile: the order comes first, then the
    // buyer.
    if (!pages.addOrEditOrder)
        pages.addOrEditOrder = [](qint64 orderId, qint64 buyerId) { return new ActivityAddOrEditOrder(orderId, buyerId); };
    if (!pages.addOrEditCatalog)
        pages.addOrEditCatalog = [](qint64 id) { return new ActivityAddOrEditCatalog(id); };
    if (!pages.catalogPager)
        pages.catalogPager = [](const CatalogPagerArgs& args) { return new ActivityCatalog(args); };
}
