#include "data/invoice/SalesOfDays.h"

#include "data/G.h"
#include "data/RowSet.h"

QList<Buy_Sell_i> SalesOfDays::between(const QString& from, const QString& before)
{
    // "+": the seller's index would lead the read through every sale, not the dates'.
    const RowSet rows = RowSet::query(QStringLiteral("SELECT amount, date_time FROM buy_sell WHERE date_time >= ? "
                                                     "AND date_time < ? AND +seller_id = -1 AND remove = 0")
                                          + G::yearQuery(),
                                      {from, before, G::year()});
    QList<Buy_Sell_i> sales;
    sales.reserve(rows.size());
    for (qsizetype row = 0; row < rows.size(); ++row)
        sales.emplace_back(Buy_Sell_i{.AMOUNT = rows.number(row, 0), .DATE_TIME = rows.text(row, 1)});
    return sales;
}
