#include "kit/intents/DashboardKeys.h"

#include "kit/intents/Intents.h"

void DashboardKeys::bind(QWidget* page, const DashboardKeyActions& actions)
{
    Intents::bindKey(page, QKeySequence(Qt::Key_F3), actions.newSale);
    Intents::bindKey(page, QKeySequence(Qt::Key_F4), actions.newBuy);
    Intents::bindKey(page, QKeySequence(Qt::Key_F5), actions.newReceipt);
    Intents::bindKey(page, QKeySequence(Qt::Key_F6), actions.newPayment);
}
