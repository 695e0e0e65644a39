/*
 * Times two rankings of TopsReport, by sales and by goods put out, each beside a bare pass over
 * the rows it draws on. The bare benchmarks go through bare and the rankings through load, so a
 * pair differs only in the statements or the report key it hands over. runAccountBench drives the
 * run, with one hook that prepares the data and one that prints each ranking's time as a ratio to
 * its bare pass.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "AccountBench.h"
#include "BareSelect.h"
#include "data/G.h"
#include "data/report/Report.h"
#include "data/report/TopsReport.h"

namespace {

// What each ranking reads, stepped through bare: its documents or movements of the year
// and the records that name and check their parties or goods.
const char* const kLivePersons = "SELECT person_id FROM person WHERE remove = 0";
// Removed persons are read here too, and the sort by id is part of the bare cost.
const char* const kNames = "SELECT person_id, name FROM person ORDER BY id";
const char* const kSales = "SELECT buyer_id, amount, date_time FROM buy_sell WHERE remove = 0 AND seller_id = -1 AND year = ?1";
const char* const kProducts = "SELECT product_id, name, unit, zarib, remove FROM product";
const char* const kSkus = "SELECT sku_id, name, remove FROM sku";
const char* const kOutputs = "SELECT product_id, sku_id, output, is_sub, from_store_id, date_time FROM in_out "
                             "WHERE remove = 0 AND year = ?1";

// Each statement is handed the year, also those without a ?1, so bareSelect has to accept a value
// that has no placeholder.
void bare(benchmark::State& state, std::initializer_list<const char*> reads)
{
    for (auto _ : state) {
        qint64 rows = 0;
        for (const char* sql : reads)
            rows += bareSelect(sql, {G::year()});
        benchmark::DoNotOptimize(rows);
    }
}

void load(benchmark::State& state, const char* key)
{
    // The run is set up once, outside the loop, so that only TopsReport::load is timed.
    ReportRun run = Report::listRun(false);
    run.reportKey = QString::fromLatin1(key);
    qint64 entries = 0;
    for (auto _ : state) {
        const QList<StructTop> ranked = TopsReport::load(run);
        entries = ranked.size();
        benchmark::DoNotOptimize(ranked.data());
    }
    // A plain counter, neither summed nor divided by time: it shows the size of the last ranking.
    // A value of 0 would mean that the timing covers an empty report.
    state.counters["entries"] = double(entries);
}

void BM_SalesBare(benchmark::State& state)
{
    bare(state, {kLivePersons, kNames, kSales});
}

void BM_MostSell(benchmark::State& state)
{
    load(state, "most_sell");
}

void BM_OutputsBare(benchmark::State& state)
{
    bare(state, {kProducts, kSkus, kOutputs});
}

void BM_MostOutput(benchmark::State& state)
{
    load(state, "most_output");
}

// No iteration count is fixed here, so the library repeats each benchmark until its timing is long
// enough to report.
BENCHMARK(BM_SalesBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MostSell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutputsBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MostOutput)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runAccountBench<QCoreApplication>(argc, argv,
                                             {.prepare =
                                                  [] {
                                                      giveInvoicesTotals();
                                                      return true;
                                                  },
                                              .ratios =
                                                  [](const RatioReporter& reporter) {
                                                      const char* const limit = " (at most 3)";
                                                      reporter.printRatio("BM_MostSell", "BM_SalesBare", limit);
                                                      reporter.printRatio("BM_MostOutput", "BM_OutputsBare", limit);
                                                  }});
}
