#pragma once

#include <QDateTime>
#include <QtGlobal>

// The one clock of the program. Everything that needs "now" reads it here, so a
// test can fix the time; reading is safe from any thread.
class Clock {
public:
    // Milliseconds since 1970-01-01 00:00 UTC.
    static qint64 nowMilli();
    // The same instant as local clock time.
    static QDateTime now();

    // Fixes the clock at an instant until reset() (tests only).
    static void setMilli(qint64 milli);
    static void set(const QDateTime& dateTime);
    static void reset();
};
