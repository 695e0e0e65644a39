/*
 * Times the year's profit against two yardsticks over the same rows, a bare scan and a plain
 * first-in-first-out costing, and the profit of single products with a shared copy against a fresh
 * copy per call. The prepare step in main() sets the account and its in-memory snapshot anew at
 * each scale, before the benchmarks that read them run. The ratios then set the timings side by
 * side.
 */
#include <benchmark/benchmark.h>

#include <QHash>
#include <QList>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <deque>

#include "BenchRun.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/product/Benefit.h"

namespace {

DB::Handle snapshot;
// Not owned: it points at the generator runBenchmarks() holds for the current scale and is valid
// only until that scale ends.
AccountGenerator* account = nullptr;

// plainFifo() reads these columns by position (1 product, 2 SKU, 9 input, 10 output, 11 price, 13
// date) and bareScan() counts on 14 of them, so a change here must be followed in both.
const char* const kYearRows = "SELECT in_out_id, product_id, sku_id, service_id, from_store_id, back_buy_sell_id, "
                              "production_inout_id, no_benefit, is_sub, input, output, price, service_fix_price, "
                              "date_time FROM in_out WHERE remove = 0 AND year = ? ORDER BY id";

// Every live row of the year stepped through with its columns read as text, nothing done to them.
qint64 bareScan()
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(snapshot.get(), kYearRows, -1, &statement, nullptr);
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

// The same rows costed first in first out the plain way: floating-point sums, each
// item's rows in date order, inputs taken by outputs from a queue.
double plainFifo()
{
    struct Entry {
        QByteArray date;
        double input = 0;
        double output = 0;
        double price = 0;
    };
    QHash<qint64, QList<Entry>> items;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(snapshot.get(), kYearRows, -1, &statement, nullptr);
    sqlite3_bind_int64(statement, 1, G::year());
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const qint64 sku = sqlite3_column_int64(statement, 2);
        // SKUs are keyed by their negative, so SKU 7 (-7) and product 7 (7) keep separate queues.
        const qint64 key = sku > 0 ? -sku : sqlite3_column_int64(statement, 1);
        // The date is copied into the entry because SQLite's text pointer is good only until the
        // next step. Empty text in input or output reads as 0.
        items[key] << Entry{.date = reinterpret_cast<const char*>(sqlite3_column_text(statement, 13)),
                            .input = sqlite3_column_double(statement, 9),
                            .output = sqlite3_column_double(statement, 10),
                            .price = sqlite3_column_double(statement, 11)};
    }
    sqlite3_finalize(statement);
    double profit = 0;
    for (QList<Entry>& entries : items) {
        // Dates compare as text, which works because they are zero-padded. The stable sort leaves
        // rows of the same moment in the id order of the query.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.date < b.date; });
        std::deque<std::pair<double, double>> lots;
        for (const Entry& e : entries) {
            if (e.input > 0)
                lots.emplace_back(e.input, e.price);
            double left = e.output;
            profit += e.output * e.price;
            // With lots of 5 at 10 and 5 at 12, an output of 7 at 20 adds 140, then takes off 50
            // and 24: profit 66, with 3 at 12 left in the queue. Whatever exceeds the lots is
            // counted at no cost.
            while (left > 0 && !lots.empty()) {
                const double used = std::min(left, lots.front().first);
                profit -= used * lots.front().second;
                left -= used;
                if ((lots.front().first -= used) <= 0)
                    lots.pop_front();
            }
        }
    }
    return profit;
}

void BM_ScanYear(benchmark::State& state)
{
    repeated(state, [] { benchmark::DoNotOptimize(bareScan()); });
}

void BM_PlainFifo(benchmark::State& state)
{
    repeated(state, [] { benchmark::DoNotOptimize(plainFifo()); });
}

void BM_YearBenefit(benchmark::State& state)
{
    repeated(state, [] { benchmark::DoNotOptimize(Benefit({.conn = snapshot.get()}).getYearBenefit()); });
}

// Shared by both product benchmarks, so that their ratio compares equal work.
constexpr int kPageCalls = 10;

qint64 nthProduct(int n)
{
    const QList<qint64>& products = account->simpleProducts();
    // A fixed stride spreads the picks over the list and gives both benchmarks the same products:
    // of 19500, calls 0, 1 and 3 take positions 0, 7919 and 4257.
    return products.at(qsizetype((n * 7919) % products.size()));
}

// The profit a product page asks for, ten times over, as the worker form gives it:
// one in-memory copy for all ten while the data does not change.
void BM_ProfitWorkers(benchmark::State& state)
{
    // Each result is taken before the next call starts, so the ten calls run one after another.
    for (auto _ : state)
        for (int n = 0; n < kPageCalls; ++n)
            benchmark::DoNotOptimize(Benefit::getProductBenefitByThread(nthProduct(n), QStringLiteral("product")).result());
}

// The same with a fresh copy of the database for each call.
void BM_ProfitWorkersCopyEach(benchmark::State& state)
{
    for (auto _ : state) {
        for (int n = 0; n < kPageCalls; ++n) {
            // Made inside the timed loop on purpose of the comparison: the copying is part of what
            // each call costs here.
            const DB::Handle copy = DB::memoryCopy();
            benchmark::DoNotOptimize(Benefit::getProductBenefit(nthProduct(n), QStringLiteral("product"), {.conn = copy.get()}));
        }
    }
}

// Fixed iteration counts keep the library from repeating these long runs until its minimum time is
// reached.
BENCHMARK(BM_ScanYear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainFifo)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_YearBenefit)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ProfitWorkers)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ProfitWorkersCopyEach)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {.prepare =
                              [](AccountGenerator& generator) {
                                  account = &generator;
                                  // Profit reads an in-memory copy, as the pages do.
                                  snapshot = DB::memoryCopy();
                                  // Reads through the snapshot, so it has to follow the assignment
                                  // above.
                                  std::printf("year %d: %lld live rows; year profit %.17g\n", G::year(),
                                              static_cast<long long>(bareScan()),
                                              Benefit({.conn = snapshot.get()}).getYearBenefit());
                              },
                          .ratios =
                              [](const RatioReporter& r) {
                                  r.printRatio("BM_YearBenefit", "BM_ScanYear", " (target <= 1.5)", true);
                                  r.printRatio("BM_YearBenefit", "BM_PlainFifo", "", true);
                                  r.printRatio("BM_ProfitWorkers", "BM_ProfitWorkersCopyEach");
                              },
                          .growth = {"BM_ScanYear", "BM_PlainFifo", "BM_YearBenefit"}});
}
