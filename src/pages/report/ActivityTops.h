#pragma once

#include <QList>

#include "data/report/StructTop.h"

// The rankings' lookup of the entry a document or movement adds to, shared by the goods
// summary of a statement.
class ActivityTops {
public:
    // The first entry of `entries` that matches, -1 when none: with sku_id below 1 the
    // entry of the identifier `id`, whatever its SKU; otherwise the entry of that SKU,
    // whatever `id` says.
    static int checkArrayHaveValue(const QList<StructTop>& entries, qint64 id, qint64 sku_id = 0);
};
