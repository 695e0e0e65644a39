#pragma once

struct NaviPages;

// The print pages.
class PrintingPages {
public:
    // Fills this folder's roles that are still empty (a test may have put its own page there).
    static void install(NaviPages& pages);
};
