/*
 * Times the list editor's catalogue, both loading it and searching it in memory, against bare
 * reads of the four tables named in bareCatalogue. Both editor benchmarks go through loadArray,
 * which has to run before a search has anything to look in. Main reports each as a ratio to
 * BM_SelectCatalogue.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>

#include "BareSelect.h"
#include "AccountBench.h"
#include "data/DB.h"
#include "pages/list_maker/ListMakerState.h"

namespace {

// The rows the editor's catalogue reads, stepped through and nothing kept.
void bareCatalogue()
{
    // Advanced products are left out by this read.
    benchmark::DoNotOptimize(bareSelect("SELECT product_id, name, bar_code, product_code FROM product "
                                        "WHERE remove = 0 AND archive = 0 AND is_advanced_product = 0",
                                        {}));
    // A sku counts only while its product is not removed, hence the EXISTS beside the sku's own
    // flags.
    benchmark::DoNotOptimize(bareSelect("SELECT sku_id, name, bar_code, sku_code FROM sku WHERE remove = 0 AND "
                                        "archive = 0 AND EXISTS (SELECT 1 FROM product p WHERE "
                                        "p.product_id = sku.product_id AND p.remove = 0)",
                                        {}));
    benchmark::DoNotOptimize(bareSelect("SELECT service_id, name FROM service WHERE remove = 0", {}));
    benchmark::DoNotOptimize(bareSelect("SELECT invoice_cost_id, name FROM invoice_cost WHERE remove = 0", {}));
}

void BM_SelectCatalogue(benchmark::State& state)
{
    for (auto _ : state)
        bareCatalogue();
}

// The editor's catalogue, read once per editor.
void BM_LoadArray(benchmark::State& state)
{
    // The editor is made anew at each run, so no run starts with an array filled by the one
    // before.
    for (auto _ : state) {
        ListMakerState editor({.type = 2});
        editor.loadArray();
        benchmark::DoNotOptimize(editor.product_service_cost_array.size());
    }
}

// One search of the catalogue in memory, as a pause in typing in the search cell runs it.
void BM_Search(benchmark::State& state)
{
    // Loaded once ahead of the loop, so the time is that of the search alone.
    ListMakerState editor({.type = 2});
    editor.loadArray();
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.getSuggestionArray(QStringLiteral("product 12")).size());
}

BENCHMARK(BM_SelectCatalogue)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LoadArray)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

// The benchmarks are named by strings here, so renaming a function means changing its ratio line
// too.
int main(int argc, char** argv)
{
    return runAccountBench<QCoreApplication>(argc, argv, {.ratios = [](const RatioReporter& reporter) {
                                                 reporter.printRatio("BM_LoadArray", "BM_SelectCatalogue");
                                                 reporter.printRatio("BM_Search", "BM_SelectCatalogue", " (a search, in memory)");
                                             }});
}
