/*
 * Declares this table's columns between the shared head and tail. The tail is asked for a year and
 * for a date after the info; AMOUNT, PAY and OFF are text.
 */
#include "person/buy_sell/Buy_Sell.h"

QList<Colume> Buy_Sell::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {BUYER_ID, INT_TYPE},
        {SELLER_ID, INT_TYPE},
        {AMOUNT, TEXT_TYPE},
        {NAME, TEXT_TYPE},
        {PAY, TEXT_TYPE},
        {OFF, TEXT_TYPE},
        {OFF_PERCENT, TEXT_TYPE},
        {HAVE_TAX, INT_TYPE},
        {INVOICE_NUMBER, INT_ZERO_TYPE},
        {INVOICE_INFO, TEXT_TYPE},
        {TRACKING_CODE, TEXT_TYPE},
        {SEND_STATUS, INT_ZERO_TYPE},
    } + tail({.date = DateColume::AfterInfo, .year = true});
}
