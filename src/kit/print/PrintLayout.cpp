/*
 * Turns a document tree into positioned items, page by page, in points. `pages` settles the
 * content width, `strips` has Layout size the body nodes and place their items from each node's
 * own corner, and Pager then moves those strips to their place on a page. Layout works in two
 * recursions: `extent` asks how wide a node wants to be, `lay` gives it a width and gets back size
 * and items. Rows, wraps and table columns run from the right edge to the left. One Layout serves
 * a whole document and caches by table address, so the document must stay alive and unchanged
 * during the call.
 */
#include "kit/print/PrintLayout.h"

#include <QHash>

#include <algorithm>

#include "core/Common.h"
#include "kit/excel/PdfText.h"
#include "kit/print/Code128.h"
#include "kit/print/ColumnWidths.h"

namespace {

// Sums of points carry rounding; a part that fits exactly must fit.
constexpr qreal kEpsilon = 1e-6;

// A laid-out node: its size and its items, placed from its own top-left corner.
struct Laid {
    QSizeF size;
    QList<PrintItem> items;
};

// Items move up through the levels of a document, so callers hand over what they no
// longer need: a label sheet has tens of thousands of items.
void place(QList<PrintItem>& into, QList<PrintItem> items, QPointF offset)
{
    // Offsets add up level by level: a text at (3, 4) in a box placed at (10, 20) ends at (13,
    // 24). An item must pass through here once per level, or it stays at its parent's corner.
    for (PrintItem& item : items) {
        item.rect.translate(offset);
        into.append(std::move(item));
    }
}

// Measuring and drawing must both use the string from here, since the converted digits may have
// another width than the ones in the document.
QString shown(const QString& text, const PrintTextStyle& style)
{
    return style.faDigits ? Common::enToFa(text) : text;
}

QFont fontOf(const PrintTextStyle& style)
{
    return PdfText::face(style.size, style.weight);
}

// With an inset of 0 the measures cover the text alone; the room around it comes from box padding
// and cell padding, which are added by the callers.
PdfTextOptions optionsOf(const PrintTextStyle& style)
{
    return {.inset = 0, .wrap = style.wrap};
}

PrintItem textItem(const QRectF& rect, const QString& text, const PrintTextStyle& style)
{
    return {.kind = PrintItem::Kind::Text, .rect = rect, .text = text, .colour = style.colour, .style = style};
}

// The two ends are kept as opposite corners of the rect, so a level line has a rect of no height
// and an upright one a rect of no width. QRectF::isEmpty() is true for both, so it can't be used
// to drop items.
PrintItem lineItem(QPointF from, QPointF to, const PrintPen& pen)
{
    return {.kind = PrintItem::Kind::Line, .rect = QRectF(from, to), .colour = pen.colour, .lineWidth = pen.width};
}

// The border takes its room inside the box, and only on the edges that are drawn: padding 4 with a
// 1 point border on the left alone gives 5 on the left and 4 elsewhere. `extent` and `box` both
// rely on this, so that a box's natural width is enough for its child.
QMarginsF insets(const PrintBox& box)
{
    QMarginsF insets = box.padding;
    // A negative border width counts as none and can't eat into the padding.
    const qreal line = std::max<qreal>(0, box.border.width);
    if (box.edges & Qt::LeftEdge)
        insets.setLeft(insets.left() + line);
    if (box.edges & Qt::TopEdge)
        insets.setTop(insets.top() + line);
    if (box.edges & Qt::RightEdge)
        insets.setRight(insets.right() + line);
    if (box.edges & Qt::BottomEdge)
        insets.setBottom(insets.bottom() + line);
    return insets;
}

// Measures and lays out nodes for one document. The public part works on nodes and the private
// part holds the caches and one function per node kind. In all of it a height of 0 means that none
// is imposed and the content decides.
class Layout {
public:
    // The width a node takes when nothing stretches it.
    qreal natural(const PrintNode& node) { return extent(node, false); }
    // The narrowest the node takes without breaking a word of its texts.
    qreal least(const PrintNode& node) { return extent(node, true); }

