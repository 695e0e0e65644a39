/*
 * Loads the product and sku tables into hashes in one pass each, so that the later lookups run no
 * query. Removed records keep their names and units; only the two live sets leave them out. An
 * unknown identifier yields an empty name, the default unit and an unconverted quantity.
 */
#include "data/report/TopGoods.h"

#include "data/product/LedgerQuery.h"

TopGoods TopGoods::read()
{
    TopGoods goods;
    for (LedgerQuery row(nullptr, QStringLiteral("SELECT product_id, name, unit, zarib, remove FROM product")); row.next();) {
        const qint64 id = row.integer(0);
        if (!goods.products_.contains(id))
            goods.products_.insert(id, {.name = row.string(1), .unit = row.string(2), .zarib = row.amount(3)});
        // Tested for each row, unlike the values above: an identifier is live as soon as one of
        // its rows is not removed.
        if (row.key(4) == 0)
            goods.liveProducts_.insert(id);
    }
    for (LedgerQuery row(nullptr, QStringLiteral("SELECT sku_id, name, remove FROM sku")); row.next();) {
        const qint64 id = row.integer(0);
        if (!goods.skus_.contains(id))
            goods.skus_.insert(id, row.string(1));
        if (row.key(2) == 0)
            goods.liveSkus_.insert(id);
    }
    return goods;
}

QString TopGoods::name(qint64 productId, qint64 skuId) const
{
    const QString product = products_.value(productId).name;
    return skuId >= 1 ? product + QStringLiteral(" - ") + skus_.value(skuId) : product;
}

QString TopGoods::unit(qint64 productId) const
{
    const QString unit = products_.value(productId).unit;
    return unit.isEmpty() ? QStringLiteral("عدد") : unit;
}

double TopGoods::mainUnits(qint64 productId, double quantity, bool isSub) const
{
    const double zarib = products_.value(productId).zarib;
    return isSub && zarib > 0 ? quantity / zarib : quantity;
}
