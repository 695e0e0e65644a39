#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include <unistd.h>

// Keeps each run's time so that a computation can be set against its bare scan.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so a saved log stays readable.
    RatioReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }

    void printRatio(const std::string& work, const std::string& scan, const char* note = "") const
    {
        const auto w = times_.find(work);
        const auto s = times_.find(scan);
        if (w == times_.end() || s == times_.end() || s->second <= 0)
            return;
        std::printf("%s / %s = %.1f%s\n", work.c_str(), scan.c_str(), w->second / s->second, note);
    }

private:
    std::map<std::string, double> times_;
};
