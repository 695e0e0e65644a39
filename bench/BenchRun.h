#pragma once

#include <QString>

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "AccountGenerator.h"
#include "RatioReporter.h"

// What a benchmark program does around its benchmarks at each scale.
struct BenchPlan {
    // After the account of a scale is generated, before its benchmarks run.
    std::function<void(AccountGenerator&)> prepare;
    // After they ran: the ratios of that scale.
    std::function<void(const RatioReporter&)> ratios;
    // The benchmarks whose growth from scale to scale is printed at the end.
    std::vector<std::string> growth;
};

// Generates an account at each scale of --scale (default "0.25,0.5,1": a quarter, half
// and the full size; with --random-ids its identifiers drawn at random) under a temp FENDREL_HOME, runs the registered benchmarks on it,
// prints the plan's ratios, and at the end the growth. The exit code of main.
int runBenchmarks(int argc, char** argv, const BenchPlan& plan);

// The database file of the logged-in account, kept aside and put back, so that each
// run of a pass starts from the same state.
class DatabaseCopy {
public:
    DatabaseCopy();
    void restore() const;

private:
    QString path_;
};

// Runs `work` from `copy` each time, the copy put back outside the timing, and records
// the peak memory.
template <typename Work>
void fromCopy(benchmark::State& state, const DatabaseCopy& copy, Work work)
{
    const MemoryPeak peak;
    for (auto _ : state) {
        state.PauseTiming();
        copy.restore();
        state.ResumeTiming();
        work(state);
    }
    peak.record(state);
}

// Runs each statement to its end on the calling thread's connection, the selected fiscal
// year bound to ?1; false at the first that fails (the reason in SQLite's message).
bool runStatements(const std::vector<const char*>& statements);

// The statements as one benchmark run from `copy`.
void statementsFromCopy(benchmark::State& state, const DatabaseCopy& copy, const std::vector<const char*>& statements);

// Runs `work` each time on the state left by the last run, and records the peak memory.
template <typename Work>
void repeated(benchmark::State& state, Work work)
{
    const MemoryPeak peak;
    for (auto _ : state)
        work();
    peak.record(state);
}
