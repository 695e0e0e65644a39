#include "pages/print/LablePrint.h"

#include "core/Common.h"
#include "core/MyDate.h"
#include "data/Formater.h"
#include "data/product/LableItems.h"

namespace {

constexpr qreal kLine = 0.6;
constexpr qreal kBarsWidth = 28 * PageFormat::mm;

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

PrintDocument LablePrint::getPdf(const MyPaper& paper, const QStringList& keys, const QString& currency)
{
    PrintDocument document{.title = QStringLiteral("Lable"), .format = paper.getPageFromat()};
    // The template's own margins: the paper type's built-in ones do not apply to labels.
    document.format.margins = QMarginsF(paper.paper_left, paper.paper_top, paper.paper_right, paper.paper_bottom) * PageFormat::mm;
    QList<PrintNode> cells;
    // A cell of no size would never fill a row.
    if (paper.lable_width > 0 && paper.lable_height > 0 && paper.repeat > 0) {
        const QHash<QString, LableItem> items = LableItems::read(keys);
        const CellText text{.currency = currency, .now = MyDate::currentDateTime()};
        const Cell cell(paper, text);
        for (const QString& key : keys) {
            const PrintNode node = cell.of(items.value(key));
            for (qint64 copy = 0; copy < paper.repeat; ++copy)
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
