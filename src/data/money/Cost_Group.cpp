#include "data/money/Cost_Group.h"

#include "data/DB.h"

QList<Colume> Cost_Group::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {NAME, TEXT_TYPE},
    } + tail({});
}

QString Cost_Group::getName(qint64 id)
{
    if (id == 0)
        return {};
    return getStringValue(TABLE, NAME, id);
}

void Cost_Group::remove(qint64 id)
{
    DB::delete_(TABLE, {{ID, id}}, true);
}
