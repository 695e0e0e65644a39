#pragma once

#include "data/SaveResult.h"
#include "data/order/Catalog.h"

// What the catalogue pages write. Each write checks the `catalog` right again, as it may
// have changed while the page was open (a sync brings the staff member's rights).
class CatalogSave {
public:
    // Why the catalogue cannot be written (no title at all; blanks are a title); empty when it can.
    static QString refusal(const Catalog_i& catalog);
    // The title, content, price choice and the two stock flags: over the row of the
    // catalogue's identifier, or a new row under a fresh one for 0. `is_online` is kept.
    static SaveResult save(const Catalog_i& catalog);
    static SaveResult setIsOnline(qint64 id, qint64 value);
    static SaveResult remove(qint64 id);

private:
    static bool denied();
};
