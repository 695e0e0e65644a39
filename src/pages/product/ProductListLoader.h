#pragma once

#include <QList>
#include <QString>

#include "data/product/Product.h"
#include "data/product/ProductCategory.h"

// The staff rights the product list reads once per opening.
struct ProductListRights {
    int product = 2;    // view_product: 0 none, 1 own rows, 2 all
    int inventory = 2;  // view_inventory, the same levels
    int buyPrice = 2;   // view_buy_price, the same levels
    QString user{};     // the logged-in user name

    static ProductListRights current();
    bool showsProduct(const QString& insertedBy) const { return product == 2 || (product == 1 && insertedBy == user); }
    bool showsStock(const QString& insertedBy) const { return inventory == 2 || (inventory == 1 && insertedBy == user); }
    bool showsBuyPrice(const QString& insertedBy) const { return buyPrice == 2 || (buyPrice == 1 && insertedBy == user); }
};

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
