#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

// The peak resident memory of the process, reset before a benchmark and read after it:
// what the benchmark held at its most, the process's own baseline included.
class MemoryPeak {
public:
    MemoryPeak()
    {
        // Linux resets the peak (VmHWM) to the current size on "5".
        std::ofstream("/proc/self/clear_refs") << "5";
    }
    void record(benchmark::State& state) const
    {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmHWM:", 0) == 0)
                state.counters["peak_MiB"] = std::stod(line.substr(6)) / 1024.0;
        }
    }
};

// Keeps each run's time and peak memory by scale, so that a computation can be set
// against its references, and its cost against the cost at the smaller scales.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so a saved log stays readable.
    RatioReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
    {
    }

    void setScale(double scale) { scale_ = scale; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            Result& result = results_[scale_][run.run_name.function_name];
            result.time = run.GetAdjustedRealTime();
            result.cpu = run.GetAdjustedCPUTime();
            const auto peak = run.counters.find("peak_MiB");
            result.peakMiB = peak == run.counters.end() ? 0 : double(peak->second);
        }
    }

    // `work` / `reference` at the current scale, in wall and CPU time (and in peak memory with
    // `memory`): on a loaded machine the CPU ratio is the steadier one.
    void printRatio(const std::string& work, const std::string& reference, const char* target = "",
                    bool memory = false) const
    {
        const Result* w = find(scale_, work);
        const Result* r = find(scale_, reference);
        if (!w || !r || r->time <= 0)
            return;
        std::printf("scale %.2f: %s / %s = %.2f (CPU %.2f)%s\n", scale_, work.c_str(), reference.c_str(), w->time / r->time,
                    r->cpu > 0 ? w->cpu / r->cpu : 0.0, target);
        if (memory && r->peakMiB > 0)
            std::printf("scale %.2f: peak memory %s / %s = %.0f / %.0f MiB = %.2f\n", scale_, work.c_str(),
                        reference.c_str(), w->peakMiB, r->peakMiB, w->peakMiB / r->peakMiB);
    }

    // How each benchmark's time grew from one scale to the next (2.0 for twice the size: linear).
    void printGrowth(const std::vector<std::string>& names) const
    {
        for (const std::string& name : names) {
            std::printf("growth of %s:", name.c_str());
            const Result* previous = nullptr;
            for (const auto& [scale, results] : results_) {
                const Result* now = find(scale, name);
                if (!now)
                    continue;
                std::printf("  %.2f: %.1f ms", scale, now->time);
                if (previous && previous->time > 0)
                    std::printf(" (x%.2f)", now->time / previous->time);
                previous = now;
            }
            std::printf("\n");
        }
    }

private:
    struct Result {
        double time = 0;
        double cpu = 0;
        double peakMiB = 0;
    };

    const Result* find(double scale, const std::string& name) const
    {
        const auto s = results_.find(scale);
        if (s == results_.end())
            return nullptr;
        const auto r = s->second.find(name);
        return r == s->second.end() ? nullptr : &r->second;
    }

    double scale_ = 1;
    std::map<double, std::map<std::string, Result>> results_;
};
