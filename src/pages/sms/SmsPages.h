#pragma once

struct NaviPages;

// Fills the roles of the SMS panel: its page and the three texts it sends.
class SmsPages {
public:
    static void install(NaviPages& pages);
};
