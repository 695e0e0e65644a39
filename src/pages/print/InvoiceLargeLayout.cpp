/*
 * Builds the full-page invoice as a tree of PrintNode values. getLargeInvoice() stacks header,
 * line table, optional payment details, summary and closing texts into one PrintDocument. The
 * options give theme, colours and what to show, the document gives texts and amounts as text, and
 * the selection tells a sale from a return or a warehouse note. Themes 1 and 2 have their own look
 * in header, table and summary, and any other number takes the plain one. A warehouse note loses
 * the buyer in the header, the prices in the table and the totals in the summary.
 */
#include "pages/print/InvoiceLargeLayout.h"

#include <QHash>
#include <QImage>

#include <cmath>
#include <functional>

#include "core/Common.h"
#include "core/Test.h"
#include "data/G.h"

namespace {

const QColor kTitleGrey(0xf5, 0xf5, 0xf5);
constexpr qreal kGap = 6;
constexpr qreal kCellRoom = 3;
// The parties' lines run the width of their cells (a long address): they keep clear of the frame.
constexpr qreal kPartyRoom = 6;

// Turns an sRGB channel between 0 and 1 into linear light, which contrast() needs for its
// luminance: 0.5 becomes ((0.5 + 0.055) / 1.055)^2.4, about 0.214, and 1 stays 1. Very dark
// channels take the straight segment.
qreal linear(qreal c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Strips the ASCII hyphen and the minus sign U+2212 wherever they stand in the text, since either
// can mark a negative amount.
QString withoutMinus(QString text)
{
    return text.remove(u'-').remove(QChar(0x2212));
}

// A line's picture in the account's images folder, by what it sells.
QImage lineImage(const RowStruct& row)
{
    // The first identifier that is set wins, from sku down to invoice cost: a row with sku_id 12
    // and product_id 5 looks for sku_12.jpg and does not fall back to product_5.jpg. A missing
    // file gives a null image, as does a row with no identifier.
    QString name;
    if (row.sku_id >= 1)
        name = QStringLiteral("sku_%1").arg(row.sku_id);
    else if (row.product_id >= 1)
        name = QStringLiteral("product_%1").arg(row.product_id);
    else if (row.service_id > 0)
        name = QStringLiteral("service_%1").arg(row.service_id);
    else if (row.invoice_cost_id > 0)
        name = QStringLiteral("invoice_cost_%1").arg(row.invoice_cost_id);
    if (name.isEmpty())
        return {};
    return QImage(G::imgDir() + u'/' + name + QStringLiteral(".jpg"));
}

} // namespace

// The cell function is set for Text columns; Number and Image leave it empty because lineTable()
// builds those cells itself. Calling an empty one would throw, so the kind has to be checked
// first.
struct InvoiceLargeLayout::Column {
    enum class Kind { Text, Number, Image };
    std::function<QString(const RowStruct&)> cell;
    Kind kind = Kind::Text;
};

InvoiceLargeLayout::InvoiceLargeLayout(const InvoicePrintOptions& options, const InvoicePrintDocument& document,
                                       const InvoicePrintSelection& selection)
    : options_(options), document_(document), selection_(selection)
{
}

// Picks the ink for text on a theme-coloured fill. l is the relative luminance, and comparing (l +
// 0.05) squared with 0.15 puts the switch near l = 0.337. White gives 1.05 squared, about 1.10,
// and takes lineColor; mid grey at 0.5 per channel gives 0.264 squared, about 0.07, and takes
// secondBackground. This counts on lineColor being the darker of the two.
QColor InvoiceLargeLayout::contrast(const QColor& theme, const InvoicePrintOptions& options)
{
    const qreal l = 0.2126 * linear(theme.redF()) + 0.7152 * linear(theme.greenF()) + 0.0722 * linear(theme.blueF());
    return (l + 0.05) * (l + 0.05) > 0.15 ? options.lineColor : options.secondBackground;
}

// An invoice with tax shows the parties' codes even when the option hides them.
bool InvoiceLargeLayout::codesShown() const
{
    return document_.haveTax || !options_.hide_melli_not_rasmi;
}

// When both identifiers are set the sale wins: buySellId 7 with backBuySellId 3 is no return. Any
// nonzero backBuySellId counts, a negative one too.
bool InvoiceLargeLayout::isReturn() const
{
    return selection_.buySellId < 1 && selection_.backBuySellId != 0;
}

// Works on a copy of the style and overwrites its faDigits, so a value the caller sets for it has
// no effect.
PrintNode InvoiceLargeLayout::text(const QString& text, const PrintTextStyle& style) const
{
    PrintTextStyle set = style;
    set.faDigits = options_.isFaNum;
    return PrintNode::text(text, set);
}

PrintNode InvoiceLargeLayout::text(const QString& words) const
{
    return text(words, {.colour = options_.lineColor});
}

// Absent or undecodable bytes still yield a 50 by 50 node around a null image. The headers test
// options_.logo first and add no node without one; summary() passes stamp and signature untested.
PrintNode InvoiceLargeLayout::picture(const std::optional<QByteArray>& bytes) const
{
    return PrintNode::image(bytes ? QImage::fromData(*bytes) : QImage(), 50, 50);
}

PrintNode InvoiceLargeLayout::textBox(const QString& words) const
{
    return PrintNode::boxed({.padding = QMarginsF(4, 4, 4, 4), .border = {.width = 0.5, .colour = options_.lineColor}},
                            text(words));
}

// getColumeWidth() relies on the number coming first and the picture, if shown, second. With the
// optional columns off, an untaxed sale gives number, name, count, unit, fee and total; tax adds
// sum, discount, sum after discount and tax. A return leaves out sum and discount even when taxed.
QList<InvoiceLargeLayout::Column> InvoiceLargeLayout::columns() const
{
    const bool note = selection_.warehouseNote;
    const bool tax = document_.haveTax;
    QList<Column> list{{{}, Column::Kind::Number}};
    if (options_.show_product_image)
        list << Column{{}, Column::Kind::Image};
    if (options_.show_product_code)
        list << Column{[](const RowStruct& row) { return row.code; }};
    list << Column{[](const RowStruct& row) { return row.name; }} << Column{[](const RowStruct& row) { return row.count; }}
         << Column{[](const RowStruct& row) { return row.unit; }};
    if (note)
        return list;
    list << Column{[](const RowStruct& row) { return row.fee; }};
    if (!isReturn() && tax)
        list << Column{[](const RowStruct& row) { return row.sum; }};
    // Missing on returns, and on sales that have neither tax nor discount while hide_off is on. A
    // row's percentage, when it has one, is shown in place of the amount.
    if (!isReturn() && (tax || document_.haveDiscount || !options_.hide_off))
        list << Column{[](const RowStruct& row) { return row.offPercent.isEmpty() ? row.off : row.offPercent; }};
    if (tax)
        list << Column{[](const RowStruct& row) { return row.sumAfterOff; }}
             << Column{[](const RowStruct& row) { return row.tax; }};
    list << Column{[](const RowStruct& row) { return row.total; }};
    if (options_.show_product_info)
        list << Column{[](const RowStruct& row) { return row.info; }};
    return list;
}

// Widths are looked up by the exact heading text: the name column's share of 2 is four times the
// count's 0.5, and a heading not listed gets 1. Rewording a heading in the document's title row
// therefore also changes its width unless it is reworded here. The first column is fixed at 20,
// and with pictures the second at 50, the width lineTable() gives each picture.
QList<PrintColumn> InvoiceLargeLayout::getColumeWidth(const QStringList& titles, bool image)
{
    static const QHash<QString, qreal> shares{
        {QStringLiteral("کد"), 0.5},   {QStringLiteral("نام کالا یا خدمات"), 2}, {QStringLiteral("فی"), 0.7},
        {QStringLiteral("تعداد"), 0.5}, {QStringLiteral("واحد"), 0.5},            {QStringLiteral("مالیات"), 0.5},
        {QStringLiteral("تخفیف"), 0.5}, {QStringLiteral("شرح"), 1},
    };
    QList<PrintColumn> widths;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        if (i == 0)
            widths << PrintColumn{.fixed = 20};
        else if (i == 1 && image)
            widths << PrintColumn{.fixed = 50};
        else
            widths << PrintColumn{.share = shares.value(titles[i], 1)};
    }
    return widths;
}

