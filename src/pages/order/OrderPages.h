#pragma once

struct NaviPages;

// Fills the roles of the catalogue and order pages.
class OrderPages {
public:
    static void install(NaviPages& pages);
};