    // A node's natural width, or (`narrowest`) its least.
    qreal extent(const PrintNode& node, bool narrowest)
    {
        // A width set on the node ends the question: neither its content nor `narrowest` is looked
        // at.
        if (node.width > 0)
            return node.width;
        switch (node.kind) {
        case PrintNode::Kind::Text: {
            const QString text = shown(node.content, node.style);
            // A text that doesn't wrap can't get narrower than its full line, so its least width
            // is the natural one.
            return narrowest && node.style.wrap ? longestWord(text, node.style) : measured(text, node.style, kWidthOnly);
        }
        case PrintNode::Kind::Box: {
            const QMarginsF in = insets(node.box);
            return (node.children.isEmpty() ? 0 : extent(node.children.first(), narrowest)) + in.left() + in.right();
        }
        case PrintNode::Kind::Row:
        case PrintNode::Kind::Wrap: {
            // At its narrowest a wrap is its widest child, and a row still gives its children
            // without a share their natural width.
            if (narrowest && node.kind == PrintNode::Kind::Wrap)
                return widest(node.children, true);
            qreal sum = node.flow.spacing * std::max<qsizetype>(0, node.children.size() - 1);
            for (const PrintNode& child : node.children)
                sum += extent(child, narrowest && child.share > 0);
            // Passing `narrowest` on only for children with a share mirrors `row`, which hands the
            // others their natural width whatever the room. Were they counted at their least, a
            // table column could be made too narrow for the row in it.
            return sum;
        }
        case PrintNode::Kind::Column:
            return widest(node.children, narrowest);
        case PrintNode::Kind::Stack:
            // The first child alone sets the size of a stack; the ones laid over it are fitted to
            // that.
            return node.children.isEmpty() ? 0 : extent(node.children.first(), narrowest);
        case PrintNode::Kind::Table: {
            qreal sum = 0;
            if (node.table) {
                const ColumnNeeds needs = this->needs(*node.table);
                for (const qreal column : narrowest ? needs.least : needs.natural)
                    sum += column;
            }
            return sum;
        }
        // These kinds have no width of their own, so without a set width they count as 0. A wrap
        // then skips them, and a row gives them room only by a share.
        case PrintNode::Kind::Space:
        case PrintNode::Kind::Image:
        case PrintNode::Kind::Barcode:
        case PrintNode::Kind::Rule:
            break;
        }
        return 0;
    }

    qreal widest(const QList<PrintNode>& nodes, bool narrowest)
    {
        qreal widest = 0;
        for (const PrintNode& node : nodes)
            widest = std::max(widest, extent(node, narrowest));
        return widest;
    }

    // The node `width` wide (its own width when smaller); `height` > 0 imposes a height on a
    // node that has none of its own.
    Laid lay(const PrintNode& node, qreal width, qreal height)
    {
        // A set width is an upper wish, not a promise: a node 80 wide in a slot of 50 is laid out
        // at 50, and in a slot of 100 it stays 80 and the caller decides where it stands.
        const qreal w = node.width > 0 ? std::min(node.width, width) : width;
        // The node's own height wins over the imposed one. Wraps and tables don't use `h` at all:
        // they are as tall as their lines or rows.
        const qreal h = node.height > 0 ? node.height : std::max<qreal>(0, height);
        // Ends the recursion when padding, borders or neighbours have used up the width, so the
        // functions below can count on `w` being above 0.
        if (w <= 0)
            return {};
        switch (node.kind) {
        case PrintNode::Kind::Space:
            return {QSizeF(w, h), {}};
        case PrintNode::Kind::Text:
            return text(node, w, h);
        case PrintNode::Kind::Image:
            return image(node, w, h);
        case PrintNode::Kind::Barcode:
            return barcode(node, w, h);
        case PrintNode::Kind::Rule:
            return rule(node, w, h);
        case PrintNode::Kind::Box:
            return box(node, w, h);
        case PrintNode::Kind::Row:
            return row(node, w, h);
        case PrintNode::Kind::Column:
            return column(node, w, h);
        case PrintNode::Kind::Wrap:
            return stacked(wrapLines(node, w), w);
        case PrintNode::Kind::Stack:
            return stack(node, w, h);
        case PrintNode::Kind::Table:
            return node.table ? stacked(tableRows(*node.table, w), w, node.table.get()) : Laid{};
        }
        return {};
    }

    // A wrap's lines, each as tall as its tallest child plus the gap to the next line.
    QList<Laid> wrapLines(const PrintNode& node, qreal width)
    {
        QList<Laid> lines;
        Laid line;
        qreal used = 0;
        // `used` above 0 marks a line that holds something, so neither the first child nor an
        // empty wrap leaves an empty line behind.
        const auto finish = [&] {
            if (used <= 0)
                return;
            line.size.setWidth(width);
            lines.append(std::move(line));
            line = {};
            used = 0;
        };
        for (const PrintNode& child : node.children) {
            const qreal childWidth = std::min(natural(child), width);
            if (childWidth <= 0)
                continue;
            // With width 100, spacing 5 and children of 40, 30 and 40, the second fits (40 + 5 +
            // 30 = 75) and the third doesn't (75 + 5 + 40 = 120), so it starts a new line. A child
            // wider than the wrap was cut to its width above and gets a line of its own.
            if (used > 0 && used + node.flow.spacing + childWidth > width + kEpsilon)
                finish();
            const qreal gap = used > 0 ? node.flow.spacing : 0;
            Laid laid = lay(child, childWidth, 0);
            // The line fills from the right: in the same example the first child stands at x = 60
            // and the second at 100 - 40 - 5 - 30 = 25.
            place(line.items, std::move(laid.items), QPointF(width - used - gap - laid.size.width(), 0));
            used += gap + laid.size.width();
            line.size.setHeight(std::max(line.size.height(), laid.size.height()));
        }
        finish();
        // The gap is made part of the line above it, because the lines may be spread over pages
        // one by one. The last line gets none, so a wrap doesn't end in empty space.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            lines[i].size.rheight() += node.flow.runSpacing;
        return lines;
    }

