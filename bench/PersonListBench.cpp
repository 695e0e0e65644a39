/*
 * Times the person list's load, its first screen and its search against bare reads of the persons,
 * with the year's invoices added for the last-sale sort. The prepare step first fills in balances,
 * groups and cheques, so that the loads and rows have them to work on. The load and open helpers
 * take the sort number and hold the timed loops, while the small BM_ functions only choose the
 * sort. Main then pairs each benchmark with the bare read that matches its work.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

#include "BareSelect.h"
#include "AccountBench.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/person/PersonGroup.h"
#include "kit/AppFonts.h"
#include "pages/person/PersonListData.h"
#include "pages/person/PersonRow.h"

namespace {

const char* const kLivePersons = "SELECT person_id, name, phone, address, info, person_group, sell, buy, pay, receive, "
                                 "back_from_sell, back_from_buy, insert_by_user FROM person WHERE remove = 0";

// Totals as the recomputation leaves them, groups (drawn as chips), and cheques on a fifth of the persons.
bool addBalancesAndCheques()
{
    // These ids, 1 to 3, are the ones the next statement writes into the persons, so the two have
    // to agree.
    if (!DB::exec("INSERT INTO person_group (person_group_id, name, emoji, remove) VALUES (1, 'همکار', '', 0), "
                  "(2, 'مشتری', '', 0), (3, 'تامین کننده', '', 0)"))
        return false;
    // Person 100 gets sell 3000, receive 11000 and the group text '2#'. The differing divisors 97
    // and 89 spread the balances, so sorting by debt has varied values to order.
    if (!DB::exec("UPDATE person SET sell = (person_id % 97) * 1000, receive = (person_id % 89) * 1000, "
                  "person_group = (person_id % 3 + 1) || '#'"))
        return false;
    // The cheque takes its person's id, and -1 stands on the other side. Person 10 is the payer of
    // cheque 10 with is_passed 2, and person 15 the receiver of cheque 15 with is_passed 1.
    return DB::exec("INSERT INTO cheque (cheque_id, payer_id, receiver_id, transfer_to_id, amount, is_passed, remove, year) "
                    "SELECT person_id, CASE person_id % 2 WHEN 0 THEN person_id ELSE -1 END, "
                    "CASE person_id % 2 WHEN 0 THEN -1 ELSE person_id END, 0, 50000, person_id % 3 + 1, 0, ? "
                    "FROM person WHERE person_id % 5 = 0",
                    {G::year()});
}

void BM_SelectLivePersons(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(kLivePersons, {}));
}

// The year's invoices, as the last-sale sort reads them besides the persons.
void BM_SelectYearInvoices(benchmark::State& state)
{
    // Both reads are timed together, as their sum is the base for sort 3.
    for (auto _ : state) {
        benchmark::DoNotOptimize(bareSelect(kLivePersons, {}));
        benchmark::DoNotOptimize(
            bareSelect("SELECT buy_sell_id, date_time, buyer_id, seller_id FROM buy_sell WHERE remove = 0 AND year = ?",
                       {G::year()}));
    }
}

// Only the read and its ordering are timed, with no model or widget involved.
void load(benchmark::State& state, int sort)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PersonListData::load(sort));
}

// What the tab does when it opens: the read and its order, the list model's rows, and the
// rows of the first screen (a window of the start size) built and drawn.
void open(benchmark::State& state, int sort)
{
    const QList<qint64> noGroups;
    QHash<qint64, PersonGroup_i> groups;
    // The groups are read once, outside the timed loop. The rows get a pointer to this hash, so it
    // has to outlive each window built below.
    for (const PersonGroup_i& group : PersonGroup::getPersonGroupArray({.mustReload = true}))
        groups.insert(group.ID, group);
    for (auto _ : state) {
        RowsModel<PersonListRow> model(PersonListData::parts(noGroups));
        model.setRows(PersonListData::load(sort));
        QWidget window;
        window.resize(800, 600);
        auto* column = new QVBoxLayout(&window);
        // The height is tested before a row is added, so the last row may cross the lower edge.
        // With rows 70 high, eight reach 560, a ninth makes 630 and the loop stops at the window's
        // 600. A shorter list ends it earlier.
        for (qsizetype i = 0, height = 0; i < model.shown().size() && height < window.height(); ++i) {
            const PersonListRow& person = model.shown().at(i);
            auto* row = new PersonRow(person, {.activity = PersonListData::lastActivityText(person, sort), .groups = &groups});
            height += row->sizeHint().height();
            // The layout hands the row to the window, which deletes it at the end of the run.
            column->addWidget(row);
        }
        // The stretch takes up spare height when few persons are shown, so the rows aren't pulled
        // apart.
        column->addStretch(1);
        // The window is never shown, so grabbing it is what makes the rows be laid out and
        // painted.
        benchmark::DoNotOptimize(window.grab());
    }
}

void BM_LoadNewestFirst(benchmark::State& state)
{
    load(state, 8);
}

void BM_LoadDebtorsFirst(benchmark::State& state)
{
    load(state, 6);
}

void BM_OpenNewestFirst(benchmark::State& state)
{
    open(state, 8);
}

void BM_OpenDebtorsFirst(benchmark::State& state)
{
    open(state, 6);
}

void BM_LoadLastSale(benchmark::State& state)
{
    load(state, 3);
}

void BM_FilterSearch(benchmark::State& state)
{
    const QList<qint64> groups;
    RowsModel<PersonListRow> model(PersonListData::parts(groups));
    // The persons are loaded before the loop, so only the search and the access to its result are
    // timed.
    model.setRows(PersonListData::load(8));
    for (auto _ : state) {
        model.setSearch(QStringLiteral("person 12"));
        benchmark::DoNotOptimize(model.shown());
    }
}

BENCHMARK(BM_SelectLivePersons)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SelectYearInvoices)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadNewestFirst)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoadDebtorsFirst)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OpenNewestFirst)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OpenDebtorsFirst)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoadLastSale)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FilterSearch)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return runAccountBench<QApplication>(
        argc, argv,
        {.account = {.products = 2000, .advancedProducts = 50, .persons = 5000, .invoices = 100000, .movements = 100000},
         .prepare =
             [] {
                 AppFonts::install();
                 return addBalancesAndCheques();
             },
         .ratios =
             [](const RatioReporter& reporter) {
                 reporter.printRatio("BM_LoadNewestFirst", "BM_SelectLivePersons", " (sort 8)");
                 reporter.printRatio("BM_LoadDebtorsFirst", "BM_SelectLivePersons", " (sort 6)");
                 reporter.printRatio("BM_OpenNewestFirst", "BM_SelectLivePersons", " (sort 8, the first screen drawn)");
                 reporter.printRatio("BM_OpenDebtorsFirst", "BM_SelectLivePersons", " (sort 6, the first screen drawn)");
                 // Sort 3 is set against the two reads together, since persons alone would leave
                 // the invoices it needs out of the base.
                 reporter.printRatio("BM_LoadLastSale", "BM_SelectYearInvoices",
                                     " (sort 3, against the persons and the year's invoices read bare)");
                 reporter.printRatio("BM_FilterSearch", "BM_SelectLivePersons", " (one search over the loaded persons)");
             }});
}
