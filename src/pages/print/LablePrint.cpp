#include "pages/print/LablePrint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Common.h"
#include "core/MyDate.h"
#include "data/Formater.h"
#include "data/product/LableItems.h"

namespace {

constexpr qreal kLine = 0.6;
constexpr qreal kBarsWidth = 28 * PageFormat::mm;
// Below the layout's own tolerance, so that a part never counts more cells to a row or a
// page than the layout puts there.
constexpr double kSlackMm = 1e-7;

// Whole cells of `cell` millimetres in `room`; a cell larger than the room still takes a
// row (or a page) of its own.
double fit(double room, double cell)
{
    return std::max(1.0, std::floor((room + kSlackMm) / cell));
}

// Every cell of the keys, however many copies: a count past the 64-bit range stops at it.
qint64 cellCount(const MyPaper& paper, qsizetype keys)
{
    if (keys <= 0 || paper.repeat <= 0)
        return 0;
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    return paper.repeat > most / keys ? most : paper.repeat * keys;
}

// What a cell prints, the same for every copy.
struct CellText {
    QString currency;
    QString now;
};

class Cell {
public:
    Cell(const MyPaper& paper, const CellText& text)
        : paper_(paper)
        , text_(text)
        , inset_(paper.lable_left * PageFormat::mm, paper.lable_top * PageFormat::mm, paper.lable_right * PageFormat::mm,
                 paper.lable_bottom * PageFormat::mm)
        , inner_(paper.lable_width * PageFormat::mm - inset_.left() - inset_.right() - (paper.border ? 2 * kLine : 0))
    {
    }

    PrintNode of(const LableItem& item) const
    {
        QList<PrintNode> items{gap(2)};
        if (!paper_.fix_title.isEmpty())
            items << line(paper_.fix_title, 12).flexible() << gap(6);
        if (paper_.show_name)
            items << line(item.name, 12).flexible();
        items << gap(1);
        if (paper_.price)
            items << line(QStringLiteral("قیمت: ") + Common::enToFa(Formater::formater(item.sellPrice)) + u' ' + text_.currency, 10)
                         .flexible()
                  << gap(1);
        // Only a whole number makes bars; anything else prints as no barcode at all.
        const QString barcode = Common::isInt(item.barcode) ? Common::faToEn(item.barcode.trimmed()) : QString();
        if (paper_.barcode && !barcode.isEmpty())
            items << PrintNode::code128(barcode, {.width = kBarsWidth}).flexible();
        if (paper_.barcode_string)
            items << line(barcode, 9);
        if (paper_.date) {
            PrintNode rule = PrintNode::line({.thickness = kLine});
            rule.width = inner_;
            items << rule << line(Common::enToFa(text_.now), 9);
        }
        PrintNode content = PrintNode::column(
            items, {.align = Qt::AlignHCenter | (paper_.date ? Qt::AlignBottom : Qt::AlignVCenter)});
        if (paper_.border)
            content = PrintNode::boxed({.border = {kLine, Qt::black}, .radius = 2, .fill = {.colour = Qt::white}}, content);
        return PrintNode::boxed({.width = paper_.lable_width * PageFormat::mm,
                                 .height = paper_.lable_height * PageFormat::mm,
                                 .padding = inset_},
                                content);
    }

private:
    // Full inner width, so that an empty line keeps its place and each line centres itself.
    PrintNode line(const QString& text, int size) const
    {
        PrintNode node = PrintNode::text(text, {.size = size, .align = Qt::AlignHCenter});
        node.width = inner_;
        return node;
    }

    PrintNode gap(qreal height) const { return PrintNode::space(inner_, height); }

    const MyPaper& paper_;
    const CellText& text_;
    QMarginsF inset_;
    qreal inner_;
};

} // namespace

qint64 LablePrint::partSize(const MyPaper& paper)
{
    // A cell of no size would never fill a row.
    if (!(paper.lable_width > 0 && paper.lable_height > 0) || paper.repeat <= 0)
        return 0;
    const PageFormat format = paper.getPageFromat();
    // An open side grows with the cells up to maxRun, margins included.
    const double width = format.boundedWidth() ? format.width / PageFormat::mm : maxRun;
    const double height = format.boundedHeight() ? format.height / PageFormat::mm : maxRun;
    const double across = fit(width - paper.paper_left - paper.paper_right, paper.lable_width);
    const double down = fit(height - paper.paper_top - paper.paper_bottom, paper.lable_height);
    double rows = down * maxPages;
    if (!format.boundedWidth())
        rows = 1;  // every cell in one row
    else if (!format.boundedHeight())
        rows = down;  // one page
    return qint64(std::min(across * rows, double(maxCells)));
}

qint64 LablePrint::parts(const MyPaper& paper, qsizetype keys)
{
    const qint64 size = partSize(paper);
    const qint64 cells = cellCount(paper, keys);
    return size > 0 && cells > 0 ? (cells - 1) / size + 1 : 1;
}

PrintDocument LablePrint::getPdf(const MyPaper& paper, const QStringList& keys, const QString& currency, qint64 part)
{
    PrintDocument document{.title = QStringLiteral("Lable"), .format = paper.getPageFromat()};
    // The template's own margins: the paper type's built-in ones do not apply to labels.
    document.format.margins = QMarginsF(paper.paper_left, paper.paper_top, paper.paper_right, paper.paper_bottom) * PageFormat::mm;
    QList<PrintNode> cells;
    const qint64 size = partSize(paper);
    const qint64 total = cellCount(paper, keys.size());
    if (size > 0 && total > 0) {
        const qint64 first = std::clamp<qint64>(part, 0, parts(paper, keys.size()) - 1) * size;
        const qint64 end = first + std::min(size, total - first);
        const qsizetype firstKey = qsizetype(first / paper.repeat);
        const QHash<QString, LableItem> items = LableItems::read(keys.mid(firstKey, qsizetype((end - 1) / paper.repeat) - firstKey + 1));
        const CellText text{.currency = currency, .now = MyDate::currentDateTime()};
        const Cell cell(paper, text);
        for (qint64 at = first; at < end;) {
            const PrintNode node = cell.of(items.value(keys.at(qsizetype(at / paper.repeat))));
            // The copies of this key that fall in the part.
            for (const qint64 keyEnd = at + std::min(end - at, paper.repeat - at % paper.repeat); at < keyEnd; ++at)
                cells.append(node);
        }
    }
    document.body = {PrintNode::wrap(cells)};
    if (!isSinglePage(paper.paper_type))
        document.body.append(PrintNode::space(0, 30));
    return document;
}

bool LablePrint::isSinglePage(const QString& paperType)
{
    return paperType == u"8cm" || paperType == u"5cm" || paperType == u"4cm" || paperType == u"-1";
}
