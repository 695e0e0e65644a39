/*
 * Gives Buy_Sell its user interface side: one method builds the widget listing an invoice's or
 * return's lines, the other opens the table's registered record page.
 */
#include "data/invoice/Buy_Sell.h"

#include "core/Common.h"
#include "kit/MyNavi.h"
#include "pages/invoice/BuyListView.h"

QWidget* Buy_Sell::getBuyListAsView(qint64 buySellId, qint64 backBuySellId, QWidget* context)
{
    return new BuyListView({.buySellId = buySellId, .backBuySellId = backBuySellId}, context);
}

void Buy_Sell::view(qint64 id)
{
    if (id <= 0)
        return;
    if (const NaviPages::RecordView make = MyNavi::knownPages().recordViews.value(TABLE))
        Common::openActivity(make(id));
}
