#pragma once

#include <QList>

#include "data/SaveResult.h"
#include "data/product/ProductCategory.h"

// What saving the product group form writes: a group and its sub-groups. The right to add
// (a new group) or edit products is checked here.
class CategorySave {
public:
    // The group's name (ID 0: a new group) and each sub-group line (ID 0: a new one under
    // the group, else renamed), all or nothing. The group's identifier.
    static SaveResult save(const ProductCategory_i& group, const QList<ProductCategory_i>& subGroups);
    // Soft removal of a group with its sub-groups, of a sub-group or of a tag, under the
    // right to edit products; products keep naming it.
    static SaveResult remove(qint64 id);
};