    // A table's rows, each with its background, cells and the lines between its columns;
    // the lines around and between rows come with the part of the table on each page.
    QList<Laid> tableRows(const PrintTable& table, qreal width)
    {
        const QList<qreal> widths = columnWidths(table, width);
        const QMarginsF pad = table.cellPadding;
        QList<Laid> rows;
        rows.reserve(table.rows.size());
        for (const PrintTableRow& tableRow : table.rows) {
            QList<Laid> cells;
            qreal tallest = 0;
            for (qsizetype c = 0; c < widths.size(); ++c) {
                const qreal inner = widths.at(c) - pad.left() - pad.right();
                // A row with fewer cells than the table has columns gets blanks, as does a column
                // whose padding leaves no room. The list of cells so has an entry for each width,
                // which the second loop needs.
                cells.append(c < tableRow.cells.size() && inner > 0 ? lay(tableRow.cells.at(c), inner, 0) : Laid{});
                tallest = std::max(tallest, cells.last().size.height());
            }
            Laid row;
            // The row's height is known only once all cells are laid out, which is why placing
            // them takes a second loop. Cells 12 and 24 high with padding of 3 above and below
            // give a row of 30, and the lower cell then stands at y = 9.
            row.size = QSizeF(width, tallest + pad.top() + pad.bottom());
            if (tableRow.background.isValid())
                row.items.append({.kind = PrintItem::Kind::Fill, .rect = QRectF(QPointF(), row.size),
                                  .colour = tableRow.background, .fill = {.colour = tableRow.background}});
            // The first column stands at the right edge. Widths 50, 30 and 20 in 100 points put
            // the columns at 50, 20 and 0.
            qreal right = width;
            for (qsizetype c = 0; c < widths.size(); ++c) {
                const qreal left = right - widths.at(c);
                Laid& cell = cells[c];
                const qreal inner = widths.at(c) - pad.left() - pad.right();
                place(row.items, std::move(cell.items),
                      QPointF(left + pad.left() + (inner - cell.size.width()) / 2, (row.size.height() - cell.size.height()) / 2));
                // Drawn on the right edge of each column but the first, so the table's outer edges
                // are left to its frame. It runs the full row height, padding included, so that
                // the lines of neighbouring rows meet.
                if (c > 0 && table.between.width > 0)
                    row.items.append(lineItem(QPointF(right, 0), QPointF(right, row.size.height()), table.between));
                right = left;
            }
            rows.append(std::move(row));
        }
        return rows;
    }

private:
    // A text's width (at kWidthOnly) or its height wrapped to a width. Labels and long
    // tables repeat texts in one style, and building a font and its metrics costs more
    // than the measure: each font is made once and each text measured once per layout.
    static constexpr qreal kWidthOnly = -1;
    // The key holds what the measure depends on: the text as shown, the font's size and weight,
    // the wrapping and the width. Colour is left out, so texts that differ only in colour share an
    // entry. A style field that changes the measure must be added here, in the equality and the
    // hash alike.
    struct Measure {
        QString text;
        int size;
        QFont::Weight weight;
        bool wrap;
        qreal width;
        bool operator==(const Measure&) const = default;
        friend size_t qHash(const Measure& m, size_t seed = 0)
        {
            return qHashMulti(seed, m.text, m.size, int(m.weight), m.wrap, m.width);
        }
    };

    qreal measured(const QString& text, const PrintTextStyle& style, qreal width)
    {
        Measure key{text, style.size, style.weight, style.wrap, width};
        if (const auto known = measures_.constFind(key); known != measures_.cend())
            return *known;
        // The reference points into `fonts_` and holds only until the next font is inserted, so it
        // is used up at once and not kept.
        const QFont& font = this->font(style);
        // The exact comparison is sound, because callers pass the constant itself and `lay` lets
        // no width of 0 or less through to a height measure.
        const qreal value = width == kWidthOnly ? PdfText::width(text, font, optionsOf(style))
                                                : PdfText::height(text, font, width, optionsOf(style));
        measures_.insert(std::move(key), value);
        return value;
    }

