/*
 * Pairs each quick-entry key with its action and binds it through Intents::bindKey(), which gives
 * nullptr for an empty action, so that key is left unbound.
 */
#include "kit/intents/DashboardKeys.h"

#include <QShortcut>

#include "kit/intents/Intents.h"

void DashboardKeys::bind(QWidget* page, const DashboardKeyActions& actions)
{
    const QList<std::pair<Qt::Key, std::function<void()>>> keys{
        {Qt::Key_F3, actions.newSale}, {Qt::Key_F4, actions.newBuy}, {Qt::Key_F5, actions.newReceipt}, {Qt::Key_F6, actions.newPayment}};
    for (const auto& [key, action] : keys) {
        // A held key opens one page, not one per repeat.
        if (QShortcut* shortcut = Intents::bindKey(page, QKeySequence(key), action))
            shortcut->setAutoRepeat(false);
    }
}
