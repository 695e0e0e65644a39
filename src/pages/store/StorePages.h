#pragma once

struct NaviPages;

// Fills the roles of the store, service and invoice-cost pages.
class StorePages {
public:
    static void install(NaviPages& pages);
};
