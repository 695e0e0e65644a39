/*
 * Checks the date type that holds a day in either the Jalali or the Gregorian calendar, with a
 * time of day. Expected values come from fixed pairs of dates and from Qt's own calendars, except
 * in the years where Qt's leap rule differs. Both calendars share one day number, which ties the
 * tests together: conversion, adding days and weekdays must all agree on it. Impossible dates, and
 * those outside the supported span, must give an empty optional.
 */
#include <QCalendar>
#include <QDate>
#include <gtest/gtest.h>

#include "core/CalendarDate.h"

namespace {

using System = CalendarDate::System;

// For valid dates only, since the result is dereferenced. It uses `EXPECT` because `ASSERT` cannot
// stand in a function that returns a value.
CalendarDate jalali(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    const auto date = CalendarDate::jalali(y, m, d, h, mi, s);
    EXPECT_TRUE(date.has_value()) << y << "/" << m << "/" << d;
    return *date;
}

CalendarDate gregorian(int y, int m, int d)
{
    const auto date = CalendarDate::gregorian(y, m, d);
    EXPECT_TRUE(date.has_value()) << y << "-" << m << "-" << d;
    return *date;
}

// Compares the three date fields only; the time of day and the calendar are left out.
bool sameDay(const CalendarDate& a, int y, int m, int d)
{
    return a.year() == y && a.month() == m && a.day() == d;
}

} // namespace

// The calendar used in Iran; Qt's arithmetic Jalali calendar moves the leap day of
// 1436 to 1437 and of 1469 to 1470, and agrees on every other year of 1300–1500.
TEST(CalendarDate, LeapYearsFollowTheIranianCalendar)
{
    const QCalendar qt(QCalendar::System::Jalali);
    const QList<int> qtDiffers{1436, 1437, 1469, 1470};
    for (int year = 1300; year <= 1500; ++year) {
        const bool ours = CalendarDate::isLeapYear(System::Jalali, year);
        // Works in both directions: the two rules must differ in the four listed years and agree
        // in the other 197. In 1436, for example, ours is leap and Qt's is not, and in 1437 it is
        // the other way round.
        EXPECT_EQ(ours != qt.isLeapYear(year), qtDiffers.contains(year)) << year;
        EXPECT_EQ(CalendarDate::daysInMonth(System::Jalali, year, 12), ours ? 30 : 29) << year;
    }
    // Fixed years that do not depend on Qt. The gap is usually four years but sometimes five, as
    // from 1370 to 1375 and from 1403 to 1408, so a plain four-year rule would fail.
    for (int year : {1370, 1375, 1379, 1383, 1387, 1391, 1395, 1399, 1403, 1408, 1436, 1469})
        EXPECT_TRUE(CalendarDate::isLeapYear(System::Jalali, year)) << year;
    for (int year : {1400, 1401, 1402, 1404, 1407, 1437, 1470})
        EXPECT_FALSE(CalendarDate::isLeapYear(System::Jalali, year)) << year;
}

TEST(CalendarDate, ConvertsBothWays)
{
    struct Case {
        int jy, jm, jd, gy, gm, gd;
    };
    // Many pairs sit on a year's edge. Leap 1375 ends on 12/30, which is 20 March 1997, and 1376
    // starts the day after; common 1402 ends on 12/29, so 1403 starts on 20 March 2024.
    const Case cases[] = {
        {1402, 5, 9, 2023, 7, 31},   {1300, 1, 1, 1921, 3, 21},  {1357, 11, 22, 1979, 2, 11},
        {1375, 12, 30, 1997, 3, 20}, {1376, 1, 1, 1997, 3, 21},  {1399, 12, 30, 2021, 3, 20},
        {1400, 1, 1, 2021, 3, 21},   {1402, 12, 29, 2024, 3, 19}, {1403, 1, 1, 2024, 3, 20},
        {1403, 6, 31, 2024, 9, 21},  {1403, 7, 1, 2024, 9, 22},  {1403, 12, 30, 2025, 3, 20},
        {1404, 1, 1, 2025, 3, 21},   {1404, 12, 29, 2026, 3, 20}, {1500, 12, 29, 2122, 3, 20},
    };
    for (const Case& c : cases) {
        // The time 8:03:07 is there to show that conversion changes the date fields and leaves the
        // clock alone.
        const CalendarDate j = jalali(c.jy, c.jm, c.jd, 8, 3, 7);
        const CalendarDate g = j.toGregorian();
        EXPECT_TRUE(sameDay(g, c.gy, c.gm, c.gd)) << c.jy << "/" << c.jm << "/" << c.jd;
        EXPECT_EQ(g.hour(), 8);
        EXPECT_EQ(g.second(), 7);
        // The day number is the Julian day, the same count `QDate` uses, whichever calendar the
        // date is held in.
        EXPECT_EQ(g.dayNumber(), QDate(c.gy, c.gm, c.gd).toJulianDay());
        EXPECT_EQ(gregorian(c.gy, c.gm, c.gd).toJalali(), jalali(c.jy, c.jm, c.jd));
    }
}

