/*
 * Builds one fixed picture of a document's lines in its constructor and is thrown away, not
 * updated, when the document changes. An empty document gets a hint and no table. Otherwise the
 * header, line and totals rows are collected first, measured together for the column widths, and
 * then handed to the table. Taps on cells go to dialogs, to the host or to the document, so no
 * cell stores a value itself. The three row builders share a counter for the grounds and must
 * agree on the number and order of cells.
 */
#include "pages/list_maker/LineTableMobile.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "kit/MyColors.h"
#include "kit/MyText.h"
#include "kit/table/DraggableTable.h"
#include "pages/list_maker/LineCells.h"
#include "pages/list_maker/LineDialogs.h"
#include "pages/list_maker/LineDocument.h"
#include "pages/list_maker/LineEditorHost.h"

namespace {

// Lower bound for a column's width; it is also set as the minimum width of header and line cells.
constexpr int kMinCell = 30;

QString money(double value)
{
    return Formater::formater(value);
}

} // namespace

// Types outside the four cases give an empty string. The constructor still adds its own second
// sentence after it, so the hint is not blank then.
QString LineTableMobile::hintFor(int type)
{
    const auto sentence = [](const QString& verb) {
        return QStringLiteral("کالاها یا خدماتی که ") + Test::bold(verb) + QStringLiteral(" را در این قسمت وارد کنید.");
    };
    switch (type) {
    case 1:
        return sentence(QStringLiteral("خریداری کردید"));
    case 2:
        return sentence(QStringLiteral("فروختید"));
    case 4:
        return sentence(QStringLiteral("برگشت داده\u200Cاید"));
    case 5:
        return sentence(QStringLiteral("برگشت داده شده\u200Cاند"));
    default:
        return {};
    }
}

LineTableMobile::LineTableMobile(LineDocument& document, LineEditorHost& host, int width, QWidget* parent)
    : QWidget(parent)
    , document_(document)
    , host_(host)
{
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Returning here leaves table_ null, so callers of table() must expect null for an empty
    // document.
    if (document_.rows.isEmpty()) {
        auto* hint = new MyText(hintFor(document_.type) + u'\n' + QStringLiteral("برای ادامه یکی از گزینه های زیر را انتخاب کنید."),
                                {.align = Qt::AlignCenter, .size = 14});
        hint->setObjectName(QStringLiteral("hint"));
        hint->setWordWrap(true);
        column->addWidget(hint);
        column->addWidget(LineCells::divider());
        return;
    }

    DraggableTableOptions options;
    options.rows << header();
    for (const auto& row : document_.liveRows())
        options.rows << lineRow(row);
    options.rows << totalsRow();
    // Columns as wide as their widest text; the description takes what is left of the screen.
    const int columns = int(options.rows.first().cells.size());
    // The header's cell count rules the loop, and at(i) needs a cell at that index in every row.
    // Each width is held between 30 and 180: a widest text of 12 gives 30, one of 240 gives 180.
    for (int i = 0; i < columns - 1; ++i) {
        int widest = kMinCell;
        for (const DraggableTableRow& row : std::as_const(options.rows))
            widest = std::max(widest, row.cells.at(i)->sizeHint().width());
        options.columnWidths.insert(i, ColumnWidth::fixed(std::min(widest, kNameWidth)));
    }
    options.columnWidths.insert(columns - 1, ColumnWidth::flex(1));
    table_ = LineCells::table(document_, std::move(options), 0.25);
    // Short texts would leave the table narrower than the screen. With a width of 360 it is kept
    // at 340 or more, and the last, flexible column takes the spare room.
    table_->setMinimumWidth(width - 20);
    auto* scroll = LineCells::sideways(table_);
    column->addWidget(scroll);
}

QColor LineTableMobile::nextGround()
{
    // The count is read before it is raised: the header sees 0 and gets gray, the first line sees
    // 1 and gets an invalid QColor. The rows must therefore be built from top to bottom.
    return position_++ % 2 == 0 ? MyColors::bg_gray() : QColor();
}

