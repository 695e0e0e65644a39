/*
 * Builds an invoice, or its warehouse note, as one tall strip of stacked blocks for a receipt
 * roll. getMiniSize() is the entry: it takes the paper's page format, opens its height, then
 * appends header, parties, payment details, goods, totals and the closing texts in printing order.
 * Each block is a const method returning a PrintNode tree made from the same three stored members,
 * so the blocks do not depend on one another's results. The warehouse flag in the selection
 * reaches several blocks: it drops the buyer, the prices and the sums, and puts a receipt box in
 * place of the totals.
 */
#include "pages/print/InvoiceRollLayout.h"

#include "core/Test.h"
#include "data/G.h"
#include "pages/print/InvoiceLargeLayout.h"

namespace {

const QColor kLightGrey(0xf5, 0xf5, 0xf5);
const QMarginsF kRoom(3, 0, 3, 0);

} // namespace

// All three are copied into members, so a layout captured by a worker's job keeps printing the
// state it was made from, whatever the page changes meanwhile.
InvoiceRollLayout::InvoiceRollLayout(const InvoicePrintOptions& options, const InvoicePrintDocument& document,
                                     const InvoicePrintSelection& selection)
    : options_(options), document_(document), selection_(selection)
{
}

// The blocks' own words all pass through here, which is why lineColor colours the text as well as
// the rules, and why isFaNum alone decides their digits; callers may hand over plain digits.
PrintNode InvoiceRollLayout::text(const QString& words, int size, Qt::Alignment align) const
{
    return PrintNode::text(words, {.size = size, .colour = options_.lineColor, .align = align, .faDigits = options_.isFaNum});
}

PrintNode InvoiceRollLayout::box(const QList<PrintNode>& lines) const
{
    return PrintNode::boxed({.padding = QMarginsF(4, 4, 4, 4), .border = {1, options_.lineColor}}, PrintNode::column(lines));
}

PrintNode InvoiceRollLayout::header() const
{
    QList<PrintNode> lines;
    if (options_.logo)
        lines << PrintNode::image(QImage::fromData(*options_.logo), 100, 50);
    lines << text(document_.title, 14, Qt::AlignHCenter);
    // Returns and pre-invoices have no number of their own.
    if (selection_.buySellId >= 1)
        lines << text(QStringLiteral("شماره فاکتور: ") + QString::number(document_.invoiceNumber), 9, Qt::AlignHCenter);
    lines << text(QStringLiteral("تاریخ: ") + document_.dateText, 9, Qt::AlignHCenter);
    return PrintNode::column(lines);
}

PrintNode InvoiceRollLayout::parties() const
{
    // One lambda for both sides keeps seller and buyer in the same three-line shape. A missing
    // phone or address still prints its label, so the block's height does not depend on them.
    const auto lines = [this](const QString& label, const InvoicePrintDocument::Party& party) {
        return QList<PrintNode>{text(label + party.name), text(QStringLiteral("شماره تماس: ") + party.phone),
                                text(QStringLiteral("آدرس: ") + party.address)};
    };
    QList<PrintNode> all = lines(QStringLiteral("فروشنده: "), document_.seller);
    all << PrintNode::line({.thickness = 1, .colour = options_.lineColor});
    if (!selection_.warehouseNote)
        all << lines(QStringLiteral("خریدار: "), document_.buyer);
    return PrintNode::boxed({.padding = QMarginsF(4, 0, 4, 4), .border = {1, options_.lineColor}}, PrintNode::column(all));
}

PrintNode InvoiceRollLayout::goods() const
{
    const bool note = selection_.warehouseNote;
    // The bands fill the box's width; their texts keep off its border.
    const auto band = [](const QColor& colour, PrintNode content) {
        return PrintNode::boxed({.padding = kRoom, .fill = {.colour = colour}}, std::move(content));
    };
    // Serves each product and the closing total alike; only the total passes a tail, the currency.
    // On a warehouse note the count stands alone in its row.
    const auto countAndSum = [&](const QString& countLabel, const RowStruct& row, const QString& sumLabel, const QString& tail) {
        QList<PrintNode> cells{text(countLabel + row.count + u' ' + row.unit, 9, Qt::AlignHCenter).shared(2)};
        if (!note)
            cells << text(sumLabel + row.total + tail, 9, Qt::AlignHCenter).shared(2);
        return band(options_.secondBackground, PrintNode::row(cells));
    };
    QList<PrintNode> lines{PrintNode::boxed({.padding = kRoom}, text(QStringLiteral("کالاها یا خدمات "), 10)),
                           PrintNode::line({.thickness = 1, .colour = options_.lineColor})};
    // Row 0 is left out and the last row is kept for the total, so five rows give last = 4 and
    // products 1, 2 and 3, with i doubling as the printed number. The size is signed: an empty
    // list gives last = -1 and the loop does not run.
    const qsizetype last = document_.rows.size() - 1;
    for (qsizetype i = 1; i < last; ++i) {
        const RowStruct& row = document_.rows[i];
        QList<PrintNode> first{text(QStringLiteral(" %1 ").arg(i), 7, Qt::AlignHCenter)};
        if (options_.show_product_code && !row.code.isEmpty())
            first << text(row.code, 9, Qt::AlignHCenter).shared(1);
        first << text(row.name, 9, Qt::AlignHCenter).shared(2);
        if (!note)
            first << text(QStringLiteral("فی: ") + row.fee, 9, Qt::AlignHCenter).shared(2);
        lines << band(kLightGrey, PrintNode::row(first))
              << countAndSum(QStringLiteral("تعداد: "), row, QStringLiteral("جمع: "), {});
        if (options_.show_product_info && !row.info.isEmpty())
            lines << band(kLightGrey, text(row.info, 9, Qt::AlignHCenter));
        lines << PrintNode::line({.thickness = 1.5, .colour = options_.lineColor});
    }
    // A list with a single row has last = 0 and prints no total, since that row is the one the
    // loop leaves out too.
    if (last >= 1)
        lines << countAndSum(QStringLiteral("تعداد کل: "), document_.rows[last], QStringLiteral("جمع کل: "), u' ' + G::currency());
    return PrintNode::boxed({.border = {2, options_.lineColor}}, PrintNode::column(lines));
}

