/*
 * Describes the cost_group table as one column list and reads whole records through it, while a
 * name is fetched as a single column and removal is a delete by identifier.
 */
#include "data/money/Cost_Group.h"

#include "data/ColumnList.h"
#include "data/DB.h"

const ColumnList<Cost_Group_i>& Cost_Group::columns()
{
    using L = ColumnList<Cost_Group_i>;
    static const L list(TABLE, L::head(TABLE, &Cost_Group_i::ID) + QList<L::Column>{
        L::bind(NAME, TEXT_TYPE, &Cost_Group_i::NAME),
    } + L::tail({}));
    return list;
}

QList<Colume> Cost_Group::first_columes() const
{
    return columns().columes();
}

Cost_Group_i Cost_Group::getInstance(qint64 id)
{
    return recordById(columns(), id);
}

QString Cost_Group::getName(qint64 id)
{
    // 0 stands for no group, so it is answered without a lookup.
    if (id == 0)
        return {};
    return getStringValue(TABLE, NAME, id);
}

void Cost_Group::remove(qint64 id)
{
    DB::delete_(TABLE, {{ID, id}}, true);
}
