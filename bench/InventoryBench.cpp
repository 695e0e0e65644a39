#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <string>


#include "BenchAccount.h"
#include "BareSelect.h"
#include "RatioReporter.h"
#include "data/G.h"
#include "data/DB.h"
#include "data/product/Inventory.h"

namespace {

const AccountGenerator* account = nullptr;

// The rows the recomputation of one product reads, stepped through with nothing done to them.
const char* const kOneProductRows = "SELECT production_inout_id, store_id, from_store_id, input, output, is_sub "
                                    "FROM in_out WHERE product_id = ? AND +remove = 0 AND +year = ?";
const char* const kAllRows = "SELECT production_inout_id, store_id, from_store_id, input, output, is_sub "
                             "FROM in_out WHERE remove = 0 AND year = ?";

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

void BM_SelectAllProducts(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(kAllRows, {G::year()}));
}

void BM_RecomputeAllProducts(benchmark::State& state)
{
    for (auto _ : state)
        Inventory::updateAllInventory();
}

BENCHMARK(BM_SelectOneProduct)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecomputeOneProduct)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectAllProducts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RecomputeAllProducts)->Unit(benchmark::kMillisecond)->Iterations(1);

void printQueryPlan()
{
    const QList<QVariantList> plan =
        DB::queryLists(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(kOneProductRows), {1000, G::year()});
    for (const QVariantList& row : plan)
        std::printf("plan of one product's rows: %s\n", row.value(3).toString().toUtf8().constData());
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const BenchAccount bench;
    if (!bench.ready())
        return 1;
    std::printf("%s in_out rows, %s products, %s invoices, %s persons\n",
                DB::value(QStringLiteral("SELECT count(*) FROM in_out")).toString().toUtf8().constData(),
                DB::value(QStringLiteral("SELECT count(*) FROM product")).toString().toUtf8().constData(),
                DB::value(QStringLiteral("SELECT count(*) FROM buy_sell")).toString().toUtf8().constData(),
                DB::value(QStringLiteral("SELECT count(*) FROM person")).toString().toUtf8().constData());
    printQueryPlan();
    account = &bench.generator();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_RecomputeOneProduct", "BM_SelectOneProduct");
    reporter.printRatio("BM_RecomputeAllProducts", "BM_SelectAllProducts");
    benchmark::Shutdown();
    DB::dispose();
    return 0;
}
