// qorvex-term: the game in a terminal. Checks that it runs on a terminal,
// takes the terminal over, plays, and gives the terminal back as it was, also
// when SIGINT, SIGTERM or SIGHUP end it and while Ctrl-Z suspends it.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "store/RecordStore.h"
#include "term/CursesTerminal.h"
#include "term/TermGame.h"
#include "version/QorvexVersion.h"

namespace {

STermSignals g_signals;

void OnSignal(int sig) {
    if (sig == SIGTSTP)
        g_signals.m_suspend = 1;
    else if (sig == SIGCONT)
        g_signals.m_continued = 1;
    else
        g_signals.m_stop = sig;
}

// Installed before ncurses starts, which then leaves SIGTSTP to the game: a
// suspension must also stop the game's clock and reset the cursor shape.
void CatchSignals() {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT})
        sigaction(sig, &sa, nullptr);
}

// The panes draw Japanese text: the terminal's character set must be UTF-8.
void UseUtf8Locale() {
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    if (codeset && std::strcmp(codeset, "UTF-8") == 0) return;
    // Only the character type is replaced; the other categories keep the user's locale.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "en_US.UTF-8");
}

void Usage(FILE* out) {
    std::fputs(
        "usage: qorvex-term [COURSE.qvx]\n"
        "Plays the vi training game in this terminal: the built-in course, or the\n"
        "course file given. Press g to start, ? for help, q to quit.\n",
        out);
}

}  // namespace

int main(int argc, char* argv[]) {
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-h" || a == "--help") {
            Usage(stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("qorvex-term %s\n", kQorvexVersion);
            return 0;
        }
        if (!a.empty() && a[0] == '-' && a != "-") {
            std::fprintf(stderr, "qorvex-term: unknown option '%s'\n", a.c_str());
            Usage(stderr);
            return 2;
        }
        if (path.empty()) path = a;
    }
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs(
            "qorvex-term: standard input and output must be a terminal; the game draws the "
            "whole screen.\n",
            stderr);
        return 2;
    }
    const std::string problem = TerminalProblem();
    if (!problem.empty()) {
        std::fprintf(stderr, "qorvex-term: %s", problem.c_str());
        return 2;
    }
    UseUtf8Locale();
    CatchSignals();

    CRecordStore store;
    CCursesTerminal terminal;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    CTermGame game(terminal, &store, static_cast<uint32_t>(std::time(nullptr)),
                   ec ? std::string() : self.parent_path().string());
    std::string error;
    if (!game.Start(path, error)) {
        std::fprintf(stderr, "qorvex-term: %s", error.c_str());
        return 1;
    }
    terminal.Begin();
    game.Run(&g_signals);
    terminal.End();
    return g_signals.m_stop ? 128 + g_signals.m_stop : 0;
}
