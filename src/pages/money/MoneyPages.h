#pragma once

struct NaviPages;

// The pages of cash funds, bank accounts, deposits and withdrawals.
class MoneyPages {
public:
    // Fills this folder's roles that are still empty (a test may have put its own page there).
    static void install(NaviPages& pages);
};
