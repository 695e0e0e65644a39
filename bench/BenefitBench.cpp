#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <sqlite3.h>

#include <cstdio>

#include "BenchAccount.h"
#include "RatioReporter.h"
#include "data/G.h"
#include "data/DB.h"
#include "data/product/Benefit.h"

namespace {

DB::Handle snapshot;

// Every live row of the year stepped through with its columns read as text, nothing done to them.
qint64 bareScan()
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(snapshot.get(),
                       "SELECT in_out_id, product_id, sku_id, service_id, from_store_id, back_buy_sell_id, "
                       "production_inout_id, no_benefit, is_sub, input, output, price, service_fix_price, date_time "
                       "FROM in_out WHERE remove = 0 AND year = ? ORDER BY id",
                       -1, &statement, nullptr);
    sqlite3_bind_int64(statement, 1, G::year());
    qint64 rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < 14; ++column)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

void BM_ScanYear(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareScan());
}

void BM_YearBenefit(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Benefit({.conn = snapshot.get()}).getYearBenefit());
}

BENCHMARK(BM_ScanYear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_YearBenefit)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const BenchAccount account;
    if (!account.ready())
        return 1;
    // Profit reads an in-memory copy, as the pages do.
    snapshot = DB::memoryCopy();
    if (!snapshot) {
        std::fprintf(stderr, "no in-memory copy: %s\n", DB::lastError().toUtf8().constData());
        return 1;
    }
    std::printf("year %d: %lld live rows\n", G::year(), static_cast<long long>(bareScan()));
    // Printed in full so that a change to the engine can be checked to leave the figure as it was.
    std::printf("year profit: %.17g\n", Benefit({.conn = snapshot.get()}).getYearBenefit());

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_YearBenefit", "BM_ScanYear", " (target <= 3)");
    benchmark::Shutdown();
    snapshot.reset();
    DB::dispose();
    return 0;
}
