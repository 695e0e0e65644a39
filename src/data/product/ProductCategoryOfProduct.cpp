// Apart from ProductCategory.cpp: it reads the product, whose columns are built on the tag format.
#include "data/product/ProductCategory.h"

#include "data/product/Product.h"

QString ProductCategory::getGroupLongName(qint64 productId)
{
    const Product_i product = Product::getInstance(productId);
    const QString group = getName(product.MAIN_GROUP);
    if (group.isEmpty())
        return {};
    const QString subGroup = getName(product.SUB_GROUP);
    return subGroup.isEmpty() ? group : group + QStringLiteral(" / ") + subGroup;
}
