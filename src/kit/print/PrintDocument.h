#pragma once

#include <QList>
#include <QString>

#include "kit/print/PageFormat.h"
#include "kit/print/PrintNode.h"

// A document to lay out: plain data, so it is built and laid out on any thread.
// The body flows top to bottom over as many pages as it needs; only its own tables (between
// rows) and wraps (between lines, across the whole width) break across pages, any other
// node moves whole to the next page. With an unbounded height everything is one page as tall as its content;
// with an unbounded width the page is as wide as the body's natural width.
struct PrintDocument {
    QString title;  // of the PDF file
    PageFormat format;
    QColor background = Qt::white;  // the whole sheet, margins included
    QList<PrintNode> body;
    // At the foot of every page, inside the margins: "%1" the page number (from 1) and
    // "%2" the number of pages; empty for none.
    QString footer;
    PrintTextStyle footerStyle;
    // Over every page, turned by 0.8 radian, scaled to fill the area inside the margins,
    // at opacity 0.12; blank for none.
    QString watermark;
    PrintTextStyle watermarkStyle;
};
