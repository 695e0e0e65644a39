#pragma once

#include <QList>
#include <QString>

struct SalesData;

// One line of a day's summary: a kind of document, its total and how many there were.
struct DaySummaryRow {
    QString label;
    double total = 0;
    qint64 count = 0;
};

// What a day of the sales chart adds up to: sales, purchases, payments, receipts, paid
// and received cheques, returns from customers and to suppliers, and production, each
// from the day's live documents of the fiscal year with the business on its side.
class DaySummary {
public:
    // The nine rows in their order; `date` is yyyy/MM/dd in the calendar in use and
    // matches any document whose date-and-time text holds it. Totals are exact decimal
    // sums; a cheque that was not passed is counted but adds nothing.
    static QList<DaySummaryRow> read(const QString& date);

    // The summary dialog of a chart day. Today's record is named "امروز" from now on.
    static void show(SalesData& day);
};
