#pragma once

#include "data/SaveResult.h"
#include "data/product/InvoiceCost.h"

// What the invoice-cost form and menu write. Every staff member may write invoice costs;
// only the owner and administrators remove them.
class InvoiceCostSave {
public:
    // The form's columns: a new invoice cost for ID 0, else over the stored one.
    static SaveResult save(const InvoiceCost_i& cost);
    // Whether the user may not remove invoice costs.
    static bool removalDenied();
    // Soft removal; documents keep their lines of the invoice cost.
    static SaveResult remove(qint64 id);
};
