#pragma once

#include <QString>
#include <QtGlobal>

// One day of the dashboard's sales chart.
struct SalesData {
    QString day_name;   // weekday in the calendar in use, blanks as zero-width non-joiners
    QString date;       // yyyy/MM/dd in the calendar in use
    double amount = 0;  // the day's sales total
    double count = 0;   // the number of the day's sales
    qint64 long_date = 0;
};
