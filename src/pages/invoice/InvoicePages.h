#pragma once

struct NaviPages;

// The pages of buy and sale invoices and pre-invoices.
class InvoicePages {
public:
    // Fills this folder's roles that are still empty (a test may have put its own page there).
    static void install(NaviPages& pages);
};
