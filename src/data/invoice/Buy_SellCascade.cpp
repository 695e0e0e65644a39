// Apart from Buy_Sell.cpp: the removal recomputes the party, whose totals are built on the invoices.
#include "data/invoice/Buy_Sell.h"

#include <algorithm>

#include "data/G.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/money/Cheque.h"
#include "data/person/Pay_Recive.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "core/Test.h"

void Buy_Sell::remove(qint64 id)
{
    if (id == 0)
        return;
    const qint64 party = std::max(get_buyer_id(id), get_seller_id(id));
    // What hangs on the invoice in the selected year.
    const auto attached = [id](const QString& table, const QString& idColumn) {
        QList<qint64> ids;
        for (const QVariantList& row :
             DB::queryLists(QStringLiteral("SELECT %1 FROM %2 WHERE buy_sell_id = ? AND remove = 0").arg(idColumn, table)
                                + G::yearQuery(),
                            {id, G::year()}))
            ids << Test::tInt(row.value(0).toString());
        return ids;
    };
    {
        // All of the removal lands, or none of it.
        DBTransaction transaction;
        for (const qint64 line : attached(InOut::TABLE, InOut::ID))
            InOut::remove(line);
        for (const qint64 payment : attached(Pay_Recive::TABLE, Pay_Recive::ID))
            Pay_Recive::remove(payment);
        for (const qint64 cheque : attached(Cheque::TABLE, Cheque::ID))
            Cheque::remove(cheque);
        DB::delete_(TABLE, {{ID, id}}, true);
        transaction.commit();
    }
    Person::update(party);
}
