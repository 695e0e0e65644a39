#pragma once

#include "data/SaveResult.h"
#include "data/product/InOut.h"

// What the transfer form hands its saver: `row` carries the form's columns (ID 0 for a new
// transfer), the quantity in `INPUT`, the destination in `STORE_ID` and the source in
// `FROM_STORE_ID`.
struct TransferEntry {
    InOut_i row;
    // The product has variants, so a SKU must be chosen.
    bool hasVariants = false;
};

// What the transfer form writes: one `in_out` row that leaves the source store and enters
// the destination, in one transaction with the per-store stock it moves. A transfer asks for
// no staff right of its own; the pages that lead to the form keep theirs.
class TransferSave {
public:
    // The form's checks in order; the first one failed, or empty when the entry may be written.
    static QString refusal(const TransferEntry& entry);

    static SaveResult insert(const TransferEntry& entry);
    static SaveResult update(const TransferEntry& entry);
};
