// Apart from BackBuySell.cpp: the removal recomputes the party, whose totals are built on the returns.
#include "data/invoice/BackBuySell.h"

#include <algorithm>

#include "data/G.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/person/Person.h"
#include "data/product/InOut.h"
#include "core/Test.h"

void BackBuySell::remove(qint64 id)
{
    const BackBuySell_i back = getInstance(id);
    if (back.ID == 0)
        return;
    {
        // All of the removal lands, or none of it.
        DBTransaction transaction;
        const QList<QVariantList> lines = DB::queryLists(
            QStringLiteral("SELECT in_out_id FROM in_out WHERE back_buy_sell_id = ? AND remove = 0") + G::yearQuery(),
            {id, G::year()});
        for (const QVariantList& line : lines)
            InOut::remove(Test::tInt(line.value(0).toString()));
        DB::delete_(TABLE, {{ID, id}}, true);
        transaction.commit();
    }
    Person::update(std::max(back.BUYER_ID, back.SELLER_ID));
    // The returned products' stock catches up on the worker; nobody waits for it.
    Tables::mustUpdateAll();
}
