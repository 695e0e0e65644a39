/*
 * Draws the lines of a document as an editable table: a header, one row per live line, the entry
 * row with the item search, and the totals. The rows are built once, in the constructor;
 * afterwards only lineChanged and totalsChanged are followed, and they rewrite the existing cells.
 * Typing writes straight into the shared line and calls changeLine(), whose signal comes back to
 * showLine(), which passes over the cell that has the focus. An event filter on the edit cells
 * adds stepping by arrow keys and selection on the first tap. The cells of each row must keep the
 * order and number of the column widths.
 */
#include "pages/list_maker/LineTable.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Test.h"
#include "data/Formater.h"
#include "data/G.h"
#include "kit/MyColors.h"
#include "kit/MyIconButtonSmall.h"
#include "kit/MyIcons.h"
#include "kit/table/DraggableTable.h"
#include "pages/list_maker/ItemSearchCell.h"
#include "pages/list_maker/LineCells.h"
#include "pages/list_maker/LineDialogs.h"
#include "pages/list_maker/LineDocument.h"
#include "pages/list_maker/LineEditorHost.h"
#include "pages/list_maker/PriceCell.h"

namespace {

// Widths of the columns, right to left; the discount column is left out in return mode.
// The item takes what remains, at least kNameWidth: the entry row's search hint at rest,
// whole. At an 800 wide window the description yields what that needs, down to
// kInfoLeast, and has its kInfoWidth back as soon as the window allows.
constexpr int kRowWidth = 40;
constexpr int kCountWidth = 76;
constexpr int kUnitWidth = 52;
constexpr int kFeeWidth = 118;
constexpr int kOffWidth = 86;
constexpr int kTotalWidth = 90;
constexpr int kInfoWidth = 80;
constexpr int kInfoLeast = 56;
constexpr int kButtonsWidth = 76;
constexpr int kNameWidth = 160;
const QColor kBrown(0x79, 0x55, 0x48);

QString cellName(const QString& cell, qint64 rowKey)
{
    // The row key, unlike the row number, stays with the line when lines are reordered, so the
    // name still finds the same line's cell: key 7 gives "count_7".
    return cell + u'_' + QString::number(rowKey);
}

QString money(double value)
{
    return Formater::formater(value);
}

QString withCurrency(const QString& title)
{
    return title + QStringLiteral(" (") + G::currency() + u')';
}

MyIconButtonSmall* rowButton(const QString& tip, const QIcon& icon, std::function<void()> onTap)
{
    auto* button = new MyIconButtonSmall(std::move(onTap), icon);
    button->setToolTip(tip);
    button->setIconSize(QSize(20, 20));
    return button;
}

} // namespace

LineTable::LineTable(LineDocument& document, LineEditorHost& host, QWidget* parent)
    : QWidget(parent)
    , document_(document)
    , host_(host)
{
    setLayoutDirection(Qt::RightToLeft);
    DraggableTableOptions options;
    options.rows << header();
    // Only live lines get a row, so a line's place in the table can differ from its index in the
    // document's rows.
    for (const auto& row : document_.liveRows())
        options.rows << lineRow(row);
    options.rows << entryRow() << totalsRow();
    // The fixed columns take 538 together; with the least item width of 160 and the least
    // description of 56 the table needs 754, or 668 in return mode without the discount's 86.
    QList<ColumnWidth> widths{ColumnWidth::fixed(kRowWidth),    ColumnWidth::flex(2, kNameWidth),
                              ColumnWidth::fixed(kCountWidth),  ColumnWidth::fixed(kUnitWidth),
                              ColumnWidth::fixed(kFeeWidth),    ColumnWidth::fixed(kOffWidth),
                              ColumnWidth::fixed(kTotalWidth),  ColumnWidth::flex(1, kInfoLeast, kInfoWidth),
                              ColumnWidth::fixed(kButtonsWidth)};
    // Index 5 is the discount, counted from the row number at 0. The header, line, entry and
    // totals rows each leave out the same column, or the cells after it would land under the wrong
    // widths.
    if (document_.is_back)
        widths.removeAt(5);
    for (int column = 0; column < widths.size(); ++column)
        options.columnWidths.insert(column, widths.at(column));
    table_ = LineCells::table(document_, std::move(options), 0.5);
    QScrollArea* scroll = LineCells::sideways(table_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scroll);
    // lineAdded, lineRemoved and listReplaced are not followed here, because the set of rows does
    // not change after construction; showing a different set takes a new table.
    connect(&document_, &LineDocument::lineChanged, this, &LineTable::showLine);
    connect(&document_, &LineDocument::totalsChanged, this, &LineTable::showTotals);
}

