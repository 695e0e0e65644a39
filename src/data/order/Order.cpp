/*
 * Maps the orderr table to Order_i and removes single orders by identifier. The list from
 * columns() is built once and serves both the table's description and the reading of a record, so
 * a column added to the table has to be bound there too.
 */
#include "data/order/Order.h"

#include "data/ColumnList.h"

#include "data/DB.h"
#include "core/Test.h"

const ColumnList<Order_i>& Order::columns()
{
    using L = ColumnList<Order_i>;
    static const L list(TABLE, L::head(TABLE, &Order_i::ID) + QList<L::Column>{
        L::bind(PERSON_ID, TEXT_TYPE, &Order_i::PERSON_ID),
        L::bind(TITLE, TEXT_TYPE, &Order_i::TITLE),
        L::bind(MOBILE, TEXT_TYPE, &Order_i::MOBILE),
        L::bind(NOTE, TEXT_TYPE, &Order_i::NOTE),
        L::bind(CONTENT, TEXT_TYPE, &Order_i::CONTENT),
        L::bind(ADDRESS, TEXT_TYPE, &Order_i::ADDRESS),
    } + L::tail({.date = DateColume::AfterInfo, .mustUpdate = false}));
    return list;
}

QList<Colume> Order::first_columes() const
{
    return columns().columes();
}

Order_i Order::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

void Order::remove(qint64 id)
{
    DB::delete_(TABLE, {{ID, id}}, true);
}
