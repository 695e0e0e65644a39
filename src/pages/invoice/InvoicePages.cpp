/*
 * Fills the page table's invoice slots with functions that create the invoice screens, and
 * registers the row menus of two record tables. PreInvoiceMenu reaches such slots through
 * MyNavi::knownPages() without including the page classes. A slot is written only while it is
 * still free, so an entry set earlier stays in force and a second call changes nothing.
 */
#include "pages/invoice/InvoicePages.h"

#include "data/invoice/Buy_Sell.h"
#include "kit/NaviPages.h"
#include "pages/invoice/ActivityAddOrEditBuySell.h"
#include "pages/invoice/ActivityAddOrEditPreInvoice.h"
#include "pages/invoice/ActivityPreInvoiceList.h"
#include "pages/invoice/ActivityViewBuySell.h"
#include "pages/invoice/BuySellMenu.h"
#include "pages/invoice/PreInvoiceMenu.h"

void InvoicePages::install(NaviPages& pages)
{
    if (!pages.addOrEditPreInvoice)
        pages.addOrEditPreInvoice = [](qint64 preInvoiceId, qint64 personId) {
            return new ActivityAddOrEditPreInvoice(preInvoiceId, personId);
        };
    if (!pages.preInvoiceList)
        pages.preInvoiceList = [](qint64 personId) { return new ActivityPreInvoiceList(personId); };
    if (!pages.addOrEditBuySell)
        pages.addOrEditBuySell = [](const BuySellPageArgs& args) { return new ActivityAddOrEditBuySell(args); };
    // value() gives an empty function for a missing key, so a key stored with an empty function is
    // filled as well. The menu checks below use contains() and leave such a key alone.
    if (!pages.recordViews.value(Buy_Sell::TABLE))
        pages.recordViews.insert(Buy_Sell::TABLE, [](qint64 id) { return new ActivityViewBuySell(id); });
    if (!pages.recordMenus.contains(QStringLiteral("pre_invoice")))
        pages.recordMenus.insert(QStringLiteral("pre_invoice"), &PreInvoiceMenu::open);
    if (!pages.recordMenus.contains(QStringLiteral("buy_sell")))
        pages.recordMenus.insert(QStringLiteral("buy_sell"), &BuySellMenu::open);
}
