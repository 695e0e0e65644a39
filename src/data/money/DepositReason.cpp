// Apart from Deposit.cpp: the reason reads the payment, cheque, person and fund built on the movements.
#include "data/money/Deposit.h"

#include "data/money/Cheque.h"
#include "data/money/FundAcc.h"
#include "data/money/Withdrawal.h"
#include "data/person/Person.h"
#include "data/person/Pay_Recive.h"
#include "core/Test.h"

// Tries the receipt, then the cheque, then the transfer; the first link of at least 1 decides the
// words. With pay_recive_id 0 and cheque_id 7, the text names the payer of cheque 7.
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
    // A live row with none of the three links ends here too.
    return {};
}
