#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <type_traits>

#include "AccountGenerator.h"
#include "BenchAccount.h"
#include "RatioReporter.h"

// What a benchmark program on one generated account does around its benchmarks.
struct AccountBench {
    // The size of the generated account.
    AccountGeneratorOptions account;
    // After the account is generated, before the benchmarks run; false stops the program.
    std::function<bool()> prepare;
    // After they ran: the ratios (the reporter may run more benchmarks itself).
    std::function<void(RatioReporter&)> ratios;
};

// The generated invoices carry no totals; each gets one, as saving computes it.
inline void giveInvoicesTotals()
{
    DB::exec(QStringLiteral("UPDATE buy_sell SET amount = (buy_sell_id % 997) * 10.5 + 0.25"));
}

// The main of a benchmark on one generated account: the application `App` (offscreen when
// it is a GUI one), the account (its identifiers drawn at random with --random-ids), the
// registered benchmarks, then the plan's ratios.
template <typename App>
int runAccountBench(int argc, char** argv, const AccountBench& plan)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if constexpr (!std::is_same_v<App, QCoreApplication>) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    App app(argc, argv);
    AccountGeneratorOptions options = plan.account;
    options.randomIds = takeRandomIdsArgument(argc, argv);
    benchmark::Initialize(&argc, argv);
    const BenchAccount account(options);
    if (!account.ready() || (plan.prepare && !plan.prepare()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (plan.ratios)
        plan.ratios(reporter);
    benchmark::Shutdown();
    return 0;
}
