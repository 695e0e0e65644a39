#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "data/Formater.h"
#include "data/G.h"
#include "data/report/Report.h"

// Runs of the report classes as the reports tab starts them, and what a list run made.
namespace ReportRuns {

inline ReportRun totalsRun(const ReportSelection& selection = {}, const ReportPeriod& period = {})
{
    return {.mode = ReportRun::Mode::Totals, .period = period, .selection = selection};
}

inline ReportRun listRun(const QString& key, const ReportSelection& selection = {}, const ReportPeriod& period = {},
                         bool isExcel = false)
{
    return {.mode = ReportRun::Mode::List, .isExcel = isExcel, .period = period, .selection = selection,
            .reportKey = key};
}

// The records of the detail rows, in their order.
inline QList<qint64> ids(const QList<ReportDetailStruct>& rows)
{
    QList<qint64> list;
    for (const ReportDetailStruct& row : rows)
        list << row.id;
    return list;
}

// An amount as the rows write it, with the currency word.
inline QString money(double amount)
{
    return Formater::formater(amount) + u' ' + G::currency();
}

// The days from..to of the first month of 1403, as both forms of the reports tab's period.
inline ReportPeriod days(int from, int to)
{
    return {.fromMilli = 1, .toMilli = 2, .fromDate = 14030100 + from, .toDate = 14030100 + to};
}

// The texts of an export row's cells.
inline QStringList texts(const ExcelRow& row)
{
    QStringList cells;
    for (const ExcelCell& cell : row.cells)
        cells << cell.text;
    return cells;
}

// A date-time of the first month of 1403.
inline QString day(int d)
{
    return QStringLiteral("1403/01/%1 - 10:00:00").arg(d, 2, 10, QLatin1Char('0'));
}

} // namespace ReportRuns
