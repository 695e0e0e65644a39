#include "data/money/Cost.h"

#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/money/Withdrawal.h"
#include "core/Test.h"

QList<Colume> Cost::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {NAME, TEXT_TYPE},
        {GROUP_ID, TEXT_TYPE},
        {PRICE, TEXT_TYPE},
        {FROM_DATE, TEXT_TYPE},
        {TO_DATE, TEXT_TYPE},
        {PAY_FROM_ID, TEXT_TYPE},
    } + tail({.date = DateColume::AfterInfo, .year = true});
}

Cost_i Cost::getInstance(qint64 id)
{
    return recordById<Cost_i>(TABLE, id, [](const QVariantMap& row) -> Cost_i {
        return {
            .ID = Test::tInt(row, ID),
            .NAME = Test::tString(row, NAME),
            .GROUP_ID = Test::tInt(row, GROUP_ID),
            .PRICE = Test::tDouble(row, PRICE),
            .FROM_DATE = Test::tString(row, FROM_DATE),
            .TO_DATE = Test::tString(row, TO_DATE),
            .PAY_FROM_ID = Test::tInt(row, PAY_FROM_ID),
            .INFO = Test::tString(row, INFO),
            .DATE_TIME = Test::tString(row, DATE_TIME),
            .INSERT_TIME_MILLI = Test::tInt(row, INSERT_TIME_MILLI),
        };
    });
}

QString Cost::getName(qint64 id)
{
    return getStringValue(TABLE, NAME, id);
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
