/*
 * Loads the shared display settings and turns them into text factors and fonts.
 */
#include "kit/DisplayPrefs.h"

#include "kit/AppFonts.h"
#include "core/prefs/MyPreferences.h"

void DisplayPrefs::load()
{
    // Only the exact text "1" turns this on; a missing value leaves it off.
    showFaNum_ = MyPreferences::getString(QStringLiteral("showFaNum")) == QLatin1String("1");
    fontFamily_ = MyPreferences::getString(QStringLiteral("app_font"), {.def_value = QStringLiteral("IRANSansX")});
    // Without a stored step, 5 is used, which fontFactor() maps to 1.0.
    fontSizeStep_ = int(MyPreferences::getPrefrences().getInt(QStringLiteral("app_font_size")).value_or(5));
}

qreal DisplayPrefs::fontFactor(int step)
{
    switch (step) {
    case 10:
        return 1.2;
    case 4:
        return 0.9;
    case 3:
        return 0.8;
    // Unlisted steps, 5 among them, leave sizes unchanged.
    default:
        return 1.0;
    }
}

QFont DisplayPrefs::font(qreal pixelSize, int weight)
{
    QFont font(QString::fromLatin1(AppFonts::family()));
    // Qt needs a pixel size above zero, so 0.3, which rounds to 0, becomes 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(QFont::Weight(weight));
    return font;
}
