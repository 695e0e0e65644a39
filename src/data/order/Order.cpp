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
    const std::optional<QVariantMap> found = rowById(TABLE, id);
    if (!found)
        return {};
    const QVariantMap& row = *found;
    return {
        .ID = Test::tInt(row, ID),
        // Stored as text; an empty or unreadable value is no person.
        .PERSON_ID = Test::tInt(row, PERSON_ID),
        .TITLE = row.value(TITLE).toString(),
        .CONTENT = row.value(CONTENT).toString(),
        .DATE_TIME = row.value(DATE_TIME).toString(),
        .MOBILE = row.value(MOBILE).toString(),
        .NOTE = row.value(NOTE).toString(),
        .ADDRESS = row.value(ADDRESS).toString(),
        .INFO = row.value(INFO).toString(),
    };
}

void Order::remove(qint64 id)
{
    DB::delete_(TABLE, {{ID, id}}, true);
}
