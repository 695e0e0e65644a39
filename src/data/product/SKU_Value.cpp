/*
 * Maps `sku_value` rows to records through one column list, which also defines the table, and
 * lists or removes values. Listing leaves removed rows out, while the name and colour lookups
 * still find them.
 */
#include "data/product/SKU_Value.h"

#include "data/ColumnList.h"
#include "data/DB.h"
#include "data/product/Records.h"

const ColumnList<SKU_Value_i>& SKU_Value::columns()
{
    using L = ColumnList<SKU_Value_i>;
    static const L list(TABLE, L::head(TABLE, &SKU_Value_i::ID) + QList<L::Column>{
        L::bind(ATTRIBUTE_ID, INT_TYPE, &SKU_Value_i::ATTRIBUTE_ID),
        L::bind(NAME, TEXT_TYPE, &SKU_Value_i::NAME),
        L::bind(COLOR_CODE, TEXT_TYPE, &SKU_Value_i::COLOR_CODE),
    } + L::tail({}));
    return list;
}

QList<Colume> SKU_Value::first_columes() const
{
    return columns().columes();
}

QList<SKU_Value_i> SKU_Value::ofAttribute(qint64 attributeId)
{
    // The attribute identifier is bound to the placeholder, not written into the condition text.
    return Records::live(columns(), QStringLiteral("sku_attribute_id = ?"), {attributeId});
}

bool SKU_Value::remove(qint64 id)
{
    return DB::delete_(TABLE, {{ID, id}}, true);
}
