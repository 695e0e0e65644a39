/*
 * Converts dates between the Jalali and Gregorian calendars and does day arithmetic on them, with
 * the Julian day number as the common ground. Each date is built by make(), which checks the
 * fields, computes the day number and refuses days outside the span; fromDayNumber() goes the
 * other way and ends in make() too. to() and addDays() rely on this: a day number inside the span
 * has a date in either system, so they use the result without a check. The clock time plays no
 * part in the conversion and is put back with withTime().
 */
#include "core/CalendarDate.h"

#include <QDate>
#include <QTime>
#include <array>

namespace {

// The Jalali calendar as used in Iran follows the vernal equinox. Qt's own Jalali
// calendar uses a 2820-year arithmetic cycle that drifts from it (1436/1437 and
// 1469/1470 swap their leap years), so the conversion is ours: Borkowski's
// 33-year cycles between break years, which matches the astronomical calendar
// from year -61 to 3177.
constexpr std::array<int, 20> kBreaks{-61, 9, 38, 199, 426, 686, 756, 818, 1111, 1181,
                                      1210, 1635, 2060, 2097, 2192, 2262, 2324, 2394, 2456, 3178};

// The span that the break years cover: Jalali -61/01/01 (Gregorian 560/03/20) to
// Jalali 3177/10/11 (Gregorian 3798/12/31); every day of it has a date in both calendars.
constexpr int kFirstJalaliYear = -61;
constexpr int kLastJalaliYear = 3177;
constexpr int kLastJalaliMonth = 10;
// The last year is cut short: 3177/10/12 passes the year and month checks in make() and is refused
// only by inSpan().
constexpr int kLastJalaliDay = 11;

struct YearStart {
    bool leap;
    int gregorianYear;
    int marchDay;  // day of March on which Farvardin 1 falls
};

// Finds the March day of Farvardin 1 by comparing the leap days counted so far in both calendars.
// For 1403 both leapJ and leapG come to 341, so the year starts on 20 March 2024; for 1404 leapJ
// is 342 and the start moves to 21 March. The year must lie within the break years.
YearStart jalaliYearStart(int jy)
{
    const int gy = jy + 621;
    int leapJ = -14;
    int jp = kBreaks.front();
    int jump = 0;
    for (std::size_t i = 1; i < kBreaks.size(); ++i) {
        const int jm = kBreaks[i];
        jump = jm - jp;
        // Leaves jump as the length of the run that holds jy and jp as its first year; the steps
        // below need both.
        if (jy < jm)
            break;
        // A run that has been passed adds 8 leap years per 33 years and one per 4 of the rest: 70
        // years add 16 + 1.
        leapJ += jump / 33 * 8 + jump % 33 / 4;
        jp = jm;
    }
    int n = jy - jp;
    leapJ += n / 33 * 8 + (n % 33 + 3) / 4;
    // In a 70-year run the last leap year comes early. In the run from 2192, the year 2257 is
    // leap, so 2258 (n is 66) must count 17 leap years where the line above gives 16.
    if (jump % 33 == 4 && jump - n == 4)
        ++leapJ;
    const int leapG = gy / 4 - (gy / 100 + 1) * 3 / 4 - 150;
    // The last five years of a run follow a shifted cycle: for 2257, n goes from 65 to 61, and 62
    // % 33 - 1 is 28, which makes the year leap.
    if (jump - n < 6)
        n = n - jump + (jump + 4) / 33 * 33;
    // Zero means a leap year. For 1403, n is 193 and 194 % 33 - 1 is 28, which divides by 4; 1404
    // leaves 1.
    int leap = ((n + 1) % 33 - 1) % 4;
    if (leap == -1)
        leap = 4;
    return {.leap = leap == 0, .gregorianYear = gy, .marchDay = 20 + leapJ - leapG};
}

qint64 jalaliDayNumber(int jy, int jm, int jd)
{
    // Months count as 31 days each, and from month 7 on the surplus is taken off: month 12 starts
    // 11 * 31 - 5 = 336 days into the year, which is 6 * 31 + 5 * 30.
    const YearStart start = jalaliYearStart(jy);
    return QDate(start.gregorianYear, 3, start.marchDay).toJulianDay() + (jm - 1) * 31
        - jm / 7 * (jm - 7) + jd - 1;
}

struct Ymd {
    int year;
    int month;
    int day;
};

Ymd jalaliOfDayNumber(qint64 dayNumber)
{
    const int gy = QDate::fromJulianDay(dayNumber).year();
    int jy = gy - 621;
    const YearStart start = jalaliYearStart(jy);
    // Days since Farvardin 1 of the Jalali year that starts in this Gregorian year; negative from
    // January up to that day in March.
    qint64 k = dayNumber - QDate(gy, 3, start.marchDay).toJulianDay();
    if (k >= 0) {
        // The first six months have 186 days, numbered 0 to 185.
        if (k <= 185)
            return {jy, int(1 + k / 31), int(k % 31 + 1)};
        k -= 186;
    } else {
        --jy;
        // The second half of a common year has 179 days, so the day before Farvardin 1 (k is -1)
        // becomes 178, which is 12/29. A leap year adds one: 20 March 2025 gives 179, which is
        // 1403/12/30.
        k += 179;
        if (jalaliYearStart(jy).leap)
            ++k;
    }
    return {jy, int(7 + k / 30), int(k % 30 + 1)};
}

qint64 firstDay()
{
    return jalaliDayNumber(kFirstJalaliYear, 1, 1);
}

qint64 lastDay()
{
    return jalaliDayNumber(kLastJalaliYear, kLastJalaliMonth, kLastJalaliDay);
}

bool inSpan(qint64 dayNumber)
{
    return dayNumber >= firstDay() && dayNumber <= lastDay();
}

const std::array<QString, 12> kJalaliMonths{
    QStringLiteral("فروردین"), QStringLiteral("اردیبهشت"), QStringLiteral("خرداد"),
    QStringLiteral("تیر"),     QStringLiteral("مرداد"),    QStringLiteral("شهریور"),
    QStringLiteral("مهر"),     QStringLiteral("آبان"),     QStringLiteral("آذر"),
    QStringLiteral("دی"),      QStringLiteral("بهمن"),     QStringLiteral("اسفند")};

// From Saturday.
const std::array<QString, 7> kJalaliWeekdays{
    QStringLiteral("شنبه"),      QStringLiteral("یک شنبه"),  QStringLiteral("دو شنبه"),
    QStringLiteral("سه شنبه"),   QStringLiteral("چهار شنبه"), QStringLiteral("پنج شنبه"),
    QStringLiteral("جمعه")};

const std::array<QString, 12> kGregorianMonths{
    QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
    QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
    QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
    QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};

// From Monday.
const std::array<QString, 7> kGregorianWeekdays{
    QStringLiteral("Monday"), QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
    QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday"),
    QStringLiteral("Sunday")};

} // namespace

