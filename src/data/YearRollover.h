#pragma once

#include <QString>

#include <optional>

struct YearOpened {
    std::optional<qint64> year;  // the new year's identifier; none when nothing was written
    QString error;               // why not
};

// The writes of a year closing: every party balance, stock quantity, fund balance and
// waiting cheque of the newest fiscal year carried into the next one as opening rows, and
// the next year's row. Runs on the calling thread's connection (a worker's, as a rule)
// with the selected year being the newest and its totals up to date.
class YearRollover {
public:
    // All of it in one transaction, or nothing written.
    static YearOpened open(const QString& name, const QString& info);
};
