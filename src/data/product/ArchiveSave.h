#pragma once

#include <QStringList>

#include "data/SaveResult.h"

// What archiving writes: products and SKUs moved into or out of the archive, where the
// product list no longer shows them.
class ArchiveSave {
public:
    // The items of these product keys into (true) or out of the archive as the user's
    // change, in one transaction. An item whose product the user may not edit is left out
    // and the answer is refused(); `id` carries the number of items written either way.
    static SaveResult setArchive(const QStringList& keys, bool archive);
};
