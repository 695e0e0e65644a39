/*
 * Declares the invoice cost columns between head and tail; PRICE is text.
 */
#include "product/invoice_cost/InvoiceCost.h"

QList<Colume> InvoiceCost::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {NAME, TEXT_TYPE},
        {PRICE, TEXT_TYPE},
        {UNIT, TEXT_TYPE},
        {INVOICE_INFO, TEXT_TYPE},
    } + tail({});
}