    const QFont& font(const PrintTextStyle& style)
    {
        const std::pair<int, int> key{style.size, int(style.weight)};
        auto known = fonts_.find(key);
        if (known == fonts_.end())
            known = fonts_.insert(key, fontOf(style));
        return *known;
    }

    QHash<Measure, qreal> measures_;
    QHash<std::pair<int, int>, QFont> fonts_;

    // Each word goes through the same cache as whole texts, so a word repeated down a column is
    // measured once.
    qreal longestWord(const QString& text, const PrintTextStyle& style)
    {
        return ColumnWidths::longestWord(text, [&](const QString& word) { return measured(word, style, kWidthOnly); });
    }

    // Per column, padding counted: the width of its widest cell set on one line, and of its
    // longest word; a fixed column is its own width, or its widest cell where wider.
    struct ColumnNeeds {
        QList<qreal> natural;
        QList<qreal> least;
    };

    // Copies share their lists: a nested table may add to the cache while one is held.
    ColumnNeeds needs(const PrintTable& table)
    {
        // A table's needs are asked for by `extent` and again by `columnWidths`, and a nested
        // table's by each table around it. Without the cache the cells would be measured anew at
        // every level.
        if (const auto known = needs_.constFind(&table); known != needs_.cend())
            return *known;
        const qreal pad = table.cellPadding.left() + table.cellPadding.right();
        ColumnNeeds needs;
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            const qreal fixed = table.columns.at(c).fixed;
            qreal widest = fixed;
            qreal word = 0;
            for (const PrintTableRow& row : table.rows) {
                if (c >= row.cells.size())
                    continue;
                widest = std::max(widest, natural(row.cells.at(c)) + pad);
                if (fixed <= 0)
                    word = std::max(word, least(row.cells.at(c)) + pad);
            }
            needs.natural.append(widest);
            // With a fixed width of 40 and a widest cell of 56 with padding, the natural width is
            // 56 but the least stays 40. The words of a fixed column are therefore not measured.
            needs.least.append(fixed > 0 ? fixed : word);
        }
        needs_.insert(&table, needs);
        return needs;
    }

    // Keyed by address, which is unique only while the tables live; a Layout must not be carried
    // over to another document.
    QHash<const PrintTable*, ColumnNeeds> needs_;

    QList<qreal> columnWidths(const PrintTable& table, qreal width)
    {
        const ColumnNeeds needs = this->needs(table);
        QList<ColumnNeed> columns;
        columns.reserve(table.columns.size());
        for (qsizetype c = 0; c < table.columns.size(); ++c)
            columns.append({.fixed = table.columns.at(c).fixed,
                            .share = table.columns.at(c).share,
                            .natural = needs.natural.at(c),
                            .least = needs.least.at(c)});
        return ColumnWidths::of(columns, width);
    }

    Laid text(const PrintNode& node, qreal w, qreal h)
    {
        const QString text = shown(node.content, node.style);
        // An imposed height is taken as it is, without measuring, even if the wrapped text would
        // need more.
        const qreal height = h > 0 ? h : measured(text, node.style, w);
        return {QSizeF(w, height), {textItem(QRectF(0, 0, w, height), text, node.style)}};
    }

    static Laid image(const PrintNode& node, qreal w, qreal h)
    {
        // A picture takes no height from its width: without a set or imposed height it leaves only
        // its empty place.
        if (h <= 0 || node.picture.isNull())
            return {QSizeF(w, h), {}};
        // Scaled to the largest size that fits and centred: a 200 by 100 picture in 60 by 60
        // becomes 60 by 30 and stands at y = 15.
        QRectF target(QPointF(), QSizeF(node.picture.size()).scaled(w, h, Qt::KeepAspectRatio));
        target.moveCenter(QPointF(w / 2, h / 2));
        return {QSizeF(w, h), {{.kind = PrintItem::Kind::Image, .rect = target, .image = node.picture}}};
    }

