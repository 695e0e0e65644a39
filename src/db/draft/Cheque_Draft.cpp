#include "db/draft/Cheque_Draft.h"

QList<Colume> Cheque_Draft::first_columes() const
{
    return QList<Colume>{
        {ID, KEY_TYPE},
        {CHEQUE_ID, INT_TYPE},
        {FUND_ACC_ID, INT_TYPE},
        {BUY_SELL_ID, INT_TYPE},
        {CHEQUE_NUMBER, TEXT_TYPE},
        {NAME, TEXT_TYPE},
        {BANK_NAME, TEXT_TYPE},
        {PAYER_ID, INT_TYPE},
        {RECEIVER_ID, INT_TYPE},
        {TRANSFER_TO_ID, INT_TYPE},
        {PAY_FOR, TEXT_TYPE},
        {AMOUNT, TEXT_TYPE},
        {TRANSFER_DATE_TIME, TEXT_TYPE},
        {DUE_DATE, TEXT_TYPE},
        {IS_PASSED, INT_TYPE},
    } + tail({.date = DateColume::AfterInfo, .mustUpdate = false, .year = true});
}
