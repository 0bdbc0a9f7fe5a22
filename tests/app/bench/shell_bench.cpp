// The desktop shell's time budgets: one full repaint of the edit pane with
// the built-in text (offscreen), the time from starting the program to its
// first painted frame, and typing a long command line (the message pane lays
// out only what shows of it, so the time grows with the line's length).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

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

void BM_StartToFirstFrame(benchmark::State& state) {
    QTemporaryDir config;
    for (auto _ : state) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QORVEX_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral(QORVEX_PROGRAM), {});
        QByteArray out;
        while (!out.contains("first frame") && p.waitForReadyRead(5000))
            out += p.readAll();
        const double seconds = t.nsecsElapsed() * 1e-9;
        p.waitForFinished(5000);
        if (!out.contains("first frame")) {
            state.SkipWithError("the program painted no frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
