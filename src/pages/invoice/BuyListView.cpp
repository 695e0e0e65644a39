/*
 * Lays out the lines of an invoice, or of a return, as a bordered table with a heading, one row
 * per line and a row of sums, followed by a print button when a print page is registered.
 * Everything happens in the constructor, and the view does not read again later. addRow() appends
 * at rows_, which serves as grid row, stripe selector and printed line number at once, so the
 * heading must be added first. The discount and tax columns are optional, and heading, lines and
 * sums must include them under the same conditions.
 */
#include "pages/invoice/BuyListView.h"

#include <QGridLayout>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "data/G.h"
#include "kit/MyText.h"
#include "data/invoice/Buy_Sell.h"
#include "data/product/InOut.h"
#include "core/Common.h"
#include "data/Formater.h"
#include "kit/MyColors.h"
#include "core/Test.h"
#include "kit/MyBtn.h"
#include "kit/MyIcons.h"
#include "kit/MyNavi.h"
#include "kit/NaviPages.h"

namespace {

QString money(double value)
{
    return Formater::formaterBold(value);
}

// Weights of the columns: the position narrow, the name wide, the rest alike.
constexpr int kPositionStretch = 3;
constexpr int kNameStretch = 20;
constexpr int kOtherStretch = 10;
constexpr int kMinTableWidth = 500;
constexpr int kCellRoom = 8;  // the cell's frame and a little air on both sides

} // namespace

