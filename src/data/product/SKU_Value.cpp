#include "data/product/SKU_Value.h"

#include "data/DB.h"

QList<Colume> SKU_Value::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {ATTRIBUTE_ID, INT_TYPE},
        {NAME, TEXT_TYPE},
        {COLOR_CODE, TEXT_TYPE},
    } + tail({});
}

QString SKU_Value::getName(qint64 id)
{
    return getStringValue(TABLE, NAME, id);
}

QString SKU_Value::getColor(qint64 id)
{
    return getStringValue(TABLE, COLOR_CODE, id);
}

bool SKU_Value::remove(qint64 id)
{
    return DB::delete_(TABLE, {{ID, id}}, true);
}
