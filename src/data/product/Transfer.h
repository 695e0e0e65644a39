#pragma once

#include <QString>

#include "data/LazyQuery.h"

// Transfers between stores: the `in_out` rows whose from_store_id names a source store.
class Transfer {
public:
    // The names of the two stores, joined in the list's query.
    static inline const QString FROM_STORE_NAME = QStringLiteral("from_store_name");
    static inline const QString STORE_NAME = QStringLiteral("store_name");

    // The live transfers of the product (or of its SKU, when skuId is above 0) of every
    // fiscal year, newest first; ownOnly: only those the logged-in user inserted.
    static LazyQuery listQuery(qint64 productId, qint64 skuId, bool ownOnly);
};
