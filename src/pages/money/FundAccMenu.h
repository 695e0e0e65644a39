#pragma once

#include <functional>

#include "data/money/FundAcc.h"

// The row menu of one cash fund or bank account, as the fund page (account false) or the
// bank-account page offers it: new deposit and withdrawal, the statement, the default
// entry while another record is the default, the form and the removal. onChange runs when
// a page opened from it closes (and, on the bank-account menu, once it was made the
// default); onRemoved once it was removed.
class FundAccMenu {
public:
    static void show(bool account, const FundAcc_i& fund, std::function<void()> onChange, std::function<void()> onRemoved);
};
