#pragma once

struct NaviPages;

// The page of the sync with the server.
class SyncPages {
public:
    // Fills this folder's roles that are still empty (a test may have put its own page there).
    static void install(NaviPages& pages);
};
