/*
 * Times a lazily read list in three ways, opened, scrolled to its end and as a model without
 * widgets, against one bare SELECT of the same rows. ShownList builds the window, model and list,
 * and turn() lets the event loop do the work they queue. The scrolling benchmark alternates a jump
 * to the bottom with such a turn until the model has no more to fetch.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cstdio>

#include "AccountBench.h"
#include "BareSelect.h"
#include "data/DB.h"
#include "data/G.h"
#include "kit/AppFonts.h"
#include "kit/MyText.h"
#include "kit/list/LazyQueryModel.h"
#include "kit/list/MyList.h"

namespace {

// One turn of the application's event loop, deferred deletions included.
void turn()
{
    // processEvents alone can leave objects given to deleteLater waiting, so their deletion is
    // sent explicitly afterwards.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The rows a stock-movement list shows, newest first.
const char* const kShownRows = "SELECT id, product_id, input, output, price, date_time FROM in_out "
                               "WHERE remove = 0 AND year = ? ORDER BY id DESC";

// Columns, filter, year and order repeat kShownRows. Change both together, or the ratios compare
// different rows.
LazyQuery shownRows()
{
    return {.columns = {"id", "product_id", "input", "output", "price", "date_time"},
            .from = "in_out",
            .where = "remove = 0 AND year = ?",
            .params = {G::year()},
            .orderBy = {{.key = "id", .descending = true}}};
}

void BM_SelectShownRows(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(kShownRows, {G::year()}));
}

// The list on a window of the start size, its rows built from the model as they come into view.
struct ShownList {
    QWidget window;
    LazyQueryModel* model = new LazyQueryModel(shownRows());
    MyList* list = nullptr;

    // The row builder captures this and reads the model through it, so a ShownList must stay where
    // it was built.
    ShownList()
    {
        list = new MyList(model, [this](QWidget*, int row) {
            return new MyText(model->value(row, "date_time").toString() + "  " + model->value(row, "output").toString());
        });
        auto* column = new QVBoxLayout(&window);
        column->addWidget(list);
        window.resize(800, 600);
        // Showing the window only queues part of the work, so the turn that follows belongs to the
        // cost of opening.
        window.show();
        turn();
    }
};

void BM_OpenList(benchmark::State& state)
{
    for (auto _ : state) {
        ShownList shown;
        benchmark::DoNotOptimize(shown.model->rowCount());
    }
}

// The model alone read to its end, page by page.
void BM_ReadAllPages(benchmark::State& state)
{
    for (auto _ : state) {
        LazyQueryModel model(shownRows());
        while (model.canFetchMore())
            model.fetchMore();
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_OpenListAndScrollToEnd(benchmark::State& state)
{
    for (auto _ : state) {
        ShownList shown;
        // Nothing here calls fetchMore: the list has to ask for the next page itself once it is
        // scrolled down. The scroll bar's maximum is read again at each round because it changes
        // as rows are added.
        while (shown.model->canFetchMore()) {
            shown.list->setOffset(shown.list->verticalScrollBar()->maximum());
            turn();
        }
        benchmark::DoNotOptimize(shown.model->rowCount());
    }
}

BENCHMARK(BM_SelectShownRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenList)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ReadAllPages)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenListAndScrollToEnd)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runAccountBench<QApplication>(
        argc, argv,
        {.prepare =
             [] {
                 AppFonts::install();
                 return true;
             },
         .ratios =
             [](const RatioReporter& reporter) {
                 reporter.printRatio("BM_OpenListAndScrollToEnd", "BM_SelectShownRows");
                 reporter.printRatio("BM_ReadAllPages", "BM_SelectShownRows", " (the model alone)");
                 reporter.printRatio("BM_OpenList", "BM_SelectShownRows", " (opening against reading every row)");
             }});
}
