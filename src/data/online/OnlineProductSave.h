#pragma once

#include <QStringList>

#include "data/SaveResult.h"

// What the online shop offers of the local products: the `is_online` marks of the live
// products and SKUs, carried to the server by the ordinary sync.
class OnlineProductSave {
public:
    // The product keys marked online: products first, then SKUs.
    static QStringList selection();
    // The marks of `keys` as the user's change, in one transaction: a simple product or
    // SKU is online exactly when its key is chosen; then a product with variants is online
    // exactly when one of its variants is. A mark other than 0 or 1 is left alone and
    // only changed rows are written; `id` carries their number. Refused without the
    // online-shop right.
    static SaveResult save(const QStringList& keys);
};
