/*
 * Times the dashboard's weekly sales chart and its day summary against SQL aggregates over the
 * same tables. daySums builds one statement that covers the whole summary, and each application
 * call is paired with its SQL in the ratios main prints. The preparation in main sets the language
 * preference and the clock first, as WeeklySales::compute is given no date.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <string>

#include "BareSelect.h"
#include "AccountBench.h"
#include "core/CalendarDate.h"
#include "core/Clock.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/G.h"
#include "pages/dashboard/DaySummary.h"
#include "pages/dashboard/WeeklySales.h"

namespace {

// A day inside the generated year, which holds about 500 sales a day.
const QString kDay = QStringLiteral("1404/06/15");

// The same rows as the chart, summed by day in SQL.
const char* const kSalesByDay = "SELECT substr(date_time, 1, 10) AS day, SUM(amount), COUNT(*) FROM buy_sell "
                                "WHERE seller_id = -1 AND remove = 0 AND year = ? GROUP BY day";

// The nine sums of the day's summary as plain aggregates, the day written into the text.
std::string daySums()
{
    const std::string like = "date_time LIKE '%" + kDay.toStdString() + "%' AND remove = 0 AND ";
    // All nine parts share ?1, so the year is bound once; a plain ? would ask for nine values.
    const std::string year = " = -1 AND year = ?1";
    std::string sql;
    const auto add = [&](const std::string& select, const std::string& table, const std::string& party) {
        // UNION ALL keeps one row for each part even when two parts give the same sum and count,
        // which UNION would merge.
        sql += (sql.empty() ? "" : " UNION ALL ") + ("SELECT " + select + " FROM " + table + " WHERE " + like + party + year);
    };
    for (const char* party : {"seller_id", "buyer_id"})
        add("SUM(amount), COUNT(*)", "buy_sell", party);
    for (const char* party : {"payer_id", "receiver_id"})
        add("SUM(amount), COUNT(*)", "pay_recive", party);
    // A cheque with is_passed = 3 adds nothing to the sum but is still counted: amounts 100 and
    // 50, the second with 3, give 100 and 2.
    for (const char* party : {"payer_id", "receiver_id"})
        add("SUM(CASE WHEN is_passed = 3 THEN 0 ELSE amount END), COUNT(*)", "cheque", party);
    for (const char* party : {"seller_id", "buyer_id"})
        add("SUM(amount), COUNT(*)", "back_buy_sell", party);
    add("SUM(output * price), COUNT(*)", "in_out", "production_inout_id");
    return sql;
}

void BM_SalesByDaySql(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(kSalesByDay, {G::year()}));
}

void BM_CalculateChart(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(WeeklySales::compute());
}

void BM_DaySumsSql(benchmark::State& state)
{
    // Built before the loop, so putting the text together is not timed.
    const std::string sql = daySums();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(sql.c_str(), {G::year()}));
}

void BM_DaySummary(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DaySummary::read(kDay));
}

BENCHMARK(BM_SalesByDaySql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DaySumsSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DaySummary)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runAccountBench<QCoreApplication>(
        argc, argv,
        {.prepare =
             [] {
                 giveInvoicesTotals();
                 MyPreferences::setString(QStringLiteral("selected_lang"), QStringLiteral("0"));
                 // A fixed clock keeps the result from depending on the day the benchmark is run.
                 // The date, 1404/06/18, lies three days after kDay.
                 Clock::set(CalendarDate::jalali(1404, 6, 18, 12)->toLocal());
                 // The temporaries behind constData() live until the whole printf call has ended,
                 // so the pointer stays valid for it.
                 std::printf("sales of the year: %s\n",
                             DB::value(QStringLiteral("SELECT count(*) FROM buy_sell WHERE seller_id = -1 AND remove = 0"))
                                 .toString()
                                 .toUtf8()
                                 .constData());
                 return true;
             },
         .ratios =
             [](const RatioReporter& reporter) {
                 reporter.printRatio("BM_CalculateChart", "BM_SalesByDaySql");
                 reporter.printRatio("BM_DaySummary", "BM_DaySumsSql");
             }});
}