DraggableTableRow LineTable::header()
{
    // Turns one of the static sort dialogs into a click handler bound to this table's document.
    const auto sort = [this](void (*ask)(LineDocument&)) { return [this, ask] { ask(document_); }; };
    QList<QWidget*> cells{new LineTextCell(QStringLiteral("ردیف"), {.header = true}),
                          new LineTextCell(QStringLiteral("کالا یا خدمت"), {.header = true, .onClick = sort(&LineDialogs::sortByName)}),
                          new LineTextCell(QStringLiteral("تعداد-مقدار"), {.header = true}),
                          new LineTextCell(QStringLiteral("واحد"), {.header = true}),
                          new LineTextCell(withCurrency(QStringLiteral("فی")), {.header = true, .onClick = sort(&LineDialogs::sortByPrice)})};
    if (!document_.is_back)
        cells << new LineTextCell(withCurrency(QStringLiteral("تخفیف")), {.header = true});
    cells << new LineTextCell(withCurrency(QStringLiteral("جمع")), {.header = true})
          << new LineTextCell(QStringLiteral("شرح"), {.header = true}) << new LineTextCell(QString(), {.header = true});
    return {.cells = cells, .decoration = MyColors::bg_gray()};
}

QWidget* LineTable::nameCell(const std::shared_ptr<ListStruct>& row, Shown& shown)
{
    auto* cell = new QWidget;
    cell->setObjectName(cellName(QStringLiteral("name"), row->rowKey));
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins(4, 0, 0, 0);
    line->setSpacing(2);
    // The name is put in the caller's record so that showLine() can rewrite it after the popup
    // changes the line.
    shown.name = new LineTextCell(row->name, {.onClick = [this, row] { host_.openLine(row); }});
    line->addWidget(shown.name, 1);
    line->addWidget(new MyIconButtonSmall([this, row] { LineDialogs::rowMenu(document_, host_, row); }));
    return cell;
}

QWidget* LineTable::buttons(const std::shared_ptr<ListStruct>& row)
{
    // Wraps a count step so that the line is changed first and the document told after it. The
    // cells are not touched here: the signal brings the new count and total back through
    // showLine().
    const auto change = [this, row](void (*step)(ListStruct&)) {
        return [this, row, step] {
            step(*row);
            document_.changeLine(row);
        };
    };
    auto* cell = new QWidget;
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins(2, 0, 2, 0);
    line->setSpacing(0);
    line->addWidget(rowButton(QStringLiteral("افزایش تعداد"), MyIcons::add(MyColors::green()), change(&ListMakerState::countUp)));
    line->addWidget(rowButton(QStringLiteral("کاهش تعداد"), MyIcons::dash(kBrown), change(&ListMakerState::countDown)));
    line->addWidget(rowButton(QStringLiteral("حذف ردیف"), MyIcons::remove(MyColors::red()),
                              [this, row] { LineDialogs::askRemove(document_, row); }));
    return cell;
}

MyEditText* LineTable::watchTaps(MyEditText* cell, bool selectAll)
{
    // Remembers for each cell whether the first tap selects its text: the number cells pass true,
    // the description false. Only cells registered here send their events to eventFilter().
    tapCells_.insert(cell, selectAll);
    cell->installEventFilter(this);
    return cell;
}

