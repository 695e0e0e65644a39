/*
 * Converts between three forms of a moment: text in a calendar, milliseconds since 1970 and packed
 * decimal numbers such as 14020509. Reading runs from text through readDate and field to an
 * optional CalendarDate, which then yields text, a day number or, through localMilli, an instant.
 * Writing goes back through dateText and timeText. The calendar preference is fetched anew by the
 * functions that depend on it, so a text must be read under the same choice that wrote it.
 * Functions using selectedSystem treat an unknown preference as Jalali, while those using
 * strictSystem give an empty text or 0.
 */
#include "core/MyDate.h"

#include <QStringList>
#include <cmath>
#include <limits>
#include <optional>

#include "core/prefs/MyPreferences.h"
#include "core/Clock.h"
#include "core/LocalZone.h"
#include "core/Test.h"

namespace {

using System = CalendarDate::System;

constexpr int kJalali = 0;
constexpr int kGregorian = 1;

// One date or time field; a negative number or one beyond int reads as the lowest int,
// which no field of either calendar takes, so that it cannot wrap round into a valid one.
int field(const QString& text)
{
    const qint64 value = Test::tInt(text);
    return value < 0 || value > std::numeric_limits<int>::max() ? std::numeric_limits<int>::min() : int(value);
}

// Read at every call: the user may switch calendars at any time.
int selectedLang()
{
    return field(MyPreferences::getString(QStringLiteral("selected_lang")));
}

// Gregorian only when chosen; anything else is read as Jalali.
System selectedSystem()
{
    return selectedLang() == kGregorian ? System::Gregorian : System::Jalali;
}

// The calendar of a strict choice: empty for a preference other than 0 and 1.
std::optional<System> strictSystem()
{
    switch (selectedLang()) {
    case kJalali:
        return System::Jalali;
    case kGregorian:
        return System::Gregorian;
    default:
        return std::nullopt;
    }
}

// A text with no dash comes back whole, so date and date-time texts share one reader. A date
// written with dashes, such as 2023-07-31, is cut to 2023 and then fails in readDate.
QString beforeFirstDash(const QString& text)
{
    return text.section(QLatin1Char('-'), 0, 0).trimmed();
}

// "year/month/day", or the date part of a date-time text, in one calendar.
std::optional<CalendarDate> readDate(const QString& text, System system)
{
    const QStringList pieces = beforeFirstDash(text).split(QLatin1Char('/'));
    // Pieces past the third are ignored; whether the three numbers form a real date is left to
    // CalendarDate::make.
    if (pieces.size() < 3)
        return std::nullopt;
    return CalendarDate::make(system, field(pieces[0]), field(pieces[1]), field(pieces[2]));
}

QString dateText(const CalendarDate& date)
{
    // The year is written directly because checkZero turns 60 and above into "00"; months and days
    // stay below that.
    return QString::number(date.year()) + QLatin1Char('/') + MyDate::checkZero(date.month())
        + QLatin1Char('/') + MyDate::checkZero(date.day());
}

QString timeText(const CalendarDate& date)
{
    return MyDate::checkZero(date.hour()) + QLatin1Char(':') + MyDate::checkZero(date.minute())
        + QLatin1Char(':') + MyDate::checkZero(date.second());
}

QString dateTimeText(const CalendarDate& date)
{
    return dateText(date) + QStringLiteral(" - ") + timeText(date);
}

// The calendar is an argument, so currentYear and currentDateGerogios can ignore the preference.
std::optional<CalendarDate> now(System system)
{
    return CalendarDate::fromLocal(Clock::now(), system);
}

// Milliseconds of a local clock time; 0 when the clock has no such time.
qint64 localMilli(const CalendarDate& date)
{
    // The day number serves as a Julian day, so dates of both calendars take the same way. A
    // result of 0 can also be the real instant 1970-01-01 00:00 UTC.
    return LocalZone::milli(QDate::fromJulianDay(date.dayNumber()), QTime(date.hour(), date.minute(), date.second()))
        .value_or(0);
}

// A time stamp as whole milliseconds; a decimal text is floored.
std::optional<qint64> readMilli(const QString& text)
{
    bool ok = false;
    // Whole numbers are tried first because a double could round large ones. The fallback reads
    // "1500.9" as 1500 and "-0.5" as -1. Its bound lies just under 2^53, up to which a double
    // holds each whole number exactly.
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return whole;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 9.0e15)
        return std::nullopt;
    return qint64(std::floor(value));
}

} // namespace

