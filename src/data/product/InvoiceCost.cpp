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
    return recordById<InvoiceCost_i>(TABLE, id, [](const QVariantMap& row) -> InvoiceCost_i {
        return {
            .ID = Test::tInt(row, ID),
            .NAME = Test::tString(row, NAME),
            .PRICE = Test::tDouble(row, PRICE),
            .UNIT = Test::tString(row, UNIT),
            .INVOICE_INFO = Test::tString(row, INVOICE_INFO),
            .INFO = Test::tString(row, INFO),
        };
    });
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
