#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>

// A line around a box or between cells, in points; a width of 0 draws nothing.
struct PrintPen {
    qreal width = 0;
    QColor colour = Qt::black;
};

// A background: a plain colour, or, when `second` is valid, a two-stop linear gradient
// from `colour` (up to firstStop) to `second` (from secondStop) along the line from `from`
// to `to`, given as fractions of the box ((0, 1) is its bottom-left corner). An invalid
// `colour` paints nothing.
struct PrintFill {
    QColor colour;
    QColor second;
    qreal firstStop = 0;
    qreal secondStop = 1;
    QPointF from{0, 1};
    QPointF to{1, 0};
};

// How a text is set: right to left in the shipped face at a size of whole points. The
// alignment names a side of the page (AlignRight is the right edge whatever the
// direction). With faDigits every Latin digit is shown as a Persian one.
struct PrintTextStyle {
    int size = 10;
    QColor colour = Qt::black;
    Qt::Alignment align = Qt::AlignRight;
    bool wrap = true;
    bool faDigits = false;
    QFont::Weight weight = QFont::Normal;
};
