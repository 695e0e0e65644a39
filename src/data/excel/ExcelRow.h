#pragma once

#include <QList>
#include <QString>

#include "data/excel/ExcelCell.h"

// One row of a list handed to the export. The first row of a list is its heading row;
// a data row names the record it shows, whose picture the PDF puts in the image column.
struct ExcelRow {
    QList<ExcelCell> cells;
    QString record_table;
    qint64 record_id = 0;

    void add(const QString& text, const QList<QStringList>& array_for_products = {});
    // Plain cells, in order.
    void addAll(const QStringList& texts);
    void set(const QString& table, qint64 id);
};
