#pragma once

struct NaviPages;

// The fiscal-year pages: the years, and the form of one year or of the closing.
class YearPages {
public:
    // Fills this folder's roles that are still empty (a test may have put its own page there).
    static void install(NaviPages& pages);
};
