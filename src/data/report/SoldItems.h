#pragma once

#include <QList>

#include "data/excel/ExcelRow.h"
#include "data/report/StructTop.h"

// The goods that went out on chosen sales, one entry per product or SKU in the order first
// met: quantity in main units and the number of lines. Lines are read whatever their
// fiscal year; transfers, empty lines and removed products are left out, a removed SKU's
// lines still count under its name.
class SoldItems {
public:
    // A sale listed twice is counted twice.
    static QList<StructTop> read(const QList<qint64>& buySellIds);
    // The header row, then name, quantity with its unit and the count of each entry; the
    // rows name no record.
    static QList<ExcelRow> exportRows(const QList<StructTop>& entries);
};
