#include "kit/AppFonts.h"

#include <QFontDatabase>
#include <QtGlobal>

static void initResources() { Q_INIT_RESOURCE(resources); }

void AppFonts::install()
{
    initResources();
    // The interface asks for light, regular, medium, semi-bold and bold weights.
    for (const char* face : {":/fonts/Vazirmatn-Light.ttf", ":/fonts/Vazirmatn-Regular.ttf", ":/fonts/Vazirmatn-Medium.ttf",
                             ":/fonts/Vazirmatn-SemiBold.ttf", ":/fonts/Vazirmatn-Bold.ttf"}) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(face)) < 0)
            qWarning("font not loaded: %s", face);
    }
}
