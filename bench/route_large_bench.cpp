// The route solver on large texts: one line of 100,000 characters, a text
// of 1,000,000 lines with a far target, and the drawing of a drill's ten
// targets on a one-line text of 5,000 characters. Each reports the route's
// keystrokes, whether it is proven, the keystrokes of the plain route of a
// line jump and an in-line motion (HabitKeystrokes) and the process's peak
// memory while it runs (the text itself excluded). The solve is bounded in time
// (CRouteLimits::m_time).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "game/Drill.h"
#include "game/RouteSolver.h"
#include "text/TextBuffer.h"

namespace {

// Starts a new measure of the peak resident memory (Linux: the peak is
// set back to the memory in use now).
void ResetPeak() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// A figure of /proc/self/status in MB: VmHWM the peak since ResetPeak,
// VmRSS the memory in use.
double StatusMegabytes(const char* field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return 0;
    char line[256];
    long kb = 0;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f) != nullptr)
        if (std::strncmp(line, field, n) == 0) kb = std::strtol(line + n, nullptr, 10);
    std::fclose(f);
    return static_cast<double>(kb) / 1024.0;
}

// Words of random letters, as a long line of prose or code would hold.
std::string Words(std::mt19937& rng, size_t length) {
    std::string s;
    while (s.size() < length) {
        const int n = 2 + static_cast<int>(rng() % 8);
        for (int i = 0; i < n; ++i)
            s.push_back(static_cast<char>('a' + rng() % 26));
        s.push_back(rng() % 7 == 0 ? ',' : ' ');
    }
    s.resize(length);
    return s;
}

void Fill(CTextBuffer& text, const std::vector<std::string>& lines) {
    text.Reset();
    for (const std::string& l : lines)
        text.InsertLine(text.GetLineCount() - 1, l);
}

void Solve(benchmark::State& state, const CTextBuffer& text, const CRouteStart& start,
           CTextPos target) {
    CRoute r;
    state.counters["textMB"] = StatusMegabytes("VmRSS:");
    ResetPeak();
    for (auto _ : state) {
        r = SolveRoute(text, start, target);
        benchmark::DoNotOptimize(r);
    }
    state.counters["keystrokes"] = r.m_keystrokes;
    state.counters["proven"] = r.m_proven ? 1 : 0;
    state.counters["habit"] = HabitKeystrokes(text, start.m_pos, target);
    state.counters["peakMB"] = StatusMegabytes("VmHWM:");
}

void BM_LongLine(benchmark::State& state) {
    std::mt19937 rng(5);
    CTextBuffer text;
    Fill(text, {Words(rng, 100000)});
    CRouteStart start;
    Solve(state, text, start, CTextPos(0, 71234));
}

void BM_MillionLines(benchmark::State& state) {
    std::mt19937 rng(6);
    std::vector<std::string> lines;
    lines.reserve(1000000);
    for (int i = 0; i < 1000000; ++i)
        lines.push_back(Words(rng, 20 + rng() % 40));
    CTextBuffer text;
    Fill(text, lines);
    lines = {};
    CRouteStart start;
    start.m_pos = CTextPos(10, 3);
    Solve(state, text, start, CTextPos(712345, 17));
}

void BM_DrillOnLongLine(benchmark::State& state) {
    std::mt19937 rng(7);
    CTextBuffer text;
    Fill(text, {Words(rng, 5000)});
    size_t targets = 0;
    ResetPeak();
    for (auto _ : state) {
        std::mt19937 draw(1);
        const std::vector<CDrillTarget> t =
            DrawDrillTargets(text, CRouteStart{}, kCatFind, kDrillTargets,
                             [&] { return static_cast<int>(draw() >> 1); });
        targets = t.size();
        benchmark::DoNotOptimize(targets);
    }
    state.counters["targets"] = static_cast<double>(targets);
    state.counters["peakMB"] = StatusMegabytes("VmHWM:");
}

BENCHMARK(BM_LongLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DrillOnLongLine)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
