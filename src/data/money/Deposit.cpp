#include "data/money/Deposit.h"

#include "data/ColumnList.h"

#include "data/money/Cheque.h"
#include "data/money/FundAcc.h"
#include "core/Test.h"
#include "data/money/Withdrawal.h"
#include "data/person/Person.h"
#include "data/person/Pay_Recive.h"

const ColumnList<Deposit_i>& Deposit::columns()
{
    using L = ColumnList<Deposit_i>;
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

qint64 Deposit::getFundAccId(qint64 id)
{
    return getIntValue(TABLE, FUND_ACC_ID, id);
}

qint64 Deposit::getWithdrawalId(qint64 id)
{
    return getIntValue(TABLE, WITHDRAWAL_ID, id);
}

qint64 Deposit::getDepositIdFromPayId(qint64 payReciveId)
{
    return FundMove::firstLiveIdBy(side(), PAY_RECIVE_ID, payReciveId);
}

qint64 Deposit::getDepositIdByChequeId(qint64 chequeId)
{
    return FundMove::firstLiveIdBy(side(), CHEQUE_ID, chequeId);
}

QString Deposit::getResion(qint64 id)
{
    const QVariantMap row = FundMove::liveRow(side(), id);
    const qint64 payment = Test::tInt(row, PAY_RECIVE_ID);
    if (payment >= 1)
        return QStringLiteral("دریافتی از ") + Person::getName(Pay_Recive::getPayerId(payment));
    const qint64 cheque = Test::tInt(row, CHEQUE_ID);
    if (cheque >= 1)
        return QStringLiteral("چک از ") + Person::getName(Cheque::getPayerId(cheque));
    const qint64 withdrawal = Test::tInt(row, WITHDRAWAL_ID);
    if (withdrawal >= 1)
        return QStringLiteral("انتقال از ") + FundAcc::getName(Withdrawal::getFundAccId(withdrawal));
    return {};
}

void Deposit::remove(qint64 id)
{
    FundMove::remove(side(), Withdrawal::side(), id);
}
