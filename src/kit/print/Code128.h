#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// The bars of a Code 128 symbol as zint draws them, without quiet zones or digit line:
// each bar a rectangle in the unit square (x across the symbol, y down its height). Empty
// when the text cannot be encoded.
class Code128 {
public:
    static QList<QRectF> bars(const QString& text);
};
