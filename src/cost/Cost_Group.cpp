/*
 * Builds the table's column list: shared head, one text name, default tail.
 */
#include "cost/Cost_Group.h"

QList<Colume> Cost_Group::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {NAME, TEXT_TYPE},
    } + tail({});
}
