/*
 * Registers the stock forms, the transfer list, the record pages and the row menus in the shared
 * page table, so callers can open them by role. Each role is filled only while it is empty: an
 * entry set earlier wins, and a second call changes nothing.
 */
#include "pages/stock/StockPages.h"

#include "kit/NaviPages.h"
#include "pages/stock/ActivityAddOrEditInputOutput.h"
#include "pages/stock/ActivityAddOrEditProductTransfer.h"
#include "pages/stock/ActivityTransferList.h"
#include "pages/stock/ActivityViewInOut.h"
#include "pages/stock/ActivityViewTransfer.h"
#include "pages/stock/InOutMenu.h"

void StockPages::install(NaviPages& pages)
{
    if (!pages.addOrEditInputOutput)
        pages.addOrEditInputOutput = [](qint64 inOutId, qint64 productId, qint64 skuId, bool input) {
            return new ActivityAddOrEditInputOutput(inOutId, productId, skuId, input);
        };
    if (!pages.addOrEditProductTransfer)
        pages.addOrEditProductTransfer = [](qint64 transferId, qint64 productId, qint64 skuId) {
            return new ActivityAddOrEditProductTransfer(transferId, productId, skuId);
        };
    if (!pages.transferList)
        pages.transferList = [](qint64 productId, qint64 skuId) { return new ActivityTransferList(productId, skuId); };
    // Transfers have their own key although they are stored as in_out rows; a lookup under
    // "in_out" gives the general movement page instead.
    if (!pages.recordViews.contains(QStringLiteral("transfer")))
        pages.recordViews.insert(QStringLiteral("transfer"), [](qint64 id) { return new ActivityViewTransfer(id); });
    if (!pages.recordViews.contains(QStringLiteral("in_out")))
        pages.recordViews.insert(QStringLiteral("in_out"), [](qint64 id) { return new ActivityViewInOut(id); });
    // The menus are static functions, so their addresses are stored directly without a wrapping
    // lambda.
    if (!pages.recordMenus.contains(QStringLiteral("transfer")))
        pages.recordMenus.insert(QStringLiteral("transfer"), &InOutMenu::openTransfer);
    if (!pages.recordMenus.contains(QStringLiteral("in_out")))
        pages.recordMenus.insert(QStringLiteral("in_out"), &InOutMenu::open);
}
