#pragma once

#include "data/SaveResult.h"
#include "data/product/ProductCategory.h"

// What saving the product tag form writes. The right to add (a new tag) or edit products
// is checked here.
class TagSave {
public:
    // The tag's name and emoji: a new tag for ID 0, else over the stored one.
    static SaveResult save(const ProductCategory_i& tag);
};
