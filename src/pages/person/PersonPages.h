#pragma once

struct NaviPages;

// The pages of persons, person groups, payments and receipts, and the persons tab.
class PersonPages {
public:
    // Fills this folder's roles that are still empty (a test may have put its own page there).
    static void install(NaviPages& pages);
};
