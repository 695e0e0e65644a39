/*
 * Describes the deposit table once as a column list, which the record lookups read, and passes the
 * table, its key and its pair column to FundMove through side() for the searches by receipt or
 * cheque.
 */
#include "data/money/Deposit.h"

#include "data/ColumnList.h"

const ColumnList<Deposit_i>& Deposit::columns()
{
    using L = ColumnList<Deposit_i>;
    // Built on the first call and shared afterwards. withdrawal_id fills PAIR_ID of the record,
    // while the two plain columns are bound to no member of Deposit_i.
    static const L list(TABLE, L::head(TABLE, &Deposit_i::ID) + QList<L::Column>{
        L::bind(FUND_ACC_ID, INT_TYPE, &Deposit_i::FUND_ACC_ID),
        L::bind(PRICE, TEXT_TYPE, &Deposit_i::PRICE),
        L::bind(PERSON_ID, INT_TYPE, &Deposit_i::PERSON_ID),
        L::plain(PAY_RECIVE_ID, INT_TYPE),
        L::plain(CHEQUE_ID, INT_TYPE),
        L::bind(WITHDRAWAL_ID, INT_TYPE, &Deposit_i::PAIR_ID),
    } + L::tail({.date = DateColume::BeforeInfo, .year = true}));
    return list;
}

QList<Colume> Deposit::first_columes() const
{
    return columns().columes();
}

const FundMoveSide& Deposit::side()
{
    static const FundMoveSide deposit{.table = TABLE, .idColumn = ID, .pairColumn = WITHDRAWAL_ID};
    return deposit;
}

Deposit_i Deposit::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

qint64 Deposit::getDepositIdFromPayId(qint64 payReciveId)
{
    return FundMove::firstLiveIdBy(side(), PAY_RECIVE_ID, payReciveId);
}

qint64 Deposit::getDepositIdByChequeId(qint64 chequeId)
{
    return FundMove::firstLiveIdBy(side(), CHEQUE_ID, chequeId);
}
