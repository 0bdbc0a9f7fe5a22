// A console reporter that also keeps the real time of every run by its name
// ("BM_Name/arg"), for the growth figures a program prints after its runs,
// and the main of such a program.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class CRunTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                m_ms[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> m_ms;
};

// Runs the program's benchmarks with a CRunTimeReporter, then hands it to
// report, which prints the growth figures and returns how many of them
// failed; the result is the program's exit status.
template <class Report>
int RunAndReportTimes(int argc, char** argv, Report report) {
    benchmark::Initialize(&argc, argv);
    CRunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int failures = report(reporter);
    benchmark::Shutdown();
    return failures == 0 ? 0 : 1;
}
