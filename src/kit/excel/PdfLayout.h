#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>

#include "data/excel/ExcelRow.h"

struct PdfLayoutOptions {
    bool upright = true;
    QString title;
    QString dateTime;       // of the export, printed on every page
    QString imageDir;       // the account's picture folder, ending with "/"
};

// One cell of the PDF table, placed on its page (points, origin top left).
struct PdfCell {
    enum class Kind { Text, Image, Products };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;                   // Text: as drawn, with its blanks
    QString imagePath;              // Image: the record's picture; empty when it has none
    // Products: the nested table, its heading row first, each row's texts right to left
    // (name, quantity and unit, price), with its column widths and row heights.
    QList<QStringList> productRows;
    QList<qreal> productWidths;
    QList<qreal> productHeights;
};

struct PdfRow {
    bool heading = false;
    QRectF rect;
    QList<PdfCell> cells;           // right to left: the row number first
};

struct PdfPage {
    int number = 1;
    QRectF band;                    // the grey header band
    QString bandStart;              // at the right: title, date and time
    QString bandEnd;                // at the left: the page number
    QList<PdfRow> rows;             // the heading row first
};

// The exported table laid out on A4 pages: one column for the row number, then the chosen
// columns, all scaled to the page width; the header band and the heading row on every page.
// Built before painting, so the paging can be checked without reading a PDF back.
class PdfLayout {
public:
    static constexpr qreal cellMinWidth = 70;
    static constexpr qreal cellMinHeight = 20;
    static constexpr qreal imageBox = 44;
    static constexpr qreal imageSide = 40;
    static constexpr qreal productsMaxHeight = 590;
    static constexpr qreal productNameMaxWidth = 140;
    static constexpr qreal productNamePadding = 4;
    static constexpr qreal bandPadding = 5;
    static constexpr qreal border = 0.2;

    QSizeF pageSize;
    QList<qreal> columnWidths;      // right to left: the row number first
    QList<PdfPage> pages;

    // rows: the heading row first, in the order to print; columns: the chosen columns.
    // progress, when given, hears the share of rows placed (0 to 100).
    static PdfLayout build(const QList<ExcelRow>& rows, const QList<int>& columns, const PdfLayoutOptions& options,
                           const std::function<void(int)>& progress = {});
    // The box of a product name in its nested column: at most 140 wide, 4 in from the right.
    static qreal productNameWidth(qreal columnWidth)
    {
        return std::max<qreal>(0, std::min(productNameMaxWidth, columnWidth - productNamePadding));
    }
};
