#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <memory>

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

// The finance tab's list model, as the page gives it its parts.
// The texts are those of the latest read `cells` holds.
RowsModel<FinanceRow>::Parts parts(const std::shared_ptr<const FinanceCells>& cells, FinanceSegment segment,
                                   const QList<qint64>& groups, const QList<qint64>& kinds)
{
    return {.id = &FinanceRow::id,
            .matches = [&cells](const FinanceRow& row, const QString& text) { return cells->matches(row, text); },
            .narrow = true,
            .keep = [segment, &groups, &kinds](const FinanceRow& row) { return FinanceList::keeps(row, segment, groups, kinds); }};
}

// The rows a first screen of the page builds.
constexpr qsizetype kFirstScreen = 20;

// What the page does when it opens a segment: the read and the stored sort (the default one
// of the segment), the rows handed to its list model, the totals, the lines of a first
// screen of rows; the rows are freed within the round, as the next load frees them.
void open(benchmark::State& state, FinanceSegment segment)
{
    const QList<qint64> none;
    const QString currency = QStringLiteral("تومان");
    for (auto _ : state) {
        FinanceRead read = FinanceQuery::load(segment, everything());
        FinanceList::sort(read.rows, segment, FinanceList::defaultSort(segment), *read.cells);
        RowsModel<FinanceRow> model(parts(read.cells, segment, none, none));
        model.setRows(std::move(read.rows));
        benchmark::DoNotOptimize(FinanceList::totals(segment, model.shown(), currency));
        for (qsizetype at = 0; at < std::min(kFirstScreen, model.shown().size()); ++at)
            benchmark::DoNotOptimize(FinanceList::lines(*read.cells, model.shown().at(at), segment, currency, 1));
    }
}

// A search of three letters typed one by one over the loaded rows, each step as the page runs it.
void search(benchmark::State& state, FinanceSegment segment, const QString& text)
{
    const QList<qint64> groups{1, 2};
    const QList<qint64> kinds{1, 4};
    std::shared_ptr<const FinanceCells> cells;
    RowsModel<FinanceRow> rows(parts(cells, segment, groups, kinds));
    for (auto _ : state) {
        // Each round searches a fresh read, as a search after the page opened does.
        state.PauseTiming();
        rows.setSearch({});
        FinanceRead read = FinanceQuery::load(segment, everything());
        cells = std::move(read.cells);
        rows.setRows(std::move(read.rows));
        state.ResumeTiming();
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
void BM_OpenCosts(benchmark::State& state)
{
    open(state, FinanceSegment::Costs);
}
void BM_OpenCheques(benchmark::State& state)
{
    open(state, FinanceSegment::Cheques);
}
void BM_OpenAccounts(benchmark::State& state)
{
    open(state, FinanceSegment::Accounts);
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
BENCHMARK(BM_OpenCosts)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OpenCheques)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OpenAccounts)->Unit(benchmark::kMillisecond)->Iterations(20);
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
                 reporter.printRatio("BM_OpenCosts", "BM_SelectCosts", " (100k costs, newest first)");
                 reporter.printRatio("BM_OpenCheques", "BM_SelectCheques", " (100k cheques, names joined, by due date)");
                 reporter.printRatio("BM_OpenAccounts", "BM_SelectAccounts", " (bank accounts)");
                 reporter.printRatio("BM_SearchCosts", "BM_SelectCosts", " (three letters typed, group filter)");
                 reporter.printRatio("BM_SearchCheques", "BM_SelectCheques", " (three letters typed, kind filter)");
             }});
}
