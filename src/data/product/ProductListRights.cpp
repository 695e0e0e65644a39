/*
 * Reads the user's three view levels and login name into one value, so a list can decide row by
 * row without asking Access again; the overloads taking a record judge it by INSERT_BY_USER alone.
 */
#include "data/product/ProductListRights.h"

#include "core/login/Login.h"
#include "data/Access.h"
#include "data/product/Product.h"

ProductListRights ProductListRights::current()
{
    return {.product = Access::getValue(QStringLiteral("view_product")),
            .inventory = Access::getValue(QStringLiteral("view_inventory")),
            .buyPrice = Access::getValue(QStringLiteral("view_buy_price")),
            .user = Login::getLoginUserName()};
}

bool ProductListRights::showsProduct(const Product_i& product) const
{
    return showsProduct(product.INSERT_BY_USER);
}

bool ProductListRights::showsStock(const Product_i& product) const
{
    return showsStock(product.INSERT_BY_USER);
}

bool ProductListRights::showsBuyPrice(const Product_i& product) const
{
    return showsBuyPrice(product.INSERT_BY_USER);
}
