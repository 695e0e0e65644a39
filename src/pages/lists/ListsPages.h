#pragma once

struct NaviPages;

// Fills the roles of the document lists.
class ListsPages {
public:
    static void install(NaviPages& pages);
};
