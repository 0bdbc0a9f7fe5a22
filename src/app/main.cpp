// The desktop program: checks that a display exists, then starts the shell.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/MainFrame.h"
#include "app/Panes.h"
#include "app/Shell.h"
#include "version/QorvexVersion.h"

namespace {

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

QtMessageHandler g_defaultHandler = nullptr;

// While the platform starts, a display that cannot be reached ends the
// program through qFatal and abort(). Say so in plain words and end with
// the status of a missing display, without a core dump.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
    if (type != QtFatalMsg) {
        if (g_defaultHandler) g_defaultHandler(type, context, msg);
        return;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::fprintf(stderr,
                 "qorvex: the display cannot be reached (DISPLAY=%s, WAYLAND_DISPLAY=%s).\n"
                 "qorvex is a desktop program; start it from a graphical session.\n"
                 "(%s)\n",
                 display ? display : "", wayland ? wayland : "", qPrintable(msg));
    std::fflush(stderr);
    std::_Exit(2);
}

// --version and --help are answered before a display is looked for, so that
// they work from any shell.
bool AnswerInfoOption(int argc, char* argv[], int& status) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("qorvex %s\n", kQorvexVersion);
            status = 0;
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf(
                "usage: qorvex [COURSE.qvx]\n"
                "Plays the vi training game in a window: the built-in course, or the course\n"
                "file given. Press g to start. qorvex-term plays it in a terminal.\n");
            status = 0;
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (int status = 0; AnswerInfoOption(argc, argv, status)) return status;
    if (!EnvSet("QT_QPA_PLATFORM") && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "qorvex: no display found: neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
                     "qorvex is a desktop program; start it from a graphical session.\n");
        return 2;
    }
    QApplication::setOrganizationName(QStringLiteral("Ostrevik"));
    QApplication::setApplicationName(QStringLiteral("qorvex"));
    QApplication::setDesktopFileName(QStringLiteral("qorvex"));
    g_defaultHandler = qInstallMessageHandler(StartupMessageHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(g_defaultHandler);

    CQorvexShell shell;
    // QORVEX_EXIT_AFTER_FIRST_FRAME: print the time to the first painted frame
    // of the edit pane and quit (start-up measurement).
    const bool measure = EnvSet("QORVEX_EXIT_AFTER_FIRST_FRAME");
    QStringList args = QApplication::arguments();
    args.removeFirst();
    if (!shell.InitInstance(args, true)) return 1;
    if (measure) {
        shell.Frame()->EditPane()->m_firstPaint = [&sinceStart] {
            std::printf("first frame after %lld ms from main\n",
                        static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        };
    }
    return QApplication::exec();
}
