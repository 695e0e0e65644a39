/*
 * Lays out postal labels as a PrintDocument. getPdf sets up the page through pageFormat, loads the
 * parties of the given invoices and appends one block per invoice to the body. A block holds the
 * barcode beside the sender, the receiver below a dividing line, and a small stamp laid over the
 * top border. Nothing is kept between calls.
 */
#include "pages/print/ShippingLablePrint.h"

#include <algorithm>

#include "core/MyDate.h"
#include "core/S.h"
#include "data/invoice/ShippingParties.h"

namespace {

struct Sheet {
    const char* name;
    qreal shortSide;  // millimetres
    qreal longSide;
};

// pageFormat falls back to the first entry for an unknown size, so A4 must stay at the front.
constexpr Sheet kSheets[] = {{"A4", 210, 297}, {"A5", 148, 210}, {"A6", 105, 148}};
const PrintPen kLine{0.5, Qt::black};
// How far the box stands below the stamp's top: half the stamp's two lines.
constexpr qreal kStampDrop = 9;

PrintNode text(const QString& content, int size, Qt::Alignment align = Qt::AlignRight)
{
    return PrintNode::text(content, {.size = size, .align = align});
}

// Returned as a plain list because the sender becomes a column of its own beside the barcode,
// while the receiver's lines go straight into the box's column.
QList<PrintNode> party(const QString& title, const ShippingParty& who)
{
    return {text(title, 13, Qt::AlignHCenter), text(QStringLiteral("نام: ") + who.name, 10),
            text(QStringLiteral("آدرس: ") + who.address, 10), text(QStringLiteral("کد پستی: ") + who.postalCode, 10),
            text(QStringLiteral("شماره تماس: ") + who.phone, 10)};
}

PrintNode block(const ShippingInvoice& invoice, const QString& printedAt)
{
    // The bars encode the invoice's identifier in decimal digits, which are also printed for
    // reading by eye.
    const PrintNode barcode =
        PrintNode::code128(QString::number(invoice.id), {.width = 100, .height = 50, .colour = Qt::black, .digits = true});
    const PrintNode top = PrintNode::row(
        {PrintNode::space(12, 0), barcode, PrintNode::space(12, 0),
         PrintNode::line({.thickness = kLine.width, .strip = 16, .vertical = true, .length = 80}),
         PrintNode::column(party(QStringLiteral("فرستنده:"), invoice.sender)).shared(1)},
        {.align = Qt::AlignVCenter});
    QList<PrintNode> inside{PrintNode::space(0, 6), top, PrintNode::line({.thickness = kLine.width, .strip = 16})};
    inside << party(QStringLiteral("گیرنده:"), invoice.receiver) << PrintNode::space(0, 10);
    const PrintNode box = PrintNode::boxed({.padding = {4, 4, 4, 4}, .border = kLine, .radius = 5}, PrintNode::column(inside));
    // Without wrapping each text keeps to one line, so the stamp stays two lines high, which
    // kStampDrop counts on.
    const auto small = [](const QString& content) {
        return PrintNode::text(content, {.size = 6, .align = Qt::AlignHCenter, .wrap = false});
    };
    // On white across the box's top edge, so it covers neither the line's ends nor the sender.
    const PrintNode stamp = PrintNode::boxed(
        {.padding = {2, 0, 2, 0}, .fill = {.colour = Qt::white}},
        PrintNode::column({small(QStringLiteral("چاپ توسط اپلیکیشن # در ").replace(u'#', S::app_name())), small(printedAt)},
                          {.align = Qt::AlignHCenter}));
    // The padding pushes the box down by 9 while the stamp starts at the top of the stack, so the
    // border runs behind the middle of the stamp. The stamp must come after the box in the list to
    // lie over it.
    const PrintNode labelled =
        PrintNode::stack({PrintNode::boxed({.padding = {0, kStampDrop, 0, 0}}, box), stamp}, {.align = Qt::AlignTop | Qt::AlignLeft});
    return PrintNode::column({PrintNode::boxed({.padding = {0, 0, 0, 10}}, labelled)}, {.align = Qt::AlignHCenter});
}

} // namespace

PageFormat ShippingLablePrint::pageFormat(const ShippingLook& look)
{
    const auto* sheet = std::find_if(std::begin(kSheets), std::end(kSheets),
                                     [&look](const Sheet& s) { return look.size == QLatin1String(s.name); });
    const bool known = sheet != std::end(kSheets);
    if (!known)
        sheet = std::begin(kSheets);
    // A5 with orientation 1 gives 210 × 148 mm, with 2 or any other value 148 × 210. An unknown
    // size ignores the orientation and gives 297 × 210.
    const bool across = !known || look.orientation == 1;
    const qreal width = across ? sheet->longSide : sheet->shortSide;
    const qreal height = across ? sheet->shortSide : sheet->longSide;
    // The table is in millimetres and needs converting; the margin is already in points and goes
    // in unchanged.
    return {.width = width * PageFormat::mm,
            .height = height * PageFormat::mm,
            .margins = QMarginsF(look.margin, look.margin, look.margin, look.margin)};
}

PrintDocument ShippingLablePrint::getPdf(const QList<qint64>& buySellIds, const ShippingLook& look)
{
    PrintDocument document{.title = QStringLiteral("Lable"), .format = pageFormat(look)};
    // Read once before the loop, so the labels of one job carry the same time.
    const QString printedAt = MyDate::currentDateTime();
    for (const ShippingInvoice& invoice : ShippingParties::of(buySellIds))
        document.body.append(block(invoice, printedAt));
    return document;
}
