/*
 * Lists the table's columns in order: the shared head, four of its own, the shared tail.
 */
#include "back_from_buy_sale/BackBuySell.h"

QList<Colume> BackBuySell::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {BUYER_ID, INT_TYPE},
        {SELLER_ID, INT_TYPE},
        {AMOUNT, TEXT_TYPE},
        {INVOICE_INFO, TEXT_TYPE},
    } + tail({.date = DateColume::AfterInfo, .year = true});
}
