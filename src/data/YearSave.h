#pragma once

#include <QFuture>

#include "data/SaveResult.h"
#include "data/Year.h"
#include "data/YearRollover.h"

// What the fiscal-year form writes. Years are for administrators: the right is checked
// here, so every opener of the form gets it.
class YearSave {
public:
    // The year's name and description; a year keeps its identifier and creation time.
    static SaveResult update(const Year_i& year);
    // Makes `year` the selected fiscal year; the recomputation of its totals starts on a
    // worker.
    static SaveResult select(qint64 year);
    // Closes the selected (newest) year into a new one: its totals brought up to date, the
    // opening rows and the new year written (YearRollover::open), the new year selected and
    // its totals recomputed. The future ends with all of it; an error says why it did not
    // end well (nothing written unless the year is set).
    static QFuture<YearOpened> close(const QString& name, const QString& info);
};
