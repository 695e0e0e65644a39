#pragma once

struct NaviPages;

// The tools: the database statistics and the number in words.
class ToolsPages {
public:
    // Fills this folder's roles that are still empty (a test may have put its own page there).
    static void install(NaviPages& pages);
};
