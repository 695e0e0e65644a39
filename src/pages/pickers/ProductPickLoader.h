#pragma once

#include <QList>
#include <QString>

#include "pages/pickers/ProductPickRow.h"

struct ProductPickLoad {
    QString table_name{};       // "": every product; "0" raw materials only; "1" made products only
    bool stockShown = true;     // the page's stock flag (the stock right is not 0)
    bool buyPriceShown = true;  // the buy-price setting; it acts on products, never on SKUs
    bool groupView = false;     // add the group headers
};

// The rows of the product picker and their orders. A load reads the products, the SKUs
// and the stock once each, never a query per product; the staff rights "view_product",
// "view_inventory" and "view_buy_price" at 1 reach only the user's own products (a SKU goes
// by its product).
class ProductPickLoader {
public:
    // The account setting of the list order: "inventory" (the default), "alphabet" or "newest".
    static inline const QString SORT_SETTING = QStringLiteral("activity_select_list_sort");

    // The live unarchived products in insertion order, then the SKUs of the products with
    // variants, then in group view the group headers.
    static QList<ProductPickRow> load(const ProductPickLoad& options);

    // Appends a header for each main group and sub-group the rows name.
    static void addHeaders(QList<ProductPickRow>& rows);
    // Sorts the rows by main group and gives the top level of the group view: the main-group
    // headers, highest identifier first, then the products without a main group.
    static QList<int> finalizeGrouping(QList<ProductPickRow>& rows);
    // The top level of the flat view: every row but the SKUs, in the list order.
    static QList<int> flatTopLevel(const QList<ProductPickRow>& rows);
    // Orders rows (positions in `rows`) by the stored list order, read now: "inventory" most
    // stock first, "newest" the reverse of their order, anything else alphabetical.
    static void sortByListOrder(QList<int>& indices, const QList<ProductPickRow>& rows);
};
