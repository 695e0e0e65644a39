/*
 * Lays the caller's rows out in a grid of DraggableCells and lets the user carry a draggable row
 * onto another. A left press inside a draggable row starts a timer and an application-wide event
 * filter; an early move or release cancels both, while the timeout starts the drag. From then on
 * moves pass through moveDrag, rowAt and setTarget, and a change of target row rebuilds the grid
 * with the placeholder bars in front of it. The release ends in endDrag, which clears the drag
 * state before reporting the move. dragged_ and target_ hold row indices with the header as 0, and
 * the grid and the row grounds are derived from them.
 */
#include "kit/table/DraggableTable.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "kit/MyColors.h"
#include "kit/MyText.h"
#include "kit/table/DraggableCell.h"

namespace {
constexpr int kLabelMaxWidth = 400;
constexpr qreal kLabelOpacity = 0.6;
constexpr qreal kDraggedAlpha = 0.08;
const QColor kBlue(0x21, 0x96, 0xF3);

// Builds one column's piece of the placeholder: an 8 px bar with 2 px above and below, so the row
// is 12 px high. It starts hidden because relayout shows it only while it has a place in the grid.
QWidget* placeholderBar(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 2, 0, 2);
    auto* bar = new QWidget(holder);
    bar->setFixedHeight(8);
    MyColors::setBackground(bar, MyColors::color_attention());
    column->addWidget(bar);
    holder->hide();
    return holder;
}

// A column missing from the options' map arrives here as a default ColumnWidth, that is Flex with
// a share of 1. Cells and placeholder bars both pass through here, so that a bar appearing during
// a drag keeps to its column's width rules.
void applyWidth(QWidget* cell, const ColumnWidth& width)
{
    switch (width.kind) {
    case ColumnWidth::Kind::Fixed:
        cell->setFixedWidth(int(std::lround(width.value)));
        break;
    case ColumnWidth::Kind::Flex:
        // The room is shared by the stretch factors alone, within the column's bounds.
        cell->setSizePolicy(QSizePolicy::Ignored, cell->sizePolicy().verticalPolicy());
        cell->setMinimumWidth(width.least);
        cell->setMaximumWidth(width.most);
        break;
    case ColumnWidth::Kind::Intrinsic:
        // Fixed holds the cell to its size hint, so the widest hint in the column decides the
        // column's width.
        cell->setSizePolicy(QSizePolicy::Fixed, cell->sizePolicy().verticalPolicy());
        break;
    }
}

// The box is a child of the window, not of the table, so it can follow the pointer beyond the
// table's edges. For the same reason the table's destructor has to delete it.
QWidget* carriedBox(const QString& name, QWidget* window)
{
    auto* label = new QWidget(window);
    label->setObjectName(QStringLiteral("dragLabel"));
    label->setAttribute(Qt::WA_StyledBackground);
    // The box lies right under the pointer; without this attribute it would receive the mouse
    // events meant for what is below it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(QStringLiteral("#dragLabel { background: %1; border-radius: 5px; }").arg(MyColors::bg_gray().name()));
    label->setMaximumWidth(kLabelMaxWidth);
    auto* column = new QVBoxLayout(label);
    column->setContentsMargins(8, 4, 8, 4);
    column->addWidget(new MyText(name, {.bold = true, .color = MyColors::text_black()}, label));
    auto* opacity = new QGraphicsOpacityEffect(label);
    opacity->setOpacity(kLabelOpacity);
    label->setGraphicsEffect(opacity);
    label->adjustSize();
    // A child added to a window that is already visible stays hidden until shown, and raise puts
    // it above its siblings.
    label->show();
    label->raise();
    return label;
}
} // namespace

DraggableTable::DraggableTable(DraggableTableOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options))
{
    setLayoutDirection(Qt::RightToLeft);
    longPress_.setSingleShot(true);
    longPress_.setInterval(longPressMs);
    connect(&longPress_, &QTimer::timeout, this, &DraggableTable::startDrag);

    for (int r = 0; r < options_.rows.size(); ++r) {
        const DraggableTableRow& row = options_.rows.at(r);
        QList<DraggableCell*> line;
        for (int c = 0; c < row.cells.size(); ++c) {
            auto* cell = new DraggableCell(row.cells.at(c), r, this);
            applyWidth(cell, options_.columnWidths.value(c));
            if (row.draggable)
                watch(cell);
            line << cell;
        }
        cells_ << line;
    }
    // The first row decides how many placeholder bars there are, and with them which columns get a
    // stretch factor in relayout.
    const qsizetype columns = options_.rows.isEmpty() ? 0 : options_.rows.first().cells.size();
    for (int c = 0; c < columns; ++c) {
        QWidget* bar = placeholderBar(this);
        applyWidth(bar, options_.columnWidths.value(c));
        placeholder_ << bar;
    }
    relayout();
}

