/*
 * Checks how ReportTime::of turns a choice and two Persian date strings into the bounds and label
 * of a report. The fixture fixes the clock first, since the rolling choices count back from the
 * current day. The cases then compare milliseconds, whose end is the midnight after the last day,
 * and day numbers, whose end is the last day itself.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "core/Clock.h"
#include "core/MyDate.h"
#include "data/report/ReportTime.h"
#include "support/AccountFixture.h"

namespace {

// Local midnight at the start of a Gregorian day.
qint64 midnight(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0)).toMSecsSinceEpoch();
}

// The tenth of Mordad 1403 (31 July 2024), in the afternoon: the month before has 31 days.
class ReportTimeTest : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        Clock::set(QDateTime(QDate(2024, 7, 31), QTime(15, 30)));
        // The expected day numbers rest on this pairing of calendars; a fatal failure in SetUp
        // keeps the test body from running.
        ASSERT_EQ(MyDate::currentDate(), QStringLiteral("1403/05/10"));
    }
    void TearDown() override
    {
        // The clock is set through a static call, so the fixed time would otherwise outlive this
        // test.
        Clock::reset();
        AccountFixture::TearDown();
    }
};

TEST_F(ReportTimeTest, ChoicesGiveBothFormsOfTheirDaysAndTheLabelOfTheRollingOnes)
{
    struct Case {
        int option;
        QString from;
        QString to;
        ReportPeriod period;
        QString label;
    };
    // Choice 3 covers 30 days with today: 12 to 31 Tir are 20 and 1 to 10 Mordad are 10, so it
    // starts on 1403/04/12.
    const QList<Case> cases{
        {0, {}, {}, {}, {}},
        {1, {}, {}, {midnight(2024, 7, 31), midnight(2024, 8, 1), 14030510, 14030510}, {}},
        {2, {}, {}, {midnight(2024, 7, 25), midnight(2024, 8, 1), 14030504, 14030510},
         QStringLiteral("1403/05/04 تا 1403/05/10")},
        {3, {}, {}, {midnight(2024, 7, 2), midnight(2024, 8, 1), 14030412, 14030510},
         QStringLiteral("1403/04/12 تا 1403/05/10")},
        {4, QStringLiteral("1403/05/01"), QStringLiteral("1403/05/03"),
         {midnight(2024, 7, 22), midnight(2024, 7, 25), 14030501, 14030503}, {}},
        // A range of one day, as the fields first show it, has the bounds of today.
        {4, QStringLiteral("1403/05/10"), QStringLiteral("1403/05/10"),
         {midnight(2024, 7, 31), midnight(2024, 8, 1), 14030510, 14030510}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const std::optional<ReportTime> time = ReportTime::of(c.option, c.from, c.to);
        ASSERT_TRUE(time.has_value());
        EXPECT_EQ(time->period.fromMilli, c.period.fromMilli);
        EXPECT_EQ(time->period.toMilli, c.period.toMilli);
        EXPECT_EQ(time->period.fromDate, c.period.fromDate);
        EXPECT_EQ(time->period.toDate, c.period.toDate);
        EXPECT_EQ(time->label, c.label);
    }
}

TEST_F(ReportTimeTest, ARangeEndingBeforeItStartsGivesNothing)
{
    EXPECT_FALSE(ReportTime::of(4, QStringLiteral("1403/05/10"), QStringLiteral("1403/05/09")).has_value());
}

} // namespace
