#include "db/draft/Pay_Recive_Draft.h"

QList<Colume> Pay_Recive_Draft::first_columes() const
{
    return QList<Colume>{
        {ID, KEY_TYPE},
        {PAY_RECIVE_ID, INT_TYPE},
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
