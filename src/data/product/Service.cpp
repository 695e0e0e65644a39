/*
 * Reads services and their prices, and adds up the quantities moved on their document lines.
 * Records and the table definition share `columns()`, while both price methods share the list in
 * `priceColumes()`. Totals come from `in_out`, not from the service row. Nothing here asks for a
 * staff right; `ServiceSave` does that before it calls `remove`.
 */
#include "data/product/Service.h"

#include "data/ColumnList.h"

#include "data/DB.h"
#include "core/Common.h"
#include "core/Test.h"

const ColumnList<Service_i>& Service::columns()
{
    using L = ColumnList<Service_i>;
    static const L list(TABLE, L::head(TABLE, &Service_i::ID) + QList<L::Column>{
        L::bind(NAME, TEXT_TYPE, &Service_i::NAME),
        L::bind(FIX_PRICE, TEXT_TYPE, &Service_i::FIX_PRICE),
        L::bind(PRICE, TEXT_TYPE, &Service_i::PRICE),
        L::bind(TAX, TEXT_TYPE, &Service_i::TAX),
        L::bind(UNIT, TEXT_TYPE, &Service_i::UNIT),
        L::bind(INVOICE_INFO, TEXT_TYPE, &Service_i::INVOICE_INFO),
    } + L::tail({}));
    return list;
}

QList<Colume> Service::first_columes() const
{
    return columns().columes();
}

Service_i Service::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

QString Service::getUnit(qint64 id, const QString& fallback)
{
    // A missing row and a blank unit both arrive as empty text, so one test covers both.
    const QString unit = getStringValue(TABLE, UNIT, id);
    return unit.isEmpty() ? fallback : unit;
}

const QStringList& Service::priceColumes()
{
    // A column added here becomes readable through `getPrice` and writable through `updatePrice`
    // at once. `TAX` is not in it, so `getPrice` answers 0 for the tax column.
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

ServiceTotals Service::totals(qint64 id)
{
    QList<double> received;
    QList<double> given;
    for (const QVariantList& row :
         DB::queryLists(QStringLiteral("SELECT input, output FROM in_out WHERE service_id = ? AND remove = 0"), {id})) {
        // Lines with inputs 2 and 3 and outputs 0 and 1 give received 5 and given 1.
        received << Test::tDouble(row.value(0).toString());
        given << Test::tDouble(row.value(1).toString());
    }
    return {.received = Common::sum(received), .given = Common::sum(given)};
}
