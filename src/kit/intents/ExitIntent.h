#pragma once

#include <QKeySequence>

// The leave command: leave the page. Escape alone.
struct ExitIntent {
    static QKeySequence keys() { return QKeySequence(Qt::Key_Escape); }
};
