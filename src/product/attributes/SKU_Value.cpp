/*
 * Declares the attribute value columns, ATTRIBUTE_ID linking by integer, between head and tail.
 */
#include "product/attributes/SKU_Value.h"

QList<Colume> SKU_Value::first_columes() const
{
    return head(TABLE) + QList<Colume>{
        {ATTRIBUTE_ID, INT_TYPE},
        {NAME, TEXT_TYPE},
        {COLOR_CODE, TEXT_TYPE},
    } + tail({});
}
