/*
 * Keeps the list of entries and its two indexes in step: append() records a position only for an
 * identifier or SKU not yet indexed, so find() gives the first.
 */
#include "data/report/TopTally.h"

int TopTally::find(qint64 id, qint64 skuId) const
{
    return skuId < 1 ? firstOfId_.value(id, -1) : firstOfSku_.value(skuId, -1);
}

StructTop& TopTally::append(StructTop entry)
{
    const int at = int(entries_.size());
    if (!firstOfId_.contains(entry.id))
        firstOfId_.insert(entry.id, at);
    if (entry.sku_id >= 1 && !firstOfSku_.contains(entry.sku_id))
        firstOfSku_.insert(entry.sku_id, at);
    entries_.append(std::move(entry));
    return entries_.last();
}
