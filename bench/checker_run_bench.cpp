// A whole run of the course checker on a large text against the installed
// vim in the same run: qorvex-check (the program beside this one) with
// `--text FILE --keys ""`, its report (text, then JSON) written to
// /dev/null, beside vim (`vim -u NONE -i NONE -N -es`) reading the same file
// and printing every line (`:%p`, its report of the text) or writing it to
// a file (`:w`), then quitting.
//
//   checker_run_bench [--lines N,N,...]    (default 1000000)
//
// Each figure is the best of seven runs; the runs of the four commands take
// turns, so that a change of the machine's pace reaches them alike. The
// lines are program-like ASCII, as most courses' texts are, and one line in
// 64 holds Japanese text (double-byte Shift-JIS, which the report converts
// to UTF-8).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "LineSizes.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 7;

std::string MakeLine(int i) {
    if (i % 64 != 63) return ProgramLine(i);
    char buf[64];  // 「日本語」 = 日本語 in Shift-JIS
    std::snprintf(buf, sizeof buf, "    // \x81\x75\x93\xfa\x96\x7b\x8c\xea\x81\x76 %07d", i);
    return buf;
}

double TimeCommand(const std::string& cmd) {
    const auto t0 = Clock::now();
    if (std::system(cmd.c_str()) != 0) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

std::string Directory() {
    char exe[4096] = {};
    const ssize_t len = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (len <= 0) return ".";
    std::string path(exe, static_cast<size_t>(len));
    return path.substr(0, path.rfind('/'));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes = {1000000};
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--lines") sizes = ParseLineSizes(argc, argv);
    const std::string check = Directory() + "/qorvex-check";
    const std::string vim = "vim -u NONE -i NONE -N -es ";
    std::printf("%-10s %12s %12s %12s %12s %10s %10s\n", "lines", "check ms", "check json",
                "vim %p ms", "vim :w ms", "check/%p", "check/:w");
    int failures = 0;
    for (int n : sizes) {
        const std::string path = "/tmp/qorvex_checker_run_" + std::to_string(n) + ".txt";
        const std::string written = path + ".out";
        {
            std::ofstream out(path, std::ios::binary);
            for (int i = 0; i < n; ++i)
                out << MakeLine(i) << '\n';
        }
        // The text's own question has no goal to reach: the checker says so
        // with status 1 (kCheckGoalMissed), a run that went well.
        const std::vector<std::string> commands = {
            check + " --text " + path + " --keys '' >/dev/null 2>&1; [ $? -le 1 ]",
            check + " --json --text " + path + " --keys '' >/dev/null 2>&1; [ $? -le 1 ]",
            vim + "-c '%p' -c 'q!' " + path + " </dev/null >/dev/null 2>&1",
            vim + "-c 'w! " + written + "' -c 'q!' " + path + " </dev/null >/dev/null 2>&1",
        };
        std::vector<double> best(commands.size(), 1e30);
        for (int r = 0; r < kRuns; ++r)
            for (size_t c = 0; c < commands.size(); ++c) {
                const double ms = TimeCommand(commands[c]);
                if (ms < 0) {
                    std::fprintf(stderr, "failed: %s\n", commands[c].c_str());
                    ++failures;
                    continue;
                }
                best[c] = std::min(best[c], ms);
            }
        std::printf("%-10d %12.1f %12.1f %12.1f %12.1f %10.2f %10.2f\n", n, best[0], best[1],
                    best[2], best[3], best[0] / best[2], best[0] / best[3]);
        std::remove(path.c_str());
        std::remove(written.c_str());
    }
    return failures == 0 ? 0 : 1;
}
