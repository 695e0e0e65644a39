#include "pages/report/ActivityTops.h"

#include <algorithm>

int ActivityTops::checkArrayHaveValue(const QList<StructTop>& entries, qint64 id, qint64 sku_id)
{
    const auto found = std::find_if(entries.cbegin(), entries.cend(), [id, sku_id](const StructTop& entry) {
        return sku_id < 1 ? entry.id == id : entry.sku_id == sku_id;
    });
    return found == entries.cend() ? -1 : int(found - entries.cbegin());
}
