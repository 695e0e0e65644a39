#pragma once

#include <QList>

#include "data/product/Product.h"
#include "data/product/ProductListRights.h"
#include "data/product/SKU.h"

// Which rows a read takes by their archive mark.
enum class Archived { Without, Only, Included };

struct ProductRowsOptions {
    Archived archived = Archived::Without;
    // A list's sort code: 2 oldest first, 10 last changed first, any other newest first.
    int sort = 2;
    // Rows of products the rights hide are left out; a SKU goes by its product.
    ProductListRights rights{};
};

// The reads behind the product lists (the product list, the archive, the product picker,
// the repricing page): every live row read at once with the columns those lists show,
// never a query per product. Safe on a worker thread.
class ProductListQuery {
public:
    // Identifier, codes, name, kind, groups, tags, units, factor, prices, the texts, the
    // change time and who inserted it.
    static QList<Product_i> products(const ProductRowsOptions& options = {});
    // Identifier, product, name, kind, bar code and prices.
    static QList<SKU_i> skus(const ProductRowsOptions& options = {});
};
