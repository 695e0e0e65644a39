#pragma once

#include <QHash>
#include <QList>

#include "data/report/StructTop.h"

// Entries added up one document or movement at a time. An entry is found as the rankings'
// lookup finds it (ActivityTops::checkArrayHaveValue): with a SKU the first entry of that
// SKU, else the first entry of the identifier whatever its SKU; here through two indexes
// in place of a scan, since a ranking adds up a million movements.
class TopTally {
public:
    // The index of the entry, -1 when none.
    int find(qint64 id, qint64 skuId = 0) const;
    // Adds `amount` to the entry found, or appends a new one with it (count 1) named by
    // `name()`, called only then. Gives the entry.
    template <typename Name>
    StructTop& add(qint64 id, qint64 skuId, double amount, const Name& name);

    QList<StructTop>& entries() { return entries_; }

private:
    StructTop& append(StructTop entry);

    QList<StructTop> entries_;
    QHash<qint64, int> firstOfId_;
    QHash<qint64, int> firstOfSku_;
};

template <typename Name>
StructTop& TopTally::add(qint64 id, qint64 skuId, double amount, const Name& name)
{
    const int at = find(id, skuId);
    if (at < 0)
        return append({.id = id, .name = name(), .total = amount, .count = 1, .sku_id = skuId});
    StructTop& entry = entries_[at];
    entry.total += amount;
    entry.count += 1;
    return entry;
}
