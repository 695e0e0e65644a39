#pragma once

#include <QList>
#include <QString>

#include "data/product/Product.h"
#include "data/product/ProductCategory.h"
#include "data/product/ProductListRights.h"

// The product list's data: every live, unarchived product read into memory, sorted,
// and narrowed by the shared filter, the search and the kind. No widgets: the page and
// the tests use the same steps.
class ProductListLoader {
public:
    // The stored sort code of the logged-in user, 1 when none.
    static int getLastSort();
    static void setLastSort(int sort);

    // The loaded products in the order of the sort. Safe on a worker thread.
    static QList<Product_i> load(int sort, const ProductListRights& rights);
    // Sorts in memory for the codes that sort there; other codes keep the order given.
    static void sort(QList<Product_i>& products, int sort);
    // The shown products: group, tags, search, store, then kind (-1 all, 0 or 1 a type).
    static QList<Product_i> filter(const QList<Product_i>& loaded, const QString& search,
                                   const ProductListFilter& filter, int kind, const ProductListRights& rights);
    // A stored expiry date as a Jalali yyyyMMdd, whichever calendar it was typed in;
    // 0 when it is no date.
    static qint64 expiryKey(const QString& date, qint64 type);
};
