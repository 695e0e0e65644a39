/*
 * Connects the report pages to the navigation table, so that other pages can open them through
 * NaviPages without including their headers. Each slot is filled only if it is still empty: one
 * set earlier is kept, and a second call changes nothing. The slots hold functions, so a page is
 * created when its slot is called, not during the installation.
 */
#include "pages/report/ReportPages.h"

#include "kit/NaviPages.h"
#include "pages/report/ActivityLastChanges.h"
#include "pages/report/ActivityReport.h"
#include "pages/report/ActivityTops.h"
#include "pages/report/ReportDetails.h"
#include "pages/report/ReportHome.h"

void ReportPages::install(NaviPages& pages)
{
    if (!pages.statement) {
        pages.statement = [](const QString& table, qint64 id) -> QWidget* {
            StatementParams params;
            // The table name decides which id of the parameters is set, and the others keep their
            // defaults. A name outside this list still opens the page, with no subject set.
            if (table == u"product")
                params.productId = id;
            else if (table == u"sku")
                params.skuId = id;
            else if (table == u"person")
                params.personId = id;
            else if (table == u"service")
                params.serviceId = id;
            else if (table == u"store")
                params.storeId = id;
            else if (table == u"fund_acc")
                params.fundAccId = id;
            return new ActivityReport(params);
        };
    }
    if (!pages.personStatement)
        pages.personStatement = [](qint64 personId) { return new ActivityReport({.personId = personId}); };
    if (!pages.staffStatement)
        pages.staffStatement = [](const QString& userName) { return new ActivityReport({.staffUserName = userName}); };
    if (!pages.tabs[NaviPages::Reports])
        pages.tabs[NaviPages::Reports] = [](const MainTabContext& context) { return new ReportHome(context); };
    if (!pages.tops)
        pages.tops = [](const QString& key) { return new ActivityTops(key); };
    if (!pages.reportDetails)
        pages.reportDetails = [] { return new ReportDetails; };
    if (!pages.lastChanges)
        pages.lastChanges = [](const QString& userName) { return new ActivityLastChanges(userName); };
    // The sold items go to the export dialog: there is no page to open.
    if (!pages.tajmiSells) {
        // A caller has to accept null from this slot, whereas the other slots filled here return a
        // new page.
        pages.tajmiSells = [](const QList<qint64>& buySellIds) -> QWidget* {
            ActivityTops::tajmiSells(buySellIds);
            return nullptr;
        };
    }
}
