#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "BareSelect.h"
#include "BenchRun.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/product/Inventory.h"

namespace {

AccountGenerator* account = nullptr;
// The account as generated: an empty stock table.
std::unique_ptr<DatabaseCopy> generated;

// The rows the recomputation of one product reads, stepped through with nothing done to them.
const char* const kOneProductRows = "SELECT production_inout_id, store_id, from_store_id, input, output, is_sub "
                                    "FROM in_out WHERE product_id = ? AND +remove = 0 AND +year = ?";
// One scan of the ledger in its stored order, every column the stock is made of.
const char* const kAllRows = "SELECT product_id, sku_id, store_id, from_store_id, production_inout_id, input, output, "
                             "is_sub FROM in_out WHERE remove = 0 AND year = ?";
// The stock of every product, store and item written by SQLite itself from one grouped
// read, in floating point, in one transaction.
const std::vector<const char*> kPlainSqlStock = {
    "BEGIN IMMEDIATE",
    "DELETE FROM inventory",
    "INSERT INTO inventory (product_id, sku_id, store_id, input, output, sub_input, sub_output) "
    "SELECT product_id, sku_id, store_id, SUM(CAST(input AS REAL)), SUM(CAST(output AS REAL)), 0, 0 FROM in_out "
    "WHERE remove = 0 AND year = ?1 AND production_inout_id <> -1 GROUP BY product_id, sku_id, store_id",
    "COMMIT",
};



qint64 nthProduct(qint64 n)
{
    const QList<qint64>& products = account->simpleProducts();
    return products.at(qsizetype((n * 7919) % products.size()));
}

void BM_SelectOneProduct(benchmark::State& state)
{
    qint64 n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(kOneProductRows, {nthProduct(n++), G::year()}));
}

void BM_RecomputeOneProduct(benchmark::State& state)
{
    qint64 n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Inventory::updateNormalProduct(nthProduct(n++)));
}

void BM_ScanLedger(benchmark::State& state)
{
    repeated(state, [] { benchmark::DoNotOptimize(bareSelect(kAllRows, {G::year()})); });
}

void BM_PlainSqlStock(benchmark::State& state)
{
    statementsFromCopy(state, *generated, kPlainSqlStock);
}

void BM_StockOfAllProducts(benchmark::State& state)
{
    fromCopy(state, *generated, [](benchmark::State&) { Inventory::updateAllInventory(); });
}

// Once the stock is in step the rebuild reads and writes nothing.
void BM_StockOfAllProductsInStep(benchmark::State& state)
{
    repeated(state, [] { Inventory::updateAllInventory(); });
}

BENCHMARK(BM_SelectOneProduct)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecomputeOneProduct)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanLedger)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainSqlStock)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StockOfAllProducts)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StockOfAllProductsInStep)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {.prepare =
                              [](AccountGenerator& generator) {
                                  account = &generator;
                                  generated = std::make_unique<DatabaseCopy>();
                              },
                          .ratios =
                              [](const RatioReporter& r) {
                                  r.printRatio("BM_RecomputeOneProduct", "BM_SelectOneProduct");
                                  r.printRatio("BM_StockOfAllProducts", "BM_ScanLedger", " (target <= 2)", true);
                                  r.printRatio("BM_StockOfAllProducts", "BM_PlainSqlStock", "", true);
                                  r.printRatio("BM_StockOfAllProductsInStep", "BM_ScanLedger");
                              },
                          .growth = {"BM_ScanLedger", "BM_PlainSqlStock", "BM_StockOfAllProducts",
                                     "BM_StockOfAllProductsInStep"}});
}
