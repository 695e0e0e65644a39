#pragma once

struct NaviPages;

// The pages of products, SKUs, groups, tags and attributes, and the products tab.
class ProductPages {
public:
    // Fills this folder's roles that are still empty (a test may have put its own page there).
    static void install(NaviPages& pages);
};
