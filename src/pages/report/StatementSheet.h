#pragma once

#include <QList>

#include "data/report/StatementReport.h"
#include "data/report/StructTop.h"
#include "data/excel/ExcelRow.h"

// The sheets a statement hands to the export: its shown rows by subject, and the goods of
// its shown sales or purchases.
class StatementSheet {
public:
    // The title row, then one row per shown row in display order, one cell per title.
    static QList<ExcelRow> rows(const StatementReport& report);
    // One entry per product and per SKU of the shown sales (sold) or purchases, in main
    // units, the largest total first.
    static QList<StructTop> goods(const StatementReport& report, bool sold);
    // The goods as a table: "عنوان", "مقدار", "تکرار".
    static QList<ExcelRow> goodsRows(const QList<StructTop>& entries);
};
