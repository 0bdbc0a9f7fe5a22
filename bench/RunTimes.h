// A console reporter that also keeps the real time of every run by its name
// ("BM_Name/arg"), the best of its repetitions, for the growth figures a
// program prints after its runs, and the main of such a program.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class CRunTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
                const double ms = r.GetAdjustedRealTime();
                auto [it, added] = m_ms.emplace(r.benchmark_name(), ms);
                if (!added) it->second = std::min(it->second, ms);
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> m_ms;
};

// Runs the program's benchmarks with a CRunTimeReporter, then hands it to
// report, which prints the growth figures and returns how many of them
// failed; the result is the program's exit status. Unless told otherwise,
// every benchmark runs five times, the runs of all sizes interleaved at
// random, so that a change of the machine's pace meanwhile reaches both
// sizes of a growth figure alike.
template <class Report>
int RunAndReportTimes(int argc, char** argv, Report report) {
    std::vector<char*> args(argv, argv + argc);
    bool repetitions = false;
    for (int a = 1; a < argc; ++a)
        repetitions = repetitions || std::string(argv[a]).starts_with("--benchmark_repetitions");
    static char kRepeat[] = "--benchmark_repetitions=5";
    static char kInterleave[] = "--benchmark_enable_random_interleaving=true";
    if (!repetitions) {
        args.push_back(kRepeat);
        args.push_back(kInterleave);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    CRunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int failures = report(reporter);
    benchmark::Shutdown();
    return failures == 0 ? 0 : 1;
}
