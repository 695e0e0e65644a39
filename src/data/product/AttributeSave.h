#pragma once

#include <QList>

#include "data/SaveResult.h"
#include "data/product/SKU_Attribute.h"
#include "data/product/SKU_Value.h"

// What saving the SKU attribute form writes: an attribute and its values. The right to add
// (a new attribute) or edit products is checked here.
class AttributeSave {
public:
    // The attribute (ID 0: a new one, of its TYPE; a stored one keeps its kind) and each
    // value line (ID 0: a new value unless its name is empty, else its name and colour
    // over the stored one), all or nothing. The attribute's identifier.
    static SaveResult save(const SKU_Attribute_i& attribute, const QList<SKU_Value_i>& values);
    // Soft removal of one value of an attribute, under the right to edit products; SKUs
    // keep their value rows.
    static SaveResult removeValue(qint64 id);
};
