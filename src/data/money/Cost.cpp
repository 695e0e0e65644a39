/*
 * Describes the cost table as one column list, which also serves the reading of single records.
 * Plain removal touches the cost row alone, while removeWithWithdrawal puts it and the removal of
 * the linked withdrawal into one transaction.
 */
#include "data/money/Cost.h"

#include "data/ColumnList.h"

#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/money/Withdrawal.h"
#include "core/Test.h"

const ColumnList<Cost_i>& Cost::columns()
{
    using L = ColumnList<Cost_i>;
    // Built on the first call and shared by reference afterwards. The order is the head with the
    // key, the cost's own columns, then the tail.
    static const L list(TABLE, L::head(TABLE, &Cost_i::ID) + QList<L::Column>{
        L::bind(NAME, TEXT_TYPE, &Cost_i::NAME),
        L::bind(GROUP_ID, TEXT_TYPE, &Cost_i::GROUP_ID),
        L::bind(PRICE, TEXT_TYPE, &Cost_i::PRICE),
        L::bind(FROM_DATE, TEXT_TYPE, &Cost_i::FROM_DATE),
        L::bind(TO_DATE, TEXT_TYPE, &Cost_i::TO_DATE),
        L::bind(PAY_FROM_ID, TEXT_TYPE, &Cost_i::PAY_FROM_ID),
    } + L::tail({.date = DateColume::AfterInfo, .year = true}));
    return list;
}

QList<Colume> Cost::first_columes() const
{
    return columns().columes();
}

Cost_i Cost::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

void Cost::remove(qint64 id)
{
    DB::delete_(TABLE, {{ID, id}}, true);
}

void Cost::removeWithWithdrawal(qint64 id)
{
    DBTransaction transaction;
    // Looked up first: the withdrawal lookup finds live rows only.
    const qint64 withdrawal = Withdrawal::getWithdrawalIdByCostId(id);
    remove(id);
    Withdrawal::remove(withdrawal);
    transaction.commit();
}