BuyListView::BuyListView(const BuyListViewOptions& options, QWidget* context) : QWidget(context)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // An id of 1 or more selects the invoice form. Otherwise the lines belong to backBuySellId,
    // and the table has neither a discount nor a tax column.
    const bool invoice = options.buySellId >= 1;
    const QList<QVariantMap> lines = Buy_Sell::lineRows(options.buySellId, options.backBuySellId);
    // With no lines only the message is shown: no grid is created and no print button offered.
    if (lines.isEmpty()) {
        layout->addWidget(new MyText(QStringLiteral("لیست خالی میباشد."), {.align = Qt::AlignCenter}, this));
        return;
    }
    const bool withTax = invoice && Buy_Sell::haveTax(options.buySellId);

    auto* scroll = new QScrollArea(this);
    auto* grid = new QWidget(scroll);
    grid->setLayoutDirection(Qt::RightToLeft);
    // As wide as the section it stands in; only a narrower one scrolls it sideways.
    grid->setMinimumWidth(kMinTableWidth);
    table_ = new QGridLayout(grid);
    table_->setContentsMargins(0, 0, 0, 0);
    table_->setSpacing(0);

    const QString currency = QStringLiteral("\n(") + G::currency() + u')';
    // Column order is shared with cells and sums below. An invoice with tax has 8 columns, one
    // without tax 7, and a return 6.
    QStringList header{QStringLiteral("ردیف"), QStringLiteral("عنوان کالا یا خدمت"), QStringLiteral("تعداد"),
                       QStringLiteral("فی") + currency};
    if (invoice)
        header << QStringLiteral("تخفیف") + currency;
    if (withTax)
        header << QStringLiteral("مالیات") + currency;
    header << QStringLiteral("مجموع") + currency << QStringLiteral("شرح");
    addRow(header, -1);

    double countSum = 0;
    QList<double> offs;
    QList<double> totals;
    for (const QVariantMap& row : lines) {
        const double fee = Test::tDouble(row, InOut::FEE);
        const double offPercent = Test::tDouble(row, InOut::OFF_PERCENT);
        const double tax = Test::tDouble(row, InOut::TAX);
        // The larger of INPUT and OUTPUT is the quantity, so the same code serves both directions:
        // 0 in and 5 out counts as 5.
        const double count = std::max(Test::tDouble(row, InOut::INPUT), Test::tDouble(row, InOut::OUTPUT));
        // A percent above 0 takes precedence over the fixed OFF amount. With a fee of 200 and 10
        // percent the unit discount is 20.
        const double unitOff = offPercent > 0 ? Common::devide(Common::multiply(fee, offPercent), 100) : Test::tDouble(row, InOut::OFF);
        // Tax is taken on the discounted fee: 9 percent of 200 - 20 is 16.2.
        const double unitTax =
            withTax && tax > 0 ? Common::devide(Common::multiply(Common::sum2(fee, -unitOff), tax), 100) : 0;
        // Discount and tax are per unit, so the quantity is applied last: (200 - 20 + 16.2) * 3 =
        // 588.6. In a return the discount has no column but still lowers this total.
        const double lineTotal = Common::multiply(Common::sum({fee, -unitOff, unitTax}), count);
        countSum += count;
        offs << Common::multiply(unitOff, count);
        totals << lineTotal;

        // When the label has no name, the name stored in the line itself is used.
        InvoiceLineLabel label = Buy_Sell::lineLabel(row);
        if (label.name.isEmpty())
            label.name = row.value(InOut::NAME).toString();
        // The heading took row 0, so rows_ is 1 at the first line and doubles as its position
        // number.
        QStringList cells{QString::number(rows_), label.name, money(count) + u' ' + label.unit, money(fee)};
        if (invoice)
            cells << (offPercent > 0 ? u'(' + Formater::formater(offPercent) + QStringLiteral("%)  ") + money(unitOff)
                                     : money(unitOff));
        if (withTax)
            cells << money(unitTax);
        cells << money(lineTotal) << row.value(InOut::INVOICE_INFO).toString();
        addRow(cells, 1);
    }

    // Sums come from the numbers collected above, not from the formatted cells. Fee and tax cells
    // stay blank; the tax is contained in the sum of the line totals.
    QStringList sums{QStringLiteral("*"), Test::bold(QStringLiteral("مجموع")), money(countSum) + QStringLiteral(" مورد"), {}};
    if (invoice)
        sums << money(Common::sum(offs));
    if (withTax)
        sums << QString();
    sums << money(Common::sum(totals)) << QString();
    addRow(sums, -1);

    // Runs after the heading exists, since it measures each word with the font of the cell in grid
    // row 0. Splitting at any white space also separates the currency, which stands after a line
    // break.
    for (int column = 0; column < header.size(); ++column) {
        table_->setColumnStretch(column, column == 0 ? kPositionStretch : column == 1 ? kNameStretch : kOtherStretch);
        // No column narrower than the longest word of its heading: the words wrap, whole.
        const QWidget* heading = table_->itemAtPosition(0, column)->widget();
        int widest = 0;
        for (const QString& word : header.at(column).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            widest = std::max(widest, heading->fontMetrics().horizontalAdvance(word));
        table_->setColumnMinimumWidth(column, widest + kCellRoom);
    }

    scroll->setWidget(grid);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical bar is switched off, so the area must itself be tall enough for all rows, plus
    // the sideways bar that may cover the bottom edge; otherwise the last rows could not be
    // reached.
    scroll->setMinimumHeight(grid->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height());
    layout->addWidget(scroll);
    if (const auto& print = MyNavi::knownPages().invoicePrint) {
        // Only one of the two ids is filled in, matching the kind of lines shown. The button
        // copies the print function and the arguments, as both are locals here.
        const InvoicePrintArgs args = invoice ? InvoicePrintArgs{.buySellId = options.buySellId}
                                              : InvoicePrintArgs{.backBuySellId = options.backBuySellId};
        layout->addWidget(new MyBtn([print, args] { Common::openActivity(print(args)); },
                                    QStringLiteral("برای دریافت فایل چاپی فاکتور، کلیک کنید"),
                                    {.icon = MyIcons::print(Qt::black), .key = QStringLiteral("printFile"), .type = 6}, this));
    }
}

// Adds one row of cells and moves rows_ on. nameColumn is the column aligned to the leading edge;
// -1 matches no column, so heading and sums are centred throughout.
void BuyListView::addRow(const QStringList& cells, int nameColumn)
{
    // Even rows are white and odd ones light, which makes the heading white and the first line
    // light.
    const QColor shade = rows_ % 2 == 0 ? MyColors::bg_white() : MyColors::bg_light();
    for (int column = 0; column < cells.size(); ++column) {
        const Qt::Alignment align = column == nameColumn ? Qt::AlignLeading | Qt::AlignVCenter : Qt::AlignCenter;
        auto* cell = new MyText(cells.at(column), {.align = align}, table_->parentWidget());
        cell->setFrameShape(QFrame::Box);
        cell->setLineWidth(1);
        // Without this the cell would not paint the Window colour set in its palette below, and
        // the stripes would not show.
        cell->setAutoFillBackground(true);
        QPalette palette = cell->palette();
        palette.setColor(QPalette::Window, shade);
        cell->setPalette(palette);
        table_->addWidget(cell, rows_, column);
    }
    ++rows_;
}
