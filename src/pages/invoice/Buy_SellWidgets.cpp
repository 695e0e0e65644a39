#include "data/invoice/Buy_Sell.h"

#include "pages/invoice/BuyListView.h"

QWidget* Buy_Sell::getBuyListAsView(qint64 buySellId, qint64 backBuySellId, QWidget* context)
{
    return new BuyListView({.buySellId = buySellId, .backBuySellId = backBuySellId}, context);
}
