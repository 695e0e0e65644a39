/*
 * Saves an SKU attribute with its value lines, and removes single values. Both go through
 * ProductSave::write, whose first argument tells an edit from an addition; the work itself is a
 * callback that returns an identifier, or 0 for failure.
 */
#include "data/product/AttributeSave.h"

#include "data/ColumnList.h"
#include "data/product/ProductSave.h"
#include "data/product/Records.h"

namespace {

// The kind is written once, when the attribute is made.
qint64 writeAttribute(const SKU_Attribute_i& attribute)
{
    const QStringList columns = attribute.ID != 0 ? QStringList{SKU_Attribute::NAME}
                                                  : QStringList{SKU_Attribute::TYPE, SKU_Attribute::NAME};
    return Records::write(SKU_Attribute::TABLE, attribute.ID, SKU_Attribute::columns().values(attribute, columns));
}

bool writeValue(const SKU_Value_i& value)
{
    // A new line left empty adds nothing.
    if (value.ID == 0 && value.NAME.isEmpty())
        return true;
    // The owning attribute is written only for a new value, so editing a stored one can't move it
    // to another attribute.
    const QStringList columns = value.ID != 0 ? QStringList{SKU_Value::NAME, SKU_Value::COLOR_CODE}
                                              : QStringList{SKU_Value::ATTRIBUTE_ID, SKU_Value::NAME, SKU_Value::COLOR_CODE};
    return Records::write(SKU_Value::TABLE, value.ID, SKU_Value::columns().values(value, columns)) != 0;
}

} // namespace

SaveResult AttributeSave::save(const SKU_Attribute_i& attribute, const QList<SKU_Value_i>& values)
{
    return ProductSave::write(attribute.ID != 0, 0, [&]() -> qint64 {
        const qint64 id = writeAttribute(attribute);
        if (id == 0)
            return 0;
        // Lines are copied because each needs the attribute's identifier, which for a new
        // attribute exists only after writeAttribute. The first line that fails ends the loop with
        // 0.
        for (SKU_Value_i line : values) {
            line.ATTRIBUTE_ID = id;
            if (!writeValue(line))
                return 0;
        }
        return id;
    });
}

SaveResult AttributeSave::removeValue(qint64 id)
{
    return ProductSave::write(true, 0, [id] { return SKU_Value::remove(id) ? id : 0; });
}
