#include "pages/dashboard/WeeklySales.h"

#include <QHash>

#include "core/CalendarDate.h"
#include "core/Clock.h"
#include "core/MyDate.h"
#include "core/Test.h"
#include "core/prefs/MyPreferences.h"
#include "data/invoice/SalesOfDays.h"

namespace {

using System = CalendarDate::System;

constexpr int kDays = 14;
const QChar kNonJoiner(0x200C);

System chosenSystem()
{
    return Test::tInt(MyPreferences::getString(QStringLiteral("selected_lang"))) == 0 ? System::Jalali
                                                                                       : System::Gregorian;
}

// 1 is the first day of the calendar's week: Saturday (Jalali) or Monday (Gregorian).
int weekday(const CalendarDate& date)
{
    const qint64 j = date.dayNumber();
    return int((date.system() == System::Jalali ? j + 2 : j) % 7) + 1;
}

QString dateText(const CalendarDate& date)
{
    return QString::number(date.year()) + u'/' + MyDate::checkZero(date.month()) + u'/' + MyDate::checkZero(date.day());
}

SalesData dayOf(const CalendarDate& date)
{
    const QString text = dateText(date);
    return {.day_name = QString(date.weekdayName()).replace(u' ', kNonJoiner),
            .date = text,
            .long_date = MyDate::convertDateToLongDate(text)};
}

// Both weeks' records, first day first; none after today.
void layDays(const CalendarDate& today, WeeklyFigures& figures)
{
    std::optional<CalendarDate> day = today.addDays(-7);
    if (day)
        day = day->addDays(1 - weekday(*day));
    int week = 0;
    for (int i = 0; i < kDays && day && day->dayNumber() <= today.dayNumber(); ++i, day = day->addDays(1)) {
        if (weekday(*day) == 1)
            ++week;
        (week <= 1 ? figures.previos_week : figures.this_week).append(dayOf(*day));
    }
}

// The day of a date-and-time text as yyyyMMdd. The stored form "yyyy/MM/dd - HH:mm:ss" is
// read straight from its digits; anything else goes through the general reader.
qint64 dayKey(const QString& dateTime)
{
    const bool stored = dateTime.size() == 10 || (dateTime.size() > 10 && dateTime[10] == u'-')
        || (dateTime.size() > 11 && dateTime[10] == u' ' && dateTime[11] == u'-');
    if (!stored || dateTime[4] != u'/' || dateTime[7] != u'/')
        return MyDate::convertOnlyDateToLongDate(dateTime);
    qint64 key = 0;
    for (const int at : {0, 1, 2, 3, 5, 6, 8, 9}) {
        const QChar c = dateTime[at];
        if (c < u'0' || c > u'9')
            return MyDate::convertOnlyDateToLongDate(dateTime);
        key = key * 10 + (c.unicode() - u'0');
    }
    return key;
}

void addSales(const CalendarDate& today, WeeklyFigures& figures)
{
    // The two weeks share no day, so one index serves both.
    QHash<qint64, SalesData*> days;
    for (QList<SalesData>* week : {&figures.previos_week, &figures.this_week})
        for (SalesData& day : *week)
            days.insert(day.long_date, &day);
    const QList<SalesData>& first = figures.previos_week.isEmpty() ? figures.this_week : figures.previos_week;
    const std::optional<CalendarDate> tomorrow = today.addDays(1);
    if (first.isEmpty() || !tomorrow)
        return;
    // Only the two weeks' rows, by the date index: a year of sales is not read for them.
    for (const Buy_Sell_i& sale : SalesOfDays::between(first.first().date, dateText(*tomorrow))) {
        SalesData* day = days.value(dayKey(sale.DATE_TIME));
        if (day == nullptr)
            continue;
        day->count += 1;
        day->amount += sale.AMOUNT;
    }
}

} // namespace

WeeklyFigures WeeklySales::compute()
{
    WeeklyFigures figures;
    const std::optional<CalendarDate> today = CalendarDate::fromLocal(Clock::now(), chosenSystem());
    if (!today)
        return figures;
    layDays(*today, figures);
    addSales(*today, figures);

    // Today is the last day of this week; yesterday is the day before it, in the
    // previous week when today starts this one.
    if (!figures.this_week.isEmpty()) {
        figures.today_sales = figures.this_week.last().amount;
        if (figures.this_week.size() >= 2)
            figures.yesterday_sales = figures.this_week.at(figures.this_week.size() - 2).amount;
        else if (!figures.previos_week.isEmpty())
            figures.yesterday_sales = figures.previos_week.last().amount;
    }
    if (figures.yesterday_sales > 0)
        figures.change_percent = (figures.today_sales - figures.yesterday_sales) / figures.yesterday_sales * 100;
    return figures;
}