DraggableTable::~DraggableTable()
{
    // A table destroyed in the middle of a press is still installed on the application. label_ is
    // a QPointer, so it is already null here if the window deleted the box first.
    qApp->removeEventFilter(this);
    delete label_;
}

DraggableCell* DraggableTable::cell(int row, int column) const
{
    // value() yields an empty list or a null pointer for an index out of range, so no bounds check
    // is needed.
    return cells_.value(row).value(column);
}

// Every part of a draggable row reports its presses, parts added later included.
void DraggableTable::watch(QObject* object)
{
    object->installEventFilter(this);
    for (QObject* child : object->children())
        if (child->isWidgetType())
            watch(child);
}

// Rebuilds the grid from cells_, target_ and dragged_. The widgets are children of the table, not
// of the layout, so deleting the old layout leaves them alive; it must go first because a widget
// accepts no second layout.
void DraggableTable::relayout()
{
    delete layout();
    auto* grid = new QGridLayout(this);
    const int line = options_.border ? options_.border->width : 0;
    // Margins and spacing equal the line width, which leaves exactly the gaps that paintEvent
    // fills with the border colour.
    grid->setContentsMargins(line, line, line, line);
    grid->setSpacing(line);
    for (int c = 0; c < placeholder_.size(); ++c) {
        const ColumnWidth width = options_.columnWidths.value(c);
        // Stretch factors are integers, so shares are scaled by 100 to keep two decimals: 1.5
        // becomes 150 and 0.25 becomes 25.
        if (width.kind == ColumnWidth::Kind::Flex)
            grid->setColumnStretch(c, int(std::lround(width.value * 100)));
    }
    int at = 0;
    // Over the dragged row itself no bar is shown, since dropping there changes nothing.
    const bool withPlaceholder = target_ && target_ != dragged_;
    for (int r = 0; r < cells_.size(); ++r) {
        if (withPlaceholder && *target_ == r) {
            for (int c = 0; c < placeholder_.size(); ++c)
                grid->addWidget(placeholder_.at(c), at, c);
            ++at;
        }
        for (int c = 0; c < cells_.at(r).size(); ++c)
            grid->addWidget(cells_.at(r).at(c), at, c);
        ++at;
    }
    for (QWidget* bar : placeholder_)
        bar->setVisible(withPlaceholder);
    showRows();
    update();
}

// An empty dragged_ compares unequal to any index, so at rest all rows get their own decoration
// back and lose the fade.
void DraggableTable::showRows()
{
    QColor dragged = kBlue;
    dragged.setAlphaF(kDraggedAlpha);
    for (int r = 0; r < cells_.size(); ++r) {
        for (DraggableCell* cell : cells_.at(r)) {
            cell->setGround(dragged_ == r ? dragged : options_.rows.at(r).decoration);
            cell->setFaded(dragged_ == r);
        }
    }
}

DraggableCell* DraggableTable::cellOf(QObject* object) const
{
    for (QObject* at = object; at != nullptr && at != this; at = at->parent()) {
        // The parent check passes over cells of another DraggableTable nested inside a part and
        // keeps climbing to the cell of this one.
        if (auto* cell = qobject_cast<DraggableCell*>(at); cell != nullptr && cell->parent() == this)
            return cell;
    }
    return nullptr;
}

// Presses come from the parts of draggable rows; while a press is followed, moves and the
// release come through the application as well (the same event may come twice: handling
// it again finds nothing left to do).
bool DraggableTable::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType() && cellOf(watched) != nullptr)
            watch(child);
        return false;
    case QEvent::MouseButtonPress:
        // A press that a child ignores travels on to its parents, which are watched too; tracking_
        // makes the first sighting count and the rest pass.
        if (tracking_ || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        if (const DraggableCell* cell = cellOf(watched))
            press(cell->row(), static_cast<QMouseEvent*>(event)->globalPosition());
        return false;
    case QEvent::MouseMove: {
        if (!tracking_)
            return false;
        const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
        // Once a drag runs, moves and the release are consumed, so the part under the pointer does
        // not also act on them.
        if (dragged_) {
            moveDrag(at);
            return true;
        }
        // Moved before the long press: a scroll or a selection, not a drag.
        if ((at - pressAt_).manhattanLength() > QApplication::startDragDistance())
            stopTracking();
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (!tracking_)
            return false;
        if (dragged_) {
            endDrag();
            return true;
        }
        // Released early: a plain tap for the cell's own action.
        stopTracking();
        return false;
    default:
        return false;
    }
}

