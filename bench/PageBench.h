#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <functional>

#include "BenchAccount.h"
#include "RatioReporter.h"
#include "data/DB.h"
#include "data/product/Inventory.h"
#include "kit/AppFonts.h"

// The main of a benchmark of pages: an offscreen application with the shipped fonts, one
// generated account with its stock table, the registered benchmarks, then the ratios.
inline int runPageBench(int argc, char** argv, const std::function<void(const RatioReporter&)>& ratios)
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
    // The generated account has movements but no stock table yet.
    Inventory::updateAllInventory();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ratios(reporter);
    benchmark::Shutdown();
    DB::dispose();
    return 0;
}
