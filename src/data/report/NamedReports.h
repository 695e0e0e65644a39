#pragma once

#include <QList>
#include <QString>

#include "data/report/Report.h"

// A named report of the reports tab: its key, its title (the heading of its list and the
// stem of its export's file name) and the report-class operation that builds its rows; a
// ranking (a "most_" key) has none, its page reads its own entries.
struct NamedReport {
    QString key;
    QString title;
    void (*build)(ReportRun& run) = nullptr;

    bool ranking() const { return build == nullptr; }
};

class NamedReports {
public:
    // Every named report, in the order a dispatch looks a key up.
    static const QList<NamedReport>& all();
    // The report of the key; nullptr for an unknown key.
    static const NamedReport* find(const QString& key);
};
