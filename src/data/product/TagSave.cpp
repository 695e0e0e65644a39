/*
 * Saves a product tag as a `ProductCategory` row, with the write passed as a callback to
 * `ProductSave::write`, which is told whether this is an edit.
 */
#include "data/product/TagSave.h"

#include "data/ColumnList.h"
#include "data/product/ProductSave.h"
#include "data/product/Records.h"

SaveResult TagSave::save(const ProductCategory_i& tag)
{
    return ProductSave::write(tag.ID != 0, 0, [&] {
        ProductCategory_i row = tag;
        row.TYPE = ProductCategory::TAG;
        // An edit leaves the stored type untouched; only a new row, ID 0, gets `TAG` written.
        const QStringList columns = tag.ID != 0 ? QStringList{ProductCategory::NAME, ProductCategory::EMOJI}
                                                : QStringList{ProductCategory::TYPE, ProductCategory::NAME, ProductCategory::EMOJI};
        return Records::write(ProductCategory::TABLE, tag.ID, ProductCategory::columns().values(row, columns));
    });
}
