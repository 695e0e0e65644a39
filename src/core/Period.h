#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The period choice of the statement, document list and reports pages: 0 "همه", 1 "امروز",
// 2 "هفته پیش" (today and the six days before), 3 "ماه پیش" (today and the 29 before),
// 4 "بازه زمانی" (two dates the user gives). Days are yyyyMMdd integers in the user's
// calendar, both bounds inclusive, 0 when unset.
struct Period {
    int option = 0;
    qint64 from = 0;
    qint64 to = 0;
    QString fromText;  // the first day as yyyy/MM/dd; empty for options 0 and 4
    QString toText;    // the last day likewise

    static const QStringList& labels();
    // The bounds of options 0 to 3 from today; option 4 gets none (its fields give them).
    static Period of(int option);
    // Option 4 from the two days the user typed (an empty or unreadable day is 0, unset);
    // none when the last day comes before the first.
    static std::optional<Period> between(const QString& fromText, const QString& toText);

    // Whether the period narrows anything: a chosen option with both bounds set.
    bool applies() const { return option != 0 && from > 0 && to > 0; }
    // Whether a day falls inside, always true when the period does not apply.
    bool contains(qint64 day) const { return !applies() || (day >= from && day <= to); }
};
