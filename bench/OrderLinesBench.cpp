#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "AccountBench.h"
#include "BareSelect.h"
#include "data/order/OrderLines.h"

namespace {

// The product columns the order pager's lines are made of, beside which building them is set.
const char* const kProductsRead = "SELECT product_id, name, unit, unit_sub, invoice_info, zarib, tax, sell_price FROM product "
                                  "WHERE remove = 0 ORDER BY id DESC";

void BM_OrderProductsBare(benchmark::State& state)
{
    qint64 rows = 0;
    for (auto _ : state)
        rows = bareSelect(kProductsRead, {});
    state.counters["rows"] = double(rows);
}

// Every product offered: what the pager does as it opens when neither products nor a
// catalogue are chosen (the lines, the first one made to be shown, the totals).
void BM_OrderLinesAll(benchmark::State& state)
{
    qint64 lines = 0;
    for (auto _ : state) {
        const OrderLines built = OrderLines::ofOrder(0, {}, 0);
        lines = built.size();
        benchmark::DoNotOptimize(&built.line(0));
        benchmark::DoNotOptimize(built.totals());
    }
    state.counters["lines"] = double(lines);
}

BENCHMARK(BM_OrderProductsBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderLinesAll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runAccountBench<QCoreApplication>(
        argc, argv, {.ratios = [](RatioReporter& reporter) {
            reporter.printRatio("BM_OrderLinesAll", "BM_OrderProductsBare");
        }});
}
