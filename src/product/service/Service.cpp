/*
 * Declares the service columns between the shared head and tail; both prices and TAX are text.
 */
#include "product/service/Service.h"

QList<Colume> Service::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {NAME, TEXT_TYPE},
        {FIX_PRICE, TEXT_TYPE},
        {PRICE, TEXT_TYPE},
        {TAX, TEXT_TYPE},
        {UNIT, TEXT_TYPE},
        {INVOICE_INFO, TEXT_TYPE},
    } + tail({});
}
