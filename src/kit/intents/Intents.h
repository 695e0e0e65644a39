#pragma once

#include <QKeySequence>

#include <functional>

class QShortcut;
class QWidget;

// What a page does for each keyboard command; a command left empty does nothing there.
struct IntentActions {
    std::function<void()> save;   // SaveIntent, Ctrl+S
    std::function<void()> print;  // PrintIntent, Ctrl+P
    std::function<void()> exit;   // ExitIntent, Escape
};

// Binds the keyboard commands to a page. The keys work while the page or any child
// (an edit field included) has the focus; a key the focused control uses itself
// stays with that control.
class Intents {
public:
    static void bind(QWidget* page, const IntentActions& actions);
    // One key on the page, active while a child has the focus; nullptr for an empty action.
    static QShortcut* bindKey(QWidget* page, const QKeySequence& keys, std::function<void()> action);
};
