#include "kit/excel/PdfLayout.h"

#include <QFileInfo>
#include <QHash>
#include <QPageSize>

#include <algorithm>
#include <numeric>
#include <utility>

#include "kit/excel/PdfText.h"
#include "kit/print/ColumnWidths.h"

namespace {

const QString kImage = QStringLiteral("تصویر");
// What a row shows in a column it has no cell for.
const ExcelCell kNoCell;
// Room above and below a wrapped text, so it never touches the borders.
constexpr qreal kTextPadding = 4;

QString padded(const QString& text)
{
    return QLatin1Char(' ') + text + QLatin1Char(' ');
}

QString field(const QStringList& line, int index)
{
    return index < line.size() ? line.at(index) : QString();
}

// The nested table of an invoice's lines: its heading, then each line as name,
// quantity with unit, and price, right to left.
QList<QStringList> productRows(const QList<QStringList>& lines)
{
    QList<QStringList> rows{{QStringLiteral("کالا یا خدمت"), QStringLiteral("تعداد"), QStringLiteral("قیمت")}};
    for (const QStringList& line : lines)
        rows.append({field(line, 3), padded(field(line, 2) + QLatin1Char(' ') + field(line, 1)), padded(field(line, 0))});
    return rows;
}

// The two faces of the table, made once, and each text's width measured once per face:
// a list repeats its amounts, dates and names, and the heading row is on every page.
class Measures {
public:
    const QFont& font(bool regular) const { return regular ? regular_ : light_; }
    qreal lineHeight(bool regular) const { return regular ? regularLine_ : lightLine_; }

    qreal width(const QString& text, bool regular)
    {
        QHash<QString, qreal>& widths = regular ? regularWidths_ : lightWidths_;
        if (const auto known = widths.constFind(text); known != widths.cend())
            return *known;
        return *widths.insert(text, PdfText::width(text, font(regular)));
    }

    qreal longestWord(const QString& text, bool regular)
    {
        return ColumnWidths::longestWord(text, [&](const QString& word) { return width(word, regular); });
    }

