#pragma once

struct NaviPages;

// The roles of the online shop's pages: discount codes, slides, comments and online sales.
class OnlinePages {
public:
    static void install(NaviPages& pages);
};
