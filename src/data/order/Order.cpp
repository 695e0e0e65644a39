#include "data/order/Order.h"

#include "data/DB.h"
#include "core/Test.h"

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

Order_i Order::getInstance(qint64 id)
{
    return recordById<Order_i>(TABLE, id, [](const QVariantMap& row) -> Order_i {
        return {
            .ID = Test::tInt(row, ID),
            // Stored as text; an empty or unreadable value is no person.
            .PERSON_ID = Test::tInt(row, PERSON_ID),
            .TITLE = Test::tString(row, TITLE),
            .CONTENT = Test::tString(row, CONTENT),
            .DATE_TIME = Test::tString(row, DATE_TIME),
            .MOBILE = Test::tString(row, MOBILE),
            .NOTE = Test::tString(row, NOTE),
            .ADDRESS = Test::tString(row, ADDRESS),
            .INFO = Test::tString(row, INFO),
        };
    });
}

void Order::remove(qint64 id)
{
    DB::delete_(TABLE, {{ID, id}}, true);
}