    // Height of the text wrapped to the width, with room above and below.
    qreal textHeight(const QString& text, bool regular, qreal width)
    {
        // Most cells hold one short line: their measured width settles it.
        if (!text.contains(QLatin1Char('\n')) && this->width(text, regular) <= width)
            return lineHeight(regular) + kTextPadding;
        return PdfText::height(text, font(regular), width) + kTextPadding;
    }

private:
    const QFont light_ = PdfText::light();
    const QFont regular_ = PdfText::regular();
    const qreal lightLine_ = PdfText::lineHeight(light_);
    const qreal regularLine_ = PdfText::lineHeight(regular_);
    QHash<QString, qreal> lightWidths_;
    QHash<QString, qreal> regularWidths_;
};

// A cell before it is placed: what it shows and how wide it would like to be, on one line
// and, once asked, at its narrowest.
struct Draft {
    PdfCell cell;
    bool regular = false;
    ColumnNeed need;
    QList<ColumnNeed> nested;   // Products: the nested table's columns
    bool leastFound = false;
};

// The nested columns on one line, each as wide as its widest text; a name is given at most
// 140 and the room on its right.
QList<ColumnNeed> productNeeds(const QList<QStringList>& rows, Measures& measures)
{
    QList<ColumnNeed> needs(3);
    for (const QStringList& texts : rows) {
        needs[0].natural = std::max(needs[0].natural, std::min(PdfLayout::productNameMaxWidth, measures.width(texts[0], false)));
        needs[1].natural = std::max(needs[1].natural, measures.width(texts[1], false));
        needs[2].natural = std::max(needs[2].natural, measures.width(texts[2], false));
    }
    needs[0].natural += PdfLayout::productNamePadding;
    return needs;
}

// The cell's narrowest width, its longest word, and its nested columns' for a product list.
// Asked only where the natural widths do not fit: most exports fit, and each word measured
// is a text shaped.
void findLeast(Draft& draft, Measures& measures)
{
    if (std::exchange(draft.leastFound, true))
        return;
    switch (draft.cell.kind) {
    case PdfCell::Kind::Image:
        draft.need.least = PdfLayout::imageBox;
        return;
    case PdfCell::Kind::Text:
        draft.need.least = std::max(PdfLayout::cellMinWidth, measures.longestWord(draft.cell.text, draft.regular));
        return;
    case PdfCell::Kind::Products:
        for (const QStringList& texts : draft.cell.productRows) {
            for (qsizetype c = 0; c < draft.nested.size(); ++c) {
                const qreal word = measures.longestWord(texts[c], false);
                draft.nested[c].least = std::max(draft.nested[c].least, c == 0 ? std::min(PdfLayout::productNameMaxWidth, word) : word);
            }
        }
        draft.nested[0].least += PdfLayout::productNamePadding;
        draft.need.least = 0;
        for (const ColumnNeed& column : draft.nested)
            draft.need.least += column.least;
        return;
    }
}

qreal naturalSum(const QList<ColumnNeed>& needs)
{
    return std::accumulate(needs.begin(), needs.end(), 0.0, [](qreal sum, const ColumnNeed& need) { return sum + need.natural; });
}

// Columns share the width by their natural widths, so an export that fits keeps their
// proportions.
QList<qreal> widthsOf(QList<ColumnNeed> needs, qreal total)
{
    for (ColumnNeed& need : needs)
        need.share = need.natural;
    return ColumnWidths::of(needs, total);
}

Draft draftCell(const ExcelCell& source, const ExcelRow& row, bool heading, const PdfLayoutOptions& options,
                Measures& measures)
{
    Draft draft{.regular = heading};
    if (!heading && source.text == kImage) {
        draft.cell.kind = PdfCell::Kind::Image;
        const QString path = options.imageDir + row.record_table + QLatin1Char('_') + QString::number(row.record_id)
            + QStringLiteral(".jpg");
        if (QFileInfo::exists(path))
            draft.cell.imagePath = path;
        draft.need.natural = PdfLayout::imageBox;
        return draft;
    }
    if (!heading && source.isProductList()) {
        draft.cell.kind = PdfCell::Kind::Products;
        draft.cell.productRows = productRows(source.array_for_products);
        draft.nested = productNeeds(draft.cell.productRows, measures);
        draft.need.natural = naturalSum(draft.nested);
        return draft;
    }
    draft.cell.text = padded(source.text);
    draft.need.natural = std::max(PdfLayout::cellMinWidth, measures.width(draft.cell.text, heading));
    return draft;
}

QList<Draft> draftRow(const ExcelRow& row, int index, const QList<int>& columns, const PdfLayoutOptions& options,
                      Measures& measures)
{
    const bool heading = index == 0;
    QList<Draft> drafts;
    drafts.reserve(columns.size() + 1);
    Draft number{.regular = heading};
    number.cell.text = heading ? QStringLiteral(" ردیف ") : padded(QString::number(index));
    number.need.natural = std::max(PdfLayout::cellMinWidth, measures.width(number.cell.text, heading));
    drafts.append(number);
    for (const int column : columns) {
        const ExcelCell& source = column < row.cells.size() ? row.cells.at(column) : kNoCell;
        drafts.append(draftCell(source, row, heading, options, measures));
    }
    return drafts;
}

// Heights of the nested rows that fit in the tallest cell; the rest are left out.
QList<qreal> productHeights(PdfCell& cell, Measures& measures)
{
    const QList<qreal>& widths = cell.productWidths;
    QList<qreal> heights;
    qreal total = 0;
    for (const QStringList& texts : cell.productRows) {
        if (total >= PdfLayout::productsMaxHeight)
            break;
        qreal height = measures.textHeight(texts[0], false, PdfLayout::productNameWidth(widths[0]));
        height = std::max(height, measures.textHeight(texts[1], false, widths[1]));
        heights.append(std::max(height, measures.textHeight(texts[2], false, widths[2])));
        total += heights.last();
    }
    cell.productRows.resize(heights.size());
    return heights;
}

// Sizes each cell to its column and gives the row's height.
qreal settle(QList<Draft>& drafts, const QList<qreal>& widths, Measures& measures)
{
    qreal height = PdfLayout::cellMinHeight;
    for (qsizetype i = 0; i < drafts.size(); ++i) {
        PdfCell& cell = drafts[i].cell;
        switch (cell.kind) {
        case PdfCell::Kind::Image:
            height = std::max(height, PdfLayout::imageBox);
            break;
        case PdfCell::Kind::Products: {
            if (naturalSum(drafts.at(i).nested) > widths.at(i))
                findLeast(drafts[i], measures);
            cell.productWidths = widthsOf(drafts.at(i).nested, widths.at(i));
            cell.productHeights = productHeights(cell, measures);
            const qreal nested = std::accumulate(cell.productHeights.begin(), cell.productHeights.end(), 0.0);
            height = std::max(height, std::min(PdfLayout::productsMaxHeight, nested));
            break;
        }
        case PdfCell::Kind::Text:
            height = std::max(height, measures.textHeight(cell.text, drafts[i].regular, widths.at(i)));
            break;
        }
    }
    return height;
}

PdfRow place(const QList<Draft>& drafts, const QList<qreal>& widths, qreal pageWidth, qreal top, qreal height,
             bool heading)
{
    PdfRow row{.heading = heading, .rect = QRectF(0, top, pageWidth, height)};
    row.cells.reserve(drafts.size());
    qreal right = pageWidth;
    for (qsizetype i = 0; i < drafts.size(); ++i) {
        PdfCell cell = drafts.at(i).cell;
        cell.rect = QRectF(right - widths.at(i), top, widths.at(i), height);
        right -= widths.at(i);
        row.cells.append(std::move(cell));
    }
    return row;
}

} // namespace

