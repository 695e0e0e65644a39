#pragma once

// The invoice numbers of the sales of the selected fiscal year, removed ones included,
// rewritten as the user's own change so the server takes them too: one transaction, one
// sync run after it.
class SaleNumbers {
public:
    // 1, 2, 3 … in the order the sales were entered.
    static bool renumber();
    // 0 for every sale.
    static bool clear();
};
