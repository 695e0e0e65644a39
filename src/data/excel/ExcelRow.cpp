/*
 * Fills a row for the export: cells are appended in call order, and addAll goes through add
 * without product lines.
 */
#include "data/excel/ExcelRow.h"

void ExcelRow::add(const QString& text, const QList<QStringList>& array_for_products)
{
    cells.append(ExcelCell{.text = text, .array_for_products = array_for_products});
}

void ExcelRow::addAll(const QStringList& texts)
{
    for (const QString& text : texts)
        add(text);
}

void ExcelRow::set(const QString& table, qint64 id)
{
    record_table = table;
    record_id = id;
}
