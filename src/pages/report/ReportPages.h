#pragma once

struct NaviPages;

// The reports tab of the main page, the statement page behind the roles of the record pages
// and the staff list, and the change log behind the dashboard's tile and the staff list.
class ReportPages {
public:
    static void install(NaviPages& pages);
};
