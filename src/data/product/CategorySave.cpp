/*
 * Writes a product group before its sub-groups, because each sub-group row needs the group's
 * identifier as its parent; a zero identifier from any write ends the work early.
 */
#include "data/product/CategorySave.h"

#include "data/ColumnList.h"
#include "data/product/ProductSave.h"
#include "data/product/Records.h"

namespace {

using Category = ProductCategory;

// A stored row renamed, or a new one with its kind (and parent).
qint64 write(const ProductCategory_i& row)
{
    // A stored row gets only its name written, so the type and parent that save sets on an
    // existing sub-group never reach the table.
    const QStringList columns = row.ID != 0 ? QStringList{Category::NAME}
        : row.PARENT != 0                   ? QStringList{Category::TYPE, Category::PARENT, Category::NAME}
                                            : QStringList{Category::TYPE, Category::NAME};
    return Records::write(Category::TABLE, row.ID, Category::columns().values(row, columns));
}

} // namespace

SaveResult CategorySave::save(const ProductCategory_i& group, const QList<ProductCategory_i>& subGroups)
{
    // Only the group's own ID decides this flag: a new sub-group under stored group 7 still counts
    // as an edit.
    return ProductSave::write(group.ID != 0, 0, [&]() -> qint64 {
        ProductCategory_i row = group;
        row.TYPE = Category::GROUP;
        const qint64 id = write(row);
        if (id == 0)
            return 0;
        for (ProductCategory_i line : subGroups) {
            line.TYPE = Category::SUB_GROUP;
            line.PARENT = id;
            if (write(line) == 0)
                return 0;
        }
        return id;
    });
}

SaveResult CategorySave::remove(qint64 id)
{
    // Turns the removal's outcome into the identifier-or-0 form that save's callback also returns.
    return ProductSave::write(true, 0, [id] { return Category::remove(id) ? id : 0; });
}