bool CalendarDate::isLeapYear(System system, int year)
{
    if (system == System::Gregorian)
        return QDate::isLeapYear(year);
    // The cycle rules hold only between the break years; other years are reported as common.
    if (year < kBreaks.front() || year >= kBreaks.back())
        return false;
    return jalaliYearStart(year).leap;
}

int CalendarDate::daysInMonth(System system, int year, int month)
{
    // A month that does not exist has no days, so make() finds no valid day in it.
    if (month < 1 || month > 12)
        return 0;
    if (system == System::Gregorian)
        return QDate(year, month, 1).daysInMonth();
    if (month <= 6)
        return 31;
    if (month <= 11)
        return 30;
    return isLeapYear(system, year) ? 30 : 29;
}

std::optional<CalendarDate> CalendarDate::make(System system, int year, int month, int day,
                                               int hour, int minute, int second)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    // Checked before the day count, which is only defined for the span's years.
    if (system == System::Jalali && (year < kFirstJalaliYear || year > kLastJalaliYear))
        return std::nullopt;
    // Keeps year 0, which QDate does not have, away from it; inSpan() then narrows the range to
    // the days that both calendars cover.
    if (system == System::Gregorian && (year < 1 || year > 9999))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(system, year, month))
        return std::nullopt;
    const qint64 number = system == System::Jalali ? jalaliDayNumber(year, month, day)
                                                   : QDate(year, month, day).toJulianDay();
    if (!inSpan(number))
        return std::nullopt;
    CalendarDate date;
    date.system_ = system;
    date.year_ = year;
    date.month_ = month;
    date.day_ = day;
    date.hour_ = hour;
    date.minute_ = minute;
    date.second_ = second;
    date.dayNumber_ = number;
    return date;
}

