/*
 * Times the person and product report operations, each against a bare read of rows from the tables
 * listed for it. The reference benchmarks go through bare, which sums bareSelect over a list of
 * queries; most operations go through runTotals, which gives every iteration a new ReportRun. main
 * supplies the preparation and prints each operation's time divided by that of its reference.
 * Several operations can share one reference, so changing a query list may move more than one
 * ratio.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <functional>

#include "AccountBench.h"
#include "BareSelect.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/product/Inventory.h"
#include "data/product/ProductHelper.h"
#include "data/report/PersonHelper.h"

namespace {

// The reads each operation is set against: its tables' rows stepped through bare.
const char* const kPersons = "SELECT person_id, name, sell, buy, pay, receive, back_from_sell, back_from_buy FROM person "
                             "WHERE remove = 0";
// Limited to live rows of one year, like the payments, cheques and lines below; ?1 is the year
// that bare passes in.
const char* const kInvoices = "SELECT buy_sell_id, buyer_id, seller_id, amount, date_time FROM buy_sell "
                              "WHERE remove = 0 AND year = ?1";
const char* const kPayments = "SELECT pay_recive_id, payer_id, receiver_id, amount, date_time FROM pay_recive "
                              "WHERE remove = 0 AND year = ?1";
const char* const kCheques = "SELECT amount, payer_id, receiver_id, transfer_to_id FROM cheque WHERE remove = 0 AND year = ?1";
// Products and SKUs have no year condition, so all live ones are read whichever year is current.
const char* const kProducts = "SELECT product_id, name, unit, bar_code, info, is_advanced_product, min_inventory, zarib "
                              "FROM product WHERE remove = 0";
const char* const kSkus = "SELECT sku_id, product_id, name, min_inventory, bar_code, info FROM sku WHERE remove = 0";
// Neither removed rows nor years are filtered here, so this reads the whole table.
const char* const kInventory = "SELECT product_id, sku_id, store_id, input, output, sub_input, sub_output FROM inventory";
const char* const kLines = "SELECT in_out_id, is_sub, input, output, from_store_id, date_time, sku_id, product_id, "
                           "invoice_cost_id, price, expiry_date, expiry_date_type, is_finish FROM in_out "
                           "WHERE remove = 0 AND year = ?1";

// The year is passed along with each query alike, though only those with a ?1 have a place for it.
// The sum over all queries is returned so that callers have one value to keep alive.
qint64 bare(std::initializer_list<const char*> reads)
{
    qint64 rows = 0;
    for (const char* sql : reads)
        rows += bareSelect(sql, {G::year()});
    return rows;
}

// Takes a plain function pointer, so it fits static members that need nothing but the run. An
// operation that needs a mode or key set beforehand has to write its own loop, as BM_SellList
// does.
void runTotals(benchmark::State& state, void (*operation)(ReportRun&))
{
    for (auto _ : state) {
        // Built anew in each iteration, so totals cannot pile up from one to the next. Its
        // construction and destruction are part of the measured time.
        ReportRun run;
        operation(run);
        benchmark::DoNotOptimize(run.totals);
    }
}

void BM_PersonsBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bare({kPersons}));
}

void BM_GetPersons(benchmark::State& state)
{
    runTotals(state, &PersonHelper::getPersons);
}

// The reference for both BM_BuySell and BM_SellList, so the totals and the list of invoices are
// measured against the same reads.
void BM_InvoicesBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bare({kPersons, kInvoices}));
}

void BM_BuySell(benchmark::State& state)
{
    runTotals(state, &PersonHelper::buy_sell);
}

// Measures the operation of BM_BuySell in list mode, where the result is rows and not totals.
void BM_SellList(benchmark::State& state)
{
    // Declared outside the loop because each run ends with its iteration; what remains is the
    // count of the last one.
    qint64 rows = 0;
    for (auto _ : state) {
        ReportRun run{.mode = ReportRun::Mode::List, .reportKey = QStringLiteral("sell")};
        PersonHelper::buy_sell(run);
        rows = run.rows.size();
        benchmark::DoNotOptimize(run.rows.data());
    }
    // Shown as an extra column beside the time, which tells how long a list the time stands for.
    state.counters["rows"] = double(rows);
}

void BM_PaymentsBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bare({kPersons, kPayments}));
}

// The same loop as runTotals, written out. A change to how runTotals sets up or keeps a run has to
// be repeated here for the times to stay comparable.
void BM_PayRecive(benchmark::State& state)
{
    for (auto _ : state) {
        ReportRun run;
        PersonHelper::pay_recive(run);
        benchmark::DoNotOptimize(run.totals);
    }
}

// Four tables make up this reference, so its ratio allows for more reading than that of
// BM_GetPersons, which is set against persons alone.
void BM_DebtBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bare({kPersons, kCheques, kInvoices, kPayments}));
}

void BM_PersonByDebt(benchmark::State& state)
{
    runTotals(state, &PersonHelper::personByDebt);
}

void BM_ProductsBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bare({kProducts}));
}

void BM_NumberOnProducts(benchmark::State& state)
{
    runTotals(state, &ProductHelper::numberOnProducts);
}

void BM_StockBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bare({kProducts, kInventory}));
}

// BM_StockBare with the SKUs added; it is the reference of BM_LowInventory.
void BM_LowBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bare({kProducts, kSkus, kInventory}));
}

void BM_GetProductByInventory(benchmark::State& state)
{
    runTotals(state, &ProductHelper::getProductByInventory);
}

void BM_LowInventory(benchmark::State& state)
{
    runTotals(state, &ProductHelper::lowInventory);
}

// Shared by the three operations on invoice lines: BM_AllPayForProduct, BM_MostProdctInOut and
// BM_ExpireSoon.
void BM_LinesBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bare({kProducts, kSkus, kLines}));
}

void BM_AllPayForProduct(benchmark::State& state)
{
    runTotals(state, &ProductHelper::allPayForProduct);
}

void BM_MostProdctInOut(benchmark::State& state)
{
    runTotals(state, &ProductHelper::mostProdctInOut);
}

void BM_ExpireSoon(benchmark::State& state)
{
    runTotals(state, &ProductHelper::expireSoon);
}

// No iteration count is given, so Google Benchmark repeats each one until it has run long enough.
// Times are reported per iteration, so two benchmarks with different counts can still be divided
// by each other. Each reference is registered just before the operations set against it.
BENCHMARK(BM_PersonsBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetPersons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvoicesBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuySell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SellList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaymentsBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PayRecive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DebtBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonByDebt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductsBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberOnProducts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetProductByInventory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LowBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LowInventory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllPayForProduct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MostProdctInOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpireSoon)->Unit(benchmark::kMillisecond);

} // namespace

// QCoreApplication is the application type chosen here, so no graphical interface is needed to run
// the reports.
int main(int argc, char** argv)
{
    return runAccountBench<QCoreApplication>(
        argc, argv,
        {.prepare =
             [] {
                 // Both calls sit outside the benchmark bodies, so their cost does not enter any
                 // of the measured times.
                 giveInvoicesTotals();
                 Inventory::updateAllInventory();
                 return true;
             },
         .ratios =
             [](const RatioReporter& reporter) {
                 // Only printed after each ratio. An operation of 45 ms over a reference of 20 ms
                 // shows 2.25, and one above 3 is printed just the same, without failing the run.
                 const char* const limit = " (at most 3)";
                 // printRatio prints nothing if either name has no result at the current scale,
                 // for instance when a filter left it out, so a missing line is not a ratio of
                 // zero.
                 reporter.printRatio("BM_GetPersons", "BM_PersonsBare", limit);
                 reporter.printRatio("BM_BuySell", "BM_InvoicesBare", limit);
                 reporter.printRatio("BM_SellList", "BM_InvoicesBare", limit);
                 reporter.printRatio("BM_PayRecive", "BM_PaymentsBare", limit);
                 reporter.printRatio("BM_PersonByDebt", "BM_DebtBare", limit);
                 reporter.printRatio("BM_NumberOnProducts", "BM_ProductsBare", limit);
                 reporter.printRatio("BM_GetProductByInventory", "BM_StockBare", limit);
                 reporter.printRatio("BM_LowInventory", "BM_LowBare", limit);
                 reporter.printRatio("BM_AllPayForProduct", "BM_LinesBare", limit);
                 reporter.printRatio("BM_MostProdctInOut", "BM_LinesBare", limit);
                 reporter.printRatio("BM_ExpireSoon", "BM_LinesBare", limit);
             }});
}
