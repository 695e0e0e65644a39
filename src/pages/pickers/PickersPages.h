#pragma once

struct NaviPages;

// The selection pages.
class PickersPages {
public:
    // Fills this folder's roles that are still empty (a test may have put its own page there).
    static void install(NaviPages& pages);
};