DraggableTableRow LineTableMobile::header()
{
    // Turns a dialog function into a click handler. The function pointer is captured by value
    // because the handler outlives this call.
    const auto sort = [this](void (*ask)(LineDocument&)) { return [this, ask] { ask(document_); }; };
    QList<QWidget*> cells{new LineTextCell(Test::small(QStringLiteral("ردیف")), {.header = true}),
                          new LineTextCell(QStringLiteral("کالا یا خدمت"), {.header = true, .onClick = sort(&LineDialogs::sortByName)}),
                          new LineTextCell(QStringLiteral("تعداد"), {.header = true}),
                          new LineTextCell(QStringLiteral("واحد"), {.header = true}),
                          new LineTextCell(QStringLiteral("فی"), {.header = true, .onClick = sort(&LineDialogs::sortByPrice)})};
    // The discount column is left out under the same condition in lineRow() and totalsRow().
    // Changing it in one place alone would shift the cells after it under the wrong header.
    if (!document_.is_back)
        cells << new LineTextCell(QStringLiteral("تخفیف"), {.header = true});
    cells << new LineTextCell(QStringLiteral("جمع") + u'\n' + Test::small(u'(' + G::currency() + u')'), {.header = true})
          << new LineTextCell(QStringLiteral("شرح"), {.header = true});
    // The cast holds because each cell put in the list above is a LineTextCell; another widget
    // type here would be undefined behaviour.
    for (QWidget* cell : cells) {
        cell->setMinimumWidth(kMinCell);
        static_cast<LineTextCell*>(cell)->setWordWrap(false);
    }
    return {.cells = cells, .decoration = nextGround()};
}

DraggableTableRow LineTableMobile::lineRow(const std::shared_ptr<ListStruct>& row)
{
    // The handler holds the shared pointer, so the line stays alive as long as its cell can be
    // tapped.
    const auto tap = [this, row](void (*open)(LineDocument&, const std::shared_ptr<ListStruct>&)) {
        return [this, row, open] { open(document_, row); };
    };
    // The name uses rowKey and not the row number shown, which the user can change: the fee cell
    // of key 7 is "fee_7".
    const auto cell = [row](const QString& name, const QString& text, std::function<void()> onClick = {}) {
        auto* shown = new LineTextCell(text, {.onClick = std::move(onClick)});
        shown->setWordWrap(false);
        shown->setObjectName(name + u'_' + QString::number(row->rowKey));
        shown->setMinimumWidth(kMinCell);
        return shown;
    };
    // The one cell that wraps, so a long name grows downwards within 180 instead of being cut by
    // the column's limit.
    LineTextCell* name = cell(QStringLiteral("name"), row->name, [this, row] { host_.openLine(row); });
    name->setWordWrap(true);
    name->setMaximumWidth(kNameWidth);
    QList<QWidget*> cells{cell(QStringLiteral("row"), QString::number(row->invoice_row_id), tap(&LineDialogs::changeRowIdPopup)),
                          name,
                          cell(QStringLiteral("count"), money(row->count), tap(&LineDialogs::updateCountPopup)),
                          cell(QStringLiteral("unit"), row->isSub ? row->sub_unit : row->unit,
                               [this, row] {
                                   // The document is told of a change only when the switch reports
                                   // success.
                                   if (document_.switchUnit(*row))
                                       document_.changeLine(row);
                               }),
                          cell(QStringLiteral("fee"), money(row->fee), tap(&LineDialogs::updateFeePopup))};
    if (!document_.is_back)
        cells << cell(QStringLiteral("off"), money(ListMakerState::discountOf(*row)));
    cells << cell(QStringLiteral("total"), money(document_.rowSum(*row))) << cell(QStringLiteral("info"), row->invoice_info);
    return {.cells = cells, .decoration = nextGround(), .draggable = true, .name = row->name};
}

DraggableTableRow LineTableMobile::totalsRow()
{
    const ListTotals sums = document_.totals();
    const auto cell = [](const QString& text, const QString& name = {}) {
        auto* shown = new LineTextCell(text, {.header = true});
        shown->setWordWrap(false);
        shown->setObjectName(name);
        return shown;
    };
    // The empty cells stand under unit, fee and description to keep the sums below their own
    // columns.
    QList<QWidget*> cells{cell(QStringLiteral("*")), cell(QStringLiteral("مجموع")),
                          cell(money(sums.count), QStringLiteral("totalCount")), cell(QString()), cell(QString())};
    if (!document_.is_back)
        cells << cell(money(sums.discount), QStringLiteral("totalDiscount"));
    cells << cell(money(sums.sum), QStringLiteral("totalSum")) << cell(QString());
    return {.cells = cells, .decoration = nextGround()};
}
