/*
 * Lists the PreInvoice columns between head() and tail(); name, phone and address have their own
 * columns beside PERSON_ID.
 */
#include "invoice/preInvoice/PreInvoice.h"

QList<Colume> PreInvoice::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {CONTENT, TEXT_TYPE},
        {SUM, TEXT_TYPE},
        {HAVE_TAX, TEXT_TYPE},
        {PERSON_ID, INT_TYPE},
        {NAME, TEXT_TYPE},
        {PHONE, TEXT_TYPE},
        {ADDRESS, TEXT_TYPE},
    } + tail({.date = DateColume::BeforeInfo});
}