// Expects document_.rows to start with the title row and to end with a closing row that is not a
// numbered line. The title row goes through the same cell functions as the others, so its fields
// hold the headings.
PrintTable InvoiceLargeLayout::lineTable() const
{
    const bool plain = options_.theme != 1 && options_.theme != 2;
    const PrintPen pen = plain ? PrintPen{0.5, options_.lineColor} : PrintPen{2, options_.secondBackground};
    // Room either side, so a heading or amount as wide as its cell keeps off its lines.
    PrintTable table{.repeatTitle = true, .outer = pen, .across = pen, .between = pen,
                     .cellPadding = plain ? QMarginsF(kCellRoom, 0, kCellRoom, 0) : QMarginsF(kCellRoom, 4, kCellRoom, 4)};
    const QList<Column> list = columns();
    const PrintTextStyle cellStyle{.colour = options_.lineColor, .align = Qt::AlignHCenter};
    QStringList titles;
    for (qsizetype r = 0; r < document_.rows.size(); ++r) {
        const RowStruct& row = document_.rows[r];
        const bool last = r == document_.rows.size() - 1;
        PrintTableRow built{.background = plain ? (r % 2 == 0 ? kTitleGrey : options_.secondBackground) : options_.themeColor2};
        for (const Column& column : list) {
            if (column.kind == Column::Kind::Number) {
                // r is 0 at the title row, so the first line sold gets 1: a title, two lines and
                // the closing row read ردیف, 1, 2 and *. isTitle is tested before last, so a table
                // of just the title row keeps its heading.
                const QString number = row.isTitle ? QStringLiteral("ردیف") : last ? QStringLiteral("*") : QStringLiteral(" %1 ").arg(r);
                built.cells << text(number, {.size = 7, .colour = options_.lineColor, .align = Qt::AlignHCenter});
            } else if (column.kind == Column::Kind::Image) {
                built.cells << (row.isTitle ? text(QStringLiteral("تصویر"), cellStyle)
                                            : PrintNode::image(last ? QImage() : lineImage(row), 50, 50));
            } else {
                built.cells << text(column.cell(row), cellStyle);
            }
            // The headings are collected from the finished cells, one per column, for
            // getColumeWidth() below. This counts on a single title row: a second one would add
            // more headings than there are columns.
            if (row.isTitle)
                titles << built.cells.last().content;
        }
        table.rows << built;
    }
    table.columns = getColumeWidth(titles.isEmpty() ? QStringList(list.size()) : titles, options_.show_product_image);
    return table;
}

