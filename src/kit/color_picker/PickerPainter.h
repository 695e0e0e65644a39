#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QPointF>

class QPainter;

// What the colour picker's parts paint alike.
class PickerPainter {
public:
    static constexpr double kThumbRadius = 12;
    static const QColor& grey();

    // The thumb of the sliders, the palettes and the wheel: a ring of radius 12, a black
    // outline 6 wide under a white one 4 wide, so it shows on any colour.
    static void thumb(QPainter& painter, QPointF centre);
    // A linear gradient from start to end through the colours, evenly spaced.
    static QLinearGradient linear(QPointF start, QPointF end, const QList<QColor>& colors);
};