TEST(CalendarDate, RefusesInvalidFields)
{
    struct Case {
        System system;
        int y, m, d, h, mi, s;
    };
    // Each row breaks one rule: a day, month or time field just past its limit, or a date outside
    // the span. Gregorian years 0 and 100 are refused because the span starts only in 560.
    const Case cases[] = {
        {System::Jalali, 1402, 12, 30, 0, 0, 0},  // common year
        {System::Jalali, 1403, 12, 31, 0, 0, 0},
        {System::Jalali, 1402, 13, 1, 0, 0, 0},
        {System::Jalali, 1402, 0, 1, 0, 0, 0},
        {System::Jalali, 1402, 7, 31, 0, 0, 0},
        {System::Jalali, 1402, 1, 0, 0, 0, 0},
        {System::Jalali, 1402, 1, 1, 24, 0, 0},
        {System::Jalali, 1402, 1, 1, 0, 60, 0},
        {System::Jalali, 1402, 1, 1, 0, 0, 60},
        {System::Jalali, 1402, 1, 1, -1, 0, 0},
        {System::Jalali, -62, 12, 29, 0, 0, 0},  // before the span
        {System::Jalali, 3177, 10, 12, 0, 0, 0}, // after it
        {System::Gregorian, 2023, 2, 29, 0, 0, 0},
        {System::Gregorian, 2024, 4, 31, 0, 0, 0},
        {System::Gregorian, 0, 1, 1, 0, 0, 0},
        {System::Gregorian, 100, 1, 1, 0, 0, 0},
        {System::Gregorian, 560, 3, 19, 0, 0, 0}, // the day before Jalali -61/01/01
        {System::Gregorian, 3799, 1, 1, 0, 0, 0},
        {System::Gregorian, 10000, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(CalendarDate::make(c.system, c.y, c.m, c.d, c.h, c.mi, c.s))
            << c.y << "/" << c.m << "/" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
    // The accepted side of the same limits: the last second of a leap day, 29 February of a leap
    // year, and Jalali year 0, which counts as a year here.
    EXPECT_TRUE(CalendarDate::jalali(1403, 12, 30, 23, 59, 59));
    EXPECT_TRUE(CalendarDate::gregorian(2024, 2, 29));
    EXPECT_TRUE(CalendarDate::jalali(0, 1, 1));
}

// The span's two ends, the same days in both calendars.
TEST(CalendarDate, SpanEndsMeetInBothCalendars)
{
    EXPECT_EQ(jalali(-61, 1, 1).toGregorian(), gregorian(560, 3, 20));
    EXPECT_EQ(jalali(3177, 10, 11).toGregorian(), gregorian(3798, 12, 31));
    EXPECT_EQ(gregorian(560, 3, 20).toJalali(), jalali(-61, 1, 1));
    EXPECT_EQ(gregorian(3798, 12, 31).toJalali(), jalali(3177, 10, 11));
    EXPECT_TRUE(CalendarDate::jalali(-1, 1, 1));
    EXPECT_TRUE(CalendarDate::jalali(3177, 1, 1));
    // One step past either end gives an empty result, not a date clamped to the end.
    EXPECT_FALSE(jalali(3177, 10, 11).addDays(1));
    EXPECT_FALSE(jalali(-61, 1, 1).addDays(-1));
}

// Every day of 1300–1500: consecutive day numbers, a round trip through the
// Gregorian calendar, and Qt's fields wherever Qt's leap years agree with ours.
TEST(CalendarDate, EveryDayOf1300To1500RoundTrips)
{
    const QCalendar qt(QCalendar::System::Jalali);
    // Taken once and then only counted up, so a day skipped or counted twice at the end of a month
    // or year shows at once.
    qint64 expected = jalali(1300, 1, 1).dayNumber();
    for (int y = 1300; y <= 1500; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= CalendarDate::daysInMonth(System::Jalali, y, m); ++d) {
                const CalendarDate j = jalali(y, m, d);
                // `ASSERT` stops at the first wrong day; with `EXPECT` one slip would repeat for
                // the rest of some 73,000 days.
                ASSERT_EQ(j.dayNumber(), expected) << y << "/" << m << "/" << d;
                ++expected;
                const CalendarDate g = j.toGregorian();
                ASSERT_EQ(g.toJalali(), j);
                ASSERT_EQ(CalendarDate::gregorian(g.year(), g.month(), g.day()), g);
                ASSERT_EQ(CalendarDate::fromDayNumber(System::Jalali, j.dayNumber()), j);
                // Leaves out 1436, 1437, 1469 and 1470. Qt has no 1436/12/30, so all its dates of
                // 1437 fall one day early until its own leap day at the end of that year brings
                // the two together again.
                if (y < 1436 || (y > 1437 && y < 1469) || y > 1470)
                    ASSERT_EQ(QDate(y, m, d, qt).toJulianDay(), j.dayNumber()) << y << "/" << m << "/" << d;
            }
        }
    }
}