void DraggableTable::press(int row, const QPointF& global)
{
    pressRow_ = row;
    pressAt_ = global;
    tracking_ = true;
    // Until the button is up, moves and the release are seen wherever they go.
    qApp->installEventFilter(this);
    longPress_.start();
}

// Removes only the application-wide filter; those installed by watch stay on the parts and catch
// the next press.
void DraggableTable::stopTracking()
{
    longPress_.stop();
    tracking_ = false;
    pressRow_ = -1;
    qApp->removeEventFilter(this);
}

void DraggableTable::startDrag()
{
    if (!tracking_ || pressRow_ < 0)
        return;
    // dragged_ must be set before relayout, which colours and fades the row by it. The closing
    // moveDrag puts the box under the pointer at once, without waiting for a first move.
    dragged_ = pressRow_;
    label_ = carriedBox(options_.rows.at(pressRow_).name, window());
    relayout();
    moveDrag(pressAt_);
}

void DraggableTable::moveDrag(const QPointF& global)
{
    if (label_ != nullptr) {
        const QPoint at = label_->parentWidget()->mapFromGlobal(global.toPoint());
        // Centres the box on the pointer: a box of 120 by 30 with the pointer at (200, 100) goes
        // to (140, 85).
        label_->move(at - QPoint(label_->width() / 2, label_->height() / 2));
    }
    const auto [row, cell] = rowAt(global);
    setTarget(row, cell);
}

std::pair<std::optional<int>, DraggableCell*> DraggableTable::rowAt(const QPointF& global) const
{
    const QPoint at = mapFromGlobal(global.toPoint());
    if (!rect().contains(at))
        return {std::nullopt, nullptr};
    // A row reaches from its top (its placeholder's, when one stands before it) to the top of
    // the next, so that the lines between rows and the placeholder belong to a row.
    std::optional<int> found;
    for (int r = 0; r < cells_.size(); ++r) {
        if (cells_.at(r).isEmpty())
            continue;
        int top = cells_.at(r).first()->geometry().top();
        // The bar pushes the target row down. If the bar did not count as part of that row, the
        // pointer could fall to the row above, the bar would vanish, and the target would flip
        // back and forth.
        if (target_ == r && !placeholder_.isEmpty() && placeholder_.first()->isVisible())
            top = placeholder_.first()->geometry().top();
        if (at.y() >= top)
            found = r;
    }
    if (!found || !options_.rows.at(*found).draggable)
        return {std::nullopt, nullptr};
    for (DraggableCell* cell : cells_.at(*found)) {
        if (cell->geometry().left() <= at.x() && at.x() <= cell->geometry().right()
            && cell->geometry().top() <= at.y() && at.y() <= cell->geometry().bottom())
            return {found, cell};
    }
    // On a line or the placeholder the row is still the target, but there is no cell to tint.
    return {found, nullptr};
}

void DraggableTable::setTarget(std::optional<int> target, DraggableCell* cell)
{
    DraggableCell* tinted = target && target != dragged_ ? cell : nullptr;
    // The tint follows the cell while the placeholder follows the row, so moving between cells of
    // one row changes the tint without rebuilding the grid.
    if (tinted != hovered_) {
        if (hovered_ != nullptr)
            hovered_->setTargeted(false);
        hovered_ = tinted;
        if (hovered_ != nullptr)
            hovered_->setTargeted(true);
    }
    if (target == target_)
        return;
    target_ = target;
    // The placeholder follows the target.
    relayout();
}

void DraggableTable::endDrag()
{
    // Grid indices count the header and the callback's do not: dragging row 3 onto row 1 reports
    // (2, 0). With no target, to is -1, and dropped keeps it from being reported.
    const int from = *dragged_ - 1;
    const bool dropped = target_.has_value();
    const int to = target_.value_or(0) - 1;
    // A copy, because the callback may destroy this table and options_ with it while it is still
    // running.
    const auto onReorder = options_.onReorder;
    stopTracking();
    setTarget(std::nullopt, nullptr);
    dragged_.reset();
    delete label_;
    relayout();
    // Last: the owner may build the table anew, this one included.
    if (dropped && to != from && onReorder)
        onReorder(from, to);
}

void DraggableTable::paintEvent(QPaintEvent*)
{
    if (!options_.border || options_.border->width <= 0)
        return;
    // The lines are what the cells leave uncovered.
    QRegion lines(rect());
    for (const QList<DraggableCell*>& row : cells_)
        for (const DraggableCell* cell : row)
            lines -= cell->geometry();
    // Hidden bars are skipped because they keep the geometry of their last place in the grid.
    for (const QWidget* bar : placeholder_)
        if (bar->isVisible())
            lines -= bar->geometry();
    QPainter painter(this);
    painter.setClipRegion(lines);
    painter.fillRect(rect(), options_.border->color);
}
