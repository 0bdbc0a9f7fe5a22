// The editing solver: every editing question of the course library solved
// from three start cursors (line 1 column 0, the middle of the text, the
// last line's end), with the median and worst time, the peak memory of one
// solve, the share proven and the questions where the solver beats the
// course's reference solution; and questions of 1,000 lines with a one-line
// difference.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "game/CourseLibrary.h"
#include "game/EditSolver.h"
#include "game/GameReview.h"
#include "sys/Cp932.h"
#include "vi/KeyNotation.h"

namespace {

std::string ProgramDir() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string p(buf, static_cast<size_t>(n));
    return p.substr(0, p.rfind('/'));
}

// The peak resident size since the last reset, in kB.
long PeakKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

long ResidentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct CSolveFigure {
    std::string m_name;
    double m_ms = 0;
    long m_peakKb = 0;
    bool m_proven = false;
    int m_solver = 0;     // the solver's keystrokes (0: none found)
    int m_reference = 0;  // the shortest reference typed from the same start (0: none solves)
    std::string m_keys;
};

// The three starts of a question: line 1 column 0, the middle line's middle,
// the end of the last text line.
std::vector<CTextPos> Starts(const CTextBuffer& text) {
    const int lines = std::max(1, text.GetLineCount() - 1);
    const int mid = lines / 2;
    const int midLen = static_cast<int>(text.GetLine(mid).size());
    const int lastLen = static_cast<int>(text.GetLine(lines - 1).size());
    return {CTextPos(0, 0), CTextPos(mid, midLen / 2),
            CTextPos(lines - 1, std::max(0, lastLen - 1))};
}

CSolveFigure SolveOne(const CTextBuffer& text, CTextPos at, const CTextBuffer& target,
                      const std::vector<std::string>& refs) {
    CEditStart start;
    start.m_pos = at;
    ClampToLastChar(text, start.m_pos);
    start.m_svColumn = GetDisplayColumn(text.GetLine(start.m_pos.m_line), start.m_pos.m_column);
    CSolveFigure f;
    ResetPeak();
    const long before = ResidentKb();
    const auto t0 = std::chrono::steady_clock::now();
    const CRoute r = SolveEdit(text, start, target);
    const auto t1 = std::chrono::steady_clock::now();
    f.m_peakKb = PeakKb() - before;
    f.m_ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    f.m_proven = r.m_found && r.m_proven;
    f.m_solver = r.m_found ? r.m_keystrokes : 0;
    f.m_keys = FormatKeyNotation(r.m_keys);
    for (const std::string& ref : refs) {
        const int n = SolvesIn(text, start, target, ref);
        if (n > 0 && (f.m_reference == 0 || n < f.m_reference)) f.m_reference = n;
    }
    return f;
}

std::vector<CSolveFigure> g_figures;

// Every editing question of the library from three starts: one iteration.
void BM_LibraryEditingQuestions(benchmark::State& state) {
    const std::vector<CCourseInfo> courses = FindCourses(ProgramDir());
    if (courses.empty()) {
        state.SkipWithError("no course library found");
        return;
    }
    for (auto _ : state) {
        g_figures.clear();
        for (const CCourseInfo& c : courses) {
            TBenchEngine<CQuietHost> e;
            // The library's files are UTF-8 with Japanese titles.
            e.doc.m_utf8ToSjis = [](std::string_view u, std::string& s, size_t* bad) {
                return Utf8ToCp932(u, s, bad);
            };
            if (!e.doc.OnOpenDocument(c.m_path)) continue;
            for (int q = 0; q < e.doc.GetQuestionCount(); ++q) {
                if (!e.doc.IsEditBlock(q)) continue;
                e.doc.LoadQuestion(q);
                const std::vector<std::string> refs =
                    ReferenceSolutions(e.doc.m_questions, static_cast<size_t>(q));
                int n = 0;
                for (const CTextPos at : Starts(e.doc.m_text)) {
                    CSolveFigure f = SolveOne(e.doc.m_text, at, e.doc.m_target, refs);
                    f.m_name = c.m_fileName + " q" + std::to_string(q + 1) + " start " +
                               std::to_string(++n);
                    g_figures.push_back(std::move(f));
                }
            }
        }
    }
    std::vector<double> ms;
    long peak = 0;
    int proven = 0;
    int beats = 0;
    for (const CSolveFigure& f : g_figures) {
        ms.push_back(f.m_ms);
        peak = std::max(peak, f.m_peakKb);
        proven += f.m_proven;
        beats += f.m_solver > 0 && (f.m_reference == 0 || f.m_solver < f.m_reference);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["solves"] = static_cast<double>(ms.size());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.empty() ? 0 : ms.back();
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["proven_pct"] = ms.empty() ? 0 : 100.0 * proven / static_cast<double>(ms.size());
    state.counters["beats_reference"] = beats;
}
BENCHMARK(BM_LibraryEditingQuestions)->Unit(benchmark::kMillisecond)->Iterations(1);

// A text of 1,000 lines whose target differs in one word of line 500, from
// line 1 column 0 and from the changed line.
void BM_ThousandLinesOneDifference(benchmark::State& state) {
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i)
        lines.push_back("    value" + std::to_string(i) + " = compute(" + std::to_string(i) + ");");
    std::vector<std::string> target = lines;
    target[499] = "    value499 = compute(500);";
    TBenchEngine<CQuietHost> e;
    e.session.LoadEditing(lines, target);
    const CTextPos at = state.range(0) == 0 ? CTextPos(0, 0) : CTextPos(499, 0);
    CSolveFigure f;
    for (auto _ : state)
        f = SolveOne(e.doc.m_text, at, e.doc.m_target, {});
    state.counters["keystrokes"] = f.m_solver;
    state.counters["proven"] = f.m_proven;
    state.counters["peak_MB"] = static_cast<double>(f.m_peakKb) / 1024.0;
    state.SetLabel(f.m_keys);
}
BENCHMARK(BM_ThousandLinesOneDifference)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The worst solves and where the solver beats the course.
    std::vector<const CSolveFigure*> order;
    for (const CSolveFigure& f : g_figures)
        order.push_back(&f);
    std::sort(order.begin(), order.end(),
              [](const CSolveFigure* a, const CSolveFigure* b) { return a->m_ms > b->m_ms; });
    std::printf("\nslowest solves:\n");
    for (size_t i = 0; i < order.size() && i < 8; ++i)
        std::printf("  %-28s %8.1f ms  %s %d keys %s\n", order[i]->m_name.c_str(), order[i]->m_ms,
                    order[i]->m_proven ? "proven" : "best found", order[i]->m_solver,
                    order[i]->m_keys.c_str());
    std::printf("\nthe solver beats the shortest reference typed from the same start:\n");
    for (const CSolveFigure& f : g_figures)
        if (f.m_solver > 0 && f.m_reference > 0 && f.m_solver < f.m_reference)
            std::printf("  %-28s %d < %d: %s\n", f.m_name.c_str(), f.m_solver, f.m_reference,
                        f.m_keys.c_str());
    benchmark::Shutdown();
    return 0;
}
