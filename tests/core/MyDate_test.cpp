/*
 * Checks MyDate's conversions between date texts, sortable numbers, milliseconds and day counts,
 * in the Jalali and Gregorian calendars. Tests of plain text run without a fixture; the others
 * derive from a fixture that freezes the clock and selects Jalali, then switch the calendar
 * through the stored language preference as they go. Expected instants are built from local time,
 * so they follow the zone of the machine. Later tests compare the two calendars with each other,
 * cross a daylight saving change and feed malformed text to the operations.
 */
#include <QDateTime>
#include <gtest/gtest.h>

#include "core/prefs/MyPreferences.h"
#include "support/TempHome.h"
#include "support/ZoneGuard.h"
#include "core/Clock.h"
#include "core/MyDate.h"
#include "core/Test.h"

namespace {

// Monday 31 July 2023 = 1402/05/09, local clock time.
const QDateTime kNow(QDate(2023, 7, 31), QTime(8, 3, 7, 250));

// Reads the date as Gregorian in the current zone, like the code under test, so the expected
// values hold wherever the tests run. Time parts left out give midnight.
qint64 localMilli(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi, s)).toMSecsSinceEpoch();
}

// Gives each test a fixed "now" and the Jalali calendar. The clock is shared by the whole process,
// so it is reset before the base class tears down; otherwise later tests would still see the
// frozen time.
class MyDateTest : public TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        setLang("0");
        Clock::set(kNow);
    }
    void TearDown() override
    {
        Clock::reset();
        TempHome::TearDown();
    }
    // "0" selects Jalali and "1" Gregorian; the tests use "2" for a value that is neither. The
    // change holds for the calls that follow, so one test can switch back and forth.
    static void setLang(const QString& lang) { MyPreferences::setString("selected_lang", lang); }
};

} // namespace

