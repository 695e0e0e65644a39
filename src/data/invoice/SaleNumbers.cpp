#include "data/invoice/SaleNumbers.h"

#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/invoice/Buy_Sell.h"

bool SaleNumbers::renumber()
{
    const qint64 year = G::year();
    DBTransaction transaction;
    // Sales entered in the same millisecond keep the order of their record identifiers.
    const QList<QVariantList> sales = DB::queryLists(
        QStringLiteral("SELECT buy_sell_id FROM buy_sell WHERE seller_id = -1") + G::yearQuery()
            + QStringLiteral(" ORDER BY insert_time_milli, buy_sell_id"),
        {year});
    qint64 number = 0;
    for (const QVariantList& sale : sales) {
        if (!DB::update(Buy_Sell::TABLE, {{Buy_Sell::INVOICE_NUMBER, ++number}},
                        {{Buy_Sell::ID, sale.value(0).toLongLong()}, {Tables::YEAR, year}}, true))
            return false;
    }
    return transaction.commit();
}

bool SaleNumbers::clear()
{
    DBTransaction transaction;
    return DB::update(Buy_Sell::TABLE, {{Buy_Sell::INVOICE_NUMBER, 0}}, {{Buy_Sell::SELLER_ID, -1}, {Tables::YEAR, G::year()}},
                      true)
        && transaction.commit();
}
