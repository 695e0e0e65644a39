#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>

#include "BareSelect.h"
#include "AccountBench.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/Tables.h"
#include "data/Year.h"
#include "data/YearRollover.h"
#include "pages/tools/ActivityDbTablesInfo.h"

namespace {

// Every row the opening of a new year reads, stepped through with nothing done to them.
const char* const kClosingScans[] = {
    "SELECT person_id, sell, buy, pay, receive, back_from_sell, back_from_buy FROM person WHERE remove = 0",
    "SELECT amount, payer_id, receiver_id, transfer_to_id, is_passed FROM cheque WHERE remove = 0 AND year = ?1",
    "SELECT product_id, zarib, is_advanced_product, buy_price, sell_price FROM product WHERE remove = 0",
    "SELECT sku_id, product_id, buy_price, sell_price FROM sku WHERE remove = 0",
    "SELECT product_id, sku_id, store_id, input, output, sub_input, sub_output FROM inventory",
    "SELECT fund_acc_id, deposit, withdrawal FROM fund_acc WHERE remove = 0",
};

// Every row the statistics count, with the columns their conditions read.
const char* const kCountScans[] = {
    "SELECT remove FROM person",     "SELECT remove, seller_id, buyer_id FROM buy_sell",
    "SELECT remove, payer_id, receiver_id FROM pay_recive", "SELECT remove FROM product",
    "SELECT remove, input, output FROM in_out", "SELECT remove, type FROM fund_acc",
    "SELECT remove FROM deposit",    "SELECT remove FROM withdrawal",
    "SELECT remove FROM cheque",     "SELECT remove FROM cost",
    "SELECT remove FROM pre_invoice", "SELECT remove FROM sku",
    "SELECT remove FROM sku_attribute", "SELECT remove FROM catalog",
    "SELECT remove FROM service",    "SELECT remove, seller_id, buyer_id FROM back_buy_sell",
};

qint64 scanAll(const auto& scans)
{
    qint64 rows = 0;
    for (const char* sql : scans)
        rows += bareSelect(sql, {G::year()});
    return rows;
}

// What a closing wrote, taken away again so that the next one starts from the same year.
void undoOpening(qint64 year)
{
    for (const QString& table : Year::tabelsByYear())
        DB::exec(QStringLiteral("DELETE FROM \"%1\" WHERE year = ?").arg(table), {year});
    DB::exec(QStringLiteral("DELETE FROM year WHERE year_id = ?"), {year});
    G::setYear(int(year - 1));
}

void BM_ClosingBareScan(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(scanAll(kClosingScans));
}

void BM_YearOpening(benchmark::State& state)
{
    for (auto _ : state) {
        const YearOpened opened = YearRollover::open(QStringLiteral("bench"), QString());
        state.PauseTiming();
        if (!opened.year)
            state.SkipWithError("the opening failed");
        else
            undoOpening(*opened.year);
        state.ResumeTiming();
    }
}

void BM_CountsBareScan(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(scanAll(kCountScans));
}

void BM_StatisticsCounts(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ActivityDbTablesInfo::counts());
}

BENCHMARK(BM_ClosingBareScan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_YearOpening)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CountsBareScan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StatisticsCounts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runAccountBench<QCoreApplication>(argc, argv,
                                             {// The closing reads stored totals: the full pass first, as the closing itself does.
                                              .prepare = [] { return Tables::updateAll().result(); },
                                              .ratios =
                                                  [](const RatioReporter& reporter) {
                                                      reporter.printRatio("BM_YearOpening", "BM_ClosingBareScan");
                                                      reporter.printRatio("BM_StatisticsCounts", "BM_CountsBareScan");
                                                  }});
}
