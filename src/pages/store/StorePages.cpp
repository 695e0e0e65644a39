/*
 * Registers how the store, service and invoice-cost pages and menus are made, so that other code
 * reaches them through NaviPages without including their headers. Lists and editors have a member
 * of their own, while views and row menus sit in maps keyed by a record name. A role that is
 * already filled is left as it is, so whatever is installed first wins and a second call changes
 * nothing.
 */
#include "pages/store/StorePages.h"

#include "kit/NaviPages.h"
#include "pages/store/ActivityAddOrEditInvoiceCost.h"
#include "pages/store/ActivityAddOrEditService.h"
#include "pages/store/ActivityAddOrEditStore.h"
#include "pages/store/ActivityListInvoiceCost.h"
#include "pages/store/ActivityListService.h"
#include "pages/store/ActivityStoreList.h"
#include "pages/store/ActivityViewInvoiceCost.h"
#include "pages/store/ActivityViewService.h"
#include "pages/store/ActivityViewStore.h"
#include "pages/store/InvoiceCostMenu.h"
#include "pages/store/ServiceMenu.h"
#include "pages/store/StoreMenu.h"

void StorePages::install(NaviPages& pages)
{
    if (!pages.storeList)
        pages.storeList = [] { return new ActivityStoreList; };
    // The factory builds a new page at each call and hands the record's id to its constructor.
    if (!pages.addOrEditStore)
        pages.addOrEditStore = [](qint64 id) { return new ActivityAddOrEditStore(id); };
    if (!pages.listService)
        pages.listService = [] { return new ActivityListService; };
    if (!pages.addOrEditService)
        pages.addOrEditService = [](qint64 id) { return new ActivityAddOrEditService(id); };
    if (!pages.listInvoiceCost)
        pages.listInvoiceCost = [] { return new ActivityListInvoiceCost; };
    if (!pages.addOrEditInvoiceCost)
        pages.addOrEditInvoiceCost = [](qint64 id) { return new ActivityAddOrEditInvoiceCost(id); };
    // The contains() check matters because insert() would replace an entry already stored under
    // that key.
    if (!pages.recordViews.contains(QStringLiteral("store")))
        pages.recordViews.insert(QStringLiteral("store"), [](qint64 id) { return new ActivityViewStore(id); });
    if (!pages.recordViews.contains(QStringLiteral("service")))
        pages.recordViews.insert(QStringLiteral("service"), [](qint64 id) { return new ActivityViewService(id); });
    if (!pages.recordViews.contains(QStringLiteral("invoice_cost")))
        pages.recordViews.insert(QStringLiteral("invoice_cost"), [](qint64 id) { return new ActivityViewInvoiceCost(id); });
    // A menu is a static function rather than a page, so its address is stored directly and
    // nothing is constructed until it is called.
    if (!pages.recordMenus.contains(QStringLiteral("store")))
        pages.recordMenus.insert(QStringLiteral("store"), &StoreMenu::open);
    if (!pages.recordMenus.contains(QStringLiteral("service")))
        pages.recordMenus.insert(QStringLiteral("service"), &ServiceMenu::open);
    if (!pages.recordMenus.contains(QStringLiteral("invoice_cost")))
        pages.recordMenus.insert(QStringLiteral("invoice_cost"), &InvoiceCostMenu::open);
}
