#pragma once

#include <QString>

// What one kind of a day's documents adds up to.
struct DayTotal {
    double total = 0;
    qint64 count = 0;
};

// A day's live documents of the fiscal year with the business (-1) on one side, by kind,
// from any document whose date-and-time text holds `date`. Totals are exact decimal
// sums; a cheque that was not passed is counted but adds nothing; production is the
// made items' output times price.
class DayTotals {
public:
    // In the order the day's summary lists them.
    enum class Kind {
        Sales,
        Purchases,
        Payments,
        Receipts,
        PaidCheques,
        ReceivedCheques,
        BackFromSell,
        BackFromBuy,
        Production,
    };

    static DayTotal of(Kind kind, const QString& date);
};
