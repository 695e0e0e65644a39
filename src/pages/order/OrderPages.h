#pragma once

struct NaviPages;

// Fills the roles of the order and catalogue pages.
class OrderPages {
public:
    static void install(NaviPages& pages);
};
