/*
 * Times the report passes, which add up money, profit and capital or list single rows, against
 * bare reads of the tables they draw on. Each pass benchmark hands a new ReportRun to the report
 * functions, which leave their totals or rows in it. Each Bare benchmark steps through a chosen
 * set of the SELECTs below by way of bare(). Main pairs the two kinds, so a change in what a pass
 * reads calls for the same change in its set.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "AccountBench.h"
#include "BareSelect.h"
#include "data/G.h"
#include "data/product/Inventory.h"
#include "data/report/BenefitHelper.h"
#include "data/report/FinancialHelper.h"
#include "data/report/ReportPasses.h"

namespace {

// The reads each pass is set against: its tables' rows stepped through bare.
const char* const kFunds = "SELECT fund_acc_id, type, name, deposit, withdrawal, insert_time_milli FROM fund_acc";
const char* const kDeposits = "SELECT deposit_id, fund_acc_id, price, date_time FROM deposit WHERE remove = 0 AND year = ?1";
const char* const kWithdrawals = "SELECT withdrawal_id, fund_acc_id, price, date_time FROM withdrawal "
                                 "WHERE remove = 0 AND year = ?1";
const char* const kCosts = "SELECT cost_id, name, cost_group_id, price, from_date, to_date, date_time FROM cost "
                           "WHERE remove = 0 AND year = ?1";
const char* const kCheques = "SELECT cheque_id, payer_id, receiver_id, transfer_to_id, amount, date_time, due_date "
                             "FROM cheque WHERE remove = 0 AND year = ?1";
// The movements are shared by the money, profit and line sets, so a column added here raises the
// base of three ratios.
const char* const kLines = "SELECT in_out_id, product_id, sku_id, service_id, from_store_id, back_buy_sell_id, "
                           "production_inout_id, no_benefit, is_sub, input, output, price, service_fix_price, date_time, "
                           "person_id, buy_sell_id, invoice_cost_id FROM in_out WHERE remove = 0 AND year = ?1";
const char* const kItems = "SELECT product_id, remove, sell_price, zarib, is_advanced_product FROM product";
const char* const kSkus = "SELECT sku_id, remove, sell_price FROM sku";
const char* const kInvoices = "SELECT buy_sell_id, off_percent, off FROM buy_sell";
const char* const kInventory = "SELECT product_id, sku_id, input, output, sub_input, sub_output FROM inventory";

// Runs the statements one after another and returns the sum of their rows. The current year is
// handed to each, including those such as kFunds that have no ?1.
qint64 bare(std::initializer_list<const char*> reads)
{
    qint64 rows = 0;
    for (const char* sql : reads)
        rows += bareSelect(sql, {G::year()});
    return rows;
}

void BM_MoneyBare(benchmark::State& state)
{
    // kCheques stands twice on purpose of the count: its rows are stepped through two times and
    // weigh double in this base.
    for (auto _ : state)
        benchmark::DoNotOptimize(bare({kFunds, kDeposits, kWithdrawals, kCosts, kCheques, kCheques, kLines}));
}

// The financial section's totals and the invoice costs, as the totals pass runs them.
void BM_MoneyPass(benchmark::State& state)
{
    for (auto _ : state) {
        // A new run at each turn keeps totals from adding up across iterations. Both calls below
        // write into the same one.
        ReportRun run;
        ReportPasses::calculateFinancial(run);
        FinancialHelper::invoiceCost(run);
        benchmark::DoNotOptimize(run.totals);
    }
}

void BM_ProfitBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bare({kLines, kItems, kSkus, kInvoices, kInventory}));
}

void BM_ProfitPass(benchmark::State& state)
{
    for (auto _ : state) {
        // The three steps share this run, so its totals cover the profit and both capital figures,
        // and the time is that of all three.
        ReportRun run;
        BenefitHelper::benefit(run);
        BenefitHelper::sarmayeBuy(run);
        BenefitHelper::sarmayeSell(run);
        benchmark::DoNotOptimize(run.totals);
    }
}

void BM_LinesBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bare({kLines, kItems, kSkus}));
}

// Runs one report function in list mode, with the key naming the report whose rows are wanted. The
// function comes as a plain pointer, so benefit and costs go through the same loop. The rows
// counter keeps the last run's count, which shows whether the list was filled at all.
void runList(benchmark::State& state, const char* key, void (*operation)(ReportRun&))
{
    qint64 rows = 0;
    for (auto _ : state) {
        ReportRun run{.mode = ReportRun::Mode::List, .reportKey = QString::fromUtf8(key)};
        operation(run);
        rows = run.rows.size();
        benchmark::DoNotOptimize(run.rows.data());
    }
    state.counters["rows"] = double(rows);
}

// Set against BM_LinesBare, whose base leaves out the invoices and the inventory that
// BM_ProfitBare includes.
void BM_BenefitList(benchmark::State& state)
{
    runList(state, "Benefit", &BenefitHelper::benefit);
}

void BM_CostsBare(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bare({kCosts}));
}

void BM_CostList(benchmark::State& state)
{
    runList(state, "cost", &FinancialHelper::costs);
}

// No iteration count is fixed for these, so the library chooses how often each one runs.
BENCHMARK(BM_MoneyBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoneyPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfitBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfitPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BenefitList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostsBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runAccountBench<QCoreApplication>(
        argc, argv,
        {.account = {.funds = 200, .costs = 100000, .cheques = 100000},
         .prepare =
             [] {
                 // kInventory reads the stock table, so it is brought up to date before anything
                 // is timed.
                 Inventory::updateAllInventory();
                 return true;
             },
         .ratios =
             [](const RatioReporter& reporter) {
                 // This is text added to each ratio's line, shared so that the four read alike.
                 const char* const limit = " (at most 3)";
                 reporter.printRatio("BM_MoneyPass", "BM_MoneyBare", limit);
                 reporter.printRatio("BM_ProfitPass", "BM_ProfitBare", limit);
                 reporter.printRatio("BM_BenefitList", "BM_LinesBare", limit);
                 reporter.printRatio("BM_CostList", "BM_CostsBare", limit);
             }});
}
