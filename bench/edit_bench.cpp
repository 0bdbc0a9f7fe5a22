// Growth of the editing commands with the size of the work: typing n
// characters in insert mode and undoing them, and `dd` over an n-line text.
// Both must grow linearly: the time for 200,000 over the time for 100,000
// stays below 2.5. The figures and the ratios are printed after the runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "RunTimes.h"

namespace {

// The quiet host: the recording host's log of every call grows with every
// key, and its copying, not the engine, was most of what was timed.
using CBenchEngine = TBenchEngine<CQuietHost>;

// Types n characters (a line break after every 60) in one insertion, leaves
// insert mode, and undoes the insertion.
void BM_TypeAndUndo(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<CBenchEngine>(std::vector<std::string>{"end"});
        CBenchEngine& e = *engine;
        state.ResumeTiming();
        e.Key('i');
        for (int i = 0; i < n; ++i)
            e.Key(i % 61 == 60 ? '\r' : static_cast<char>('a' + i % 26));
        e.Key(27);
        e.Key('u');
        if (e.doc.m_text.GetLineCount() != 2) state.SkipWithError("undo did not restore the text");
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Deletes an n-line text line by line with `dd`.
void BM_DeleteLines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::string> lines;
    lines.reserve(n);
    for (int i = 0; i < n; ++i)
        lines.push_back("line " + std::to_string(i) + " of the text");
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<CBenchEngine>(std::vector<std::string>(lines));
        CBenchEngine& e = *engine;
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) {
            e.Key('d');
            e.Key('d');
        }
        if (e.doc.m_text.GetLineCount() != 1) state.SkipWithError("dd did not delete every line");
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_TypeAndUndo)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteLines)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunAndReportTimes(argc, argv, [](CRunTimeReporter& reporter) {
        int failures = 0;
        for (const char* name : {"BM_TypeAndUndo", "BM_DeleteLines"}) {
            const std::string small = std::string(name) + "/100000";
            const std::string large = std::string(name) + "/200000";
            if (!reporter.m_ms.count(small) || !reporter.m_ms.count(large)) continue;
            const double a = reporter.m_ms[small];
            const double b = reporter.m_ms[large];
            const double ratio = a > 0 ? b / a : 0;
            const bool linear = ratio < 2.5;
            if (!linear) ++failures;
            std::printf("%-16s 100000: %9.2f ms  200000: %9.2f ms  ratio %.2f  %s\n", name, a, b,
                        ratio, linear ? "linear" : "NOT LINEAR");
        }
        return failures;
    });
}