std::optional<CalendarDate> CalendarDate::jalali(int year, int month, int day, int hour,
                                                 int minute, int second)
{
    return make(System::Jalali, year, month, day, hour, minute, second);
}

std::optional<CalendarDate> CalendarDate::gregorian(int year, int month, int day, int hour,
                                                    int minute, int second)
{
    return make(System::Gregorian, year, month, day, hour, minute, second);
}

std::optional<CalendarDate> CalendarDate::fromDayNumber(System system, qint64 dayNumber)
{
    if (!inSpan(dayNumber))
        return std::nullopt;
    if (system == System::Gregorian) {
        const QDate date = QDate::fromJulianDay(dayNumber);
        return make(system, date.year(), date.month(), date.day());
    }
    const Ymd ymd = jalaliOfDayNumber(dayNumber);
    return make(system, ymd.year, ymd.month, ymd.day);
}

std::optional<CalendarDate> CalendarDate::fromLocal(const QDateTime& local, System system)
{
    if (!local.isValid())
        return std::nullopt;
    // Date and time are both read from the converted value; mixing in the original could pair a
    // time with the wrong day around midnight. Milliseconds are dropped.
    const QDateTime clock = local.toLocalTime();
    const std::optional<CalendarDate> date = fromDayNumber(system, clock.date().toJulianDay());
    if (!date)
        return std::nullopt;
    return date->withTime(clock.time().hour(), clock.time().minute(), clock.time().second());
}

// Stores the values as given, so callers keep to the ranges that make() checks.
CalendarDate CalendarDate::withTime(int hour, int minute, int second) const
{
    CalendarDate date = *this;
    date.hour_ = hour;
    date.minute_ = minute;
    date.second_ = second;
    return date;
}

// Gives 1 for Monday to 7 for Sunday: day 2460390 (20 March 2024) leaves 2, so 3, a Wednesday.
int CalendarDate::dayOfWeek() const
{
    // Day number 0 was a Monday.
    return int((dayNumber_ % 7 + 7) % 7) + 1;
}

QString CalendarDate::monthName() const
{
    const auto& names = system_ == System::Jalali ? kJalaliMonths : kGregorianMonths;
    return names.at(std::size_t(month_ - 1));
}

QString CalendarDate::weekdayName() const
{
    if (system_ == System::Gregorian)
        return kGregorianWeekdays.at(std::size_t(dayOfWeek() - 1));
    // Monday (1) is the third day of the week that starts on Saturday.
    return kJalaliWeekdays.at(std::size_t((dayOfWeek() + 1) % 7));
}

CalendarDate CalendarDate::to(System system) const
{
    // Every day of the span has a date in both calendars.
    return fromDayNumber(system, dayNumber_)->withTime(hour_, minute_, second_);
}

std::optional<CalendarDate> CalendarDate::addDays(qint64 days) const
{
    // Compares against the days left on either side instead of adding first, so a huge count
    // cannot overflow.
    if (days > lastDay() - dayNumber_ || days < firstDay() - dayNumber_)
        return std::nullopt;
    return fromDayNumber(system_, dayNumber_ + days)->withTime(hour_, minute_, second_);
}

QDateTime CalendarDate::toLocal() const
{
    // This constructor reads the fields as local time, the counterpart of fromLocal().
    return QDateTime(QDate::fromJulianDay(dayNumber_), QTime(hour_, minute_, second_));
}
