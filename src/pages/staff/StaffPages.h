#pragma once

struct NaviPages;

// The pages of the account's staff: their list and the editor of a member and their rights.
class StaffPages {
public:
    // Fills this folder's roles that are still empty (a test may have put its own page there).
    static void install(NaviPages& pages);
};
