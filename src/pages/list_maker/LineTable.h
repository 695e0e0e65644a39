#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "kit/table/DraggableTableRow.h"

class DraggableTable;
class ItemSearchCell;
class ListMaker;
class MyEditText;
class MyText;
struct ListStruct;

// The desktop table of an editor's lines, built anew from the lines at every draw of the
// editor: a header, one row per line not removed (its cells edited in place; dragged by a
// long press), the entry row with the search cell, and the totals. Typing in a cell writes
// the line at once and only the totals and shown discounts follow, so the cell being typed
// in keeps its text and caret. Cells are named "<cell>_<rowKey>" (row, name, count, unit,
// fee, off, total, info), so the editor finds a line's cell again after a draw.
class LineTable : public QWidget {
    Q_OBJECT
public:
    explicit LineTable(ListMaker& editor, QWidget* parent = nullptr);

    DraggableTable* table() const { return table_; }
    ItemSearchCell* searchCell() const { return search_; }
    // The totals row, the lines' totals and their shown discounts after a typed change,
    // then the page's rootRefresh.
    void updateTotals();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DraggableTableRow header();
    DraggableTableRow lineRow(const std::shared_ptr<ListStruct>& row);
    DraggableTableRow entryRow();
    DraggableTableRow totalsRow();
    QWidget* nameCell(const std::shared_ptr<ListStruct>& row);
    QWidget* buttons(const std::shared_ptr<ListStruct>& row);
    MyEditText* watchTaps(MyEditText* cell, bool selectAll);
    // Enter in a line's cell: count -> price -> discount -> the search cell.
    void goNext(const ListStruct& row, const QString& from);
    void stepCount(MyEditText* cell, int step);

    struct Derived {
        QPointer<MyText> total;
        QPointer<MyEditText> discount;
    };

    ListMaker& editor_;
    DraggableTable* table_ = nullptr;
    ItemSearchCell* search_ = nullptr;
    QHash<qint64, Derived> derived_;
    QHash<MyEditText*, std::shared_ptr<ListStruct>> countCells_;
    QHash<QObject*, bool> tapCells_;  // select the whole text on the first tap
    MyText* totalCount_ = nullptr;
    MyText* totalDiscount_ = nullptr;
    MyText* totalSum_ = nullptr;
    int position_ = 0;  // rows built, for the alternating grounds
};
