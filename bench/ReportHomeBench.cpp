/*
 * Times the report passes by section against bare reads of the same tables, both on an in-memory
 * copy of the account. OnCopy puts that copy in the current DBSlot for as long as it lives, and
 * bare and totals create one before their loop, so making the copy stays out of their times.
 * BM_Copy measures the copy by itself, and BM_ComputeAll counts it together with the passes. main
 * prepares the account and prints the ratios.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <initializer_list>

#include "AccountBench.h"
#include "BareSelect.h"
#include "data/DB.h"
#include "data/DBSlot.h"
#include "data/product/Inventory.h"
#include "data/report/BenefitHelper.h"
#include "data/report/ReportPasses.h"

namespace {

// Every row of the tables a pass reads, stepped through bare.
const char* const kPersons = "SELECT * FROM person";
// None of these queries filters by year or by remove, so they count removed rows and other years
// too and need no bound values.
const char* const kInvoices = "SELECT * FROM buy_sell";
const char* const kPayments = "SELECT * FROM pay_recive";
const char* const kCheques = "SELECT * FROM cheque";
const char* const kProducts = "SELECT * FROM product";
const char* const kSkus = "SELECT * FROM sku";
const char* const kInventory = "SELECT * FROM inventory";
const char* const kLines = "SELECT * FROM in_out";
const char* const kFunds = "SELECT * FROM fund_acc";
const char* const kDeposits = "SELECT * FROM deposit";
const char* const kWithdrawals = "SELECT * FROM withdrawal";
const char* const kCosts = "SELECT * FROM cost";
const char* const kServices = "SELECT * FROM service";

// The array behind each list lives as long as the list itself, here the whole program. Passing a
// list by value copies no queries, just the view of them.
const std::initializer_list<const char*> kPersonReads{kPersons, kInvoices, kPayments, kCheques};
const std::initializer_list<const char*> kProductReads{kProducts, kSkus, kInventory, kLines};
const std::initializer_list<const char*> kFinancialReads{kFunds, kDeposits, kWithdrawals, kCosts, kCheques};
// Overlaps the other lists: of its seven tables, services is the one that none of them reads.
const std::initializer_list<const char*> kBenefitReads{kLines, kInvoices, kProducts, kSkus, kServices, kInventory, kCosts};

// The bench thread reads an in-memory copy of the account while it lives, as the tab's
// worker does; its own connection to the file comes back after.
class OnCopy {
public:
    // The member is initialised before the body runs, so the file's connection is already kept in
    // file_ when the slot receives the copy. The other way round it would be overwritten and lost.
    OnCopy()
        : file_(std::move(DBSlot::current().conn))
    {
        DBSlot::current().conn = DB::memoryCopy();
    }
    // Runs on leaving the scope by any path and puts the file's connection back in place of the
    // copy. The slot is looked up again here, so the guard must end where the same slot is current
    // as when it began.
    ~OnCopy() { DBSlot::current().conn = std::move(file_); }
    // The saved connection can go back just once, so there must not be a second guard holding it.
    // Declaring these also keeps the compiler from adding a move.
    OnCopy(const OnCopy&) = delete;
    OnCopy& operator=(const OnCopy&) = delete;

private:
    // The file's connection, held here while the copy stands in for it.
    DB::Handle file_;
};

void bare(benchmark::State& state, std::initializer_list<const char*> reads)
{
    // Created before the loop, where the timer is not yet running, and shared by all iterations.
    const OnCopy copy;
    for (auto _ : state)
        for (const char* sql : reads)
            benchmark::DoNotOptimize(bareSelect(sql, {}));
}

// The totals of `operation`, read on the copy.
template <typename Operation>
void totals(benchmark::State& state, Operation operation)
{
    const OnCopy copy;
    for (auto _ : state) {
        ReportRun run;
        operation(run);
        benchmark::DoNotOptimize(run.totals);
    }
}

// Section is one of the ReportPasses values. Going through totals gives the pass the same copy and
// loop as the other operations.
void pass(benchmark::State& state, int section)
{
    totals(state, [section](ReportRun& run) { ReportPasses::calculate(run, section); });
}

// Works without OnCopy: the copy stays in a local handle and the slot keeps its own connection.
// Releasing the copy and the two size queries fall within the timed loop as well.
void BM_Copy(benchmark::State& state)
{
    double megabytes = 0;
    for (auto _ : state) {
        const DB::Handle copy = DB::memoryCopy();
        // The handle is passed explicitly so that the size is that of the copy and not of the
        // connection in the slot.
        const qint64 pages = DB::value(QStringLiteral("PRAGMA page_count"), {}, copy.get()).toLongLong();
        const qint64 size = DB::value(QStringLiteral("PRAGMA page_size"), {}, copy.get()).toLongLong();
        // Decimal megabytes: 25,000 pages of 4,096 bytes are 102,400,000 bytes, shown as 102.4.
        megabytes = double(pages * size) / 1e6;
    }
    state.counters["MB"] = megabytes;
}

void BM_PersonBare(benchmark::State& state)
{
    bare(state, kPersonReads);
}
void BM_PersonPass(benchmark::State& state)
{
    pass(state, ReportPasses::Persons);
}
void BM_ProductBare(benchmark::State& state)
{
    bare(state, kProductReads);
}
void BM_ProductPass(benchmark::State& state)
{
    pass(state, ReportPasses::Products);
}
void BM_FinancialBare(benchmark::State& state)
{
    bare(state, kFinancialReads);
}
void BM_FinancialPass(benchmark::State& state)
{
    pass(state, ReportPasses::Financial);
}
void BM_BenefitBare(benchmark::State& state)
{
    bare(state, kBenefitReads);
}
void BM_BenefitPass(benchmark::State& state)
{
    pass(state, ReportPasses::Profit);
}
// The profit pass in its two halves: the profit of sales, and the capital at buy and sell prices.
void BM_BenefitSales(benchmark::State& state)
{
    totals(state, &BenefitHelper::benefit);
}
void BM_BenefitCapital(benchmark::State& state)
{
    // Both calculations fill the same run, so one iteration covers the two capital figures
    // together.
    totals(state, [](ReportRun& run) {
        BenefitHelper::sarmayeBuy(run);
        BenefitHelper::sarmayeSell(run);
    });
}
// Reads the four lists one after another on a single copy. Tables found in more than one list are
// read again each time, 20 reads of 13 tables in all, so the reference is the sum of the four
// section references.
void BM_AllBare(benchmark::State& state)
{
    const OnCopy copy;
    for (auto _ : state)
        for (const auto& reads : {kPersonReads, kProductReads, kFinancialReads, kBenefitReads})
            for (const char* sql : reads)
                benchmark::DoNotOptimize(bareSelect(sql, {}));
}
void BM_AllPasses(benchmark::State& state)
{
    pass(state, ReportPasses::All);
}
// What one press of the compute button on section 4 costs: a fresh copy, then the passes.
void BM_ComputeAll(benchmark::State& state)
{
    // The guard is inside the loop here, unlike in totals, so making and dropping the copy is
    // timed. The run is declared after it and therefore destroyed first, while the copy is still
    // in the slot.
    for (auto _ : state) {
        const OnCopy copy;
        ReportRun run;
        ReportPasses::calculate(run, ReportPasses::All);
        benchmark::DoNotOptimize(run.totals);
    }
}

// Three iterations are set for all of these, so a pass and its reference are averaged over the
// same number of runs.
BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PersonBare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PersonPass)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProductBare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProductPass)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FinancialBare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FinancialPass)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BenefitBare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BenefitPass)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BenefitSales)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BenefitCapital)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AllBare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AllPasses)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ComputeAll)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runAccountBench<QCoreApplication>(
        argc, argv,
        {.prepare =
             [] {
                 // Done once in preparation and not inside a pass, so the passes are timed without
                 // this work.
                 giveInvoicesTotals();
                 Inventory::updateAllInventory();
                 return true;
             },
         .ratios =
             [](const RatioReporter& reporter) {
                 const char* const limit = " (on the in-memory copy, at most 3)";
                 reporter.printRatio("BM_PersonPass", "BM_PersonBare", limit);
                 reporter.printRatio("BM_ProductPass", "BM_ProductBare", limit);
                 reporter.printRatio("BM_FinancialPass", "BM_FinancialBare", limit);
                 reporter.printRatio("BM_BenefitPass", "BM_BenefitBare", limit);
                 // Both halves are set against the reads of the whole profit pass, so their ratios
                 // can be added and held against the line above: 1.20 and 1.50 go with about 2.70.
                 reporter.printRatio("BM_BenefitSales", "BM_BenefitBare", " (profit of sales alone)");
                 reporter.printRatio("BM_BenefitCapital", "BM_BenefitBare", " (capital alone)");
                 reporter.printRatio("BM_AllPasses", "BM_AllBare", " (section 4 whole, at most 3)");
                 // Shares its reference with the line before, so the difference is the price of
                 // the copy: with 200 ms of reads, 500 ms of passes and 620 ms with the copy, the
                 // lines show 2.50 and 3.10.
                 reporter.printRatio("BM_ComputeAll", "BM_AllBare", " (section 4 with its copy)");
             }});
}
