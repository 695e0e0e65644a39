#pragma once

#include "data/SaveResult.h"
#include "data/money/Cost.h"

// What saving the cost form writes: the cost and the withdrawal that pays it from its
// fund, with the fund totals, in one transaction. The add and edit rights ("add_cost",
// "edit_cost") are checked here, so every opener of the form gets them.
class CostSave {
public:
    // Why the cost cannot be written, in the form's order: title, amount (`priceTyped`
    // false when the field is empty; 0 and below pass), a period with one date only, a
    // period that ends before it starts. Empty when it can.
    static QString refusal(const Cost_i& cost, bool priceTyped);
    // Whether the user may not write cost `id` (0: a new one), nor remove it.
    static bool denied(qint64 id);
    // Whether the paying fund holds less than the cost (the cost's own withdrawal counted).
    static bool fundShort(const Cost_i& cost);

    // A new cost under a fresh identifier, with its withdrawal when a fund pays an amount
    // above 0.
    static SaveResult insert(const Cost_i& cost);
    // Every field of an existing cost; its withdrawal follows: rewritten in the paying
    // fund, added when missing, removed when the amount is 0 or less. Each fund it left
    // or entered is recomputed.
    static SaveResult update(const Cost_i& cost);
    // The cost and its withdrawal, under "edit_cost".
    static SaveResult remove(qint64 id);
};