PrintNode InvoiceLargeLayout::numberAndDate(const QColor& ink, const QString& lead) const
{
    return PrintNode::column({text(lead + QStringLiteral("شماره فاکتور: ") + QString::number(document_.invoiceNumber), {.colour = ink}),
                              text(lead + QStringLiteral("تاریخ: ") + document_.dateText, {.colour = ink})},
                             {.align = Qt::AlignVCenter});
}

PrintNode InvoiceLargeLayout::titleRow(const QColor& ink, qreal gap) const
{
    QList<PrintNode> parts;
    if (options_.logo)
        parts << picture(options_.logo);
    parts << PrintNode::space(gap, 1) << text(document_.title, {.size = 14, .colour = ink}).shared(1);
    return PrintNode::row(parts);
}

// The same split is made by plain in lineTable() and summary(), so a further theme has to be
// handled in those places as well.
PrintNode InvoiceLargeLayout::getHeader() const
{
    if (options_.theme == 1)
        return getHeader1();
    if (options_.theme == 2)
        return getHeader2();
    return getHeader0();
}

// Outside warehouse notes the table has seven rows: heading, names and codes of the seller, the
// rule, then the same three for the buyer. A warehouse note has heading, names and rule.
PrintNode InvoiceLargeLayout::partyTable() const
{
    const auto cells = [this](const QStringList& texts) {
        QList<PrintNode> cells;
        for (const QString& words : texts)
            cells << text(words);
        return PrintTableRow{cells, {}};
    };
    // The spacer takes the first of the three columns, so the heading lands in the middle one.
    const auto heading = [this](const QString& words) {
        return PrintTableRow{{PrintNode::space(1, 1), text(words, {.colour = options_.lineColor, .align = Qt::AlignHCenter})},
                             kTitleGrey};
    };
    const auto names = [&cells](const InvoicePrintDocument::Party& party) {
        return cells({QStringLiteral(" نام: ") + party.name, QStringLiteral(" شماره تماس: ") + party.phone,
                      QStringLiteral(" آدرس: ") + party.address});
    };
    // Every line prints, empty or not; without codes shown their row stays empty.
    const auto codes = [&cells, this](const InvoicePrintDocument::Party& party, const QString& economicLabel) {
        if (!codesShown())
            return PrintTableRow{};
        return cells({QStringLiteral(" کد پستی: ") + party.postalCode, QStringLiteral(" شناسه ملی: ") + party.nationalId,
                      economicLabel + party.economicCode});
    };
    PrintTable table{.columns = QList<PrintColumn>(3), .outer = {0.5, options_.lineColor},
                     .cellPadding = QMarginsF(kPartyRoom, 0, kPartyRoom, 0)};
    table.rows << heading(QStringLiteral(" فروشنده")) << names(document_.seller);
    if (!selection_.warehouseNote)
        table.rows << codes(document_.seller, QStringLiteral(" کد اقتصادی:  "));
    const PrintNode rule = PrintNode::line({.thickness = 1, .colour = options_.lineColor});
    table.rows << PrintTableRow{{rule, rule, rule}, {}};
    if (!selection_.warehouseNote)
        table.rows << heading(QStringLiteral(" خریدار")) << names(document_.buyer)
                   << codes(document_.buyer, QStringLiteral(" کد اقتصادی: "));
    return PrintNode::tabled(table);
}

