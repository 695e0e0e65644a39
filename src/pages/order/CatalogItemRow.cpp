/*
 * Turns one catalogue key into a record row. The words in the key tell a product from a SKU, and
 * the number left beside the word is the id behind the picture, the name and the page to open.
 */
#include "pages/order/CatalogItemRow.h"

#include "core/Test.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"
#include "data/utils/Img.h"
#include "kit/MyColors.h"
#include "kit/MyIcons.h"
#include "pages/record/RecordRow.h"

namespace {

// Cuts the word out and reads the rest as a number: "product12" with "product" gives 12. A key
// without the word gives 0, which no caller takes for a product.
qint64 idAfter(const QString& key, const QString& word)
{
    return key.contains(word) ? Test::tInt(QString(key).remove(word)) : 0;
}

} // namespace

QWidget* CatalogItemRow::build(const QString& key, std::function<void()> onRemove)
{
    const QIcon icon = MyIcons::box(MyColors::hint(), 24);
    if (const qint64 product = idAfter(key, QStringLiteral("product")); product >= 1)
        return new RecordRow({.key = key,
                              .imagePath = Img::imagePath(Product::preImageName, product),
                              .icon = icon,
                              .title = Product::getName(product),
                              .onTap = [product] { Product::view(product); },
                              .onRemove = std::move(onRemove)});
    // A key that holds neither word also ends here, with an id of 0.
    const qint64 sku = idAfter(key, QStringLiteral("sku"));
    return new RecordRow({.key = key,
                          .imagePath = Img::imagePath(SKU::preImageName, sku),
                          .icon = icon,
                          .title = SKU::getName(sku),
                          .onTap = [sku] { SKU::view(sku); }});
}
