/*
 * Lists the Withdrawal columns between head() and tail(), with the date before the info column and
 * a year column.
 */
#include "financial/Withdrawal.h"

QList<Colume> Withdrawal::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {FUND_ACC_ID, INT_TYPE},
        {PRICE, TEXT_TYPE},
        {PERSON_ID, INT_TYPE},
        {PAY_RECIVE_ID, INT_TYPE},
        {COST_ID, INT_TYPE},
        {CHEQUE_ID, INT_TYPE},
        {DEPOSIT_ID, INT_TYPE},
    } + tail({.date = DateColume::BeforeInfo, .year = true});
}
