/*
 * Registers the pages and the row menu of returns in NaviPages, where callers find them by role or
 * table name. Each slot is filled only while it is empty, so an entry set earlier stays and a
 * second call changes nothing.
 */
#include "pages/back_from_buy_sale/BackFromBuySalePages.h"

#include "kit/NaviPages.h"
#include "pages/back_from_buy_sale/ActivityAddOrEditProductBack.h"
#include "pages/back_from_buy_sale/ActivitySelectProductFromTransactions.h"
#include "pages/back_from_buy_sale/ActivityViewBackFromBuySell.h"
#include "pages/back_from_buy_sale/BackBuySellMenu.h"

void BackFromBuySalePages::install(NaviPages& pages)
{
    if (!pages.addOrEditProductBack)
        pages.addOrEditProductBack = [](qint64 buyerId, qint64 sellerId, qint64 backBuySellId) {
            return new ActivityAddOrEditProductBack(buyerId, sellerId, backBuySellId);
        };
    if (!pages.selectProductFromTransactions)
        pages.selectProductFromTransactions = [](bool fromSell, qint64 personId,
                                                 std::function<void(const QList<qint64>&)> onChosen) {
            return new ActivitySelectProductFromTransactions(fromSell, personId, std::move(onChosen));
        };
    // Views are looked up by table name, as BackBuySell::view() does with TABLE, so this key has
    // to equal it.
    if (!pages.recordViews.contains(QStringLiteral("back_buy_sell")))
        pages.recordViews.insert(QStringLiteral("back_buy_sell"), [](qint64 id) { return new ActivityViewBackFromBuySell(id); });
    if (!pages.recordMenus.contains(QStringLiteral("back_buy_sell")))
        pages.recordMenus.insert(QStringLiteral("back_buy_sell"), &BackBuySellMenu::open);
}
