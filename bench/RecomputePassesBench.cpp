#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "BenchAccount.h"
#include "RatioReporter.h"
#include "data/G.h"
#include "data/invoice/BackBuySell.h"
#include "data/DB.h"
#include "data/DBHelper.h"
#include "data/Tables.h"
#include "data/money/FundAcc.h"
#include "data/person/Person.h"
#include "data/invoice/Buy_Sell.h"
#include "data/product/Inventory.h"

namespace {

// Every row the full pass reads, stepped through with nothing done to them.
const char* const kScans[] = {
    "SELECT buy_sell_id, buyer_id, seller_id, amount, off, off_percent FROM buy_sell WHERE remove = 0 AND year = ?1",
    "SELECT back_buy_sell_id, buyer_id, seller_id, amount FROM back_buy_sell WHERE remove = 0 AND year = ?1",
    "SELECT buy_sell_id, back_buy_sell_id, product_id, sku_id, store_id, input, output, price, fee, is_sub "
    "FROM in_out WHERE remove = 0 AND year = ?1",
    "SELECT pay_recive_id, payer_id, receiver_id, amount FROM pay_recive WHERE remove = 0 AND year = ?1",
    "SELECT product_id, is_advanced_product FROM product WHERE remove = 0",
    "SELECT person_id, sell, buy, pay, receive FROM person WHERE remove = 0",
    "SELECT fund_acc_id, deposit, withdrawal FROM fund_acc WHERE remove = 0",
    "SELECT fund_acc_id, price FROM deposit WHERE remove = 0 AND year = ?1",
    "SELECT fund_acc_id, price FROM withdrawal WHERE remove = 0 AND year = ?1",
};

qint64 bareScan()
{
    qint64 rows = 0;
    for (const char* sql : kScans) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(DB::db(), sql, -1, &statement, nullptr) != SQLITE_OK)
            continue;
        sqlite3_bind_int64(statement, 1, G::year());
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
            ++rows;
        }
        sqlite3_finalize(statement);
    }
    return rows;
}

void BM_BareScan(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareScan());
}

void BM_FullPass(benchmark::State& state)
{
    for (auto _ : state) {
        QFuture<bool> pass = Tables::updateAll();
        pass.waitForFinished();
        if (!pass.result())
            state.SkipWithError("the worker could not open its connection");
    }
}

// Nothing flagged: the pass should cost little more than starting its worker.
void BM_FlaggedPassNothingFlagged(benchmark::State& state)
{
    for (auto _ : state)
        Tables::mustUpdateAll().waitForFinished();
}

// Each step of the full pass on its own, in the pass's order, to show where its time goes.
template <void (*Step)()>
void BM_Step(benchmark::State& state)
{
    for (auto _ : state)
        Step();
}

void removeDrafts()
{
    DBHelper::removeDrafts();
}

BENCHMARK(BM_BareScan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FullPass)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Step<removeDrafts>)->Name("BM_StepRemoveDrafts")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Step<Buy_Sell::updateAll>)->Name("BM_StepBuySell")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Step<BackBuySell::updateAll>)->Name("BM_StepBackBuySell")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Step<Inventory::updateAllInventory>)->Name("BM_StepInventory")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Step<Person::updateAll>)->Name("BM_StepPerson")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Step<FundAcc::updateAll>)->Name("BM_StepFundAcc")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FlaggedPassNothingFlagged)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const BenchAccount account;
    if (!account.ready())
        return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_FullPass", "BM_BareScan");
    benchmark::Shutdown();
    DB::dispose();
    return 0;
}
