#pragma once

#include <QList>

#include "pages/dashboard/SalesData.h"

// The dashboard's figures: the days of the previous week and of this week up to today,
// each with its sales, and today's total against yesterday's.
struct WeeklyFigures {
    QList<SalesData> previos_week;  // seven days, first day first
    QList<SalesData> this_week;     // first day of this week up to today
    double today_sales = 0;
    double yesterday_sales = 0;
    double change_percent = 0;      // 0 unless yesterday sold something
};

// Reads the sales of the two weeks in the fiscal year once and lays them on their days.
// The calendar is the device's choice (`selected_lang`: 0, missing or unreadable
// Jalali, any other number Gregorian); a Jalali week starts on Saturday, a Gregorian
// one on Monday. Days after today get no record; sales are summed in plain floating point.
class WeeklySales {
public:
    static WeeklyFigures compute();
};
