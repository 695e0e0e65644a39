/*
 * Declares the columns of the person table as one list: the shared head, this table's own columns,
 * then the shared tail. VIEW is a zero-type integer; the other own columns are text, SELL and PAY
 * included.
 */
#include "person/Person.h"

QList<Colume> Person::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {NAME, TEXT_TYPE},
        {SELL, TEXT_TYPE},
        {BUY, TEXT_TYPE},
        {PAY, TEXT_TYPE},
        {RECEIVE, TEXT_TYPE},
        {BACK_FROM_SELL, TEXT_TYPE},
        {BACK_FROM_BUY, TEXT_TYPE},
        {PHONE, TEXT_TYPE},
        {ADDRESS, TEXT_TYPE},
        {POSTAL_CODE, TEXT_TYPE},
        {PERSON_GROUP, TEXT_TYPE},
        {BIRTHDAY, TEXT_TYPE},
        {CODE_SHENASE_MELI, TEXT_TYPE},
        {CODE_EGHTESADI, TEXT_TYPE},
        {LOCATION, TEXT_TYPE},
        {LINK, TEXT_TYPE},
        {VIEW, INT_ZERO_TYPE},
    } + tail({});
}