PrintNode InvoiceLargeLayout::getHeader0() const
{
    QList<PrintNode> title;
    if (options_.logo)
        title << picture(options_.logo);
    title << PrintNode::space(10, 1) << text(document_.title, {.size = 14, .colour = options_.lineColor}).shared(1)
          << numberAndDate(options_.lineColor, {});
    return PrintNode::column({PrintNode::row(title), PrintNode::space(1, kGap), partyTable(), PrintNode::space(1, 10)});
}

PrintNode InvoiceLargeLayout::partyBox(const QList<PrintNode>& lines) const
{
    return PrintNode::boxed({.padding = QMarginsF(6, 6, 6, 6), .border = {3, options_.themeColor1}, .edges = Qt::RightEdge},
                            PrintNode::column(lines));
}

// Unlike partyTable(), this drops lines whose value is empty, except the names. sellerCodesOnNotes
// matters for warehouse notes alone: getHeader2() passes true and keeps the seller's codes there,
// getHeader1() passes false, and both still depend on codesShown().
PrintNode InvoiceLargeLayout::partyRow(bool sellerCodesOnNotes) const
{
    const auto heading = [this](const QString& words) {
        return text(words, {.colour = options_.themeColor1, .align = Qt::AlignHCenter});
    };
    const auto add = [this](QList<PrintNode>& lines, const QString& label, const QString& value) {
        if (!value.isEmpty())
            lines << text(label + value);
    };
    const InvoicePrintDocument::Party& seller = document_.seller;
    QList<PrintNode> sellerLines{heading(QStringLiteral(" فروشنده")), text(QStringLiteral(" نام: ") + seller.name)};
    add(sellerLines, QStringLiteral(" تلفن: "), seller.phone);
    add(sellerLines, QStringLiteral(" آدرس: "), seller.address);
    if (codesShown() && (sellerCodesOnNotes || !selection_.warehouseNote)) {
        add(sellerLines, QStringLiteral(" کد اقتصادی:  "), seller.economicCode);
        add(sellerLines, QStringLiteral(" شناسه ملی: "), seller.nationalId);
        add(sellerLines, QStringLiteral(" کد پستی: "), seller.postalCode);
    }
    // On a warehouse note the seller's box is the one part with a share, so it takes the width the
    // buyer's would have had.
    QList<PrintNode> parts{PrintNode::space(kGap, 1), partyBox(sellerLines).shared(1)};
    if (!selection_.warehouseNote) {
        const InvoicePrintDocument::Party& buyer = document_.buyer;
        QList<PrintNode> buyerLines{heading(QStringLiteral(" خریدار")), text(QStringLiteral(" نام: ") + buyer.name)};
        add(buyerLines, QStringLiteral(" شماره تماس: "), buyer.phone);
        add(buyerLines, QStringLiteral(" آدرس: "), buyer.address);
        if (codesShown()) {
            add(buyerLines, QStringLiteral(" کد پستی: "), buyer.postalCode);
            add(buyerLines, QStringLiteral(" کد اقتصادی: "), buyer.economicCode);
            add(buyerLines, QStringLiteral(" شناسه ملی: "), buyer.nationalId);
        }
        parts << partyBox(buyerLines).shared(1);
    }
    return PrintNode::row(parts, {.align = Qt::AlignTop});
}

