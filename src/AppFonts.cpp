/*
 * Registers two bundled font faces with Qt; one that fails gets a warning and the other is still
 * tried.
 */
#include "AppFonts.h"

#include <QFontDatabase>
#include <QtGlobal>

static void initResources() { Q_INIT_RESOURCE(resources); }

void AppFonts::install()
{
    initResources();
    for (const char* face : {":/fonts/Vazirmatn-Regular.ttf", ":/fonts/Vazirmatn-Bold.ttf"}) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(face)) < 0)
            qWarning("font not loaded: %s", face);
    }
}