QString MyDate::currentDateTime()
{
    return convertTimeMilliToDateTime(QString::number(Clock::nowMilli()));
}

QString MyDate::currentDate()
{
    return beforeFirstDash(currentDateTime());
}

qint64 MyDate::currentDateLong()
{
    // Month and day are padded to two digits, so 1402/05/09 becomes 14020509 and, with four-digit
    // years, such numbers compare in date order.
    return Test::tInt(currentDate().remove(QLatin1Char('/')));
}

QString MyDate::currentYear()
{
    const std::optional<CalendarDate> today = now(System::Jalali);
    return today ? QString::number(today->year()) : QString();
}

QString MyDate::currentDateGerogios()
{
    const std::optional<CalendarDate> today = now(System::Gregorian);
    return today ? dateText(*today) : QString();
}

QString MyDate::currentDateTimeForExport()
{
    QString text = currentDateTime();
    // Only the dash between date and time is left to become the underscore: "1402/05/09 -
    // 08:03:07" gives 14020509_080307.
    text.remove(QLatin1Char('/')).remove(QLatin1Char(':')).remove(QLatin1Char(' '));
    return text.replace(QLatin1Char('-'), QLatin1Char('_'));
}

QString MyDate::currentDateForShow()
{
    const std::optional<System> system = strictSystem();
    if (!system)
        return {};
    const std::optional<CalendarDate> today = now(*system);
    if (!today)
        return {};
    const QString day = Test::bold(QString::number(today->day())) + QLatin1Char(' ')
        + Test::bold(today->monthName()) + QLatin1Char(' ')
        + Test::bold(QStringLiteral("%1").arg(today->year(), 4, 10, QLatin1Char('0')));
    // Jalali puts the date on the first line and the time with the weekday on the second;
    // Gregorian uses three lines, starting with the weekday.
    if (*system == System::Jalali)
        return day + QLatin1Char('\n') + timeText(*today) + QLatin1Char(' ') + today->weekdayName();
    return today->weekdayName() + QLatin1Char('\n') + day + QLatin1Char('\n') + timeText(*today);
}

QString MyDate::convertTimeMilliToDateTime(const QString& milli)
{
    const QString text = milli.trimmed();
    if (text.isEmpty() || text == QLatin1String("null"))
        return {};
    const std::optional<qint64> stamp = readMilli(text);
    if (!stamp)
        return {};
    const std::optional<CalendarDate> date =
        CalendarDate::fromLocal(QDateTime::fromMSecsSinceEpoch(*stamp), selectedSystem());
    return date ? dateTimeText(*date) : QString();
}

// Dots are dropped first, then "" gives "00", "5" gives "05" and "75" gives "00". The limit of 60
// suits months, days, hours, minutes and seconds, so years must not be passed here.
QString MyDate::checkZero(const QString& field)
{
    QString text = field;
    text.remove(QLatin1Char('.'));
    if (text.isEmpty())
        return QStringLiteral("00");
    if (text.size() == 1)
        return QLatin1Char('0') + text;
    return Test::tInt(text) >= 60 ? QStringLiteral("00") : text;
}

QString MyDate::checkZero(int field)
{
    return checkZero(QString::number(field));
}