    Laid barcode(const PrintNode& node, qreal w, qreal h)
    {
        const PrintBarcode& code = node.barcode;
        const qreal digits = code.digits ? measured(node.content, code.digitStyle, w) : 0;
        // The digits come first: at a height of 40 with digits of 10, the bars get the upper 30.
        // With no height given only the digits' line is left and no bars are drawn.
        const qreal height = std::max(h, digits);
        Laid laid{QSizeF(w, height), {}};
        const QList<QRectF> bars = Code128::bars(node.content);
        // A content that gives no bars keeps its place in the layout but shows nothing, not even
        // its digits.
        if (bars.isEmpty())
            return laid;
        const qreal barsHeight = height - digits;
        if (barsHeight > 0)
            laid.items.append(
                {.kind = PrintItem::Kind::Bars, .rect = QRectF(0, 0, w, barsHeight), .colour = code.colour, .bars = bars});
        if (code.digits)
            laid.items.append(textItem(QRectF(0, barsHeight, w, digits), node.content, code.digitStyle));
        return laid;
    }

    static Laid rule(const PrintNode& node, qreal w, qreal h)
    {
        const PrintPen pen{node.rule.thickness, node.rule.colour};
        if (!node.rule.vertical)
            return {QSizeF(w, h), {lineItem(QPointF(0, h / 2), QPointF(w, h / 2), pen)}};
        // An upright rule can't choose its own length. `row` first gets this empty result, which
        // doesn't count for the row's height, and lays the rule out again once that height is
        // known.
        if (h <= 0)
            return {QSizeF(w, 0), {}};
        return {QSizeF(w, h), {lineItem(QPointF(w / 2, 0), QPointF(w / 2, h), pen)}};
    }

    Laid box(const PrintNode& node, qreal w, qreal h)
    {
        const PrintBox& box = node.box;
        const QMarginsF in = insets(box);
        const qreal innerWidth = w - in.left() - in.right();
        // Passes an imposed height on to the child less the insets: 50 with padding 5 and a border
        // of 1 all round leaves 38. Without one the child gets 0 and sizes itself, and the box
        // closes around it.
        const qreal innerHeight = h > 0 ? std::max<qreal>(0, h - in.top() - in.bottom()) : 0;
        Laid child = node.children.isEmpty() ? Laid{} : lay(node.children.first(), innerWidth, innerHeight);
        const QRectF rect(0, 0, w, h > 0 ? h : child.size.height() + in.top() + in.bottom());
        Laid laid{rect.size(), {}};
        if (box.fill.colour.isValid())
            laid.items.append({.kind = PrintItem::Kind::Fill, .rect = rect, .colour = box.fill.colour, .fill = box.fill,
                               .radius = box.radius});
        // The order of the items is fill, content, frame, and `place` keeps it.
        place(laid.items, std::move(child.items), QPointF(in.left(), in.top()));
        if (box.border.width > 0)
            laid.items.append({.kind = PrintItem::Kind::Frame, .rect = rect, .colour = box.border.colour,
                               .lineWidth = box.border.width, .radius = box.radius, .edges = box.edges});
        return laid;
    }

    // Widths are settled first, then heights, then positions, since each step needs the one before
    // for all children.
    Laid row(const PrintNode& node, qreal w, qreal h)
    {
        const QList<PrintNode>& children = node.children;
        QList<qreal> widths;
        qreal used = node.flow.spacing * std::max<qsizetype>(0, children.size() - 1);
        qreal shares = 0;
        for (const PrintNode& child : children) {
            widths.append(child.share > 0 ? 0 : natural(child));
            used += widths.last();
            shares += std::max<qreal>(0, child.share);
        }
        // With width 200, spacing 10 and children of 60, share 1 and share 3, `used` is 60 + 20 =
        // 80 and the remaining 120 is split into 30 and 90. If the fixed children take everything,
        // those with a share get 0 and vanish.
        const qreal rest = std::max<qreal>(0, w - used);
        QList<Laid> laid;
        qreal tallest = 0;
        for (qsizetype i = 0; i < children.size(); ++i) {
            // The division can't be by zero: a share above 0 here has already been added to
            // `shares`.
            if (children.at(i).share > 0)
                widths[i] = rest * children.at(i).share / shares;
            laid.append(lay(children.at(i), widths.at(i), 0));
            tallest = std::max(tallest, laid.last().size.height());
        }
        const qreal height = h > 0 ? h : tallest;
        Laid result{QSizeF(w, height), {}};
        qreal right = w;
        for (qsizetype i = 0; i < children.size(); ++i) {
            const PrintNode& child = children.at(i);
            // A vertical rule of no length of its own runs the height of the row.
            if (child.kind == PrintNode::Kind::Rule && child.rule.vertical && child.height <= 0)
                laid[i] = lay(child, widths.at(i), height);
            const QSizeF size = laid.at(i).size;
            place(result.items, std::move(laid[i].items), QPointF(right - size.width(), offset(node.flow.align, height - size.height())));
            // Moves on by the slot and not by the child's laid-out width, so a child narrower than
            // its share stands at the right of its slot and the next ones keep their places.
            right -= widths.at(i) + node.flow.spacing;
        }
        return result;
    }

