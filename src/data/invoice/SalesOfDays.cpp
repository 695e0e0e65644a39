#include "data/invoice/SalesOfDays.h"

#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/G.h"

QList<Buy_Sell_i> SalesOfDays::between(const QString& from, const QString& before)
{
    // "+": the seller's index would lead the read through every sale, not the dates'.
    QList<Buy_Sell_i> sales;
    for (const QVariantMap& row : DB::query(QStringLiteral("SELECT amount, date_time FROM buy_sell WHERE date_time >= ? "
                                                           "AND date_time < ? AND +seller_id = -1 AND remove = 0")
                                                + G::yearQuery(),
                                            {from, before, G::year()}))
        sales << Buy_Sell::columns().read(row);
    return sales;
}
