#include <benchmark/benchmark.h>

#include <QThreadPool>

#include <cstdio>

#include "AccountBench.h"
#include "app/MainWindow.h"
#include "app/MyApp.h"
#include "core/CalendarDate.h"
#include "core/Clock.h"
#include "core/login/Login.h"
#include "core/prefs/MyPreferences.h"
#include "data/DB.h"
#include "data/G.h"
#include "data/product/Inventory.h"
#include "pages/dashboard/ActivityCounter.h"

namespace {

const QString kLarge = QStringLiteral("bench");
const QString kFresh = QStringLiteral("fresh");

// What start-up reads anew for each account: nothing kept from the last run.
void forget()
{
    QThreadPool::globalInstance()->waitForDone();
    DB::dispose();
    G::yearCacheClear();
    G::currencyDispose();
    ActivityCounter::this_week.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program's start as main() makes it, on `userName`'s account: the window with its splash
// page, up to the dashboard's figures of both weeks.
void startUp(benchmark::State& state, const QString& userName)
{
    for (auto _ : state) {
        state.PauseTiming();
        forget();
        Login::setLoginUserName(userName);
        state.ResumeTiming();
        MainWindow window;
        window.show();
        while (window.findChild<ActivityCounter*>() == nullptr || ActivityCounter::this_week.isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        state.PauseTiming();
        window.setPreventClose(false);
        state.ResumeTiming();
    }
    forget();
}

void BM_StartUpFresh(benchmark::State& state)
{
    startUp(state, kFresh);
}

void BM_StartUpLarge(benchmark::State& state)
{
    startUp(state, kLarge);
}

BENCHMARK(BM_StartUpFresh)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartUpLarge)->Unit(benchmark::kMillisecond)->Iterations(5);

// Logged in, synced once (no first sync holds the splash), its stock table built.
bool ready(const QString& userName)
{
    Login::setLoginUserName(userName);
    Login::setLoginPassword(QStringLiteral("bench"));
    MyPreferences::getPrefrences().setString(userName + QStringLiteral("LastSync"), QStringLiteral("2025-09-01 10:00:00"));
    Inventory::updateAllInventory();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Runs never reach a real host: the sync's connectivity check fails at once.
    if (qEnvironmentVariableIsEmpty("FENDREL_SERVER"))
        qputenv("FENDREL_SERVER", "http://127.0.0.1:9");
    return runAccountBench<MyApp>(
        argc, argv,
        {.prepare =
             [] {
                 giveInvoicesTotals();
                 // A day inside the generated year, so the large account's weeks have their sales.
                 Clock::set(CalendarDate::jalali(1404, 6, 18, 12)->toLocal());
                 if (!ready(kLarge))
                     return false;
                 AccountGenerator fresh({.userName = kFresh, .products = 0, .advancedProducts = 0, .persons = 0,
                                         .invoices = 0, .movements = 0, .payments = 0, .returns = 0, .fundMoves = 0,
                                         .extraStores = 0});
                 DB::dispose();
                 return fresh.generate() && ready(kFresh);
             },
         .ratios =
             [](const RatioReporter& reporter) {
                 reporter.printRatio("BM_StartUpLarge", "BM_StartUpFresh", " (flat in size: about 1)");
             }});
}