    // Where a part stands in `free` points of room, by the vertical alignment.
    static qreal offset(Qt::Alignment align, qreal free)
    {
        // Content taller than its room starts at the top and runs over the foot, instead of being
        // shifted up out of the node. With no vertical flag the top is also the default.
        if (free <= 0)
            return 0;
        if (align & Qt::AlignBottom)
            return free;
        if (align & Qt::AlignVCenter)
            return free / 2;
        return 0;
    }

    // The same by the horizontal alignment.
    static qreal across(Qt::Alignment align, qreal free)
    {
        // Unlike the vertical case, the default without a flag is the far end, the right edge, in
        // line with the direction of rows.
        if (free <= 0 || (align & Qt::AlignLeft))
            return 0;
        if (align & Qt::AlignHCenter)
            return free / 2;
        return free;
    }

    Laid column(const PrintNode& node, qreal w, qreal h)
    {
        const QList<PrintNode>& children = node.children;
        const Qt::Alignment sideways = node.flow.align & Qt::AlignHorizontal_Mask;
        // Without a horizontal alignment each child is given the full width. With one it shrinks
        // to its natural width, since a child as wide as the column would leave nothing to align.
        const auto widthOf = [&](const PrintNode& child) { return sideways ? std::min(natural(child), w) : w; };
        const qreal gaps = node.flow.spacing * std::max<qsizetype>(0, children.size() - 1);
        QList<Laid> laid(children.size());
        qreal fixed = gaps;
        qsizetype flexible = 0;
        for (qsizetype i = 0; i < children.size(); ++i) {
            // Flexible children wait until the others' heights are known. Without an imposed
            // height there is nothing to share out, so they are laid out here like the rest.
            if (h > 0 && children.at(i).flex) {
                ++flexible;
                continue;
            }
            laid[i] = lay(children.at(i), widthOf(children.at(i)), 0);
            fixed += laid.at(i).size.height();
        }
        if (flexible > 0) {
            // With height 100, others of 40 and two flexible children, each may take up to 30. One
            // that needs 20 keeps 20, and one that needs 50 is laid out again at 30.
            const qreal share = std::max<qreal>(0, h - fixed) / qreal(flexible);
            for (qsizetype i = 0; i < children.size(); ++i) {
                const PrintNode& child = children.at(i);
                if (!child.flex)
                    continue;
                // A barcode without a height would come out as its digits alone and so seem to
                // fit; it is given the whole share straight away.
                const bool fills = child.kind == PrintNode::Kind::Barcode && child.height <= 0;
                laid[i] = fills ? Laid{} : lay(child, widthOf(child), 0);
                if (fills || laid.at(i).size.height() > share)
                    laid[i] = lay(child, widthOf(child), share);
            }
        }
        qreal content = gaps;
        for (const Laid& part : laid)
            content += part.size.height();
        const qreal height = h > 0 ? h : content;
        Laid result{QSizeF(w, height), {}};
        // What the flexible children didn't use is left as free room for the alignment: in the
        // example 40 + 20 + 30 = 90, so a centred content starts at 5.
        qreal top = offset(node.flow.align, height - content);
        for (Laid& part : laid) {
            place(result.items, std::move(part.items), QPointF(across(sideways, w - part.size.width()), top));
            top += part.size.height() + node.flow.spacing;
        }
        return result;
    }

    Laid stack(const PrintNode& node, qreal w, qreal h)
    {
        if (node.children.isEmpty())
            return {QSizeF(w, h), {}};
        Laid result = lay(node.children.first(), w, h);
        const QSizeF size = result.size;
        for (const PrintNode& child : node.children.mid(1)) {
            // Children after the first lie over it and never enlarge the stack. Each takes its
            // natural width at most, so one without any, such as a picture with no width set,
            // gives no items.
            Laid over = lay(child, std::min(natural(child), size.width()), 0);
            place(result.items, std::move(over.items),
                  QPointF(across(node.flow.align, size.width() - over.size.width()),
                          offset(node.flow.align, size.height() - over.size.height())));
        }
        return result;
    }

    // Parts one under the other; a table's parts get their lines as one piece.
    static Laid stacked(QList<Laid> parts, qreal w, const PrintTable* table = nullptr);
};

