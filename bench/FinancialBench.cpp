#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "AccountBench.h"
#include "BareSelect.h"
#include "core/login/Login.h"
#include "data/G.h"
#include "data/money/FinanceList.h"
#include "data/money/FinanceQuery.h"
#include "kit/list/RowsModel.h"

namespace {

// The columns each segment of the finance tab reads, without the party names.
const char* const kCosts = "SELECT cost_id, name, cost_group_id, price, date_time, info FROM cost WHERE remove = 0 AND year = ? "
                           "ORDER BY id DESC";
const char* const kCheques = "SELECT cheque_id, payer_id, receiver_id, is_passed, transfer_to_id, amount, due_date, date_time, "
                             "cheque_number, bank_name, info FROM cheque WHERE remove = 0 AND year = ? ORDER BY id DESC";
const char* const kFunds = "SELECT fund_acc_id, name, deposit, withdrawal, account_number, card_number, bank_branch, info "
                           "FROM fund_acc WHERE remove = 0 AND type = ? ORDER BY id DESC";

FinanceLoad everything()
{
    return {.right = 2, .user = Login::getLoginUserName(), .business = QStringLiteral("business"), .year = G::year()};
}

// The page's load: the read, then the stored sort (the default one of the segment).
void load(benchmark::State& state, FinanceSegment segment)
{
    for (auto _ : state) {
        QList<FinanceRow> rows = FinanceQuery::load(segment, everything());
        FinanceList::sort(rows, segment, FinanceList::defaultSort(segment));
        benchmark::DoNotOptimize(rows);
    }
}

// A search of three letters typed one by one over the loaded rows, each step as the page runs it.
void search(benchmark::State& state, FinanceSegment segment, const QString& text)
{
    const QList<FinanceRow> all = FinanceQuery::load(segment, everything());
    const QList<qint64> groups{1, 2};
    const QList<qint64> kinds{1, 4};
    RowsModel<FinanceRow> rows({.id = &FinanceRow::id,
                                .matches = &FinanceList::matches,
                                .narrow = true,
                                .keep = [&](const FinanceRow& row) { return FinanceList::keeps(row, segment, groups, kinds); }});
    rows.setRows(all);
    for (auto _ : state) {
        rows.setSearch({});
        for (qsizetype length = 1; length <= text.size(); ++length)
            rows.setSearch(text.left(length));
        benchmark::DoNotOptimize(rows.shown());
    }
}

void BM_SelectCosts(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(kCosts, {G::year()}));
}
void BM_SelectCheques(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(kCheques, {G::year()}));
}
void BM_SelectAccounts(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(kFunds, {2}));
}
void BM_LoadCosts(benchmark::State& state)
{
    load(state, FinanceSegment::Costs);
}
void BM_LoadCheques(benchmark::State& state)
{
    load(state, FinanceSegment::Cheques);
}
void BM_LoadAccounts(benchmark::State& state)
{
    load(state, FinanceSegment::Accounts);
}
void BM_SearchCosts(benchmark::State& state)
{
    search(state, FinanceSegment::Costs, QStringLiteral("123"));
}
void BM_SearchCheques(benchmark::State& state)
{
    search(state, FinanceSegment::Cheques, QStringLiteral("123"));
}

BENCHMARK(BM_SelectCosts)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SelectCheques)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SelectAccounts)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LoadCosts)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoadCheques)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoadAccounts)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SearchCosts)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SearchCheques)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return runAccountBench<QCoreApplication>(
        argc, argv,
        {.account = {.products = 200, .advancedProducts = 10, .persons = 5000, .invoices = 1000, .movements = 1000,
                     .funds = 200, .costs = 100000, .cheques = 100000},
         .ratios =
             [](const RatioReporter& reporter) {
                 reporter.printRatio("BM_LoadCosts", "BM_SelectCosts", " (100k costs, newest first)");
                 reporter.printRatio("BM_LoadCheques", "BM_SelectCheques", " (100k cheques, names joined, by due date)");
                 reporter.printRatio("BM_LoadAccounts", "BM_SelectAccounts", " (bank accounts)");
                 reporter.printRatio("BM_SearchCosts", "BM_SelectCosts", " (three letters typed, group filter)");
                 reporter.printRatio("BM_SearchCheques", "BM_SelectCheques", " (three letters typed, kind filter)");
             }});
}