PrintNode InvoiceLargeLayout::getHeader1() const
{
    const QColor ink = contrast(options_.themeColor1, options_);
    QList<PrintNode> band;
    if (options_.logo)
        band << picture(options_.logo);
    band << PrintNode::space(kGap, 1) << text(document_.title, {.size = 14, .colour = ink}).shared(1)
         << PrintNode::space(kGap, 1) << numberAndDate(ink, {});
    return PrintNode::column({PrintNode::boxed({.padding = QMarginsF(8, 8, 8, 8), .fill = {.colour = options_.themeColor1}},
                                               PrintNode::row(band)),
                              PrintNode::space(1, 12), partyRow(false), PrintNode::space(1, 10)});
}

// The title lies on the themeColor1 fill and takes the contrasting ink; number and date stand
// outside that fill, on the white page, and so use lineColor.
PrintNode InvoiceLargeLayout::getHeader2() const
{
    const QColor ink = contrast(options_.themeColor1, options_);
    QList<PrintNode> inside;
    if (options_.logo)
        inside << picture(options_.logo);
    inside << PrintNode::space(kGap, 1) << text(document_.title, {.size = 14, .colour = ink}).shared(1);
    // A small white wedge in the bottom-left corner meets theme colour 1 in a sharp edge.
    const PrintFill wedge{.colour = options_.secondBackground, .second = options_.themeColor1, .firstStop = 0.11, .secondStop = 0.11};
    PrintNode band = PrintNode::row(
        {PrintNode::boxed({.padding = QMarginsF(8, 8, 8, 8), .fill = wedge}, PrintNode::row(inside)).shared(1),
         PrintNode::boxed({.border = {3, options_.themeColor1}, .edges = Qt::BottomEdge}, numberAndDate(options_.lineColor, QStringLiteral(" ")))});
    band.height = 60;
    return PrintNode::column({band, PrintNode::space(1, 12), partyRow(true), PrintNode::space(1, 10)});
}

PrintNode InvoiceLargeLayout::receiptBox(const InvoicePrintOptions& options, int size)
{
    const PrintTextStyle style{.size = size, .colour = options.lineColor, .faDigits = options.isFaNum};
    return PrintNode::boxed({.padding = QMarginsF(4, 4, 4, 4), .border = {1, options.lineColor}},
                            PrintNode::column({PrintNode::text(QStringLiteral("کالاها صحیح و سالم تحویل گرفته شد."), style),
                                               PrintNode::text(QStringLiteral("امضای تحویل گیرنده: "), style)}));
}

// Zero counts as a debt. The amount is printed as it came, so "-500" gets the credit label and
// keeps its minus.
QString InvoiceLargeLayout::previousLine(const QString& previous)
{
    return (Test::tDouble(previous) >= 0 ? QStringLiteral("بدهی قبلی: ") : QStringLiteral("طلب قبلی: ")) + previous + u' '
           + G::currency();
}

// Here the label alone tells the direction and the minus is stripped: "-2000" reads طلب شما: 2000
// with the currency, while "0" gets the payable label.
QString InvoiceLargeLayout::payableLine(const QString& payable)
{
    return (Test::tDouble(payable) >= 0 ? QStringLiteral("مبلغ قابل پرداخت: ") : QStringLiteral("طلب شما: "))
           + withoutMinus(payable) + u' ' + G::currency();
}