QString MyDate::convertToShamsi(const QString& serverDate, ConvertToShamsiOptions options)
{
    const QString text = serverDate.trimmed();
    const bool hasTime = text.contains(QLatin1Char(' '));
    const QString datePart = text.section(QLatin1Char(' '), 0, 0);
    const QString timePart =
        hasTime ? text.section(QLatin1Char(' '), 1, 1) : QStringLiteral("00:00:00");

    const QStringList date = datePart.split(QLatin1Char('-'));
    // Splitting gives at least one piece even for an empty text, so date[0] exists. A year below
    // 100, as in "0000-00-00", counts as no date.
    if (Test::tInt(date[0]) < 100)
        return QStringLiteral(" - ");
    const QStringList time = timePart.split(QLatin1Char(':'));
    // Missing pieces read as 0, so "08:03" means 08:03:00.
    const auto piece = [](const QStringList& pieces, int i) {
        return i < pieces.size() ? field(pieces[i]) : 0;
    };
    const std::optional<CalendarDate> gregorian =
        CalendarDate::gregorian(piece(date, 0), piece(date, 1), piece(date, 2), piece(time, 0),
                                piece(time, 1), piece(time, 2));
    if (!gregorian)
        return QStringLiteral(" - ");
    const CalendarDate jalali = gregorian->toJalali();
    const QString result = dateText(jalali) + QLatin1Char(' ') + timeText(jalali);
    // The joined text has a single space and no dash, a form reverseDateTime also accepts.
    return options.reverse ? reverseDateTime(result) : result;
}

QString MyDate::reverseDateTime(const QString& dateTime)
{
    if (!dateTime.contains(QLatin1Char(' ')) && !dateTime.contains(QLatin1Char('-')))
        return dateTime;
    // Spaces become dashes so that both separators split alike. "1402/05/09 - 08:03:07" yields the
    // date, two empty pieces and the time; the loop passes over the empty ones and takes the first
    // piece with text.
    const QStringList pieces =
        QString(dateTime).replace(QLatin1Char(' '), QLatin1Char('-')).split(QLatin1Char('-'));
    const QString date = pieces.first().trimmed();
    QString time;
    for (qsizetype i = 1; i < pieces.size() && time.isEmpty(); ++i)
        time = pieces[i].trimmed();
    return time + QStringLiteral(" - ") + date;
}

qint64 MyDate::convertOnlyDateToLongDate(const QString& date)
{
    if (date.size() < 2)
        return 0;
    // Cutting at the first dash drops the time, so a date-time text gives the same number as its
    // date alone.
    QString text = date.section(QLatin1Char('-'), 0, 0);
    text.remove(QLatin1Char('/')).remove(QLatin1Char('-')).remove(QLatin1Char(':'));
    return Test::tInt(text.trimmed());
}

qint64 MyDate::convertDateToLongDate(const QString& date)
{
    if (date.isEmpty())
        return 0;
    // "1404/05/12 - 10:33:00": the digits read in place; any other text, or one too long
    // to read exactly, goes the tolerant way below. Sorts read 100 000 of these.
    qint64 value = 0;
    int digits = 0;
    bool plain = true;
    for (const QChar c : date) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            value = value * 10 + (u - u'0');
            // A full date-time has 14 digits and passes; the sixteenth digit clears the flag.
            // Stopping there also keeps the running value far below the 64-bit limit.
            plain = ++digits <= 15;
        } else {
            // Separators are skipped wherever they stand, so a leading dash is not a minus sign,
            // just as in the tolerant way below.
            plain = u == u'/' || u == u'-' || u == u':' || u == u' ';
        }
        if (!plain)
            break;
    }
    // A text of separators alone has no digits and is left to the tolerant way.
    if (plain && digits > 0)
        return value;
    QString text = date;
    text.remove(QLatin1Char('/')).remove(QLatin1Char('-')).remove(QLatin1Char(':')).remove(
        QLatin1Char(' '));
    return Test::tInt(text.trimmed());
}