PdfLayout PdfLayout::build(const QList<ExcelRow>& rows, const QList<int>& columns, const PdfLayoutOptions& options,
                           const std::function<void(int)>& progress)
{
    PdfLayout layout;
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    layout.pageSize = options.upright ? a4 : a4.transposed();
    if (rows.isEmpty())
        return layout;

    Measures measures;
    QList<QList<Draft>> drafts;
    drafts.reserve(rows.size());
    QList<ColumnNeed> needs(columns.size() + 1, ColumnNeed{});
    int reported = -1;
    const auto report = [&](qsizetype done) {
        const int percent = int(done * 100 / (2 * rows.size()));
        if (progress && percent != reported)
            progress(reported = percent);
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        drafts.append(draftRow(rows.at(i), int(i), columns, options, measures));
        for (qsizetype c = 0; c < needs.size(); ++c)
            needs[c].natural = std::max(needs.at(c).natural, drafts.last().at(c).need.natural);
        report(i);
    }
    if (naturalSum(needs) > layout.pageSize.width()) {
        for (QList<Draft>& row : drafts) {
            for (qsizetype c = 0; c < needs.size(); ++c) {
                // A text needs at most its whole width: one no wider than the
                // column's least so far cannot raise it, and its words go unmeasured.
                if (row.at(c).cell.kind == PdfCell::Kind::Text && row.at(c).need.natural <= needs.at(c).least)
                    continue;
                findLeast(row[c], measures);
                needs[c].least = std::max(needs.at(c).least, row.at(c).need.least);
            }
        }
    }
    layout.columnWidths = widthsOf(needs, layout.pageSize.width());

    const qreal bandHeight = measures.lineHeight(false) + 2 * bandPadding;
    const qreal body = layout.pageSize.height() - bandHeight;
    const qreal headingHeight = std::min(settle(drafts.first(), layout.columnWidths, measures), body / 2);
    const PdfRow headingRow =
        place(drafts.first(), layout.columnWidths, layout.pageSize.width(), bandHeight, headingHeight, true);

    const auto newPage = [&] {
        const int number = int(layout.pages.size()) + 1;
        layout.pages.append(PdfPage{.number = number,
                                    .band = QRectF(0, 0, layout.pageSize.width(), bandHeight),
                                    .bandStart = QLatin1Char(' ') + options.title + QStringLiteral("   ") + options.dateTime,
                                    .bandEnd = QStringLiteral(" صفحه: ") + QString::number(number),
                                    .rows = {headingRow}});
        return bandHeight + headingHeight;
    };
    qreal top = newPage();
    for (qsizetype i = 1; i < drafts.size(); ++i) {
        // A row taller than a whole page is cut to one page.
        const qreal height = std::min(settle(drafts[i], layout.columnWidths, measures), body - headingHeight);
        if (top + height > layout.pageSize.height() && layout.pages.last().rows.size() > 1)
            top = newPage();
        layout.pages.last().rows.append(place(drafts.at(i), layout.columnWidths, layout.pageSize.width(), top, height, false));
        top += height;
        report(rows.size() + i);
    }
    return layout;
}
