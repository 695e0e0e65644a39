/*
 * Pins the clock and the calendar, seeds invoices, and checks the figures that
 * WeeklySales::compute() builds from them. compute() takes no arguments, so a test has to set the
 * calendar, the date and the sales before it calls it. The first tests look at the shape of the
 * two weeks: which dates they hold, where they begin and what their days are called. The later
 * ones look at the money: which invoices count, and how today compares with yesterday. The pinned
 * clock outlives a single call, so the fixture releases it after each test.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "core/Clock.h"
#include "core/prefs/MyPreferences.h"
#include "data/G.h"
#include "pages/dashboard/WeeklySales.h"
#include "support/AccountFixture.h"
#include "support/InvoiceSeed.h"

namespace {

const QChar kNonJoiner(0x200C);

QStringList datesOf(const QList<SalesData>& days)
{
    QStringList dates;
    for (const SalesData& day : days)
        dates << day.date;
    return dates;
}

QStringList namesOf(const QList<SalesData>& days)
{
    QStringList names;
    for (const SalesData& day : days)
        names << day.day_name;
    return names;
}

// Consecutive dates from `first`, all inside its month.
QStringList run(const QString& first, int count)
{
    QStringList dates;
    const QStringList parts = first.split(u'/');
    // The day number is padded to two digits and does not roll over at a month's end: from
    // 2024/03/11 a count of 7 gives 11 to 17. That is why the cases below write the week crossing
    // from 1402/12/29 to 1403/01/01 in two pieces.
    for (int i = 0; i < count; ++i)
        dates << QStringLiteral("%1/%2/%3").arg(parts[0], parts[1]).arg(parts[2].toInt() + i, 2, 10, QLatin1Char('0'));
    return dates;
}

class WeeklySalesTest : public AccountFixture {
protected:
    void TearDown() override
    {
        // Released before the base fixture cleans up, so the pinned date reaches neither that
        // clean-up nor the next test.
        Clock::reset();
        AccountFixture::TearDown();
    }
    // In these tests 0 selects the Jalali calendar and 1 the Gregorian. The preference is kept as
    // text.
    static void setCalendar(int lang) { MyPreferences::setString(QStringLiteral("selected_lang"), QString::number(lang)); }
    // Noon is later than the 10:15 that sale() stamps, so a sale made today is not in the future
    // at the pinned time.
    static void today(const QDate& date) { Clock::set(QDateTime(date, QTime(12, 0))); }
    static void sale(const QString& date, const QString& amount, KeyValues extra = {})
    {
        extra.prepend({"amount", amount});
        // An empty date stays empty rather than becoming a bare time, which lets a test seed an
        // invoice without a date.
        extra.prepend({"date_time", date.isEmpty() ? date : date + QStringLiteral(" - 10:15:00")});
        // A failure here leaves the helper, not the test that called it, which runs on with the
        // failure recorded.
        ASSERT_NE(InvoiceSeed::sale(extra), 0);
    }
};

} // namespace

TEST_F(WeeklySalesTest, WeeksStartOnTheCalendarsFirstDayAndEndAtToday)
{
    struct Case {
        const char* name;
        int lang;
        QDate today;
        QStringList previous;
        QStringList current;
        QString firstName;
    };
    // Each calendar is tried at both ends of its week. On the first day the current week holds one
    // date, on the last day all seven, while the previous week has seven in either case.
    const QList<Case> cases{
        // Saturday 1403/01/04: the Jalali week starts today.
        {"jalali first day", 0, QDate(2024, 3, 23),
         QStringList{QStringLiteral("1402/12/26"), QStringLiteral("1402/12/27"), QStringLiteral("1402/12/28"),
                     QStringLiteral("1402/12/29")} + run(QStringLiteral("1403/01/01"), 3),
         {QStringLiteral("1403/01/04")}, QStringLiteral("شنبه")},
        // Friday 1403/01/03: its last day.
        {"jalali last day", 0, QDate(2024, 3, 22), run(QStringLiteral("1402/12/19"), 7),
         QStringList{QStringLiteral("1402/12/26"), QStringLiteral("1402/12/27"), QStringLiteral("1402/12/28"),
                     QStringLiteral("1402/12/29")} + run(QStringLiteral("1403/01/01"), 3),
         QStringLiteral("شنبه")},
        // Monday 2024/03/18 and Sunday 2024/03/24 in the Gregorian calendar.
        {"gregorian first day", 1, QDate(2024, 3, 18), run(QStringLiteral("2024/03/11"), 7),
         {QStringLiteral("2024/03/18")}, QStringLiteral("Monday")},
        {"gregorian last day", 1, QDate(2024, 3, 24), run(QStringLiteral("2024/03/11"), 7),
         run(QStringLiteral("2024/03/18"), 7), QStringLiteral("Monday")},
    };
    for (const Case& c : cases) {
        setCalendar(c.lang);
        today(c.today);
        const WeeklyFigures figures = WeeklySales::compute();
        EXPECT_EQ(datesOf(figures.previos_week), c.previous) << c.name;
        EXPECT_EQ(datesOf(figures.this_week), c.current) << c.name;
        // first() needs a non-empty list, so the test stops here if the previous week is missing.
        ASSERT_FALSE(figures.previos_week.isEmpty()) << c.name;
        EXPECT_EQ(figures.previos_week.first().day_name, c.firstName) << c.name;
        // long_date is the date without its slashes, read as a number: 1402/12/26 gives 14021226.
        EXPECT_EQ(figures.previos_week.first().long_date, QString(figures.previos_week.first().date).remove(u'/').toLongLong()) << c.name;
    }
}

TEST_F(WeeklySalesTest, DayNamesJoinTheirWordsWithANonJoiner)
{
    setCalendar(0);
    today(QDate(2024, 3, 22));
    const QString joined = QStringLiteral("یک") + kNonJoiner + QStringLiteral("شنبه");
    // The week of that Friday began on Saturday, so index 1 is Sunday, the first day with a name
    // of two words.
    EXPECT_EQ(namesOf(WeeklySales::compute().this_week).at(1), joined);
}

TEST_F(WeeklySalesTest, OnlyLiveSalesOfTheYearUpToTodayCount)
{
    setCalendar(0);
    today(QDate(2024, 3, 22)); // Friday 1403/01/03
    sale(QStringLiteral("1403/01/03"), QStringLiteral("100"));
    sale(QStringLiteral("1403/01/03"), QStringLiteral("50.5"));
    // The previous week runs from 1402/12/19 to 1402/12/25, which puts this sale at index 1.
    sale(QStringLiteral("1402/12/20"), QStringLiteral("70"));
    // None of these counts, though each falls in one of the two weeks or has no date.
    sale(QStringLiteral("1403/01/03"), QStringLiteral("1000"), {{"remove", 1}});
    // The day is today, so the year field alone can keep this row out.
    sale(QStringLiteral("1403/01/03"), QStringLiteral("1000"), {{"year", G::year() + 1}});
    sale(QString(), QStringLiteral("1000"));
    sale(QStringLiteral("1"), QStringLiteral("1000"));
    ASSERT_NE(InvoiceSeed::purchase({{"amount", "1000"}, {"date_time", "1403/01/03 - 09:00:00"}}), 0);

    const WeeklyFigures figures = WeeklySales::compute();
    ASSERT_EQ(figures.this_week.size(), 7);
    EXPECT_DOUBLE_EQ(figures.this_week.last().amount, 150.5);
    EXPECT_EQ(figures.this_week.last().count, 2);
    EXPECT_DOUBLE_EQ(figures.previos_week.at(1).amount, 70);
    EXPECT_EQ(figures.previos_week.at(1).count, 1);
    EXPECT_DOUBLE_EQ(figures.today_sales, 150.5);
    // Adding up both weeks catches an excluded 1000 that lands on a day not checked above: 150.5 +
    // 70 = 220.5.
    double total = 0;
    for (const QList<SalesData>* week : {&figures.this_week, &figures.previos_week})
        for (const SalesData& day : *week)
            total += day.amount;
    EXPECT_DOUBLE_EQ(total, 220.5);
}

TEST_F(WeeklySalesTest, ASaleAfterTodayIsLeftOut)
{
    setCalendar(0);
    today(QDate(2024, 3, 23)); // Saturday 1403/01/04, the week's first day
    // Tomorrow belongs to the same calendar week, but the list stops at today and has no entry for
    // it.
    sale(QStringLiteral("1403/01/05"), QStringLiteral("900"));
    const WeeklyFigures figures = WeeklySales::compute();
    ASSERT_EQ(figures.this_week.size(), 1);
    EXPECT_EQ(figures.this_week.first().count, 0);
    EXPECT_DOUBLE_EQ(figures.today_sales, 0);
}

TEST_F(WeeklySalesTest, TodayAgainstYesterdayInPercent)
{
    struct Case {
        const char* name;
        int lang;
        QDate today;
        QString yesterday;  // date text of yesterday's sale, empty for none
        QString todayDate;
        // 150 after 200 is (150 - 200) / 200, so -25 percent. With nothing sold yesterday there is
        // no base to divide by, and 0 is expected.
        double change;
    };
    // On the week's first day yesterday is the previous week's last.
    const QList<Case> cases{
        {"within the week", 0, QDate(2024, 3, 22), QStringLiteral("1403/01/02"), QStringLiteral("1403/01/03"), -25},
        {"across weeks", 0, QDate(2024, 3, 23), QStringLiteral("1403/01/03"), QStringLiteral("1403/01/04"), -25},
        {"nothing yesterday", 0, QDate(2024, 3, 22), QString(), QStringLiteral("1403/01/03"), 0},
        {"gregorian across weeks", 1, QDate(2024, 3, 18), QStringLiteral("2024/03/17"), QStringLiteral("2024/03/18"), -25},
    };
    for (const Case& c : cases) {
        // Without this the cases would add up: the 150 sold on 1403/01/03 in the first case would
        // turn the second case's yesterday into 350.
        DB::exec(QStringLiteral("DELETE FROM buy_sell"));
        setCalendar(c.lang);
        today(c.today);
        if (!c.yesterday.isEmpty())
            sale(c.yesterday, QStringLiteral("200"));
        sale(c.todayDate, QStringLiteral("150"));
        const WeeklyFigures figures = WeeklySales::compute();
        EXPECT_DOUBLE_EQ(figures.today_sales, 150) << c.name;
        EXPECT_DOUBLE_EQ(figures.yesterday_sales, c.yesterday.isEmpty() ? 0 : 200) << c.name;
        EXPECT_DOUBLE_EQ(figures.change_percent, c.change) << c.name;
    }
}
