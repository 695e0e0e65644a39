#pragma once

struct NaviPages;

// The pages of the accounts: the start page, logging in, signing up, the account as the
// server knows it, its editing, the proof of its mobile number and its sessions.
class AccountPages {
public:
    // Fills this folder's roles that are still empty (a test may have put its own page there).
    static void install(NaviPages& pages);
};
