// The shortest-route solver: the ten targets of a game of the built-in
// course, each from where the one before left the cursor (the whole game is
// one iteration), and questions on a program text of 100 lines from random
// starts to random targets.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "game/RouteSolver.h"

namespace {

struct CQuestion {
    CRouteStart m_start;
    CTextPos m_target;
};

// Ten targets as a game draws them, each question starting on the last one.
std::vector<CQuestion> BuiltinGame(TBenchEngine<>& e) {
    e.doc.OnNewDocument();
    std::vector<CQuestion> game;
    CRouteStart start;
    for (int i = 0; i < 10; ++i) {
        e.doc.ChooseTarget();
        game.push_back({start, e.doc.m_targetPos});
        start.m_pos = e.doc.m_targetPos;
        start.m_svColumn =
            GetDisplayColumn(e.doc.m_text.GetLine(start.m_pos.m_line), start.m_pos.m_column);
    }
    return game;
}

void BM_BuiltinGameTenTargets(benchmark::State& state) {
    TBenchEngine<> e;
    const std::vector<CQuestion> game = BuiltinGame(e);
    int keys = 0;
    bool proven = true;
    for (auto _ : state) {
        keys = 0;
        for (const CQuestion& q : game) {
            const CRoute r = SolveRoute(e.doc.m_text, q.m_start, q.m_target);
            keys += r.m_keystrokes;
            proven = proven && r.m_proven;
        }
        benchmark::DoNotOptimize(keys);
    }
    if (!proven) state.SkipWithError("a route was not proven shortest");
    state.counters["keystrokes"] = keys;
}

// A program text of 100 lines: functions of a few statements each,
// separated by empty lines, with braces, calls, comments and numbers.
std::vector<std::string> ProgramText() {
    std::vector<std::string> lines;
    const char* const names[] = {"count", "total", "index", "value", "limit", "width"};
    for (int f = 0; lines.size() < 100; ++f) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "static int update_%s(int %s, int step%d)", names[f % 6],
                      names[(f + 1) % 6], f);
        lines.push_back(buf);
        lines.push_back("{");
        for (int s = 0; s < 4 + f % 3; ++s) {
            std::snprintf(buf, sizeof buf, "\t%s = %s * %d + (step%d >> %d); // part %d",
                          names[(f + s) % 6], names[(f + s + 2) % 6], s + 3, f, s, s);
            lines.push_back(buf);
        }
        std::snprintf(buf, sizeof buf, "\treturn %s;", names[(f + 3) % 6]);
        lines.push_back(buf);
        lines.push_back("}");
        lines.push_back("");
    }
    lines.resize(100);
    return lines;
}

void BM_HundredLineQuestion(benchmark::State& state) {
    TBenchEngine<> e(ProgramText());
    std::vector<CQuestion> questions;
    e.doc.m_editQuestion = false;
    for (int i = 0; i < 10; ++i) {
        CQuestion q;
        e.doc.ChooseTarget();
        q.m_start.m_pos = e.doc.m_targetPos;
        e.doc.ChooseTarget();
        q.m_target = e.doc.m_targetPos;
        q.m_start.m_svColumn = GetDisplayColumn(e.doc.m_text.GetLine(q.m_start.m_pos.m_line),
                                                q.m_start.m_pos.m_column);
        questions.push_back(q);
    }
    const CQuestion& q = questions[static_cast<size_t>(state.range(0))];
    CRoute r;
    for (auto _ : state) {
        r = SolveRoute(e.doc.m_text, q.m_start, q.m_target);
        benchmark::DoNotOptimize(r);
    }
    if (!r.m_proven) state.SkipWithError("the route was not proven shortest");
    state.counters["keystrokes"] = r.m_keystrokes;
}

BENCHMARK(BM_BuiltinGameTenTargets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredLineQuestion)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
