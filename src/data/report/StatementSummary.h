#pragma once

#include <QList>
#include <QString>

#include "data/report/StatementReport.h"

// The totals of the rows a statement shows, as the message of its summary says them. Plain
// floating-point sums in the order shown; opening rows count in none.
class StatementSummary {
public:
    // The sales shown on a person or staff statement, in display order: their profit ends
    // the summary.
    static QList<qint64> sales(const StatementReport& report);
    // The message text. A product or SKU statement first recomputes its product's stored
    // stock; `profit` ends a person or staff statement's text; a service or store statement
    // says nothing.
    static QString text(const StatementReport& report, double profit);
};
