#pragma once

struct NaviPages;

// The role of the online shop's settings page.
class ShopPages {
public:
    static void install(NaviPages& pages);
};
