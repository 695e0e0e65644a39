#pragma once

struct NaviPages;

// The sections of the settings page that act on the account's data.
class SettingsPages {
public:
    // Fills this folder's roles that are still empty (a test may have put its own page there).
    static void install(NaviPages& pages);
};
