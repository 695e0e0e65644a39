/*
 * Lists this table's columns in full, key and MUST_UPDATE included, without the shared head and
 * tail the other tables use.
 */
#include "product/Inventory.h"

QList<Colume> Inventory::first_columes() const
{
    return {
        {LOCAL_ID, KEY_TYPE},
        {ID, INT_TYPE},
        {PRODUCT_ID, INT_TYPE},
        {SKU_ID, INT_TYPE},
        {STORE_ID, INT_TYPE},
        {INPUT, INT_TYPE},
        {OUTPUT, INT_TYPE},
        {SUB_INPUT, INT_TYPE},
        {SUB_OUTPUT, INT_TYPE},
        {MUST_UPDATE, INT_ZERO_TYPE},
    };
}
