// Commands whose cost once grew with a count or a table instead of the text:
// 2147483647n and 2147483647y6n walking a cycle of matches that does not
// hold the first one, :map defining many mappings, and typing the first left
// side of a long chain of mappings.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchEngine.h"

namespace {

// ?$ from the last of n empty lines under a line x: the cycle of matches is
// the empty lines; x is never reached again.
void BM_SearchCountOffTheFirstMatch(benchmark::State& state) {
    std::vector<std::string> lines(static_cast<size_t>(state.range(0)) + 1);
    lines[0] = "x";
    for (auto _ : state) {
        TBenchEngine<> e(lines);
        e.view->m_curPos = CTextPos(static_cast<int>(lines.size()), 0);
        e.Type("?$\r2147483647n");
        benchmark::DoNotOptimize(e.view->m_curPos);
    }
}
BENCHMARK(BM_SearchCountOffTheFirstMatch)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_OperatorTimesMotionCount(benchmark::State& state) {
    for (auto _ : state) {
        TBenchEngine<> e({"b xab"});
        e.view->m_curPos = CTextPos(0, 2);
        e.Type("/\\<a*b\r2147483647y6n");
        benchmark::DoNotOptimize(e.view->m_register);
    }
}
BENCHMARK(BM_OperatorTimesMotionCount)->Unit(benchmark::kMillisecond);

// Left sides of four keys that command mode refuses; none begins another.
std::string Link(int i) {
    const std::string keys = "!#&()*=@KQVZ_mqvz\"";
    const int n = static_cast<int>(keys.size());
    std::string s;
    for (int k = 0; k < 4; ++k, i /= n)
        s += keys[i % n];
    return s;
}

void DefineChain(TBenchEngine<>& e, int length) {
    for (int i = 0; i < length; ++i)
        e.view->ExecCommandLine("map " + Link(i) + " " + (i + 1 < length ? Link(i + 1) : "x"));
}

void BM_MapDefinitions(benchmark::State& state) {
    for (auto _ : state) {
        TBenchEngine<> e({"abc"});
        DefineChain(e, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(e.view->m_keyMap.Size());
    }
}
BENCHMARK(BM_MapDefinitions)->Arg(28561)->Arg(60000)->Unit(benchmark::kMillisecond);

void BM_MappingChain(benchmark::State& state) {
    TBenchEngine<> e({"abc"});
    DefineChain(e, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        e.Type(Link(0));
        benchmark::DoNotOptimize(e.view->m_curPos);
    }
}
BENCHMARK(BM_MappingChain)->Arg(900)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
