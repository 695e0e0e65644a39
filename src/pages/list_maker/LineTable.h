#pragma once

#include <QHash>
#include <QWidget>

#include <memory>

#include "kit/table/DraggableTableRow.h"

class DraggableTable;
class ItemSearchCell;
class LineDocument;
class LineEditorHost;
class MyEditText;
class MyText;
struct ListStruct;

// The desktop table of a document's lines, built from the lines when the editor draws: a
// header, one row per line not removed (its cells edited in place; dragged by a long press),
// the entry row with the search cell, and the totals. A changed line redraws its own row,
// the totals their row; the cell being typed in keeps its text and caret. A line added,
// removed or moved is the editor's to draw anew. Cells are named "<cell>_<rowKey>" (row,
// name, count, unit, fee, off, total, info), so the editor finds a line's cell again after
// a draw.
class LineTable : public QWidget {
    Q_OBJECT
public:
    LineTable(LineDocument& document, LineEditorHost& host, QWidget* parent = nullptr);

    DraggableTable* table() const { return table_; }
    ItemSearchCell* searchCell() const { return search_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A line's cells that follow it; the cell being typed in keeps its text.
    struct Shown {
        MyText* name = nullptr;
        MyEditText* count = nullptr;
        MyText* unit = nullptr;
        MyEditText* fee = nullptr;
        MyEditText* discount = nullptr;
        MyText* total = nullptr;
        MyEditText* info = nullptr;
    };

    DraggableTableRow header();
    DraggableTableRow lineRow(const std::shared_ptr<ListStruct>& row);
    DraggableTableRow entryRow();
    DraggableTableRow totalsRow();
    QWidget* nameCell(const std::shared_ptr<ListStruct>& row, Shown& shown);
    QWidget* buttons(const std::shared_ptr<ListStruct>& row);
    MyEditText* watchTaps(MyEditText* cell, bool selectAll);
    // Enter in a line's cell: count -> price -> discount -> the search cell.
    void goNext(const ListStruct& row, const QString& from);
    void stepCount(MyEditText* cell, int step);
    // The row of the line at that index of the document's lines, as the line now is.
    void showLine(int index);
    void showTotals();

    LineDocument& document_;
    LineEditorHost& host_;
    DraggableTable* table_ = nullptr;
    ItemSearchCell* search_ = nullptr;
    QHash<qint64, Shown> shown_;
    QHash<MyEditText*, std::shared_ptr<ListStruct>> countCells_;
    QHash<QObject*, bool> tapCells_;  // select the whole text on the first tap
    QObject* lastTapped_ = nullptr;   // a second tap there keeps the caret
    MyText* totalCount_ = nullptr;
    MyText* totalDiscount_ = nullptr;
    MyText* totalSum_ = nullptr;
    int position_ = 0;  // rows built, for the alternating grounds
};
