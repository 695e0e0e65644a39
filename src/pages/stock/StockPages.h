#pragma once

struct NaviPages;

// Fills the roles of the stock movement pages.
class StockPages {
public:
    static void install(NaviPages& pages);
};
