#pragma once

#include <QKeySequence>

// The print command: print what the page shows. Ctrl+P, with no other modifier.
struct PrintIntent {
    static QKeySequence keys() { return QKeySequence(Qt::CTRL | Qt::Key_P); }
};