DraggableTableRow LineTable::lineRow(const std::shared_ptr<ListStruct>& row)
{
    const qint64 key = row->rowKey;
    // Makes the handler of an amount cell: it writes the field, then reports the line. The order
    // matters, since the signals run showLine() and showTotals(), which read the line's fields
    // back.
    const auto typed = [this, row](auto write) {
        return [this, row, write](const QString& text) {
            write(text);
            document_.changeLine(row);
        };
    };

    auto* number = new LineTextCell(QString::number(row->invoice_row_id),
                                    {.onClick = [this, row] { LineDialogs::changeRowIdPopup(document_, row); }});
    number->setObjectName(cellName(QStringLiteral("row"), key));
    MyEditText* count = LineCells::edit(money(row->count), {.key = cellName(QStringLiteral("count"), key),
                                                            .numeric = true,
                                                            .onUpdate = typed([row](const QString& text) { row->count = Test::tDouble(text); }),
                                                            .onEnter = [this, row] { goNext(*row, QStringLiteral("count")); }});
    // Ties the cell to its line, so that an arrow key caught by the event filter knows which count
    // to step.
    countCells_.insert(count, row);
    auto* unit = new LineTextCell(row->isSub ? row->sub_unit : row->unit, {.onClick = [this, row] {
                                                                               // The document is told only when switchUnit()
                                                                               // reports a change; unit label, fee and total then
                                                                               // follow through showLine().
                                                                               if (document_.switchUnit(*row))
                                                                                   document_.changeLine(row);
                                                                           }});
    unit->setObjectName(cellName(QStringLiteral("unit"), key));
    auto* fee = new PriceCell(money(row->fee), {.key = cellName(QStringLiteral("fee"), key),
                                                .suggestions = [this, row](const QString& text) {
                                                    return document_.priceSuggestions(*row, text);
                                                },
                                                .onUpdate = typed([row](const QString& text) { row->fee = Test::tDouble(text); }),
                                                .onEnter = [this, row] { goNext(*row, QStringLiteral("fee")); }});
    // This reference into shown_ is held while the row is built, so no other line's entry should
    // be added in the meantime.
    Shown& shown = shown_[key];
    QList<QWidget*> cells{number, nameCell(row, shown), watchTaps(count, true), unit, watchTaps(fee, true)};
    shown.count = count;
    shown.unit = unit;
    shown.fee = fee;
    // In return mode no discount cell is made, which is why showIdle() has to accept a null cell.
    if (!document_.is_back) {
        shown.discount = LineCells::edit(money(ListMakerState::discountOf(*row)),
                                           {.key = cellName(QStringLiteral("off"), key),
                                            .numeric = true,
                                            .onUpdate = typed([row](const QString& text) {
                                                // A typed amount replaces a percentage: the
                                                // percentage is cleared along with it, so that the
                                                // line does not carry both.
                                                row->off_percent = 0;
                                                row->off = Test::tDouble(text);
                                            }),
                                            .onEnter = [this, row] { goNext(*row, QStringLiteral("off")); }});
        cells << watchTaps(shown.discount, true);
    }
    shown.total = new LineTextCell(money(document_.rowSum(*row)));
    shown.total->setObjectName(cellName(QStringLiteral("total"), key));
    // Unlike the amounts, the description goes into the line without changeLine(), so typing it
    // emits no signal and recomputes no totals.
    shown.info = LineCells::edit(row->invoice_info, {.key = cellName(QStringLiteral("info"), key),
                                                     .onUpdate = [row](const QString& text) { row->invoice_info = text; }});
    cells << shown.total << watchTaps(shown.info, false) << buttons(row);
    // The count runs on through the entry and totals rows, so the alternating background continues
    // to the foot of the table. Even positions are grey.
    ++position_;
    return {.cells = cells, .decoration = position_ % 2 == 0 ? MyColors::bg_gray() : QColor(), .draggable = true, .name = row->name};
}

DraggableTableRow LineTable::entryRow()
{
    search_ = new ItemSearchCell(document_, host_);
    // The request is used up here, so a later redraw does not take the focus again. The focus is
    // set from the event loop because the field is not in the table yet, and with the field as
    // context the call is dropped if it is deleted first.
    if (document_.focus_new_row) {
        document_.focus_new_row = false;
        QTimer::singleShot(0, search_, [field = search_] { field->setFocus(); });
    }
    QList<QWidget*> cells{new LineTextCell(QString()), search_};
    // Two cells are already there, so seven empty ones fill the row, or six in return mode.
    const int columns = document_.is_back ? 8 : 9;
    while (cells.size() < columns)
        cells << new LineTextCell(QString());
    ++position_;
    return {.cells = cells, .decoration = position_ % 2 == 0 ? MyColors::bg_gray() : QColor()};
}

DraggableTableRow LineTable::totalsRow()
{
    // The cells filled here are kept as members because showTotals() rewrites them; the discount's
    // stays unset in return mode.
    const ListTotals sums = document_.totals();
    totalCount_ = new LineTextCell(money(sums.count), {.header = true});
    totalSum_ = new LineTextCell(money(sums.sum), {.header = true});
    QList<QWidget*> cells{new LineTextCell(QStringLiteral("*"), {.header = true}),
                          new LineTextCell(QStringLiteral("مجموع"), {.header = true}), totalCount_,
                          new LineTextCell(QString(), {.header = true}), new LineTextCell(QString(), {.header = true})};
    if (!document_.is_back) {
        totalDiscount_ = new LineTextCell(money(sums.discount), {.header = true});
        cells << totalDiscount_;
    }
    cells << totalSum_ << new LineTextCell(QString(), {.header = true}) << new LineTextCell(QString(), {.header = true});
    ++position_;
    return {.cells = cells, .decoration = position_ % 2 == 0 ? MyColors::bg_gray() : QColor()};
}

