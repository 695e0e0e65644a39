/*
 * Times the sales, persons and product pickers at three depths: the bare SQL, the loader that
 * makes rows of it, and the whole page opened in a window. The bare run of each kind is the
 * baseline for main's ratios, so its SQL has to follow what the loader reads. Pages are opened
 * through openPage, which calls turn to handle Qt's events by hand, because an iteration does not
 * go back to an event loop. Two more runs leave reading out of the timing: one redraws an open
 * page, the other filters rows already in memory.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

#include "BareSelect.h"
#include "PageBench.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/product/Inventory.h"
#include "kit/AppFonts.h"
#include "pages/pickers/ActivitySelect.h"
#include "pages/pickers/ActivitySelectProduct.h"
#include "pages/pickers/ProductPickList.h"
#include "pages/pickers/ProductPickLoader.h"
#include "pages/pickers/SelectLoaders.h"

namespace {

// processEvents() can leave deleteLater() requests waiting when no event loop is entered above it,
// so they are sent by hand. They go second, so that a deletion asked for while the pending events
// are handled still happens in this turn and old widgets do not pile up between iterations.
void turn()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The rows the sales kind reads, stepped through and nothing kept.
const char* const kSales = "SELECT buy_sell_id, insert_by_user, buyer_id, seller_id, amount, send_status, date_time, "
                           "insert_time_milli FROM buy_sell WHERE remove = 0 AND seller_id = -1 AND year = ? ORDER BY id";
// The persons kind reads the persons and every cheque of the year for their balances.
const char* const kPersons = "SELECT person_id, insert_by_user, name, phone, address, sell, buy, pay, receive, "
                             "back_from_sell, back_from_buy FROM person WHERE remove = 0 ORDER BY id";
// IS NOT 3 keeps the cheques whose is_passed is NULL; with <> 3 the comparison would give NULL and
// drop them.
const char* const kCheques = "SELECT amount, payer_id, receiver_id, transfer_to_id FROM cheque WHERE remove = 0 "
                             "AND is_passed IS NOT 3 AND year = ?";

SelectLoadContext context()
{
    return {.userName = Login::getLoginUserName()};
}

void BM_SelectSales(benchmark::State& state)
{
    // DoNotOptimize uses the result, so the compiler cannot discard the read as dead work.
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSelect(kSales, {G::year()}));
}

void BM_LoadSells(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SelectLoaders::loadSells(context()));
}

void BM_SelectPersons(benchmark::State& state)
{
    // Both reads make up one iteration, so the baseline is their sum, to set against the single
    // loader call.
    for (auto _ : state) {
        benchmark::DoNotOptimize(bareSelect(kPersons, {}));
        benchmark::DoNotOptimize(bareSelect(kCheques, {G::year()}));
    }
}

void BM_LoadPersons(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SelectLoaders::loadPerson(context()));
}

// A picker opened on a window of the start size: load, order, filter and the rows in view.
void openPage(benchmark::State& state, const std::function<QWidget*()>& make)
{
    for (auto _ : state) {
        // The window is made anew and destroyed inside the loop body, so the cost of closing the
        // page is part of the time.
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        // The layout makes the page a child of the window, which then deletes it. make() must
        // therefore return a new widget on each call.
        column->addWidget(make());
        window.resize(800, 600);
        window.show();
        turn();
    }
}

void BM_OpenSalesPage(benchmark::State& state)
{
    openPage(state, [] { return new ActivitySelect({}, QStringLiteral("sells")); });
}

void BM_OpenPersonsPage(benchmark::State& state)
{
    openPage(state, [] { return new ActivitySelect({}, QStringLiteral("person")); });
}

// The floor of a first screen: the persons page open, its screen of rows laid out and painted
// again at a new width, with nothing read.
void BM_DrawPersonsScreen(benchmark::State& state)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new ActivitySelect({}, QStringLiteral("person")));
    window.resize(800, 600);
    window.show();
    // The opening ends here, before the loop, which keeps its reads and its first layout out of
    // the timing.
    turn();
    int width = 800;
    for (auto _ : state) {
        // Qt sends no resize event for an unchanged size, so the width alternates: 801 in the
        // first iteration, 800 in the second, 801 in the third.
        width = width == 800 ? 801 : 800;
        window.resize(width, 600);
        turn();
        // repaint() paints before it returns; update() would only ask for a paint, which could
        // fall outside the iteration.
        window.repaint();
    }
}

// What a load reads: the products, the SKUs and the stock table, once each.
void bareRead()
{
    benchmark::DoNotOptimize(bareSelect("SELECT product_id, insert_by_user, name, type, main_group, sub_group, unit, zarib, "
                                        "product_code, bar_code, tags, sell_price, buy_price, is_advanced_product "
                                        "FROM product WHERE remove = 0 AND archive = 0 ORDER BY id",
                                        {}));
    benchmark::DoNotOptimize(bareSelect("SELECT sku_id, product_id, name, type, sell_price, buy_price FROM sku "
                                        "WHERE remove = 0 AND archive = 0 ORDER BY id",
                                        {}));
    benchmark::DoNotOptimize(bareSelect("SELECT product_id, sku_id, store_id, input, output, sub_input, sub_output "
                                        "FROM inventory ORDER BY product_id, id",
                                        {}));
}

void BM_SelectProductsSkusStock(benchmark::State& state)
{
    for (auto _ : state)
        bareRead();
}

void BM_LoadProducts(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ProductPickLoader::load({}));
}

void BM_LoadGrouped(benchmark::State& state)
{
    for (auto _ : state) {
        ProductPickList list;
        // Grouping is asked for twice, of the loader and of the list, and the two have to agree.
        // The keystroke run passes false with a default request.
        list.setLoaded(ProductPickLoader::load({.groupView = true}), true);
        benchmark::DoNotOptimize(list.lines().size());
    }
}

// One keystroke of a search over the rows in memory.
void BM_SearchKeystroke(benchmark::State& state)
{
    ProductPickList list;
    // Loaded once before the loop, so that an iteration costs the filtering alone.
    list.setLoaded(ProductPickLoader::load({}), false);
    for (auto _ : state) {
        list.filter(QStringLiteral("product 12"), {}, -1);
        benchmark::DoNotOptimize(list.lines().size());
    }
}

void BM_OpenProductPage(benchmark::State& state)
{
    openPage(state, [] { return new ActivitySelectProduct({}, {}, true); });
}


// The fixed counts replace the library's own search for a long enough run. A run is registered
// under its function's name, which main repeats as text: rename a function and its ratio has to
// follow.
BENCHMARK(BM_SelectSales)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadSells)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenSalesPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SelectPersons)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LoadPersons)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenPersonsPage)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DrawPersonsScreen)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SelectProductsSkusStock)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoadProducts)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LoadGrouped)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OpenProductPage)->Unit(benchmark::kMillisecond)->Iterations(5);


} // namespace

int main(int argc, char** argv)
{
    return runPageBench(argc, argv, [](const RatioReporter& reporter) {
        // The measured run comes first and its bare read second, so a ratio tells how many times
        // the cost of the reading the program's own work takes.
        reporter.printRatio("BM_LoadSells", "BM_SelectSales");
        reporter.printRatio("BM_OpenSalesPage", "BM_SelectSales", " (the page opened)");
        reporter.printRatio("BM_LoadPersons", "BM_SelectPersons");
        reporter.printRatio("BM_OpenPersonsPage", "BM_SelectPersons", " (the page opened)");
        reporter.printRatio("BM_DrawPersonsScreen", "BM_SelectPersons", " (one screen drawn again, nothing read: the floor)");
        reporter.printRatio("BM_LoadProducts", "BM_SelectProductsSkusStock");
        reporter.printRatio("BM_LoadGrouped", "BM_SelectProductsSkusStock", " (grouped)");
        reporter.printRatio("BM_OpenProductPage", "BM_SelectProductsSkusStock", " (the page opened)");
        reporter.printRatio("BM_SearchKeystroke", "BM_SelectProductsSkusStock", " (a keystroke, in memory)");
    });
}