TEST(MyDateText, CheckZeroWritesTwoDigits)
{
    // Values from 0 to 59 are kept and padded, as for minutes or seconds; 60 and 99 fall back to
    // "00", as do texts without a number. A trailing point is dropped: "5." gives "05".
    const std::pair<QString, QString> cases[] = {
        {"7", "07"}, {"", "00"}, {"60", "00"}, {"5.", "05"}, {"12", "12"},
        {"59", "59"}, {"08", "08"}, {"0", "00"}, {".", "00"}, {"99", "00"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(MyDate::checkZero(in), out) << qPrintable(in);
    EXPECT_EQ(MyDate::checkZero(3), "03");
}

TEST(MyDateText, ReverseAndLongDates)
{
    EXPECT_EQ(MyDate::reverseDateTime("1402/05/09 - 08:03:07"), "08:03:07 - 1402/05/09");
    EXPECT_EQ(MyDate::reverseDateTime("1402/05/09 08:03:07"), "08:03:07 - 1402/05/09");
    EXPECT_EQ(MyDate::reverseDateTime("1402/05/09"), "1402/05/09");
    // The empty time after the separator still counts as a part, so the swap puts it first and the
    // result begins with the separator.
    EXPECT_EQ(MyDate::reverseDateTime("1402/05/09 - "), " - 1402/05/09");

    // The digits join up as year, month, day: 1402 * 10000 + 5 * 100 + 9 = 14020509. The time is
    // left out here, while convertDateToLongDate appends it as six more digits, which needs a
    // 64-bit result.
    EXPECT_EQ(MyDate::convertOnlyDateToLongDate("1402/05/09 - 08:03:07"), 14020509);
    EXPECT_EQ(MyDate::convertOnlyDateToLongDate("1402/05/09"), 14020509);
    EXPECT_EQ(MyDate::convertOnlyDateToLongDate("7"), 0);
    EXPECT_EQ(MyDate::convertOnlyDateToLongDate(""), 0);
    EXPECT_EQ(MyDate::convertDateToLongDate("1402/05/09 - 08:03:07"), 14020509080307);
    EXPECT_EQ(MyDate::convertDateToLongDate("1402/05/09"), 14020509);
    EXPECT_EQ(MyDate::convertDateToLongDate(""), 0);
    // Long dates order like the dates.
    EXPECT_LT(MyDate::convertOnlyDateToLongDate("1402/12/29"), MyDate::convertOnlyDateToLongDate("1403/01/01"));
}

// The digits read in place give what the tolerant reading of the text without its
// separators gives, for plain dates and for every text that leaves the plain form.
TEST(MyDateText, LongDateReadInPlaceAsTheTolerantReading)
{
    // Beside plain dates these hold signs, an exponent, a tab, Persian digits, lengths of 15 and
    // 16 digits, and 40 nines, more than a qint64 can hold.
    const QString texts[] = {"1402/05/09 - 08:03:07", "0001/01/01", " 1402/05/09 ", "-5", "::", " - ", "1402/05/09 - 08:03:07 - 1",
                             "123456789012345", "1234567890123456", QString(40, '9'), "1402.05.09", "1e3", "۱۴۰۲/۰۵/۰۹",
                             "1402/05/09\t08:03", "+14", "abc"};
    for (const QString& text : texts) {
        QString bare = text;
        // The minus sign goes too, as a separator, so "-5" is read as 5 and not as a negative
        // number.
        bare.remove(u'/').remove(u'-').remove(u':').remove(u' ');
        // The leading :: is needed: inside a test body a bare Test would name the googletest base
        // class, not the namespace that holds tInt.
        EXPECT_EQ(MyDate::convertDateToLongDate(text), ::Test::tInt(bare.trimmed())) << qPrintable(text);
    }
}

TEST(MyDateText, ServerDateToJalali)
{
    // Missing seconds or a missing time become zeros, and text after the seconds is ignored. A
    // short year, a day such as 30 February or an hour of 25 rejects the whole text, which leaves
    // the bare separator. The rows around 20 March cover both year lengths: 1402 ends on 12/29,
    // the leap year 1403 on 12/30.
    const std::pair<QString, QString> cases[] = {
        {"2023-07-31 08:03", "1402/05/09 08:03:00"},
        {"2023-07-31 08:03:07", "1402/05/09 08:03:07"},
        {"  2023-07-31 08:03:07 extra", "1402/05/09 08:03:07"},
        {"2023-07-31", "1402/05/09 00:00:00"},
        {"2024-03-19 23:59:59", "1402/12/29 23:59:59"},
        {"2024-03-20 00:00:00", "1403/01/01 00:00:00"},
        {"2025-03-20 12:00", "1403/12/30 12:00:00"},
        {"", " - "},
        {"null", " - "},
        {"23-07-31", " - "},
        {"2023-02-30 10:00", " - "},
        {"2023-07-31 25:00", " - "},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(MyDate::convertToShamsi(in), out) << qPrintable(in);
    EXPECT_EQ(MyDate::convertToShamsi("2023-07-31 08:03", {.reverse = true}), "08:03:00 - 1402/05/09");
}

TEST_F(MyDateTest, NowInEitherCalendar)
{
    // The 250 ms in the frozen time do not show in any of these texts.
    EXPECT_EQ(MyDate::currentDateTime(), "1402/05/09 - 08:03:07");
    EXPECT_EQ(MyDate::currentDate(), "1402/05/09");
    EXPECT_EQ(MyDate::currentDateLong(), 14020509);
    EXPECT_EQ(MyDate::currentYear(), "1402");
    EXPECT_EQ(MyDate::currentDateGerogios(), "2023/07/31");
    EXPECT_EQ(MyDate::currentDateTimeForExport(), "14020509_080307");

    setLang("1");
    EXPECT_EQ(MyDate::currentDateTime(), "2023/07/31 - 08:03:07");
    EXPECT_EQ(MyDate::currentDateLong(), 20230731);
    // Unlike currentDate, currentYear stays Jalali when Gregorian is selected, and
    // currentDateGerogios is Gregorian under both settings.
    EXPECT_EQ(MyDate::currentYear(), "1402");
    EXPECT_EQ(MyDate::currentDateGerogios(), "2023/07/31");
    EXPECT_EQ(MyDate::currentDateTimeForExport(), "20230731_080307");

    // An absent preference is Jalali.
    setLang("");
    EXPECT_EQ(MyDate::currentDate(), "1402/05/09");
}

TEST_F(MyDateTest, DateForShow)
{
    Clock::set(QDateTime(QDate(2024, 3, 5), QTime(9, 4, 5)));  // 1402/12/15, a Tuesday
    EXPECT_EQ(MyDate::currentDateForShow(),
              ::Test::bold("15") + " " + ::Test::bold("اسفند") + " " + ::Test::bold("1402") + "\n09:04:05 "
                  + "سه شنبه");
    setLang("1");
    // The Gregorian form puts the weekday first, the Jalali form last. The day is not padded ("5")
    // but the time is ("09:04:05").
    EXPECT_EQ(MyDate::currentDateForShow(),
              "Tuesday\n" + ::Test::bold("5") + " " + ::Test::bold("March") + " " + ::Test::bold("2024")
                  + "\n09:04:05");
    // A preference that names neither calendar gives an empty text, unlike an empty preference,
    // which means Jalali.
    setLang("2");
    EXPECT_EQ(MyDate::currentDateForShow(), "");
}

TEST_F(MyDateTest, TimeStampsAndDateTimes)
{
    const qint64 stamp = localMilli(2023, 7, 31, 8, 3, 7);
    EXPECT_EQ(MyDate::convertTimeMilliToDateTime(QString::number(stamp)), "1402/05/09 - 08:03:07");
    // Milliseconds are cut off, not rounded: 999 ms past 08:03:07 is still 08:03:07.
    EXPECT_EQ(MyDate::convertTimeMilliToDateTime(QString::number(stamp + 999)), "1402/05/09 - 08:03:07");
    EXPECT_EQ(MyDate::convertTimeMilliToDateTime(QString::number(stamp) + ".0"), "1402/05/09 - 08:03:07");
    EXPECT_EQ(MyDate::convertTimeMilliToDateTime("null"), "");
    EXPECT_EQ(MyDate::convertTimeMilliToDateTime(""), "");
    EXPECT_EQ(MyDate::convertTimeMilliToDateTime("abc"), "");

    EXPECT_EQ(MyDate::convertDateTimeToMilli("1402/05/09 - 08:03:07"), stamp);
    // Without seconds the time is 08:03:00, which is 7 s or 7000 ms before the stamp.
    EXPECT_EQ(MyDate::convertDateTimeToMilli("1402/05/09 - 08:03"), stamp - 7000);
    // With the separator present an empty time means midnight; without it, on the next line, the
    // text does not count as a date with time and gives 0.
    EXPECT_EQ(MyDate::convertDateTimeToMilli("1402/05/09 - "), localMilli(2023, 7, 31));
    EXPECT_EQ(MyDate::convertDateTimeToMilli("1402/05/09"), 0);
    EXPECT_EQ(MyDate::convertDateTimeToMilli(""), 0);
    EXPECT_EQ(MyDate::convertDateTimeToMilli("1402/13/01 - 08:00:00"), 0);
    // 1402 is not a leap year, so its last month has 29 days and day 30 is refused instead of
    // rolling over into 1403.
    EXPECT_EQ(MyDate::convertDateTimeToMilli("1402/12/30 - 08:00:00"), 0);
    EXPECT_EQ(MyDate::convertDateTimeToMilli("1402/05 - 08:00:00"), 0);
    EXPECT_EQ(MyDate::convertDateToMilli("1402/05/09"), localMilli(2023, 7, 31));
    EXPECT_EQ(MyDate::convertDateToMilli(""), 0);

    setLang("1");
    EXPECT_EQ(MyDate::convertTimeMilliToDateTime(QString::number(stamp)), "2023/07/31 - 08:03:07");
    EXPECT_EQ(MyDate::convertDateTimeToMilli("2023/07/31 - 08:03:07"), stamp);
    EXPECT_EQ(MyDate::convertDateTimeToMilli("2023/07/31 - 08:03"), stamp - 7000);
    EXPECT_EQ(MyDate::convertDateToMilli("2023/07/31"), localMilli(2023, 7, 31));

    setLang("2");
    // With neither calendar selected there is no way to read the date, so the result is 0, the
    // same as for bad text.
    EXPECT_EQ(MyDate::convertDateTimeToMilli("2023/07/31 - 08:03:07"), 0);
    EXPECT_EQ(MyDate::convertDateToMilli("2023/07/31"), 0);
}

TEST_F(MyDateTest, StoredDatesAreNeverConverted)
{
    setLang("1");
    EXPECT_EQ(MyDate::dateAddDay("1402/05/09", 0), "1402/05/09");
    // The text is read in the selected calendar as it stands: under Gregorian, 1402 is the
    // Gregorian year 1402, centuries before the Jalali one. A date stored under one setting
    // therefore means another instant under the other.
    EXPECT_EQ(MyDate::convertDateToMilli("1402/05/09"), localMilli(1402, 5, 9));
    EXPECT_EQ(MyDate::convertDateTimeToMilli("1402/05/09 - 08:03:07"), localMilli(1402, 5, 9, 8, 3, 7));
}

TEST_F(MyDateTest, StringToShamsiIsAlwaysJalali)
{
    // Bad text gives this date and no error, so a caller cannot tell it from a real first day of
    // year 0.
    const CalendarDate fallback = *CalendarDate::jalali(0, 1, 1);
    EXPECT_EQ(MyDate::convertStringToShamsi("1402/05/09 - 08:03:07"), *CalendarDate::jalali(1402, 5, 9));
    EXPECT_EQ(MyDate::convertStringToShamsi("1402/13/01"), fallback);
    EXPECT_EQ(MyDate::convertStringToShamsi("1402/12/30"), fallback);
    EXPECT_EQ(MyDate::convertStringToShamsi("1402/05"), fallback);
    EXPECT_EQ(MyDate::convertStringToShamsi(""), fallback);
    setLang("1");
    // The Gregorian setting is ignored here, and 12/30 exists because 1403 is a leap year.
    EXPECT_EQ(MyDate::convertStringToShamsi("1403/12/30"), *CalendarDate::jalali(1403, 12, 30));
}

TEST_F(MyDateTest, AddsDays)
{
    EXPECT_EQ(MyDate::dateAddDay("1402/12/29", 1), "1403/01/01");
    EXPECT_EQ(MyDate::dateAddDay("1403/12/29", 1), "1403/12/30");
    EXPECT_EQ(MyDate::dateAddDay("1403/12/30", 1), "1404/01/01");
    EXPECT_EQ(MyDate::dateAddDay("1402/05/09", -7), "1402/05/02");
    // The first month has 31 days: day 1 + 40 = 41, and 41 - 31 = 10 in the second month. The
    // input may lack leading zeros; the result has them.
    EXPECT_EQ(MyDate::dateAddDay("1402/1/1", 40), "1402/02/10");
    EXPECT_EQ(MyDate::dateAddDay("1402/13/01", 1), "");
    setLang("1");
    EXPECT_EQ(MyDate::dateAddDay("2024/02/28", 1), "2024/02/29");
    EXPECT_EQ(MyDate::dateAddDay("2023/12/31", 1), "2024/01/01");
}

TEST_F(MyDateTest, DayCounts)
{
    // The count is the first date minus the second, so swapping the arguments flips the sign.
    EXPECT_EQ(MyDate::dayesBetwean2Date("1403/01/01", "1402/12/29"), 1);
    EXPECT_EQ(MyDate::dayesBetwean2Date("1402/12/29", "1403/01/01"), -1);
    EXPECT_EQ(MyDate::dayesBetwean2Date("1404/01/01", "1403/01/01"), 366);
    EXPECT_EQ(MyDate::dayesBetwean2Date("x", "1403/01/01"), 0);
    EXPECT_EQ(MyDate::howDayRemining("1402/05/09"), 0);
    // Measured from the frozen today, 1402/05/09: 22 days are left in the 31-day month, and one
    // more reaches 06/01, so 23.
    EXPECT_EQ(MyDate::howDayRemining("1402/06/01"), 23);
    EXPECT_EQ(MyDate::dayUntilToday("1402/05/02", false), -7);
    // true reads the text as Gregorian whatever the setting; false follows the selected calendar,
    // as the Gregorian case at the end of this test shows.
    EXPECT_EQ(MyDate::dayUntilToday("2023/08/01", true), 1);
    EXPECT_EQ(MyDate::dayesBetwean2DateGeorguic("2024/03/01", "2024/02/01"), 29);

    setLang("1");
    EXPECT_EQ(MyDate::howDayRemining("2023/08/01"), 1);
    EXPECT_EQ(MyDate::dayesBetwean2Date("2024/03/01", "2024/02/01"), 29);
    EXPECT_EQ(MyDate::dayUntilToday("2023/07/24", false), -7);
}

// The same pair of days counts the same in either calendar.
TEST_F(MyDateTest, GregorianModeGivesTheSameDayCounts)
{
    const CalendarDate start = *CalendarDate::jalali(1399, 11, 20);
    const auto text = [](const CalendarDate& d) {
        return QString::number(d.year()) + "/" + MyDate::checkZero(d.month()) + "/" + MyDate::checkZero(d.day());
    };
    // The first date moves three times as fast as the second, so the counts take both signs: i = 0
    // gives 0 - 11 = -11, and i = 1591 gives 1591 - 541 = 1050.
    for (int i = 0; i < 1600; i += 37) {
        const CalendarDate a = *start.addDays(i);
        const CalendarDate b = *start.addDays(i / 3 + 11);
        setLang("0");
        const qint64 jalaliCount = MyDate::dayesBetwean2Date(text(a), text(b));
        setLang("1");
        const QString ga = text(a.toGregorian());
        const QString gb = text(b.toGregorian());
        EXPECT_EQ(MyDate::dayesBetwean2Date(ga, gb), jalaliCount) << qPrintable(text(a));
        EXPECT_EQ(MyDate::dayesBetwean2DateGeorguic(ga, gb), jalaliCount);
        // Ties both counts to the day numbers, since the two calendars could agree on a wrong
        // value.
        EXPECT_EQ(jalaliCount, a.dayNumber() - b.dayNumber());
    }
}

TEST_F(MyDateTest, DaylightSavingKeepsWholeDays)
{
    const ZoneGuard berlin("Europe/Berlin");
    const QDateTime utcMidnight(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    // Makes sure the zone switch took effect: Berlin is one hour ahead of UTC in winter, so its
    // midnight comes 3600 s earlier. In a zone without the change the checks below would prove
    // nothing.
    ASSERT_EQ(localMilli(2024, 1, 1), utcMidnight.toMSecsSinceEpoch() - 3600 * 1000);
    setLang("1");
    // 31 March 2024 had 23 hours in Berlin.
    EXPECT_EQ(MyDate::dayesBetwean2DateGeorguic("2024/04/01", "2024/03/31"), 1);
    EXPECT_EQ(MyDate::dayUntilToday("2024/04/01", true) - MyDate::dayUntilToday("2024/03/31", true), 1);
    // 03:30 is the first half hour after the clocks jump from 02:00 to 03:00, so adding 3.5 hours
    // to midnight would miss it by an hour.
    const QString stamp = QString::number(MyDate::convertDateTimeToMilli("2024/03/31 - 03:30:00"));
    EXPECT_EQ(MyDate::convertTimeMilliToDateTime(stamp), "2024/03/31 - 03:30:00");
    MyDate::convertDateTimeToMilli("2024/03/31 - 02:30:00");  // not a clock time there
}

// Whatever the text and the calendar, every operation returns.
TEST_F(MyDateTest, BadTextsNeverCrash)
{
    const QStringList texts{"", "-", "/", "//", " - ", "null", "abc", "1402/13/40 - 99:99:99",
                            "۱۴۰۲/۰۵/۰۹ - ۰۸:۰۳:۰۷", "99999999999/99999999999/1", "-5/-5/-5",
                            "1402/05/09 - 08:03:07 - 1", "1e300/1/1", "NaN", QString(5000, '9'),
                            "4294968698/05/09", "2023-07-31 08:03:07:99:99"};
    for (const QString lang : {"0", "1", "2", "-1", "abc"}) {
        setLang(lang);
        for (const QString& t : texts) {
            // Results in this loop are dropped on purpose: what is tested is that each call comes
            // back, for each text under each setting.
            MyDate::convertTimeMilliToDateTime(t);
            MyDate::checkZero(t);
            MyDate::convertToShamsi(t);
            MyDate::convertToShamsi(t, {.reverse = true});
            MyDate::reverseDateTime(t);
            MyDate::convertOnlyDateToLongDate(t);
            MyDate::convertDateToLongDate(t);
            MyDate::convertDateTimeToMilli(t);
            MyDate::convertDateToMilli(t);
            MyDate::convertStringToShamsi(t);
            MyDate::dateAddDay(t, 1);
            // With the largest qint64 as day count, a plain sum with a positive day number would
            // overflow.
            MyDate::dateAddDay("1402/05/09", std::numeric_limits<qint64>::max());
            MyDate::dayesBetwean2Date(t, t);
            MyDate::dayesBetwean2DateGeorguic(t, "2023/07/31");
            MyDate::dayUntilToday(t, true);
            MyDate::howDayRemining(t);
        }
        MyDate::currentDateForShow();
    }
    // A number past int's range must not wrap round into a valid year.
    setLang("0");
    // 4294968698 is 2^32 + 1402, so cutting it to 32 bits would yield the valid year 1402. The
    // hour in the next check is 2^32 + 8 and would turn into 8 in the same way.
    EXPECT_EQ(MyDate::convertStringToShamsi("4294968698/05/09"), *CalendarDate::jalali(0, 1, 1));
    EXPECT_EQ(MyDate::convertDateTimeToMilli("1402/05/09 - 4294967304:00:00"), 0);
    // Twenty digits exceed the largest qint64, 9223372036854775807, and give an empty text as
    // other unreadable stamps do.
    EXPECT_EQ(MyDate::convertTimeMilliToDateTime("99999999999999999999"), "");
    EXPECT_EQ(MyDate::convertToShamsi("۲۰۲۳-۰۷-۳۱ ۰۸:۰۳"), "1402/05/09 08:03:00");
}
