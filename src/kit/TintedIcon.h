#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// Icons in the colour of the text beside them: a given icon's shape filled with one colour.
class TintedIcon {
public:
    static QPixmap pixmap(const QIcon& icon, const QColor& color, int size);
};
