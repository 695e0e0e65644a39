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
#include "pages/list_maker/ListMaker.h"
#include "pages/list_maker/PriceCell.h"

namespace {

// Widths of the columns but the item's, right to left; the discount column is left out in
// return mode. The item takes what remains, at least kNameWidth.
constexpr int kRowWidth = 40;
constexpr int kCountWidth = 76;
constexpr int kUnitWidth = 52;
constexpr int kFeeWidth = 118;
constexpr int kOffWidth = 86;
constexpr int kTotalWidth = 90;
constexpr int kInfoWidth = 100;
constexpr int kButtonsWidth = 84;
constexpr int kNameWidth = 100;
const QColor kBrown(0x79, 0x55, 0x48);

QString cellName(const QString& cell, qint64 rowKey)
{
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

LineTable::LineTable(ListMaker& editor, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
{
    setLayoutDirection(Qt::RightToLeft);
    ListMakerState& state = editor_.state();
    state.computeSum();
    DraggableTableOptions options;
    options.rows << header();
    for (const auto& row : state.liveRows())
        options.rows << lineRow(row);
    options.rows << entryRow() << totalsRow();
    QList<int> widths{kRowWidth, 0, kCountWidth, kUnitWidth, kFeeWidth, kOffWidth, kTotalWidth, kInfoWidth, kButtonsWidth};
    if (state.is_back)
        widths.removeAt(5);
    int fixed = kNameWidth;
    for (int column = 0; column < widths.size(); ++column) {
        options.columnWidths.insert(column, column == 1 ? ColumnWidth::flex(2) : ColumnWidth::fixed(widths.at(column)));
        fixed += widths.at(column);
    }
    table_ = LineCells::table(editor_, std::move(options), 0.5);
    table_->setMinimumWidth(fixed);
    QScrollArea* scroll = LineCells::sideways(table_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scroll);
}

DraggableTableRow LineTable::header()
{
    const QPointer<ListMaker> owner(&editor_);
    const auto sort = [owner](void (*ask)(ListMaker&)) {
        return [owner, ask] {
            if (owner)
                ask(*owner);
        };
    };
    QList<QWidget*> cells{new LineTextCell(QStringLiteral("ردیف"), {.header = true}),
                          new LineTextCell(QStringLiteral("کالا یا خدمت"), {.header = true, .onClick = sort(&LineDialogs::sortByName)}),
                          new LineTextCell(QStringLiteral("تعداد-مقدار"), {.header = true}),
                          new LineTextCell(QStringLiteral("واحد"), {.header = true}),
                          new LineTextCell(withCurrency(QStringLiteral("فی")), {.header = true, .onClick = sort(&LineDialogs::sortByPrice)})};
    if (!editor_.state().is_back)
        cells << new LineTextCell(withCurrency(QStringLiteral("تخفیف")), {.header = true});
    cells << new LineTextCell(withCurrency(QStringLiteral("جمع")), {.header = true})
          << new LineTextCell(QStringLiteral("شرح"), {.header = true}) << new LineTextCell(QString(), {.header = true});
    return {.cells = cells, .decoration = MyColors::bg_gray()};
}

QWidget* LineTable::nameCell(const std::shared_ptr<ListStruct>& row)
{
    auto* cell = new QWidget;
    cell->setObjectName(cellName(QStringLiteral("name"), row->rowKey));
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins(4, 0, 0, 0);
    line->setSpacing(2);
    const QPointer<ListMaker> owner(&editor_);
    line->addWidget(new LineTextCell(row->name, {.onClick = [owner, row] {
                                                     if (owner)
                                                         owner->openLine(row);
                                                 }}),
                    1);
    line->addWidget(new MyIconButtonSmall([owner, row] {
        if (owner)
            LineDialogs::rowMenu(*owner, row);
    }));
    return cell;
}

QWidget* LineTable::buttons(const std::shared_ptr<ListStruct>& row)
{
    const QPointer<ListMaker> owner(&editor_);
    const auto change = [owner, row](void (*step)(ListStruct&)) {
        return [owner, row, step] {
            if (!owner)
                return;
            step(*row);
            owner->refresh();
        };
    };
    auto* cell = new QWidget;
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins(2, 0, 2, 0);
    line->setSpacing(0);
    line->addWidget(rowButton(QStringLiteral("افزایش تعداد"), MyIcons::add(MyColors::green()), change(&ListMakerState::countUp)));
    line->addWidget(rowButton(QStringLiteral("کاهش تعداد"), MyIcons::dash(kBrown), change(&ListMakerState::countDown)));
    line->addWidget(rowButton(QStringLiteral("حذف ردیف"), MyIcons::remove(MyColors::red()), [owner, row] {
        if (owner)
            LineDialogs::askRemove(*owner, row);
    }));
    return cell;
}

MyEditText* LineTable::watchTaps(MyEditText* cell, bool selectAll)
{
    tapCells_.insert(cell, selectAll);
    cell->installEventFilter(this);
    return cell;
}

DraggableTableRow LineTable::lineRow(const std::shared_ptr<ListStruct>& row)
{
    ListMakerState& state = editor_.state();
    const qint64 key = row->rowKey;
    const QPointer<ListMaker> owner(&editor_);
    const auto typed = [this](auto write) {
        return [this, write](const QString& text) {
            write(text);
            updateTotals();
        };
    };

    auto* number = new LineTextCell(QString::number(row->invoice_row_id), {.onClick = [owner, row] {
                                                                               if (owner)
                                                                                   LineDialogs::changeRowIdPopup(*owner, row);
                                                                           }});
    number->setObjectName(cellName(QStringLiteral("row"), key));
    MyEditText* count = LineCells::edit(money(row->count), {.key = cellName(QStringLiteral("count"), key),
                                                            .numeric = true,
                                                            .onUpdate = typed([row](const QString& text) { row->count = Test::tDouble(text); }),
                                                            .onEnter = [this, row] { goNext(*row, QStringLiteral("count")); }});
    countCells_.insert(count, row);
    auto* unit = new LineTextCell(row->isSub ? row->sub_unit : row->unit, {.onClick = [owner, row] {
                                                                               if (owner && owner->state().switchUnit(*row))
                                                                                   owner->refresh();
                                                                           }});
    unit->setObjectName(cellName(QStringLiteral("unit"), key));
    auto* fee = new PriceCell(money(row->fee), {.key = cellName(QStringLiteral("fee"), key),
                                                .suggestions = [&state, row](const QString& text) {
                                                    return state.priceSuggestions(*row, text);
                                                },
                                                .onUpdate = typed([row](const QString& text) { row->fee = Test::tDouble(text); }),
                                                .onEnter = [this, row] { goNext(*row, QStringLiteral("fee")); }});
    QList<QWidget*> cells{number, nameCell(row), watchTaps(count, true), unit, watchTaps(fee, true)};
    Derived& derived = derived_[key];
    if (!state.is_back) {
        derived.discount = LineCells::edit(money(ListMakerState::discountOf(*row)),
                                           {.key = cellName(QStringLiteral("off"), key),
                                            .numeric = true,
                                            .onUpdate = typed([row](const QString& text) {
                                                row->off_percent = 0;
                                                row->off = Test::tDouble(text);
                                            }),
                                            .onEnter = [this, row] { goNext(*row, QStringLiteral("off")); }});
        cells << watchTaps(derived.discount, true);
    }
    derived.total = new LineTextCell(money(state.rowSum(*row)));
    derived.total->setObjectName(cellName(QStringLiteral("total"), key));
    MyEditText* info = LineCells::edit(row->invoice_info, {.key = cellName(QStringLiteral("info"), key),
                                                           .onUpdate = [row](const QString& text) { row->invoice_info = text; }});
    cells << derived.total << watchTaps(info, false) << buttons(row);
    ++position_;
    return {.cells = cells, .decoration = position_ % 2 == 0 ? MyColors::bg_gray() : QColor(), .draggable = true, .name = row->name};
}

DraggableTableRow LineTable::entryRow()
{
    search_ = new ItemSearchCell(editor_);
    if (editor_.state().focus_new_row) {
        editor_.state().focus_new_row = false;
        const QPointer<ItemSearchCell> field(search_);
        QTimer::singleShot(0, search_, [field] {
            if (field)
                field->setFocus();
        });
    }
    QList<QWidget*> cells{new LineTextCell(QString()), search_};
    const int columns = editor_.state().is_back ? 8 : 9;
    while (cells.size() < columns)
        cells << new LineTextCell(QString());
    ++position_;
    return {.cells = cells, .decoration = position_ % 2 == 0 ? MyColors::bg_gray() : QColor()};
}

DraggableTableRow LineTable::totalsRow()
{
    const ListTotals sums = editor_.state().totals();
    totalCount_ = new LineTextCell(money(sums.count), {.header = true});
    totalSum_ = new LineTextCell(money(sums.sum), {.header = true});
    QList<QWidget*> cells{new LineTextCell(QStringLiteral("*"), {.header = true}),
                          new LineTextCell(QStringLiteral("مجموع"), {.header = true}), totalCount_,
                          new LineTextCell(QString(), {.header = true}), new LineTextCell(QString(), {.header = true})};
    if (!editor_.state().is_back) {
        totalDiscount_ = new LineTextCell(money(sums.discount), {.header = true});
        cells << totalDiscount_;
    }
    cells << totalSum_ << new LineTextCell(QString(), {.header = true}) << new LineTextCell(QString(), {.header = true});
    ++position_;
    return {.cells = cells, .decoration = position_ % 2 == 0 ? MyColors::bg_gray() : QColor()};
}

void LineTable::updateTotals()
{
    ListMakerState& state = editor_.state();
    state.computeSum();
    for (const auto& row : state.liveRows()) {
        const Derived derived = derived_.value(row->rowKey);
        if (derived.total)
            derived.total->setText(money(state.rowSum(*row)));
        if (derived.discount && !derived.discount->hasFocus())
            derived.discount->setText(money(ListMakerState::discountOf(*row)));
    }
    const ListTotals sums = editor_.state().totals();
    totalCount_->setText(money(sums.count));
    if (totalDiscount_ != nullptr)
        totalDiscount_->setText(money(sums.discount));
    totalSum_->setText(money(sums.sum));
    if (state.rootRefresh)
        state.rootRefresh();
}

void LineTable::goNext(const ListStruct& row, const QString& from)
{
    if (from == u"count") {
        editor_.focusCell(row.rowKey, QStringLiteral("fee"));
    } else if (from == u"fee") {
        editor_.focusCell(row.rowKey, QStringLiteral("off"));
    } else if (from == u"off") {
        editor_.state().focus_new_row = true;
        editor_.refresh();
    }
}

// Up and down on a count cell step the count: on release and on auto-repeat, so one press
// steps once and a held key keeps stepping.
void LineTable::stepCount(MyEditText* cell, int step)
{
    const std::shared_ptr<ListStruct> row = countCells_.value(cell);
    const double next = Test::tDouble(cell->text()) + step;
    if (step < 0 && next == 0)
        return;
    row->count = next < 0 ? 0 : next;
    cell->setText(money(row->count));
    updateTotals();
}

bool LineTable::eventFilter(QObject* watched, QEvent* event)
{
    auto* cell = static_cast<MyEditText*>(watched);
    if (countCells_.contains(cell) && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        const bool steps = event->type() == QEvent::KeyRelease ? !key->isAutoRepeat() : key->isAutoRepeat();
        if (arrow && steps)
            stepCount(cell, key->key() == Qt::Key_Up ? 1 : -1);
        if (arrow)
            return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && tapCells_.contains(watched) && editor_.lastFocused() != watched) {
        editor_.setLastFocused(cell);
        if (tapCells_.value(watched) && !cell->text().isEmpty())
            cell->selectAll();
    }
    return QWidget::eventFilter(watched, event);
}
