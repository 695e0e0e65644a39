#include "data/product/Service.h"

#include "data/DB.h"
#include "core/Test.h"

QList<Colume> Service::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {NAME, TEXT_TYPE},
        {FIX_PRICE, TEXT_TYPE},
        {PRICE, TEXT_TYPE},
        {TAX, TEXT_TYPE},
        {UNIT, TEXT_TYPE},
        {INVOICE_INFO, TEXT_TYPE},
    } + tail({});
}

Service_i Service::getInstance(qint64 id)
{
    return recordById<Service_i>(TABLE, id, [](const QVariantMap& row) -> Service_i {
        return {
            .ID = Test::tInt(row, ID),
            .NAME = Test::tString(row, NAME),
            .FIX_PRICE = Test::tDouble(row, FIX_PRICE),
            .PRICE = Test::tDouble(row, PRICE),
            .TAX = Test::tDouble(row, TAX),
            .UNIT = Test::tString(row, UNIT),
            .INVOICE_INFO = Test::tString(row, INVOICE_INFO),
            .INFO = Test::tString(row, INFO),
        };
    });
}

QString Service::getName(qint64 id)
{
    return getStringValue(TABLE, NAME, id);
}

QString Service::getUnit(qint64 id, const QString& fallback)
{
    const QString unit = getStringValue(TABLE, UNIT, id);
    return unit.isEmpty() ? fallback : unit;
}

double Service::getTax(qint64 id)
{
    return getDoubleValue(TABLE, TAX, id);
}

const QStringList& Service::priceColumes()
{
    static const QStringList columns{PRICE, FIX_PRICE};
    return columns;
}

double Service::getPrice(qint64 id, const QString& column)
{
    return getPriceValue(TABLE, priceColumes(), column, id);
}

bool Service::updatePrice(qint64 id, const QString& column, double value)
{
    return updatePriceValue(TABLE, priceColumes(), column, id, value);
}

bool Service::remove(qint64 id)
{
    return DB::delete_(TABLE, {{ID, id}}, true);
}
