// Backward motions over one long line, by line length: `b` with a count over
// "word " repeated, `h` (and `X`, which steps the same way) with a count,
// `F` and backward `%` over a katakana line, whose bytes all lie in the
// lead-byte range. Each must grow linearly with the line: the time per byte
// (the "ns/byte" counter) stays flat from 64 KB to 1 MB.
#include <benchmark/benchmark.h>

#include <climits>
#include <string>

#include "vi/TextMotions.h"

namespace {

const std::string kMeMo = "\x83\x81\x83\x82";

void FillLine(CTextBuffer& text, const std::string& head, const std::string& piece,
              const std::string& tail, size_t bytes) {
    std::string line = head;
    while (line.size() < bytes)
        line += piece;
    line += tail;
    text.SetLines({line, ""});
}

// Runs motion from the last character of line 0 and checks where it ends.
template <class Motion>
void RunFromLineEnd(benchmark::State& state, const CTextBuffer& text, int want, Motion motion) {
    CTextPos p;
    for (auto _ : state) {
        p = CTextPos(0, 0);
        gotoLineEnd(text, p, false);
        motion(p);
        benchmark::DoNotOptimize(p);
    }
    if (p.m_column != want) state.SkipWithError("the motion ended in the wrong place");
    const double bytes = static_cast<double>(text.GetLine(0).size());
    state.counters["ns/byte"] = benchmark::Counter(
        bytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BackWordCount(benchmark::State& state) {
    CTextBuffer text;
    FillLine(text, "", "word ", "", static_cast<size_t>(state.range(0)));
    RunFromLineEnd(state, text, 0, [&](CTextPos& p) {
        CWordStarts starts;
        RepeatMotion(p, INT_MAX, [&](CTextPos& q) { return gotoPrevWord(text, q, starts); });
    });
}

void BM_LeftCountKatakana(benchmark::State& state) {
    CTextBuffer text;
    FillLine(text, "", kMeMo, "", static_cast<size_t>(state.range(0)));
    RunFromLineEnd(state, text, 0, [&](CTextPos& p) { gotoPrevChar(text, p, INT_MAX); });
}

void BM_FindBackKatakana(benchmark::State& state) {
    CTextBuffer text;
    FillLine(text, "x", kMeMo, "", static_cast<size_t>(state.range(0)));
    RunFromLineEnd(state, text, 0, [&](CTextPos& p) { gotoCharInLine(text, p, 'F', 'x', 1); });
}

void BM_BracketBackKatakana(benchmark::State& state) {
    CTextBuffer text;
    FillLine(text, "(", kMeMo, ")", static_cast<size_t>(state.range(0)));
    RunFromLineEnd(state, text, 0, [&](CTextPos& p) { gotoBracketPartner(text, p); });
}

BENCHMARK(BM_BackWordCount)->RangeMultiplier(4)->Range(64 << 10, 1 << 20);
BENCHMARK(BM_LeftCountKatakana)->RangeMultiplier(4)->Range(64 << 10, 1 << 20);
BENCHMARK(BM_FindBackKatakana)->RangeMultiplier(4)->Range(64 << 10, 1 << 20);
BENCHMARK(BM_BracketBackKatakana)->RangeMultiplier(4)->Range(64 << 10, 1 << 20);

}  // namespace

BENCHMARK_MAIN();
