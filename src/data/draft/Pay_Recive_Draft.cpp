#include "data/draft/Pay_Recive_Draft.h"

#include "data/ColumnList.h"

const ColumnList<Pay_Recive_i>& Pay_Recive_Draft::columns()
{
    // The record's own head gives way to the local key and the link to the record.
    static const ColumnList<Pay_Recive_i> list =
        columnsUnder(TABLE, {{ID, KEY_TYPE}, {PAY_RECIVE_ID, INT_TYPE}}, ID);
    return list;
}

QList<Colume> Pay_Recive_Draft::first_columes() const
{
    return columns().columes();
}

Pay_Recive_i Pay_Recive_Draft::getInstance(qint64 id)
{
    return recordById(columns(), id);
}
