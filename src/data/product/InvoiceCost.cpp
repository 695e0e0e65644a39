/*
 * Maps the invoice cost table to InvoiceCost_i through one shared column list. The same list
 * declares the table's columns, turns a row into a record in getInstance, and picks the values
 * that InvoiceCostSave writes.
 */
#include "data/product/InvoiceCost.h"

#include "data/ColumnList.h"

#include "data/DB.h"
#include "core/Test.h"

const ColumnList<InvoiceCost_i>& InvoiceCost::columns()
{
    using L = ColumnList<InvoiceCost_i>;
    // Built on the first call and shared afterwards. PRICE is a double in the record but a text
    // column in the table.
    static const L list(TABLE, L::head(TABLE, &InvoiceCost_i::ID) + QList<L::Column>{
        L::bind(NAME, TEXT_TYPE, &InvoiceCost_i::NAME),
        L::bind(PRICE, TEXT_TYPE, &InvoiceCost_i::PRICE),
        L::bind(UNIT, TEXT_TYPE, &InvoiceCost_i::UNIT),
        L::bind(INVOICE_INFO, TEXT_TYPE, &InvoiceCost_i::INVOICE_INFO),
    } + L::tail({}));
    return list;
}

QList<Colume> InvoiceCost::first_columes() const
{
    return columns().columes();
}

InvoiceCost_i InvoiceCost::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

QString InvoiceCost::getUnit(qint64 id, const QString& fallback)
{
    const QString unit = getStringValue(TABLE, UNIT, id);
    return unit.isEmpty() ? fallback : unit;
}

bool InvoiceCost::remove(qint64 id)
{
    return DB::delete_(TABLE, {{ID, id}}, true);
}
