/*
 * Builds the cost table's column list: the shared head, six text columns, then bookkeeping columns
 * with a year.
 */
#include "cost/Cost.h"

QList<Colume> Cost::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {NAME, TEXT_TYPE},
        {GROUP_ID, TEXT_TYPE},
        {PRICE, TEXT_TYPE},
        {FROM_DATE, TEXT_TYPE},
        {TO_DATE, TEXT_TYPE},
        {PAY_FROM_ID, TEXT_TYPE},
    } + tail({.date = DateColume::AfterInfo, .year = true});
}