// The lines around a table's rows that stand together on one page: `bounds` are the tops
// of those rows and the foot of the last.
void tableLines(QList<PrintItem>& into, const PrintTable& table, qreal left, qreal width, const QList<qreal>& bounds)
{
    // A table without rows has only its starting bound and gets no frame.
    if (bounds.size() < 2)
        return;
    // The first and last bounds belong to the frame, so only those between get a line: bounds 0,
    // 20 and 45 give one line at 20 and a frame from 0 to 45.
    for (qsizetype i = 1; i + 1 < bounds.size(); ++i) {
        if (table.across.width > 0)
            into.append(lineItem(QPointF(left, bounds.at(i)), QPointF(left + width, bounds.at(i)), table.across));
    }
    if (table.outer.width > 0)
        into.append({.kind = PrintItem::Kind::Frame, .rect = QRectF(left, bounds.first(), width, bounds.last() - bounds.first()),
                     .colour = table.outer.colour, .lineWidth = table.outer.width});
}

Laid Layout::stacked(QList<Laid> parts, qreal w, const PrintTable* table)
{
    Laid result{QSizeF(w, 0), {}};
    // Each bound is the foot of one part and the top of the next, so n parts give n + 1 bounds.
    QList<qreal> bounds{0};
    for (Laid& part : parts) {
        place(result.items, std::move(part.items), QPointF(0, result.size.height()));
        result.size.rheight() += part.size.height();
        bounds.append(result.size.height());
    }
    if (table != nullptr)
        tableLines(result.items, *table, 0, w, bounds);
    return result;
}

// One unbreakable piece of the body.
struct Strip {
    Laid laid;
    qsizetype owner = -1;             // the body node it comes from
    const PrintTable* table = nullptr; // a row of this table
    bool title = false;               // the table's title row
};

// Only tables and wraps standing directly in the body are broken into pieces. One inside a box,
// row or column is part of a single strip and isn't split over pages.
QList<Strip> strips(Layout& layout, const QList<PrintNode>& body, qreal width)
{
    QList<Strip> strips;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const PrintNode& node = body.at(i);
        if (node.kind == PrintNode::Kind::Table && node.table) {
            QList<Laid> rows = layout.tableRows(*node.table, width);
            for (qsizetype r = 0; r < rows.size(); ++r)
                strips.append({std::move(rows[r]), i, node.table.get(), r == 0 && node.table->repeatTitle});
        } else if (node.kind == PrintNode::Kind::Wrap) {
            QList<Laid> lines = layout.wrapLines(node, width);
            for (Laid& line : lines)
                strips.append({std::move(line), i});
        } else {
            strips.append({layout.lay(node, width, 0), i});
        }
    }
    return strips;
}

// Fills pages with the strips: a strip that does not fit starts a new page (a title row
// goes along with the row after it), and a table running onto a new page gets its title
// row again. Each page starts with `sheet`, so that its items are never moved again.
class Pager {
public:
    Pager(QRectF content, qreal room, PrintItem sheet)
        : content_(content)
        , room_(room)
        , sheet_(std::move(sheet))
    {
        // The first page exists from the start, so `pages_.last()` is valid before any strip is
        // added and an empty body still gives one page.
        pages_.append({sheet_});
    }

    // Each strip moves onto its page; a title row is kept aside, for the pages its table
    // runs onto.
    void add(QList<Strip> strips)
    {
        for (qsizetype i = 0; i < strips.size(); ++i) {
            Strip& strip = strips[i];
            qreal need = strip.laid.size.height();
            // Keeps a title from standing alone at the foot: with room 700, 660 used, a title of
            // 20 and a next row of 30, the title itself would fit but 710 doesn't, so both go to
            // the new page. The owner check stops it from counting a strip of the next body node.
            if (strip.title && i + 1 < strips.size() && strips.at(i + 1).owner == strip.owner)
                need += strips.at(i + 1).laid.size.height();
            // The copy must be taken before `put` moves the strip's items away.
            if (strip.title)
                titles_.insert(strip.owner, strip);
            // The test for `y_` above 0 lets a strip taller than the room stay on a fresh page;
            // without it, such a strip would leave an empty page before it.
            if (y_ > 0 && y_ + need > room_ + kEpsilon) {
                newPage();
                // Puts a copy, since the same title may be needed on further pages. A title strip
                // that itself starts the page is left out, or it would stand there twice.
                if (strip.table != nullptr && !strip.title && titles_.contains(strip.owner))
                    put(Strip(titles_.value(strip.owner)));
            }
            put(std::move(strip));
        }
        closeTable();
    }

