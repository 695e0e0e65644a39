#include "data/money/Withdrawal.h"

#include "data/ColumnList.h"

#include "data/money/Cheque.h"
#include "data/money/Cost.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "data/person/Pay_Recive.h"
#include "core/Test.h"

const ColumnList<Withdrawal_i>& Withdrawal::columns()
{
    using L = ColumnList<Withdrawal_i>;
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
    static const FundMoveSide withdrawal{.table = TABLE, .idColumn = ID, .pairColumn = DEPOSIT_ID};
    return withdrawal;
}

Withdrawal_i Withdrawal::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

qint64 Withdrawal::getFundAccId(qint64 id)
{
    return getIntValue(TABLE, FUND_ACC_ID, id);
}

qint64 Withdrawal::getDepositId(qint64 id)
{
    return getIntValue(TABLE, DEPOSIT_ID, id);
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

QString Withdrawal::getResion(qint64 id)
{
    const QVariantMap row = FundMove::liveRow(side(), id);
    const qint64 payment = Test::tInt(row, PAY_RECIVE_ID);
    if (payment > 0)
        return QStringLiteral("پرداخت به ") + Person::getName(Pay_Recive::getReciverId(payment));
    const qint64 cheque = Test::tInt(row, CHEQUE_ID);
    if (cheque > 0)
        return QStringLiteral("چک برای ") + Person::getName(Cheque::getReciverId(cheque));
    const qint64 cost = Test::tInt(row, COST_ID);
    if (cost > 0)
        return QStringLiteral("هزینه") + QStringLiteral(" (") + Cost::getName(cost) + u')';
    const qint64 deposit = Test::tInt(row, DEPOSIT_ID);
    if (deposit >= 1)
        return QStringLiteral("واریز به ") + FundAcc::getName(Deposit::getFundAccId(deposit));
    return {};
}

void Withdrawal::remove(qint64 id)
{
    FundMove::remove(side(), Deposit::side(), id);
}
