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
    const std::optional<QVariantMap> found = DB::queryRow(
        QStringLiteral("SELECT orderr_id, person_id, title, content, date_time, mobile, note, address, info "
                       "FROM orderr WHERE orderr_id = ? LIMIT 1"),
        {id});
    if (!found)
        return {};
    const QVariantMap& row = *found;
    return {
        .ID = Test::tInt(row.value(ID).toString()),
        // Stored as text; an empty or unreadable value is no person.
        .PERSON_ID = Test::tInt(row.value(PERSON_ID).toString()),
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
