/*
 * Declares this table's columns between the shared head and tail, with a year and a date after the
 * info in the tail.
 */
#include "person/pay_recive/Pay_Recive.h"

QList<Colume> Pay_Recive::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {BUY_SELL_ID, INT_TYPE},
        {FUND_ACC_ID, INT_TYPE},
        {PAYER_ID, INT_TYPE},
        {RECEIVER_ID, INT_TYPE},
        {AMOUNT, TEXT_TYPE},
        {OFF, TEXT_TYPE},
        {METHOD, TEXT_TYPE},
        {IS_MARKETER, INT_ZERO_TYPE},
    } + tail({.date = DateColume::AfterInfo, .year = true});
}
