#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "kit/table/DraggableTableRow.h"

class DraggableCell;

// Lines between and around the cells.
struct TableBorder {
    QColor color{};
    int width = 1;
};

// How wide a column is: a share of the room left (flex, the default), kept between a least
// and a most width, a fixed width, or the width its widest cell asks for.
struct ColumnWidth {
    enum class Kind { Flex, Fixed, Intrinsic };
    Kind kind = Kind::Flex;
    qreal value = 1;
    int least = 0;
    int most = QWIDGETSIZE_MAX;

    static ColumnWidth flex(qreal share, int least = 0, int most = QWIDGETSIZE_MAX)
    {
        return {Kind::Flex, share, least, most};
    }
    static ColumnWidth fixed(qreal width) { return {Kind::Fixed, width}; }
    static ColumnWidth intrinsic() { return {Kind::Intrinsic, 0}; }
};

struct DraggableTableOptions {
    // Carried for the callers, who give right to left; the table always lays out right to left.
    Qt::LayoutDirection textDirection = Qt::RightToLeft;
    QList<DraggableTableRow> rows;       // the header first
    std::optional<TableBorder> border{};
    // Asks the owner to move the data row at `from` to `to` (header not counted).
    std::function<void(int from, int to)> onReorder{};
    QMap<int, ColumnWidth> columnWidths{};
};

// The table whose rows the user reorders by pressing on a row for 400 ms and dragging it
// onto another. The table never changes its rows itself: the owner moves its data on
// onReorder (remove at from, insert at to) and builds the table again. While a row is
// carried, a placeholder bar stands before the row under it. The drag is tracked by the
// table's own mouse handling, so synthetic mouse events drive it like a user's.
class DraggableTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int longPressMs = 400;

    explicit DraggableTable(DraggableTableOptions options, QWidget* parent = nullptr);
    ~DraggableTable() override;

    std::optional<int> draggedIndex() const { return dragged_; }
    std::optional<int> targetIndex() const { return target_; }
    // The cell around the caller's part; nullptr outside the table.
    DraggableCell* cell(int row, int column) const;
    // Visible while a target is set.
    QList<QWidget*> placeholder() const { return placeholder_; }
    // The box under the pointer while a row is carried; nullptr at rest.
    QWidget* dragLabel() const { return label_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void watch(QObject* object);
    // The cell of this table that holds `object`, or nullptr.
    DraggableCell* cellOf(QObject* object) const;
    void relayout();
    void press(int row, const QPointF& global);
    void stopTracking();
    void startDrag();
    void moveDrag(const QPointF& global);
    void endDrag();
    // The draggable row under the pointer and the cell of it, if any.
    std::pair<std::optional<int>, DraggableCell*> rowAt(const QPointF& global) const;
    void setTarget(std::optional<int> target, DraggableCell* cell);
    void showRows();

    DraggableTableOptions options_;
    QList<QList<DraggableCell*>> cells_;
    QList<QWidget*> placeholder_;
    std::optional<int> dragged_;
    std::optional<int> target_;
    DraggableCell* hovered_ = nullptr;
    int pressRow_ = -1;
    QPointF pressAt_;
    QTimer longPress_;
    bool tracking_ = false;
    QPointer<QWidget> label_;
};