PrintNode InvoiceRollLayout::narrowed(const PrintNode& node)
{
    // Anything but a table of three or more columns is copied as it stands, and its children are
    // narrowed in turn, so a wide table inside a column or box is reached as well. The caller's
    // node stays untouched.
    if (node.kind != PrintNode::Kind::Table || !node.table || node.table->columns.size() <= 2) {
        PrintNode copy = node;
        for (PrintNode& child : copy.children)
            child = narrowed(child);
        return copy;
    }
    const PrintTable& wide = *node.table;
    QList<PrintNode> blocks;
    // Row 0 supplies the headings, so a heading row and three records of four columns become three
    // tables of four rows by two. With no records the loop never runs, first() is not called on an
    // empty list, and the result is an empty column.
    for (qsizetype r = 1; r < wide.rows.size(); ++r) {
        const PrintTableRow& titles = wide.rows.first();
        const PrintTableRow& values = wide.rows.at(r);
        PrintTable pairs{.columns = {{}, {}}, .outer = wide.outer, .across = wide.across, .between = wide.between,
                         .cellPadding = wide.cellPadding};
        // Counted by the table's columns, not by a row's cells: a row with fewer cells gets an
        // empty node instead of a read past its end.
        for (qsizetype c = 0; c < wide.columns.size(); ++c) {
            pairs.rows << PrintTableRow{{c < titles.cells.size() ? titles.cells.at(c) : PrintNode(),
                                         c < values.cells.size() ? values.cells.at(c) : PrintNode()},
                                        {}};
        }
        blocks << PrintNode::tabled(pairs);
    }
    return PrintNode::column(blocks, {.spacing = 4});
}

PrintNode InvoiceRollLayout::totals() const
{
    if (selection_.warehouseNote)
        return InvoiceLargeLayout::receiptBox(options_, 9);
    QList<PrintNode> lines;
    // The line goes only when both hold: hide_off is set and the discount is zero or less. A
    // discount of 0 without hide_off still prints.
    if (!(Test::tDouble(document_.discount) <= 0 && options_.hide_off))
        lines << text(QStringLiteral("تخفیف: ") + document_.discount + u' ' + G::currency());
    lines << text(QStringLiteral("پرداخت: ") + document_.paid);
    if (options_.show_previos_debt)
        lines << text(InvoiceLargeLayout::previousLine(document_.previousBalance));
    lines << text(InvoiceLargeLayout::payableLine(document_.payable));
    if (options_.show_last_price_as_word)
        lines << PrintNode::line({.thickness = 1, .strip = 5}) << text(InvoicePrintModel::amountInWords(document_.payable));
    return box(lines);
}

PrintDocument InvoiceRollLayout::getMiniSize() const
{
    PrintDocument doc{.title = document_.title, .format = options_.paper.getPageFromat(), .background = Qt::white};
    // Set after the format is taken from the paper, whose width stays while the height follows the
    // content. The margins are replaced too, so options_.margin plays no part on a roll.
    doc.format.height = PageFormat::unbounded;
    doc.format.margins = QMarginsF(4, 4, 4, 4);
    doc.body << header() << PrintNode::space(1, 10) << parties() << PrintNode::space(1, 4);
    if (document_.paymentDetails && options_.show_invoice_payment_details)
        doc.body << PrintNode::space(1, 6) << narrowed(*document_.paymentDetails) << PrintNode::space(1, 6);
    doc.body << goods() << PrintNode::space(1, 4) << totals();
    if (!document_.description.isEmpty())
        doc.body << box({text(document_.description)});
    if (!document_.closing.isEmpty())
        doc.body << box({text(document_.closing)});
    doc.body << PrintNode::space(1, 4);
    return doc;
}
