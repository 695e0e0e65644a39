#include <QDateTime>
#include <gtest/gtest.h>

#include <optional>

#include "core/LocalZone.h"
#include "support/ZoneGuard.h"

namespace {

// What QDateTime's local time gives: the instant, nothing when the clock has no such time.
std::optional<qint64> qtMilli(const QDate& date, const QTime& time)
{
    const QDateTime local(date, time);
    return local.isValid() ? std::optional(local.toMSecsSinceEpoch()) : std::nullopt;
}

} // namespace

// Every half hour of a year, on odd seconds too, in zones with summer time (Tehran's last,
// in 2021), a half-hour shift, one west of UTC and UTC itself, and around the years in which
// QDateTime reads the zone's rules: the same instant as QDateTime's local time (nothing
// where it has none). Each zone is switched to just before its times are read.
TEST(LocalZone, SameInstantAsQDateTimeWhateverTheZone)
{
    for (const char* zone : {"Asia/Tehran", "Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "UTC"}) {
        const ZoneGuard guard(zone);
        for (QDate day(2021, 1, 1); day.year() == 2021; day = day.addDays(1)) {
            for (int half = 0; half < 48; ++half) {
                const QTime time(half / 2, half % 2 * 30, half % 3 == 0 ? 17 : 0);
                ASSERT_EQ(LocalZone::milli(day, time), qtMilli(day, time)) << zone << " " << qPrintable(day.toString(Qt::ISODate))
                                                                 << " " << qPrintable(time.toString());
            }
        }
        for (const QDate& day : {QDate(1969, 7, 1), QDate(1970, 12, 31), QDate(1971, 1, 1), QDate(2036, 12, 31),
                                 QDate(2037, 1, 1), QDate(2037, 7, 1), QDate(2100, 7, 1)})
            EXPECT_EQ(LocalZone::milli(day, QTime(12, 0)), qtMilli(day, QTime(12, 0))) << zone << " " << day.year();
    }
    EXPECT_EQ(LocalZone::milli(QDate(), QTime(12, 0)), std::nullopt);
    EXPECT_EQ(LocalZone::milli(QDate(2021, 1, 1), QTime()), std::nullopt);
}
