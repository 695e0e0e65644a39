#pragma once

#include <QList>
#include <QString>

#include <optional>

// One row of the product picker: a product, a product with variants, one of its SKUs or
// a group header.
struct ProductPickRow {
    enum Kind { MainGroup = 1, SubGroup = 2, Product = 3, Variants = 4, Sku = 5 };

    qint64 product_id = 0;       // a SKU's product; 0 on headers
    qint64 sku_id = 0;           // SKU rows only
    qint64 type = 0;             // the product's `type` (1 made, 0 raw); 0 on SKU and header rows
    qint64 kind = 0;
    QString name{};              // the product's, the SKU's or the group's
    QString code{};              // product_code, a blank and bar_code: searched besides the name
    QString unit{};              // the product's; a SKU's product's
    double zarib = 0;
    double stock = 0;            // the order "inventory" sorts by it; 0 without a stock line
    qint64 main_group = 0;       // a SKU's product's; a header's own
    qint64 sub_group = 0;
    qint64 score = 0;            // of the last search
    qint64 filter_main_group = 0;  // products only: what the group filter compares
    qint64 filter_sub_group = 0;
    QList<qint64> tags{};        // products only
    bool variants = false;       // a product with variants
    bool expanded = false;       // a header drawn open
    // What the stock and price lines show: made when a row is drawn, since formatting the
    // prices of every row would cost more than reading them.
    bool stockShown = false;     // with the stock line
    double sell_price = 0;
    std::optional<double> buy_price{};  // none: not shown

    bool isHeader() const { return kind == MainGroup || kind == SubGroup || kind == Variants; }
    // A product without variants and a SKU can be chosen; their key, else empty.
    QString key() const;
    // The stock and price lines, with markup: a product's figures bold and its deficit red.
    QString info() const;
};
// Moved in memory as a whole when the rows grow.
Q_DECLARE_TYPEINFO(ProductPickRow, Q_RELOCATABLE_TYPE);
