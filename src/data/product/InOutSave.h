#pragma once

#include "data/SaveResult.h"
#include "data/product/InOut.h"

// What the stock input/output form hands its saver. `row` carries the form's columns
// (ID 0 for a new movement); the quantity goes to `input` or `output` by direction.
struct InOutEntry {
    InOut_i row;
    bool input = true;
    double quantity = 0;
    // The product has variants, so a SKU must be chosen.
    bool hasVariants = false;
    // The fee was hidden from the user and left untouched: the stored one stays.
    bool keepFee = false;
};

// What the stock input/output form and the movement's row menu write, under the input and
// output rights: a new movement under add_input or add_output, a change or a removal under
// edit_input or edit_output, whose own-rows level is judged on the movement's own row.
// Each save lands in one transaction with the per-store stock it moves.
class InOutSave {
public:
    // Whether the user may not write movement `id` (0: a new one) of that direction.
    static bool denied(qint64 id, bool input);
    // The form's checks in order; the first one failed, or empty when the entry may be written.
    static QString refusal(const InOutEntry& entry);
    // The net unit price: the fee less the discount per unit (the percent wins over the
    // amount), plus `tax` percent of that.
    static double netPrice(double fee, double off, double offPercent, double tax = 0);

    static SaveResult insert(const InOutEntry& entry);
    // Rewrites the stored row; an invoice line also recomputes its invoice.
    static SaveResult update(const InOutEntry& entry);

    // Removing is editing: edit_input for an input row, else edit_output.
    static bool removalDenied(const InOut_i& row);
    static SaveResult remove(const InOut_i& row);
    // Marks an input used up (finish 1) or not (0), under edit_input: its remaining stock
    // no longer counts towards the expiry warnings.
    static SaveResult setFinish(qint64 id, int finish);
};
