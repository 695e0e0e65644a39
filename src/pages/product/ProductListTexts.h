#pragma once

#include <QString>
#include <QStringList>

#include "data/product/Product.h"

struct ProductListRights;

// Which price lines the product list shows (its display settings and the buy-price right).
struct ProductPriceLines {
    bool buy = true;
    bool sell = true;
    bool sell2 = true;
};

// The stock and price lines of one product in the product list.
class ProductListTexts {
public:
    // "موجودی: …" or, in red, "کسری: …" without the sign; "" where the right hides it.
    static QString stockLine(const Product_i& product, const ProductListRights& rights);
    // A simple product's own prices; a product with variants the range over its live SKUs.
    static QStringList priceLines(const Product_i& product, const ProductPriceLines& shown);
};
