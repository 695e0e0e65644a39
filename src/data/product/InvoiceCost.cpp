#include "data/product/InvoiceCost.h"

#include "data/DB.h"
#include "core/Test.h"

QList<Colume> InvoiceCost::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {NAME, TEXT_TYPE},
        {PRICE, TEXT_TYPE},
        {UNIT, TEXT_TYPE},
        {INVOICE_INFO, TEXT_TYPE},
    } + tail({});
}

InvoiceCost_i InvoiceCost::getInstance(qint64 id)
{
    const std::optional<QVariantMap> found = rowById(TABLE, id);
    if (!found)
        return {};
    const QVariantMap& row = *found;
    return {
        .ID = Test::tInt(row, ID),
        .NAME = row.value(NAME).toString(),
        .PRICE = Test::tDouble(row, PRICE),
        .UNIT = row.value(UNIT).toString(),
        .INVOICE_INFO = row.value(INVOICE_INFO).toString(),
        .INFO = row.value(INFO).toString(),
    };
}

QString InvoiceCost::getName(qint64 id)
{
    return getStringValue(TABLE, NAME, id);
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
