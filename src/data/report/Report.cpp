/*
 * Holds the single shared state of the reports and moves it in and out of runs. A run is created
 * with copies of the inputs, is filled by a report builder, and is then given to install, which
 * moves its results back. Until then the shared results stay as they were.
 */
#include "data/report/Report.h"

#include "core/BigSlab.h"

#include "data/product/LedgerQuery.h"

namespace {

struct Holder {
    ReportPeriod period;
    ReportSelection selection;
    QString reportKey;
    QString reportTitle;
    ReportTotals totals;
    QList<ExcelRow> excelArray;
    QList<ReportDetailStruct> arrayAll;
};

Holder& holder()
{
    // Created on first use, so the order in which other statics are built does not matter.
    static Holder one;
    return one;
}

ReportRun runOf(ReportRun::Mode mode, bool isExcel)
{
    const Holder& h = holder();
    // The results start empty, and the number style and currency are read at this moment by the
    // run's own defaults.
    return {.mode = mode, .isExcel = isExcel, .period = h.period, .selection = h.selection, .reportKey = h.reportKey};
}

} // namespace

ReportPeriod& Report::period()
{
    return holder().period;
}

ReportSelection& Report::selection()
{
    return holder().selection;
}

QString& Report::reportKey()
{
    return holder().reportKey;
}

QString& Report::reportTitle()
{
    return holder().reportTitle;
}

ReportTotals& Report::totals()
{
    return holder().totals;
}

QList<ExcelRow>& Report::excelArray()
{
    return holder().excelArray;
}

QList<ReportDetailStruct>& Report::arrayAll()
{
    return holder().arrayAll;
}

ReportRun Report::totalsRun()
{
    ReportRun run = runOf(ReportRun::Mode::Totals, false);
    // Installing replaces the totals as a whole, so figures this pass does not compute must be
    // carried along or they would fall to zero.
    run.totals = holder().totals;
    return run;
}

void ReportRun::reserveRows(qsizetype more)
{
    // The target is the full size, not the increase: 200 rows and 1000 more ask for 1200.
    BigSlab::reserve(rows, size_t(rows.size() + more));
}

ReportRun Report::listRun(bool isExcel)
{
    return runOf(ReportRun::Mode::List, isExcel);
}

void Report::install(ReportRun run)
{
    Holder& h = holder();
    if (run.totalsMode()) {
        h.totals = std::move(run.totals);
        return;
    }
    // Only the list the run filled is replaced; the other keeps its earlier rows.
    if (run.isExcel)
        h.excelArray = std::move(run.excel);
    else
        h.arrayAll = std::move(run.rows);
}

QList<qint64> Report::addedIn(const QString& table, const ReportPeriod& period)
{
    // The stored times are texts: compared as numbers, bounds of any length hold.
    QString sql = QStringLiteral("SELECT %1_id FROM %1 WHERE remove = 0").arg(table);
    QList<qint64> params;
    // Both bounds must be set; with only one, all live records are returned.
    if (period.hasTime()) {
        sql += QStringLiteral(" AND CAST(insert_time_milli AS INTEGER) BETWEEN ? AND ?");
        params = {period.fromMilli, period.toMilli};
    }
    QList<qint64> ids;
    LedgerQuery row(nullptr, sql, params);
    while (row.next())
        ids << row.integer(0);
    return ids;
}
