#pragma once

#include <QList>
#include <QString>

// One totals row of the reports tab: its title, its value (markup) and the key of the named
// report it opens ("" for none).
struct TotalsLine {
    QString title;
    QString value;
    QString key;
};

// A titled block of totals rows.
struct TotalsBlock {
    QString title;
    QList<TotalsLine> lines;
};

// The totals of the last computation as the reports tab shows them: the rows each block
// shows under the selection flags and the period as they stand now.
class ReportBlocks {
public:
    // The block of a section, or the four blocks for the section of all.
    static QList<TotalsBlock> of(int section);

    static TotalsBlock persons();
    static TotalsBlock products();
    static TotalsBlock financial();
    static TotalsBlock benefit();
};