qint64 MyDate::convertDateTimeToMilli(const QString& dateTime)
{
    if (dateTime.isEmpty() || !dateTime.contains(QLatin1Char('-')))
        return 0;
    const std::optional<System> system = strictSystem();
    if (!system)
        return 0;
    // Fields are read in order; from the first missing piece on, all are 0.
    QStringList pieces = dateTime.section(QLatin1Char('-'), 0, 0).trimmed().split(QLatin1Char('/'));
    // Time pieces are added only after a complete date, cut to exactly three pieces. Otherwise the
    // hour of "1402/05 - 08:03" would land in the day's place. With "1402/05/09 - 08:03" the
    // fields become 1402, 5, 9, 8, 3 and 0.
    if (pieces.size() >= 3) {
        pieces = pieces.mid(0, 3);
        pieces += dateTime.section(QLatin1Char('-'), 1, 1).trimmed().split(QLatin1Char(':'));
    }
    int fields[6] = {};
    for (qsizetype i = 0; i < 6 && i < pieces.size(); ++i)
        fields[i] = field(pieces[i]);
    const std::optional<CalendarDate> date =
        CalendarDate::make(*system, fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
    return date ? localMilli(*date) : 0;
}

qint64 MyDate::convertDateToMilli(const QString& date)
{
    if (date.isEmpty())
        return 0;
    const std::optional<System> system = strictSystem();
    if (!system)
        return 0;
    // readDate discards any time part and sets no clock fields, so a date-time text also gives the
    // start of its day.
    const std::optional<CalendarDate> day = readDate(date, *system);
    return day ? localMilli(*day) : 0;
}

CalendarDate MyDate::convertStringToShamsi(const QString& date)
{
    const std::optional<CalendarDate> jalali = readDate(date, System::Jalali);
    // The fallback is dereferenced directly, which relies on the calendar accepting Jalali year 0.
    return jalali ? *jalali : *CalendarDate::jalali(0, 1, 1);
}

QString MyDate::dateAddDay(const QString& date, qint64 days)
{
    const std::optional<CalendarDate> day = readDate(date, selectedSystem());
    if (!day)
        return {};
    // The sum is made on the calendar date, not on milliseconds, so month ends carry over and
    // clock changes play no part. The result has no time, even for a date-time text.
    const std::optional<CalendarDate> later = day->addDays(days);
    return later ? dateText(*later) : QString();
}

qint64 MyDate::dayesBetwean2Date(const QString& first, const QString& second)
{
    // The preference is read once so both texts are taken in the same calendar. 1402/05/09 against
    // 1402/05/07 gives 2, the reverse order -2; 0 means either the same day or an unreadable text.
    const System system = selectedSystem();
    const std::optional<CalendarDate> a = readDate(first, system);
    const std::optional<CalendarDate> b = readDate(second, system);
    return a && b ? a->dayNumber() - b->dayNumber() : 0;
}

qint64 MyDate::dayesBetwean2DateGeorguic(const QString& first, const QString& second)
{
    // Counted on day numbers, not on local midnights: a daylight-saving day of 23
    // hours would otherwise lose a whole day to the truncation.
    const std::optional<CalendarDate> a = readDate(first, System::Gregorian);
    const std::optional<CalendarDate> b = readDate(second, System::Gregorian);
    return a && b ? a->dayNumber() - b->dayNumber() : 0;
}

// Positive for a date still to come. Each branch pairs the date with today's text in the matching
// calendar: Gregorian regardless of the preference, or the selected calendar on both sides.
qint64 MyDate::dayUntilToday(const QString& date, bool isGregorian)
{
    if (isGregorian)
        return dayesBetwean2DateGeorguic(date, currentDateGerogios());
    return dayesBetwean2Date(date, currentDate());
}

qint64 MyDate::howDayRemining(const QString& date)
{
    return dayesBetwean2Date(date, currentDate());
}