    QList<QList<PrintItem>> takePages() { return std::move(pages_); }
    // Height of the body on the last page.
    qreal used() const { return y_; }

private:
    void put(Strip strip)
    {
        // Comparing the owner and not just the table flag gives two tables that follow each other
        // a frame each.
        if (strip.table == nullptr || strip.owner != tableOwner_) {
            closeTable();
            if (strip.table != nullptr) {
                tableOwner_ = strip.owner;
                table_ = strip.table;
                bounds_ = {content_.top() + y_};
            }
        }
        place(pages_.last(), std::move(strip.laid.items), QPointF(content_.left(), content_.top() + y_));
        y_ += strip.laid.size.height();
        // Bounds are in page coordinates, taken after the strip is placed, so they hold the foot
        // of each row, a repeated title's included.
        if (table_ != nullptr)
            bounds_.append(content_.top() + y_);
    }

    void closeTable()
    {
        // Lines go onto the last page, so this has to run before another page is appended. With no
        // table open it only resets the state.
        if (table_ != nullptr)
            tableLines(pages_.last(), *table_, content_.left(), content_.width(), bounds_);
        table_ = nullptr;
        tableOwner_ = -1;
        bounds_.clear();
    }

    void newPage()
    {
        closeTable();
        pages_.append({sheet_});
        y_ = 0;
    }

    QRectF content_;
    qreal room_;
    PrintItem sheet_;
    // Height filled so far on the last page, counted from the top of the content and not of the
    // sheet.
    qreal y_ = 0;
    QList<QList<PrintItem>> pages_;
    // Title rows by the index of their body node, kept over page breaks.
    QHash<qsizetype, Strip> titles_;
    const PrintTable* table_ = nullptr;
    qsizetype tableOwner_ = -1;
    QList<qreal> bounds_;
};

} // namespace

PrintPages PrintLayout::pages(const PrintDocument& document)
{
    const PageFormat& format = document.format;
    const QMarginsF margins = format.margins;
    Layout layout;
    qreal width = format.width - margins.left() - margins.right();
    // On a sheet without a set width the widest body node decides, and the margins are added
    // around it when the page's size is worked out.
    if (!format.boundedWidth()) {
        width = 0;
        for (const PrintNode& node : document.body)
            width = std::max(width, layout.natural(node));
    }
    // One line is set aside for the footer on each page before the strips are placed, though its
    // text is filled in later. With height 842, margins of 36 and a footer of 12, the room is 758
    // and the body ends at 794, where the footer begins.
    const qreal footer = document.footer.isEmpty() ? 0 : PdfText::lineHeight(fontOf(document.footerStyle));
    const qreal room = format.boundedHeight() ? format.height - margins.top() - margins.bottom() - footer
                                              : PageFormat::unbounded;
    if (width <= 0 || room <= 0)
        return {};

    const QRectF content(margins.left(), margins.top(), width, room);
    // The sheet's fill, sized once the page's size is known.
    Pager pager(content, room,
                {.kind = PrintItem::Kind::Fill, .colour = document.background, .fill = {.colour = document.background}});
    pager.add(strips(layout, document.body, width));

    QList<QList<PrintItem>> bodies = pager.takePages();
    // An endless sheet is cut to its content: 300 used, a footer of 12 and margins of 36 give a
    // height of 384. Nothing opens a second page there, so the height used on the last page is
    // that of the whole body.
    const QSizeF size(format.boundedWidth() ? format.width : width + margins.left() + margins.right(),
                      format.boundedHeight() ? format.height : pager.used() + footer + margins.top() + margins.bottom());
    const QRectF inside(margins.left(), margins.top(), width, size.height() - margins.top() - margins.bottom());
    const bool watermark = !document.watermark.trimmed().isEmpty();
    PrintPages pages;
    for (qsizetype p = 0; p < bodies.size(); ++p) {
        const int number = int(p + 1);
        PrintPage page{size, std::move(bodies[p])};
        // The first item is the sheet that Pager puts on each page before anything else; until now
        // it had no rect. Putting another item ahead of it would make that item the one stretched
        // over the page.
        page.items.first().rect = QRectF(QPointF(), size);
        if (footer > 0) {
            // The page number and the count are filled in first and converted by `shown`
            // afterwards, so they follow the footer's digit style too.
            const QString text = document.footer.arg(QString::number(number), QString::number(bodies.size()));
            page.items.append(textItem(QRectF(inside.left(), inside.bottom() - footer, width, footer),
                                       shown(text, document.footerStyle), document.footerStyle));
        }
        if (watermark)
            page.items.append({.kind = PrintItem::Kind::Watermark, .rect = inside,
                               .text = shown(document.watermark, document.watermarkStyle),
                               .colour = document.watermarkStyle.colour, .style = document.watermarkStyle});
        // Done last, so that the footer and the watermark carry the page number as well as the
        // body's items.
        for (PrintItem& item : page.items)
            item.page = number;
        pages.pages.append(std::move(page));
    }
    return pages;
}
