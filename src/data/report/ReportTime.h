#pragma once

#include <QString>

#include <optional>

#include "data/report/Report.h"

// A period choice of the reports tab as its bounds in both forms, and the line shown under
// the controls (only the 7- and 30-day choices have one).
struct ReportTime {
    ReportPeriod period;
    QString label;

    // Choices 0 all time, 1 today, 2 today and the 6 days before, 3 today and the 29 before,
    // from today's date; 4 the days fromText..toText (yyyy/MM/dd in the chosen calendar).
    // Nothing when the range ends before it starts.
    static std::optional<ReportTime> of(int option, const QString& fromText = {}, const QString& toText = {});
};
