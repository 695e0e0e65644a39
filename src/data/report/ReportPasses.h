#pragma once

#include "data/report/Report.h"

// The totals passes of the reports tab. Each sets its section's totals to 0 and lets the
// report classes add to them, in their order; the reads go through the calling thread's
// connection, which the tab makes an in-memory copy of the account's data.
class ReportPasses {
public:
    enum Section { Persons = 0, Products = 1, Financial = 2, Profit = 3, All = 4 };

    static void calculatePerson(ReportRun& run);
    static void calculateProduct(ReportRun& run);
    static void calculateFinancial(ReportRun& run);
    static void calculateBenefit(ReportRun& run);
    // The pass of the section; All runs the four in the order above.
    static void calculate(ReportRun& run, int section);
};
