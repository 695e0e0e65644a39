/*
 * Turns label keys into label data in three steps: the keys are sorted into product and SKU
 * identifiers, each table is read once, and the rows are handed back under the keys that asked for
 * them.
 */
#include "data/product/LableItems.h"

#include <QSet>

#include "data/DB.h"
#include "data/IdList.h"
#include "data/product/Product.h"
#include "data/product/SKU.h"

namespace {

QHash<qint64, LableItem> readTable(const QString& table, const QString& idColumn, const QSet<qint64>& ids)
{
    QHash<qint64, LableItem> items;
    if (ids.isEmpty())
        return items;
    // The identifiers travel as one JSON array in a single parameter, so their number does not run
    // into SQLite's limit on bound parameters. Both tables are read with Product's column names,
    // so the SKU table must use the same ones.
    const QString sql = QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %1 IN (SELECT value FROM json_each(?))")
                            .arg(idColumn, Product::NAME, Product::BAR_CODE, Product::SELL_PRICE, table);
    for (const QVariantList& row : DB::queryLists(sql, {IdList::json(ids)})) {
        items.insert(row.value(0).toLongLong(),
                     {.name = row.value(1).toString(), .barcode = row.value(2).toString(), .sellPrice = row.value(3).toDouble()});
    }
    return items;
}

// SKU keys are ruled out first, so one that also contains "product" is not taken for a product.
bool isProductKey(const QString& key)
{
    return !Product::isSkuKey(key) && key.contains(QStringLiteral("product"));
}

} // namespace

QHash<QString, LableItem> LableItems::read(const QStringList& keys)
{
    // Sets, so an item asked for twice is looked up once.
    QSet<qint64> products;
    QSet<qint64> skus;
    for (const QString& key : keys) {
        if (Product::isSkuKey(key))
            skus.insert(Product::keyId(key));
        else if (isProductKey(key))
            products.insert(Product::keyId(key));
    }
    const QHash<qint64, LableItem> productRows = readTable(Product::TABLE, Product::ID, products);
    const QHash<qint64, LableItem> skuRows = readTable(SKU::TABLE, SKU::ID, skus);
    QHash<QString, LableItem> items;
    for (const QString& key : keys) {
        const QHash<qint64, LableItem>& rows = Product::isSkuKey(key) ? skuRows : productRows;
        const auto row = rows.constFind(Product::keyId(key));
        // The kind is tested again because a key of neither kind was given the product rows above;
        // without the test it could pick up a product that happens to share its number.
        if ((Product::isSkuKey(key) || isProductKey(key)) && row != rows.constEnd())
            items.insert(key, *row);
    }
    return items;
}
