// The terminal front end: keys per second as the key loop handles them (each
// key followed by a new frame and its diff, as on a real terminal), on the
// built-in course and on courses of many lines (the figure must not grow
// with the text), and the cost of one full redraw of an 80x24 screen (the
// frame built anew and every cell of it diffed against an empty screen).
//
//   term_bench [--lines N,N,...]   (the key with its frame; default 1000,100000)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AllocCount.h"
#include "BigCourse.h"
#include "LineSizes.h"
#include "term/TermGame.h"

namespace {

class CNullTerm : public CTermIo {
public:
    CTermKey ReadKey(int) override { return CTermKey::Text("\r", "\r"); }
    void Present(const CCellScreen&, ECursorShape) override {}
    void Size(int& width, int& height) override {
        width = 80;
        height = 24;
    }
    void Bell() override {}
    bool CopyToClipboard(const std::string&) override { return true; }
};

CTermKey Key(char c) {
    return CTermKey::Text(std::string(1, c), std::string(1, c));
}

void BM_TermKeysWithFrames(benchmark::State& state) {
    CNullTerm term;
    CTermGame game(term, nullptr, 1);
    std::string error;
    if (!game.Start("", error)) state.SkipWithError("no course");
    game.HandleKey(Key('g'));
    const char keys[] = "jjjwwbbkkkeelh";
    CCellScreen before = game.Render();
    size_t i = 0;
    size_t runs = 0;
    for (auto _ : state) {
        game.HandleKey(Key(keys[i++ % (sizeof keys - 1)]));
        const CCellScreen& frame = game.Render();
        runs += DiffScreens(before, frame).size();
        before = frame;
    }
    benchmark::DoNotOptimize(runs);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_TermKeysWithFrames);

// A key with its frame on courses of many lines: j and k in turn on the
// middle line of a cursor question, each followed by a new frame and its
// diff, as on a real terminal. The figure must not grow with the text.
void BM_TermKeyWithFrame(benchmark::State& state, int lines) {
    CNullTerm term;
    CTermGame game(term, nullptr, 1);
    std::string error;
    if (!game.Start(WriteBigCourse(lines), error)) {
        state.SkipWithError("the course did not load");
        return;
    }
    game.HandleKey(Key('g'));
    for (const char c : std::to_string(lines / 2) + "G")
        game.HandleKey(Key(c));
    CCellScreen before = game.Render();
    size_t i = 0;
    size_t runs = 0;
    const int64_t allocations = AllocationCount();
    for (auto _ : state) {
        game.HandleKey(Key(i++ % 2 ? 'k' : 'j'));
        const CCellScreen& frame = game.Render();
        runs += DiffScreens(before, frame).size();
        before = frame;
    }
    benchmark::DoNotOptimize(runs);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    // The heap allocations of a key with its frame: none of them per line.
    state.counters["allocs_per_key"] = static_cast<double>(AllocationCount() - allocations) /
                                       static_cast<double>(state.iterations());
}

void BM_TermFullRedraw80x24(benchmark::State& state) {
    CNullTerm term;
    CTermGame game(term, nullptr, 1);
    std::string error;
    if (!game.Start("", error)) state.SkipWithError("no course");
    game.HandleKey(Key('g'));
    const CCellScreen empty(80, 24);
    size_t cells = 0;
    for (auto _ : state) {
        const CCellScreen& frame = game.Render();
        for (const CCellRun& run : DiffScreens(empty, frame))
            cells += static_cast<size_t>(run.m_count);
    }
    benchmark::DoNotOptimize(cells);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_TermFullRedraw80x24);

}  // namespace

int main(int argc, char** argv) {
    const bool sized =
        std::any_of(argv, argv + argc, [](const char* a) { return std::string(a) == "--lines"; });
    for (const int lines : sized ? ParseLineSizes(argc, argv) : std::vector<int>{1000, 100000})
        benchmark::RegisterBenchmark(("BM_TermKeyWithFrame/" + std::to_string(lines)).c_str(),
                                     BM_TermKeyWithFrame, lines);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
