/*
 * Turns a page's actions into shortcuts: bind() pairs each command's keys with its action, and
 * bindKey() makes the shortcut or skips an empty action.
 */
#include "kit/intents/Intents.h"

#include <QShortcut>
#include <QWidget>

#include "kit/intents/ExitIntent.h"
#include "kit/intents/PrintIntent.h"
#include "kit/intents/SaveIntent.h"

void Intents::bind(QWidget* page, const IntentActions& actions)
{
    bindKey(page, SaveIntent::keys(), actions.save);
    bindKey(page, PrintIntent::keys(), actions.print);
    bindKey(page, ExitIntent::keys(), actions.exit);
}

QShortcut* Intents::bindKey(QWidget* page, const QKeySequence& keys, std::function<void()> action)
{
    if (page == nullptr || !action)
        return nullptr;
    // The page owns the shortcut, so the key goes away with the page.
    auto* shortcut = new QShortcut(keys, page);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, page, std::move(action));
    return shortcut;
}