TEST(CalendarDate, AddsDaysAcrossMonthsAndYears)
{
    EXPECT_EQ(jalali(1402, 12, 29).addDays(1), jalali(1403, 1, 1));
    EXPECT_EQ(jalali(1403, 12, 29).addDays(1), jalali(1403, 12, 30));
    EXPECT_EQ(jalali(1403, 1, 1).addDays(-1), jalali(1402, 12, 29));
    EXPECT_EQ(jalali(1402, 5, 9).addDays(-7), jalali(1402, 5, 2));
    // Month 6 has 31 days, so one more day reaches 7/1, with the time of day kept.
    EXPECT_EQ(jalali(1402, 6, 31, 10, 20, 30).addDays(1), jalali(1402, 7, 1, 10, 20, 30));
    EXPECT_EQ(gregorian(2024, 2, 28).addDays(1), gregorian(2024, 2, 29));
    // 1402 has 365 days, so 365 would give 1403/1/1 and 366 gives the day after.
    EXPECT_EQ(jalali(1402, 1, 1).addDays(366), jalali(1403, 1, 2));
    EXPECT_FALSE(jalali(1402, 1, 1).addDays(4'000'000));
    // The smallest 64-bit number has no positive counterpart, so a range check that negated it
    // would overflow; the answer must still be empty.
    EXPECT_FALSE(jalali(1402, 1, 1).addDays(std::numeric_limits<qint64>::min()));
}

TEST(CalendarDate, NamesMonthsAndWeekdays)
{
    // 1402/05/09 was Monday 31 July 2023.
    const CalendarDate monday = jalali(1402, 5, 9);
    // Numbered as in Qt, Monday being 1, for Jalali dates too, although the Jalali week begins on
    // Saturday.
    EXPECT_EQ(monday.dayOfWeek(), 1);
    EXPECT_EQ(monday.monthName(), QStringLiteral("مرداد"));
    EXPECT_EQ(monday.weekdayName(), QStringLiteral("دو شنبه"));
    EXPECT_EQ(monday.toGregorian().monthName(), QStringLiteral("July"));
    EXPECT_EQ(monday.toGregorian().weekdayName(), QStringLiteral("Monday"));

    const QStringList jalaliWeek{QStringLiteral("شنبه"),     QStringLiteral("یک شنبه"),
                                 QStringLiteral("دو شنبه"),  QStringLiteral("سه شنبه"),
                                 QStringLiteral("چهار شنبه"), QStringLiteral("پنج شنبه"),
                                 QStringLiteral("جمعه")};
    // Two days before the Monday above. Index 0 is therefore Saturday with day number 6 of the
    // week, and index 2 is 1402/5/9, Monday, with number 1.
    const CalendarDate saturday = jalali(1402, 5, 7);
    for (int i = 0; i < 7; ++i) {
        const CalendarDate day = *saturday.addDays(i);
        EXPECT_EQ(day.weekdayName(), jalaliWeek[i]);
        EXPECT_EQ(day.dayOfWeek(), QDate::fromJulianDay(day.dayNumber()).dayOfWeek());
    }
    EXPECT_EQ(jalali(1402, 1, 1).monthName(), QStringLiteral("فروردین"));
    EXPECT_EQ(jalali(1402, 12, 1).monthName(), QStringLiteral("اسفند"));
    EXPECT_EQ(gregorian(2024, 12, 1).monthName(), QStringLiteral("December"));
    EXPECT_EQ(gregorian(2024, 12, 1).weekdayName(), QStringLiteral("Sunday"));
}

TEST(CalendarDate, MapsLocalClockTime)
{
    // The 900 ms must be cut off, not rounded: the result is 8:03:07, and converting back gives no
    // milliseconds.
    const QDateTime local(QDate(2023, 7, 31), QTime(8, 3, 7, 900));
    const auto j = CalendarDate::fromLocal(local, System::Jalali);
    ASSERT_TRUE(j);
    EXPECT_EQ(*j, jalali(1402, 5, 9, 8, 3, 7));
    EXPECT_EQ(j->toLocal(), QDateTime(QDate(2023, 7, 31), QTime(8, 3, 7)));
    const auto g = CalendarDate::fromLocal(local, System::Gregorian);
    ASSERT_TRUE(g);
    EXPECT_TRUE(sameDay(*g, 2023, 7, 31));
    // A default `QDateTime` is invalid, so there is no date to return.
    EXPECT_FALSE(CalendarDate::fromLocal(QDateTime(), System::Jalali));
}
