// Keys per second of the command-mode engine: a long script of cursor
// motions fed through ProcessKey on the built-in course text, during a game
// (so every key also passes the game's keystroke and category counting).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchEngine.h"

namespace {

// The built-in course on a recording host, with the game marked as running.
struct CKeysEngine : TBenchEngine<> {
    CKeysEngine() {
        doc.OnNewDocument();
        session.MarkRunning();
    }
};

// Motions of every kind, none of which beeps in a cursor-movement question.
const std::string kCharLine = "llllhhhjjjkkk5j3k$0^+-\rl\b9l9h10G2G";
const std::string kWord = "wwwbbbeeeWWWBBBEEE3w2b4e2W2B3E";
const std::string kBlock = "}}{{]][[%jj%HMLG1G3H2L";
const std::string kFind = "fi;;,tmTiFo;,2fe";

std::string Script(int copies, const std::string& part) {
    std::string s;
    for (int i = 0; i < copies; ++i)
        s += part;
    return s;
}

void RunScript(benchmark::State& state, const std::string& script) {
    CKeysEngine e;
    int64_t keys = 0;
    for (auto _ : state) {
        for (char c : script)
            e.view->ProcessKey(static_cast<uint8_t>(c), 1);
        keys += static_cast<int64_t>(script.size());
        benchmark::DoNotOptimize(e.view->m_curPos);
    }
    if (e.host.m_beeps != 0) state.SkipWithError("a motion of the script beeped");
    state.counters["keys/s"] =
        benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsRate);
}

void BM_AllMotions(benchmark::State& state) {
    RunScript(state, Script(50, kCharLine + "\n" + kWord + kBlock + kFind + "\r"));
}
void BM_CharAndLineMotions(benchmark::State& state) {
    RunScript(state, Script(100, kCharLine));
}
void BM_WordMotions(benchmark::State& state) {
    RunScript(state, Script(100, kWord + "G" + kWord + "1G"));
}
void BM_ParagraphSectionBracketScreen(benchmark::State& state) {
    RunScript(state, Script(100, kBlock));
}
void BM_FindInLine(benchmark::State& state) {
    RunScript(state, Script(100, "6G" + kFind + "0"));
}

BENCHMARK(BM_AllMotions);
BENCHMARK(BM_CharAndLineMotions);
BENCHMARK(BM_WordMotions);
BENCHMARK(BM_ParagraphSectionBracketScreen);
BENCHMARK(BM_FindInLine);

}  // namespace

BENCHMARK_MAIN();
