#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QWidget;

// One row of a DraggableTable.
struct DraggableTableRow {
    QList<QWidget*> cells;       // one per column; the table takes them over
    QColor decoration{};         // the row's background; invalid: none
    bool draggable = false;      // can be dragged and dropped on
    QString name{};              // shown under the pointer while the row is dragged
};
