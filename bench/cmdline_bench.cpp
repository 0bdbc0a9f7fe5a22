// Typing a long ex command line: n keys after `:` (a substitution whose
// replacement is n bytes long, with a backspace every 50 keys), then <CR>.
// Every key shows the line typed so far in the message pane, so the whole
// must cost in proportion to n, not to its square: on the quiet host (the
// engine alone), the recording host of the tests and the course checker.
// The times and the growth from 20,000 to 40,000 keys (about 2 when linear)
// are printed after the runs; the program fails when a growth reaches 2.5.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "RunTimes.h"
#include "check/CourseCheck.h"

namespace {

constexpr int kSizes[] = {10000, 20000, 40000};

// `:s/a/<n bytes>/` and <CR>; every 50th key of the replacement is a
// backspace over the key before it.
std::string CommandLineKeys(int n) {
    std::string keys = ":s/a/";
    for (int i = 0; i < n; ++i)
        keys.push_back(i % 50 == 49 ? '\b' : static_cast<char>('b' + i % 20));
    keys += "/\r";
    return keys;
}

template <class Host>
void BM_TypeCommandLine(benchmark::State& state) {
    const std::string keys = CommandLineKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<TBenchEngine<Host>>(std::vector<std::string>{"abc"});
        state.ResumeTiming();
        engine->Type(keys);
        if (engine->doc.m_text.GetLine(0).size() < keys.size() / 2)
            state.SkipWithError("the substitution was not made");
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}

// The course checker playing the same keys on a one-line text file.
void BM_CheckCommandLine(benchmark::State& state) {
    const std::filesystem::path text =
        std::filesystem::temp_directory_path() / "qorvex_cmdline_bench.txt";
    std::ofstream(text) << "abc\n";
    CCheckOptions o;
    o.textFile = text.string();
    o.hasKeys = true;
    const std::string keys = CommandLineKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CCheckReport r;
        std::string err;
        if (!PlayCheck(o, CCheckConverters{}, keys, r, err)) state.SkipWithError(err.c_str());
        benchmark::DoNotOptimize(r.messages.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
    std::filesystem::remove(text);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_TypeCommandLine<CQuietHost>)->Name("BM_QuietHost")->Apply(Sizes);
BENCHMARK(BM_TypeCommandLine<CRecordingHost>)->Name("BM_RecordingHost")->Apply(Sizes);
BENCHMARK(BM_CheckCommandLine)->Name("BM_Checker")->Apply(Sizes);

// The growth of each host from 20k to 40k keys; 2.5 or more fails.
int PrintGrowth(CRunTimeReporter& reporter) {
    int failures = 0;
    for (const char* name : {"BM_QuietHost", "BM_RecordingHost", "BM_Checker"}) {
        double ms[3] = {};
        bool all = true;
        for (int i = 0; i < 3; ++i) {
            const std::string run = std::string(name) + "/" + std::to_string(kSizes[i]);
            all = all && reporter.m_ms.count(run);
            if (all) ms[i] = reporter.m_ms[run];
        }
        if (!all) continue;
        const double growth = ms[1] > 0 ? ms[2] / ms[1] : 0;
        const bool linear = growth < 2.5;
        if (!linear) ++failures;
        std::printf("%-17s 10k: %9.3f ms  20k: %9.3f ms  40k: %9.3f ms  40k/20k %.2f  %s\n", name,
                    ms[0], ms[1], ms[2], growth, linear ? "linear" : "NOT LINEAR");
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    return RunAndReportTimes(argc, argv, PrintGrowth);
}