// A warehouse note gets the receipt box in place of everything else. Otherwise the result is a
// table of one row: the seller's signature with the stamp, the buyer's signature, and the totals.
PrintNode InvoiceLargeLayout::summary() const
{
    const QString currency = u' ' + G::currency();
    if (selection_.warehouseNote)
        return receiptBox(options_, 10);
    QList<PrintNode> totals;
    // faToEn() lets a zero in Persian digits match as well. The comparison is on text, so it
    // counts on a zero discount arriving as a bare 0.
    if (Common::faToEn(document_.discount) != QStringLiteral("0"))
        totals << text(QStringLiteral("تخفیف: ") + document_.discount + currency);
    totals << text(QStringLiteral("پرداخت: ") + document_.paid + currency);
    if (options_.show_previos_debt)
        totals << text(previousLine(document_.previousBalance));
    const QString payable = payableLine(document_.payable);
    if (options_.theme == 1 || options_.theme == 2)
        totals << PrintNode::boxed({.padding = QMarginsF(0, 10, 0, 10), .fill = {.colour = options_.themeColor1}},
                                   text(payable, {.colour = contrast(options_.themeColor1, options_)}));
    else
        totals << text(payable);
    if (options_.show_last_price_as_word)
        totals << PrintNode::line({.thickness = 1, .strip = 5}) << text(InvoicePrintModel::amountInWords(document_.payable));

    const QMarginsF padding(4, 4, 4, 4);
    const PrintNode stamps = PrintNode::wrap({picture(options_.stamp), picture(options_.sign)}, {.spacing = 5});
    const PrintNode seller = PrintNode::boxed(
        {.padding = padding},
        PrintNode::column({text(QStringLiteral("مهر و امضای فروشنده"), {.colour = options_.lineColor, .align = Qt::AlignLeft}), stamps},
                          {.align = Qt::AlignHCenter}));
    const PrintNode buyer = PrintNode::boxed(
        {.padding = padding}, text(QStringLiteral("امضای خریدار"), {.colour = options_.lineColor, .align = Qt::AlignHCenter}));
    const bool plain = options_.theme != 1 && options_.theme != 2;
    const PrintPen thin{0.5, options_.lineColor};
    PrintTable table{.columns = QList<PrintColumn>(3),
                     .rows = {PrintTableRow{{seller, buyer, PrintNode::boxed({.padding = padding}, PrintNode::column(totals))}, {}}},
                     .outer = plain ? thin : PrintPen{},
                     .across = plain ? thin : PrintPen{},
                     .between = plain ? thin : PrintPen{3, options_.themeColor1}};
    return PrintNode::tabled(table);
}

PrintDocument InvoiceLargeLayout::getLargeInvoice() const
{
    PrintDocument doc{.title = document_.title, .format = options_.paper.getPageFromat(), .background = Qt::white};
    const qreal m = options_.margin;
    doc.format.margins = QMarginsF(m, m, m, m);
    doc.footer = QStringLiteral("صفحه: %1 از %2 ");
    doc.footerStyle = {.size = 9, .colour = options_.lineColor, .faDigits = options_.isFaNum};
    if (!document_.watermark.trimmed().isEmpty()) {
        doc.watermark = document_.watermark;
        doc.watermarkStyle = {.colour = options_.lineColor, .faDigits = options_.isFaNum};
    }
    doc.body << getHeader() << PrintNode::space(1, kGap) << PrintNode::tabled(lineTable());
    if (document_.paymentDetails && options_.show_invoice_payment_details)
        doc.body << PrintNode::space(1, kGap) << *document_.paymentDetails;
    doc.body << PrintNode::space(1, kGap) << summary() << PrintNode::space(1, kGap);
    if (options_.show_invoice_info && !document_.description.isEmpty())
        doc.body << textBox(document_.description);
    doc.body << PrintNode::space(1, kGap);
    if (!document_.closing.isEmpty())
        doc.body << textBox(document_.closing);
    return doc;
}
