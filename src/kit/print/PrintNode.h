#pragma once

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QString>

#include <memory>

#include "kit/print/PrintStyle.h"

struct PrintTable;

// A box around one child: its border is drawn inside its edges and counts in the
// padding; with a radius the border and fill have rounded corners (all four edges).
struct PrintBox {
    qreal width = 0;   // 0: as wide as its parent gives (or its content, where natural)
    qreal height = 0;  // 0: as tall as its content
    QMarginsF padding;
    PrintPen border;
    Qt::Edges edges = Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge | Qt::LeftEdge;
    qreal radius = 0;
    PrintFill fill;
};

// Rows, columns and wraps: the gap between children (and between a wrap's lines), and
// where a child stands when it is smaller than its place. A column stretches its
// children across unless a horizontal alignment is given (they then keep their natural
// width); a vertical alignment places the content inside a fixed height.
struct PrintFlow {
    qreal spacing = 0;
    qreal runSpacing = 0;
    Qt::Alignment align = {};
};

// A line across the middle of its strip: horizontal lines run the whole width given,
// vertical ones `length` points (0: the height of their row).
struct PrintRule {
    qreal thickness = 1;
    qreal strip = 0;  // 0: as thick as the line
    bool vertical = false;
    qreal length = 0;
    QColor colour = Qt::black;
};

// Code 128 bars of `text`, `width` points wide; `height` 0 fills the height given (a
// flexible item's share). With digits the text is set under the bars in `digitStyle`.
struct PrintBarcode {
    qreal width = 0;
    qreal height = 0;
    QColor colour = Qt::black;
    bool digits = false;
    PrintTextStyle digitStyle{.size = 9, .align = Qt::AlignHCenter, .wrap = false};
};

// One node of a printed document's layout tree, built with the factories below. Sizes
// are points. Children of a row run right to left (the first at the right edge), those
// of a column top to bottom; a wrap fills lines right to left and starts a new line when
// the next child does not fit. A node given a width of 0 or less is skipped.
struct PrintNode {
    enum class Kind { Space, Text, Image, Barcode, Rule, Box, Row, Column, Wrap, Stack, Table };

    Kind kind = Kind::Space;
    qreal width = 0;    // fixed width, at most what the parent gives; 0: from the parent or content
    qreal height = 0;   // fixed height; 0: from the content
    qreal share = 0;    // in a row: this share of the width the other children leave
    bool flex = false;  // in a column of fixed height: at most an equal share of what the others leave

    QString content;  // a text's words, a barcode's data
    PrintTextStyle style;
    QImage picture;
    PrintBarcode barcode;
    PrintRule rule;
    PrintBox box;
    PrintFlow flow;
    QList<PrintNode> children;
    std::shared_ptr<const PrintTable> table;

    static PrintNode space(qreal width, qreal height);
    static PrintNode text(const QString& text, const PrintTextStyle& style = {});
    // The image scaled to fit the box and centred; a null image leaves the box empty.
    static PrintNode image(const QImage& image, qreal width, qreal height);
    static PrintNode code128(const QString& text, const PrintBarcode& barcode);
    static PrintNode line(const PrintRule& rule);
    static PrintNode boxed(const PrintBox& box, PrintNode child);
    static PrintNode row(QList<PrintNode> children, const PrintFlow& flow = {});
    static PrintNode column(QList<PrintNode> children, const PrintFlow& flow = {});
    static PrintNode wrap(QList<PrintNode> children, const PrintFlow& flow = {});
    // The first child sets the size; the others lie over it at their natural size, placed
    // by the flow's alignment.
    static PrintNode stack(QList<PrintNode> children, const PrintFlow& flow = {});
    static PrintNode tabled(PrintTable table);

    // The same node with a share of a row's free width, or flexible in a column.
    PrintNode shared(qreal share) const;
    PrintNode flexible() const;
};

// A table column: `fixed` points, or (fixed 0) `share` of what the fixed columns leave.
struct PrintColumn {
    qreal fixed = 0;
    qreal share = 1;
};

struct PrintTableRow {
    QList<PrintNode> cells;  // right to left; missing cells are empty, extra ones dropped
    QColor background;       // invalid: none
};

// Columns and cells run right to left; every cell is its column's width less the padding
// and stands in the middle of its row's height. Pens: `outer` around the table (around
// each page's part of it), `across` between rows, `between` between columns. When the
// table breaks across pages, `repeatTitle` puts its first row at the top of each page.
struct PrintTable {
    QList<PrintColumn> columns;
    QList<PrintTableRow> rows;
    bool repeatTitle = false;
    PrintPen outer;
    PrintPen across;
    PrintPen between;
    QMarginsF cellPadding;
};
