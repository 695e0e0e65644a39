#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "kit/print/PrintStyle.h"

// One thing drawn on a page, placed in points from the page's top-left corner.
// Fill: `fill` over the rect (rounded by `radius`). Frame: a `lineWidth` line inside the
// rect's `edges` (rounded by `radius`). Line: from the rect's top-left to its bottom-right
// corner. Text: `text` as drawn (digits already turned) in the rect. Image: `image`
// fitted and centred. Bars: `bars` (unit square) stretched over the rect. Watermark:
// `text` turned and scaled over the rect, faint.
struct PrintItem {
    enum class Kind { Fill, Frame, Line, Text, Image, Bars, Watermark };

    Kind kind = Kind::Fill;
    int page = 1;
    QRectF rect;
    QString text;
    QColor colour;  // ink, line or fill

    PrintTextStyle style;  // Text and Watermark
    PrintFill fill;
    qreal lineWidth = 0;
    qreal radius = 0;
    Qt::Edges edges = Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge | Qt::LeftEdge;
    QImage image;
    QList<QRectF> bars;
};

// Only shared Qt values and plain ones: a list of items grows by moving its memory.
Q_DECLARE_TYPEINFO(PrintItem, Q_RELOCATABLE_TYPE);

struct PrintPage {
    QSizeF size;
    QList<PrintItem> items;  // in painting order
};

// The laid-out document: what the PDF holds, readable by tests without reading the PDF.
struct PrintPages {
    QList<PrintPage> pages;

    // Every item of a kind, page after page.
    QList<PrintItem> items(PrintItem::Kind kind) const;
};
