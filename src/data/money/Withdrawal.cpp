/*
 * Ties the code shared by both movement tables to `withdrawal`: the column list says how a row
 * fills the record, and side() names the table for lookups and removal. Removal also passes the
 * deposit's side, where a transfer half would lie.
 */
#include "data/money/Withdrawal.h"

#include "data/ColumnList.h"

#include "data/money/Deposit.h"

const ColumnList<Withdrawal_i>& Withdrawal::columns()
{
    using L = ColumnList<Withdrawal_i>;
    // The payment, cost and cheque links have no member in the record, so the lookups below search
    // by them instead. `deposit_id` fills PAIR_ID, which lets both tables share one record type.
    static const L list(TABLE, L::head(TABLE, &Withdrawal_i::ID) + QList<L::Column>{
        L::bind(FUND_ACC_ID, INT_TYPE, &Withdrawal_i::FUND_ACC_ID),
        L::bind(PRICE, TEXT_TYPE, &Withdrawal_i::PRICE),
        L::bind(PERSON_ID, INT_TYPE, &Withdrawal_i::PERSON_ID),
        L::plain(PAY_RECIVE_ID, INT_TYPE),
        L::plain(COST_ID, INT_TYPE),
        L::plain(CHEQUE_ID, INT_TYPE),
        L::bind(DEPOSIT_ID, INT_TYPE, &Withdrawal_i::PAIR_ID),
    } + L::tail({.date = DateColume::BeforeInfo, .year = true}));
    return list;
}

QList<Colume> Withdrawal::first_columes() const
{
    return columns().columes();
}

const FundMoveSide& Withdrawal::side()
{
    // Built once on the first call; the reference stays valid afterwards.
    static const FundMoveSide withdrawal{.table = TABLE, .idColumn = ID, .pairColumn = DEPOSIT_ID};
    return withdrawal;
}

Withdrawal_i Withdrawal::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

qint64 Withdrawal::getWithdrawalIdByPayReciveId(qint64 payReciveId)
{
    return FundMove::firstLiveIdBy(side(), PAY_RECIVE_ID, payReciveId);
}

qint64 Withdrawal::getWithdrawalIdByChequeId(qint64 chequeId)
{
    return FundMove::firstLiveIdBy(side(), CHEQUE_ID, chequeId);
}

qint64 Withdrawal::getWithdrawalIdByCostId(qint64 costId)
{
    return FundMove::firstLiveIdBy(side(), COST_ID, costId);
}

void Withdrawal::remove(qint64 id)
{
    FundMove::remove(side(), Deposit::side(), id);
}
