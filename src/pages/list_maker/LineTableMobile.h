#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "kit/table/DraggableTableRow.h"

class DraggableTable;
class LineDocument;
class LineEditorHost;
struct ListStruct;

// The lines of the narrow layout, built anew whenever the document changes: while the list is
// empty a hint by document type; otherwise a read-only table (header, the lines not removed,
// the totals) whose cells are edited through dialogs and whose lines are dragged by a long
// press. Cells of a line are named "<cell>_<rowKey>" (row, name, count, unit, fee, off,
// total, info).
class LineTableMobile : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNameWidth = 180;

    // `width`: the screen's, which the table fills.
    LineTableMobile(LineDocument& document, LineEditorHost& host, int width, QWidget* parent = nullptr);

    DraggableTable* table() const { return table_; }
    // The hint's first sentence for a document type, its verb in bold; empty for others.
    static QString hintFor(int type);

private:
    DraggableTableRow header();
    DraggableTableRow lineRow(const std::shared_ptr<ListStruct>& row);
    DraggableTableRow totalsRow();
    QColor nextGround();

    LineDocument& document_;
    LineEditorHost& host_;
    DraggableTable* table_ = nullptr;
    int position_ = 0;  // rows built, for the alternating grounds
};
