#include <benchmark/benchmark.h>

#include <QThreadPool>

#include <cstdio>

#include "AccountBench.h"
#include "app/MainWindow.h"
#include "app/MyApp.h"
#include "core/CalendarDate.h"
#include "core/Clock.h"
#include "core/ForkedCall.h"
#include "core/MyDate.h"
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

// The same start from the process's start: exec, the libraries and the application's set-up
// too. The probe is the program itself (its main and libraries) with a probe that ends it once
// the dashboard's first figures are painted; it runs at the real date.
void processStartUp(benchmark::State& state, const QString& userName)
{
    const QString probe = QCoreApplication::applicationDirPath() + QStringLiteral("/StartUpProbe");
    for (auto _ : state) {
        state.PauseTiming();
        forget();
        Login::setLoginUserName(userName);
        state.ResumeTiming();
        if (ForkedCall::run(probe, {}, {.timeoutMs = 60000}).end != ForkedCall::End::Replied) {
            state.SkipWithError("the program did not draw its figures");
            return;
        }
    }
}

void BM_ProcessStartUpFresh(benchmark::State& state)
{
    processStartUp(state, kFresh);
}

void BM_ProcessStartUpLarge(benchmark::State& state)
{
    processStartUp(state, kLarge);
}

BENCHMARK(BM_StartUpFresh)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartUpLarge)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ProcessStartUpFresh)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ProcessStartUpLarge)->Unit(benchmark::kMillisecond)->Iterations(10);

// Logged in, synced once (no first sync holds the splash), its stock table built.
bool ready(const QString& userName)
{
    Login::setLoginUserName(userName);
    Login::setLoginPassword(QStringLiteral("bench"));
    MyPreferences::getPrefrences().setString(userName + QStringLiteral("LastSync"), QStringLiteral("2025-09-01 10:00:00"));
    Inventory::updateAllInventory();
    return true;
}

// The generated sales are of one fixed year; the probe runs at the real date, so the days of
// the chart up to today are given the sales of as many generated days, as in a year of trade.
bool salesUpToToday()
{
    const std::optional<CalendarDate> today = CalendarDate::fromLocal(QDateTime::currentDateTime(), CalendarDate::System::Jalali);
    const std::optional<CalendarDate> generated = CalendarDate::jalali(1404, 6, 18);
    constexpr int kDays = 16;
    for (int back = 0; back < kDays && today && generated; ++back) {
        const auto text = [](const CalendarDate& day) {
            return QString::number(day.year()) + u'/' + MyDate::checkZero(day.month()) + u'/' + MyDate::checkZero(day.day());
        };
        const std::optional<CalendarDate> to = today->addDays(-back);
        const std::optional<CalendarDate> from = generated->addDays(-back);
        // Above every generated identifier, random ones included; a copy is never copied.
        if (!to || !from
            || !DB::exec(QStringLiteral("INSERT INTO buy_sell (buy_sell_id, buyer_id, seller_id, amount, date_time, "
                                        "send_to_server, insert_by_user, remove, must_update, year) "
                                        "SELECT buy_sell_id + 4294967296, buyer_id, seller_id, amount, "
                                        "? || substr(date_time, 11), send_to_server, insert_by_user, remove, must_update, year "
                                        "FROM buy_sell WHERE substr(date_time, 1, 10) = ? AND buy_sell_id < 4294967296"),
                         {text(*to), text(*from)}))
            return false;
    }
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
                 if (!ready(kLarge) || !salesUpToToday())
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
                 reporter.printRatio("BM_ProcessStartUpLarge", "BM_ProcessStartUpFresh", " (from the process's start)");
             }});
}
