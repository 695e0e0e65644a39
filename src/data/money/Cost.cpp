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
    const std::optional<QVariantMap> found = rowById(TABLE, id);
    if (!found)
        return {};
    const QVariantMap& row = *found;
    return {
        .ID = Test::tInt(row, ID),
        .NAME = row.value(NAME).toString(),
        .GROUP_ID = Test::tInt(row, GROUP_ID),
        .PRICE = Test::tDouble(row, PRICE),
        .FROM_DATE = row.value(FROM_DATE).toString(),
        .TO_DATE = row.value(TO_DATE).toString(),
        .PAY_FROM_ID = Test::tInt(row, PAY_FROM_ID),
        .INFO = row.value(INFO).toString(),
        .DATE_TIME = row.value(DATE_TIME).toString(),
        .INSERT_TIME_MILLI = Test::tInt(row, INSERT_TIME_MILLI),
    };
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
