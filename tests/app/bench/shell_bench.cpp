// The desktop shell's time budgets: one full repaint of the edit pane with
// the built-in text (offscreen), a key with its frame on courses of many
// lines (the figure must not grow with the text), the time from starting the
// program to its first painted frame (the built-in course and a course of
// 100,000 lines) beside a trivial Qt Widgets window's, and typing a long
// command line (the message pane lays out only what shows of it, so the
// time grows with the line's length).
//
//   shell_bench [--lines N,N,...]   (the key with its frame; default 1000,100000)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AllocCount.h"
#include "BigCourse.h"
#include "LineSizes.h"
#include "app/MainFrame.h"
#include "app/Panes.h"
#include "app/Shell.h"

namespace {

struct CBenchShell {
    QTemporaryDir dir;
    std::unique_ptr<CQorvexShell> shell;
    CBenchShell() {
        shell = std::make_unique<CQorvexShell>(dir.filePath(QStringLiteral("qorvex.conf")));
        shell->Host().Beeper().SetMuted(true);
        shell->InitInstance({}, true);
        QCoreApplication::processEvents();
    }
};

void BM_EditPaneFullRepaint(benchmark::State& state) {
    CBenchShell b;
    CQorvexShell& s = *b.shell;
    s.App().m_lineNumber = state.range(0) != 0;
    // A game runs: text, line numbers, the cursor and the target frame.
    s.Game().OnGameStart();
    s.Host().StopTimer();
    CEditPane* pane = s.Frame()->EditPane();
    for (auto _ : state)
        pane->repaint();
    state.SetLabel(state.range(0) ? "line numbers" : "no line numbers");
}
BENCHMARK(BM_EditPaneFullRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// j and k in turn on the middle line of a cursor question of n lines, each
// key followed by the window's own repaint of what it changed (the update
// requests coalesced and painted as the event loop paints them).
void BM_WindowKeyWithFrame(benchmark::State& state, int lines) {
    QTemporaryDir dir;
    CQorvexShell s(dir.filePath(QStringLiteral("qorvex.conf")));
    s.Host().Beeper().SetMuted(true);
    if (!s.InitInstance({QString::fromStdString(WriteBigCourse(lines))}, true)) {
        state.SkipWithError("the course did not load");
        return;
    }
    QCoreApplication::processEvents();
    CEditPane* pane = s.Frame()->EditPane();
    pane->FeedKeys("g");
    s.Host().StopTimer();  // the clock's repaints are not the key's
    pane->FeedKeys(std::to_string(lines / 2) + "G");
    QCoreApplication::processEvents();
    const int paints = pane->Paints();
    const int64_t allocations = AllocationCount();
    int i = 0;
    for (auto _ : state) {
        pane->FeedKeys(i++ % 2 ? "k" : "j");
        QCoreApplication::processEvents();
    }
    if (pane->Paints() - paints < static_cast<int>(state.iterations()))
        state.SkipWithError("a key went without its frame");
    state.SetItemsProcessed(state.iterations());
    // The heap allocations of a key with its frame (Qt's events and regions
    // included): none of them per line drawn.
    state.counters["allocs_per_key"] = static_cast<double>(AllocationCount() - allocations) /
                                       static_cast<double>(state.iterations());
}

// Typing n keys of an ex command line in the window: each key shows the
// line in the message pane (offscreen).
void BM_TypeCommandLine(benchmark::State& state) {
    CBenchShell b;
    CQorvexShell& s = *b.shell;
    s.Game().OnGameStart();
    s.Host().StopTimer();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        s.View().ProcessKey(':', 1);
        for (int i = 0; i < n; ++i)
            s.View().ProcessKey(static_cast<uint8_t>('b' + i % 20), 1);
        s.View().ProcessKey(27, 1);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TypeCommandLine)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// From starting a program to its first painted frame: the window on the
// built-in course, the window on a course of 100,000 lines, and a trivial Qt
// Widgets window, side by side in one run.
void BM_StartToFirstFrame(benchmark::State& state, const char* program, int lines) {
    QTemporaryDir config;
    const QStringList args =
        lines > 0 ? QStringList{QString::fromStdString(WriteBigCourse(lines))} : QStringList{};
    for (auto _ : state) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The platform of this run (offscreen unless QT_QPA_PLATFORM names
        // another, such as xcb under a display).
        env.insert(QStringLiteral("QORVEX_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(QString::fromUtf8(program), args);
        QByteArray out;
        while (!out.contains("first frame") && p.waitForReadyRead(10000))
            out += p.readAll();
        const double seconds = t.nsecsElapsed() * 1e-9;
        p.waitForFinished(10000);
        if (!out.contains("first frame")) {
            state.SkipWithError("the program painted no frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK_CAPTURE(BM_StartToFirstFrame, trivial_window, QORVEX_TRIVIAL_WINDOW, 0)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, qorvex, QORVEX_PROGRAM, 0)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, qorvex_100k_lines, QORVEX_PROGRAM, 100000)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    const bool sized =
        std::any_of(argv, argv + argc, [](const char* a) { return std::string(a) == "--lines"; });
    for (const int lines : sized ? ParseLineSizes(argc, argv) : std::vector<int>{1000, 100000})
        benchmark::RegisterBenchmark(("BM_WindowKeyWithFrame/" + std::to_string(lines)).c_str(),
                                     BM_WindowKeyWithFrame, lines)
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
