#pragma once

#include <QIcon>

// The toolkit's own glyphs used by the dialogs and short messages, drawn as outlines
// in black on a transparent ground; TintedIcon gives them their colour where shown.
class KitIcons {
public:
    static QIcon check();
    static QIcon login();
    static QIcon badge();
    static QIcon close();
    static QIcon signalOff();
    static QIcon errorOutline();
    static QIcon refresh();
};
