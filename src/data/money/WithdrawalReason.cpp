// Apart from Withdrawal.cpp: the reason reads the payment, cheque, cost, person and fund built on the movements.
#include "data/money/Withdrawal.h"

#include "data/money/Cheque.h"
#include "data/money/Cost.h"
#include "data/money/Deposit.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "data/person/Pay_Recive.h"
#include "core/Test.h"

// Tests the links of the live row in a fixed order, payment, cheque, cost, then deposit; the first
// identifier above 0 gives the reason, so a row with both a payment and a cheque reads as a
// payment. Payment and cheque add the receiver's name, a cost its own name in brackets, a deposit
// its fund's. Without a link the text is empty.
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
