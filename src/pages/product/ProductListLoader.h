#pragma once

#include <QList>
#include <QString>

#include "core/SearchEngin.h"
#include "data/product/Product.h"
#include "data/product/ProductCategory.h"
#include "data/product/ProductListRights.h"

// The product list's data: every live, unarchived product read into memory, sorted,
// and narrowed by the shared filter's store, then, in the list model, by its group and
// tags, the kind and the search. No widgets: the page and the tests use the same steps.
class ProductListLoader {
public:
    // The stored sort code of the logged-in user, 1 when none.
    static int getLastSort();
    static void setLastSort(int sort);

    // The loaded products in the order of the sort. Safe on a worker thread.
    static QList<Product_i> load(int sort, const ProductListRights& rights);
    // Sorts in memory for the codes that sort there; other codes keep the order given.
    static void sort(QList<Product_i>& products, int sort);
    // The products with stock in `store`, in the order given, each with that store's stock
    // where the user may see it; store 0: all of them.
    static QList<Product_i> inStore(const QList<Product_i>& loaded, qint64 store, const ProductListRights& rights);
    // Whether a product passes the filter's group, subgroup and tags and the kind (-1 all, 0 or 1 a type).
    static bool keeps(const Product_i& product, const ProductListFilter& filter, int kind);
    // The search's score over name, bar codes, descriptions, code and SKU names; 0: no match.
    static int score(const SearchEngin::Query& query, Product_i& product);
    // A stored expiry date as a Jalali yyyyMMdd, whichever calendar it was typed in;
    // 0 when it is no date.
    static qint64 expiryKey(const QString& date, qint64 type);
};