namespace {

void showIdle(MyEditText* cell, const QString& text)
{
    // A cell being typed in is left alone: its own edit caused the update, and writing the
    // formatted number back would disturb the text and the cursor. Equal text is not set again.
    if (cell != nullptr && !cell->hasFocus() && cell->text() != text)
        cell->setText(text);
}

} // namespace

void LineTable::showLine(int index)
{
    // The index counts all rows of the document, removed ones included, so the cells are found by
    // the line's key and not by position. A line this table never drew is passed over.
    const std::shared_ptr<ListStruct>& row = document_.rows.at(index);
    const auto found = shown_.constFind(row->rowKey);
    if (found == shown_.cend())
        return;
    const Shown& shown = *found;
    shown.name->setText(row->name);
    showIdle(shown.count, money(row->count));
    showIdle(shown.fee, money(row->fee));
    showIdle(shown.discount, money(ListMakerState::discountOf(*row)));
    // Unit and total cannot be typed into, so they are written without the focus check.
    shown.unit->setText(row->isSub ? row->sub_unit : row->unit);
    shown.total->setText(money(document_.rowSum(*row)));
    showIdle(shown.info, row->invoice_info);
}

void LineTable::showTotals()
{
    // The totals are read afresh from the document rather than adjusted by the change of one line.
    const ListTotals sums = document_.totals();
    totalCount_->setText(money(sums.count));
    if (totalDiscount_ != nullptr)
        totalDiscount_->setText(money(sums.discount));
    totalSum_->setText(money(sums.sum));
}

void LineTable::goNext(const ListStruct& row, const QString& from)
{
    // Enter walks count, fee, discount and then the search field for the next item. The line's
    // cells are reached through the host, which finds them in the table as now drawn, while the
    // search field belongs to this table.
    if (from == u"count")
        host_.focusCell(row.rowKey, QStringLiteral("fee"));
    else if (from == u"fee")
        host_.focusCell(row.rowKey, QStringLiteral("off"));
    else if (from == u"off")
        search_->setFocus();
}

// Up and down on a count cell step the count: on release and on auto-repeat, so one press
// steps once and a held key keeps stepping.
void LineTable::stepCount(MyEditText* cell, int step)
{
    const std::shared_ptr<ListStruct> row = countCells_.value(cell);
    // Starts from the text in the cell, so a number just typed is the one that is stepped.
    const double next = Test::tDouble(cell->text()) + step;
    // Stepping down does not reach zero: 3 becomes 2, but 1 stays 1. A result below zero is stored
    // as 0.
    if (step < 0 && next == 0)
        return;
    row->count = next < 0 ? 0 : next;
    // Written here because the cell normally has the focus while it is stepped, and showIdle()
    // would then skip it.
    cell->setText(money(row->count));
    document_.changeLine(row);
}

bool LineTable::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed only by watchTaps(), on edit cells, which is what makes this cast
    // valid.
    auto* cell = static_cast<MyEditText*>(watched);
    if (countCells_.contains(cell) && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        // A short press steps once, on its release. A held key sends repeated presses and
        // releases, of which only the presses count: three repeats and the final release make four
        // steps.
        const bool steps = event->type() == QEvent::KeyRelease ? !key->isAutoRepeat() : key->isAutoRepeat();
        if (arrow && steps)
            stepCount(cell, key->key() == Qt::Key_Up ? 1 : -1);
        // Arrow events that do not step are swallowed too, so the edit field never acts on half of
        // a press.
        if (arrow)
            return true;
    }
    // Only the first tap in a cell selects its content; a second tap in the same cell leaves the
    // cursor where it was put, so a single digit can be corrected. Tapping another cell starts
    // this over. It acts on release, and the event still goes on to the field.
    if (event->type() == QEvent::MouseButtonRelease && tapCells_.contains(watched) && lastTapped_ != watched) {
        lastTapped_ = cell;
        if (tapCells_.value(watched) && !cell->text().isEmpty())
            cell->selectAll();
    }
    return QWidget::eventFilter(watched, event);
}
