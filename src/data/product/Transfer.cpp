/*
 * Builds the query for a product's transfer list from `in_out`, joined twice to `store` for the
 * source and target names. Optional filters add a condition and its parameter together.
 */
#include "data/product/Transfer.h"

#include "core/login/Login.h"
#include "data/product/InOut.h"
#include "data/product/Store.h"

LazyQuery Transfer::listQuery(qint64 productId, qint64 skuId, bool ownOnly)
{
    QString where = QStringLiteral("t.remove = 0 AND t.from_store_id > 0 AND t.product_id = ?");
    // Parameters must follow the order of the placeholders: product 4 with SKU 9 gives 4, 9, and
    // then the user name when `ownOnly` is set.
    QVariantList params{productId};
    if (skuId > 0) {
        where += QStringLiteral(" AND t.sku_id = ?");
        params << skuId;
    }
    if (ownOnly) {
        where += QStringLiteral(" AND t.insert_by_user = ?");
        params << Login::getLoginUserName();
    }
    QStringList columns;
    // The prefix is needed because the joined stores have a `store_id` too; the alias gives the
    // plain column name back to the reader.
    for (const QString& column : {InOut::ID, InOut::INPUT, InOut::IS_SUB, InOut::STORE_ID, InOut::FROM_STORE_ID,
                                  Tables::INSERT_TIME_MILLI, Tables::DATE_TIME})
        columns << QStringLiteral("t.%1 AS %1").arg(column);
    columns << QStringLiteral("src.name AS ") + FROM_STORE_NAME << QStringLiteral("dst.name AS ") + STORE_NAME;
    // Left joins keep a transfer whose store row is gone, with an empty name, and removed stores
    // still show theirs.
    return {.columns = columns,
            .from = QStringLiteral("in_out t LEFT JOIN store src ON src.store_id = t.from_store_id "
                                   "LEFT JOIN store dst ON dst.store_id = t.store_id"),
            .where = where,
            .params = params,
            .orderBy = {{.key = QStringLiteral("t.id"), .descending = true}},
            .tables = {InOut::TABLE, Store::TABLE}};
}
