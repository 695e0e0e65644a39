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
    const std::optional<QVariantMap> found = rowById(TABLE, id);
    if (!found)
        return {};
    const QVariantMap& row = *found;
    return {
        .ID = Test::tInt(row, ID),
        .NAME = row.value(NAME).toString(),
        .FIX_PRICE = Test::tDouble(row, FIX_PRICE),
        .PRICE = Test::tDouble(row, PRICE),
        .TAX = Test::tDouble(row, TAX),
        .UNIT = row.value(UNIT).toString(),
        .INVOICE_INFO = row.value(INVOICE_INFO).toString(),
        .INFO = row.value(INFO).toString(),
    };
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
