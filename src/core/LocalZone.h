#pragma once

#include <QDate>
#include <QTime>

#include <optional>

// Local clock times as instants, exactly as QDateTime's local time gives them. QDateTime asks
// the C library for the zone on every conversion, which reads the zone file's state again;
// this reads it when TZ changes and at most once a second otherwise, and converts a clock
// time through the zone as already read. A time near a change of the zone's offset, or
// outside the years in which QDateTime consults the zone's rules, goes to QDateTime itself.
class LocalZone {
public:
    // Milliseconds since 1970-01-01 00:00 UTC; nothing when the date or time is not valid
    // or is no clock time there.
    static std::optional<qint64> milli(const QDate& date, const QTime& time);
};
