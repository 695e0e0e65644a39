#include "core/LocalZone.h"

#include <QByteArray>
#include <QDateTime>

#include <chrono>
#include <ctime>

namespace {

constexpr qint64 kDaySeconds = 86400;
constexpr qint64 kEpochDay = 2440588; // 1970-01-01 as a Julian day

// QDateTime gives the zone's standard offset alone to times before 1970 and borrows an
// earlier year's rules after 2037: the zone's own answer is used in between.
const qint64 kFirstDay = QDate(1971, 1, 1).toJulianDay();
const qint64 kEndDay = QDate(2037, 1, 1).toJulianDay();

#ifdef Q_OS_UNIX

// The offset from UTC in seconds at an instant, through the zone as the C library last
// read it (localtime_r does not read it again).
std::optional<long> offsetAt(std::time_t instant)
{
    std::tm broken{};
    if (!localtime_r(&instant, &broken))
        return std::nullopt;
    return broken.tm_gmtoff;
}

struct Zone {
    QByteArray tz;
    std::chrono::steady_clock::time_point readAt{};
    bool read = false;
    // The offset of the last conversion: the next time is most likely in the same one.
    long offset = 0;

    // Has the C library read the zone again when TZ changed or a second has passed.
    void refresh()
    {
        const QByteArray now = qgetenv("TZ");
        const auto clock = std::chrono::steady_clock::now();
        if (read && now == tz && clock - readAt < std::chrono::seconds(1))
            return;
        tzset();
        tz = now;
        readAt = clock;
        read = true;
    }

    // The one instant whose local clock time is `local` (seconds as if it were UTC), when
    // the offset is the same a day before and after it, so that no other instant shows
    // that clock time and it is no gap.
    std::optional<qint64> instantOf(qint64 local)
    {
        for (int attempt = 0; attempt < 2; ++attempt) {
            const std::time_t instant = local - offset;
            const std::optional<long> found = offsetAt(instant);
            if (!found)
                return std::nullopt;
            if (*found != offset) {
                offset = *found;
                continue;
            }
            if (offsetAt(instant - kDaySeconds) != offset || offsetAt(instant + kDaySeconds) != offset)
                return std::nullopt;
            return instant;
        }
        return std::nullopt;
    }
};

std::optional<qint64> fromZone(const QDate& date, const QTime& time)
{
    const qint64 day = date.toJulianDay();
    if (day < kFirstDay || day >= kEndDay)
        return std::nullopt;
    thread_local Zone zone;
    zone.refresh();
    const int milli = time.msecsSinceStartOfDay();
    const std::optional<qint64> instant = zone.instantOf((day - kEpochDay) * kDaySeconds + milli / 1000);
    if (!instant)
        return std::nullopt;
    return *instant * 1000 + milli % 1000;
}

#else

std::optional<qint64> fromZone(const QDate&, const QTime&)
{
    return std::nullopt;
}

#endif

} // namespace

std::optional<qint64> LocalZone::milli(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    if (const std::optional<qint64> fast = fromZone(date, time))
        return fast;
    const QDateTime local(date, time);
    return local.isValid() ? std::optional(local.toMSecsSinceEpoch()) : std::nullopt;
}
