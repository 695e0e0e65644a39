#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// A date and time of the Jalali (as used in Iran) or the Gregorian calendar, with
// the conversions between the two and to and from the local clock time. Both
// calendars cover the same span of days: Jalali -61/01/01 to 3177/10/11, that is
// Gregorian 560/03/20 to 3798/12/31. Times carry no time zone; only
// toLocal/fromLocal relate them to the device's clock.
class CalendarDate {
public:
    enum class System { Jalali, Gregorian };

    // Empty for a month outside 1..12, a day beyond the month's length, an hour
    // outside 0..23, a minute or second outside 0..59, or a date outside the span.
    static std::optional<CalendarDate> make(System system, int year, int month, int day,
                                            int hour = 0, int minute = 0, int second = 0);
    static std::optional<CalendarDate> jalali(int year, int month, int day,
                                              int hour = 0, int minute = 0, int second = 0);
    static std::optional<CalendarDate> gregorian(int year, int month, int day,
                                                 int hour = 0, int minute = 0, int second = 0);
    // The date of a day number (Julian day number) in one calendar, at 00:00:00.
    static std::optional<CalendarDate> fromDayNumber(System system, qint64 dayNumber);
    // The calendar's date and time of a local clock time.
    static std::optional<CalendarDate> fromLocal(const QDateTime& local, System system);

    static bool isLeapYear(System system, int year);
    static int daysInMonth(System system, int year, int month);

    System system() const { return system_; }
    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }
    int hour() const { return hour_; }
    int minute() const { return minute_; }
    int second() const { return second_; }

    // Julian day number: one count shared by both calendars.
    qint64 dayNumber() const { return dayNumber_; }
    // 1 = Monday … 7 = Sunday.
    int dayOfWeek() const;
    QString monthName() const;
    QString weekdayName() const;

    // The same day and time in the other (or the same) calendar.
    CalendarDate to(System system) const;
    CalendarDate toJalali() const { return to(System::Jalali); }
    CalendarDate toGregorian() const { return to(System::Gregorian); }
    // Empty when the result leaves the span.
    std::optional<CalendarDate> addDays(qint64 days) const;
    // The local clock time of this date and time.
    QDateTime toLocal() const;

    bool operator==(const CalendarDate&) const = default;

private:
    CalendarDate() = default;
    CalendarDate withTime(int hour, int minute, int second) const;

    System system_ = System::Jalali;
    int year_ = 0;
    int month_ = 1;
    int day_ = 1;
    int hour_ = 0;
    int minute_ = 0;
    int second_ = 0;
    qint64 dayNumber_ = 0;
};
