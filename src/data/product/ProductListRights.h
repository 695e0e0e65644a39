#pragma once

#include <QString>

struct Product_i;

// The staff rights the product lists read once per opening: which products a user sees,
// and of those whose stock and buy price.
struct ProductListRights {
    int product = 2;    // view_product: 0 none, 1 own rows, 2 all
    int inventory = 2;  // view_inventory, the same levels
    int buyPrice = 2;   // view_buy_price, the same levels
    QString user{};     // the logged-in user name

    static ProductListRights current();
    // By who inserted the product.
    bool showsProduct(const QString& insertedBy) const { return product == 2 || (product == 1 && insertedBy == user); }
    bool showsStock(const QString& insertedBy) const { return inventory == 2 || (inventory == 1 && insertedBy == user); }
    bool showsBuyPrice(const QString& insertedBy) const { return buyPrice == 2 || (buyPrice == 1 && insertedBy == user); }
    bool showsProduct(const Product_i& product) const;
    bool showsStock(const Product_i& product) const;
    bool showsBuyPrice(const Product_i& product) const;
};
