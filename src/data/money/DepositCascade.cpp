// Apart from Deposit.cpp: the removal takes its transfer half along, and withdrawals are built on deposits.
#include "data/money/Deposit.h"

#include "data/money/Withdrawal.h"

void Deposit::remove(qint64 id)
{
    FundMove::remove(side(), Withdrawal::side(), id);
}
