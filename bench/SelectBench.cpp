#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>

#include <cstdio>

#include "BareSelect.h"
#include "BenchAccount.h"
#include "RatioReporter.h"
#include "core/login/Login.h"
#include "data/DB.h"
#include "data/G.h"
#include "kit/AppFonts.h"
#include "pages/pickers/ActivitySelect.h"
#include "pages/pickers/SelectLoaders.h"

namespace {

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
const char* const kCheques = "SELECT amount, payer_id, receiver_id, transfer_to_id FROM cheque WHERE remove = 0 "
                             "AND is_passed IS NOT 3 AND year = ?";

SelectLoadContext context()
{
    return {.userName = Login::getLoginUserName()};
}

void BM_SelectSales(benchmark::State& state)
{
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

// The page opened on a window of the start size: load, order, filter and the rows in view.
void openPage(benchmark::State& state, const char* kind)
{
    for (auto _ : state) {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* page = new ActivitySelect({}, QString::fromLatin1(kind));
        column->addWidget(page);
        window.resize(800, 600);
        window.show();
        turn();
        benchmark::DoNotOptimize(page->shownRows().size());
    }
}

void BM_OpenSalesPage(benchmark::State& state)
{
    openPage(state, "sells");
}

void BM_OpenPersonsPage(benchmark::State& state)
{
    openPage(state, "person");
}

BENCHMARK(BM_SelectSales)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadSells)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenSalesPage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SelectPersons)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LoadPersons)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenPersonsPage)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::install();
    benchmark::Initialize(&argc, argv);
    const BenchAccount account;
    if (!account.ready())
        return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_LoadSells", "BM_SelectSales");
    reporter.printRatio("BM_OpenSalesPage", "BM_SelectSales", " (the page opened)");
    reporter.printRatio("BM_LoadPersons", "BM_SelectPersons");
    reporter.printRatio("BM_OpenPersonsPage", "BM_SelectPersons", " (the page opened)");
    benchmark::Shutdown();
    DB::dispose();
    return 0;
}
