/*
 * Turns a choice of product and SKU keys into stored online marks, and reads the same kind of keys
 * back from them. A save loads the live rows into memory, moves their marks toward the choice,
 * lets the variants decide for products that have them, and only then writes the differences in
 * one transaction. Until that last step the database is unchanged.
 */
#include "data/online/OnlineProductSave.h"

#include <QHash>
#include <QSet>

#include "data/Access.h"
#include "data/DB.h"
#include "data/DBTransaction.h"
#include "data/product/Product.h"
#include "data/product/Records.h"
#include "data/product/SKU.h"

namespace {

// One row's mark during a save: `online` moves while `was` keeps the stored value, so write can
// tell a changed row from an untouched one. `owner` is filled for SKUs only, `advanced` for
// products only.
struct Mark {
    qint64 id = 0;
    int online = 0;   // as stored; the pass touches only 0 and 1
    int was = 0;
    qint64 owner = 0;  // a SKU's product
    bool advanced = false;
};

QList<Mark> products()
{
    QList<Mark> marks;
    for (const QVariantList& row : DB::queryLists(QStringLiteral("SELECT product_id, is_online, is_advanced_product FROM product "
                                                                 "WHERE remove = 0 ORDER BY id"))) {
        const int online = row.at(1).toInt();
        marks.append({.id = row.at(0).toLongLong(), .online = online, .was = online, .advanced = row.at(2).toInt() == 1});
    }
    return marks;
}

QList<Mark> skus()
{
    QList<Mark> marks;
    for (const QVariantList& row :
         DB::queryLists(QStringLiteral("SELECT sku_id, is_online, product_id FROM sku WHERE remove = 0 ORDER BY id"))) {
        const int online = row.at(1).toInt();
        marks.append({.id = row.at(0).toLongLong(), .online = online, .was = online, .owner = row.at(2).toLongLong()});
    }
    return marks;
}

// Sets the mark to `on`, from its opposite only.
void follow(Mark& mark, bool on)
{
    // A value other than 0 and 1 meets neither branch: a stored 2 stays 2 whatever was chosen.
    if (on && mark.online == 0)
        mark.online = 1;
    else if (!on && mark.online == 1)
        mark.online = 0;
}

// Writes the marks that changed; false when a write failed.
bool write(const QString& table, const QList<Mark>& marks, qint64& written)
{
    for (const Mark& mark : marks) {
        if (mark.online == mark.was)
            continue;
        if (!Records::update(table, mark.id, {{Product::IS_ONLINE, mark.online}}))
            return false;
        ++written;
    }
    return true;
}

} // namespace

QStringList OnlineProductSave::selection()
{
    QStringList keys;
    for (const QVariantList& row :
         DB::queryLists(QStringLiteral("SELECT product_id FROM product WHERE is_online = 1 AND remove = 0 ORDER BY id")))
        keys << Product::productKey(row.at(0).toLongLong());
    for (const QVariantList& row :
         DB::queryLists(QStringLiteral("SELECT sku_id FROM sku WHERE is_online = 1 AND remove = 0 ORDER BY id")))
        keys << Product::skuKey(row.at(0).toLongLong());
    return keys;
}

SaveResult OnlineProductSave::save(const QStringList& keys)
{
    if (!Access::isONLINE_SHOP())
        return SaveResult::refused();
    const QSet<QString> chosen(keys.begin(), keys.end());
    QList<Mark> items = products();
    QList<Mark> variants = skus();
    for (Mark& product : items)
        follow(product, chosen.contains(Product::productKey(product.id)));
    QSet<qint64> withOnlineVariant;
    for (Mark& sku : variants) {
        follow(sku, chosen.contains(Product::skuKey(sku.id)));
        // Read after follow, so it is the new mark that counts; a variant left at 2 does not put
        // its product online.
        if (sku.online == 1)
            withOnlineVariant.insert(sku.owner);
    }
    // Here the variants overrule the first pass. A product stored as 1 whose own key is not chosen
    // fell to 0 there; with a variant online it returns to 1, equals `was` again and costs no
    // write.
    for (Mark& product : items)
        if (product.advanced)
            follow(product, withOnlineVariant.contains(product.id));

    qint64 written = 0;
    DBTransaction transaction;
    // The chain stops at the first failure, so commit is reached only after both tables were
    // written.
    if (!write(Product::TABLE, items, written) || !write(SKU::TABLE, variants, written) || !transaction.commit())
        return SaveResult::failed();
    return SaveResult::saved(written);
}
