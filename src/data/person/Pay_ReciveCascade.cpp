// Apart from Pay_Recive.cpp: the removal flags the invoice and the persons, which are built on the payments.
#include "data/person/Pay_Recive.h"

#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/invoice/Buy_Sell.h"
#include "data/money/Deposit.h"
#include "data/money/Withdrawal.h"
#include "data/person/Person.h"

void Pay_Recive::remove(qint64 id)
{
    DBTransaction transaction;
    for (const qint64 withdrawal : mirrorIds(Withdrawal::side(), id, false))
        Withdrawal::remove(withdrawal);
    for (const qint64 deposit : mirrorIds(Deposit::side(), id, false))
        Deposit::remove(deposit);
    DB::delete_(TABLE, {{ID, id}}, true);
    const Pay_Recive_i row = getInstance(id);
    if (row.BUY_SELL_ID != 0)
        Tables::mustUpdate(Buy_Sell::TABLE, row.BUY_SELL_ID);
    // Both persons of a payment between two persons have stale totals.
    for (const qint64 person : {row.PAYER_ID, row.RECEIVER_ID}) {
        if (person > 0)
            Tables::mustUpdate(Person::TABLE, person);
    }
    transaction.commit();
}
