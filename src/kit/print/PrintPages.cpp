/*
 * Collects copies of the items of one kind, in page order and then in painting order.
 */
#include "kit/print/PrintPages.h"

QList<PrintItem> PrintPages::items(PrintItem::Kind kind) const
{
    QList<PrintItem> found;
    for (const PrintPage& page : pages) {
        for (const PrintItem& item : page.items) {
            if (item.kind == kind)
                found.append(item);
        }
    }
    return found;
}
