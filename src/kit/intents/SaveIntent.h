#pragma once

#include <QKeySequence>

// The save command: save what the page holds. Ctrl+S, with no other modifier.
struct SaveIntent {
    static QKeySequence keys() { return QKeySequence(Qt::CTRL | Qt::Key_S); }
};
