/*
 * Builds the order table's column list by placing six text columns between what head() and tail()
 * supply.
 */
#include "order/Order.h"

QList<Colume> Order::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {PERSON_ID, TEXT_TYPE},
        {TITLE, TEXT_TYPE},
        {MOBILE, TEXT_TYPE},
        {NOTE, TEXT_TYPE},
        {CONTENT, TEXT_TYPE},
        {ADDRESS, TEXT_TYPE},
    } + tail({.date = DateColume::AfterInfo, .mustUpdate = false});
}
