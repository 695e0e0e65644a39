#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// Icons in the colour of the text beside them: a given icon's shape filled with one
// colour, or one of the few glyphs the controls draw themselves.
class TintedIcon {
public:
    enum class Glyph { More, Clear, Calculator, Backspace, Cross, Dash };

    static QPixmap pixmap(const QIcon& icon, const QColor& color, int size);
    static QIcon glyph(Glyph glyph, const QColor& color);
};
