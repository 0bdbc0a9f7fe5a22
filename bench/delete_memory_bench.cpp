// Memory that line deletions add to a large text shown from its file's lines
// (as `--text FILE` and a course's question show them), against the
// installed vim in the same run:
//
//   delete_memory_bench [--lines N]    (default 5000000)
//
// :g/PAT/d with matches on one line in 2, 10 and 100, spread through the
// text, and `dd` on the middle line followed by 9,999 `.` (each its own undo
// step). The engine runs each case in a forked child that builds the lines,
// shows them as one question, resets its peak resident size (written "5" to
// /proc/self/clear_refs) and reads VmHWM after the command, less VmRSS
// before it; the child then undoes the command and checks that the text is
// back. vim (`vim -u NONE -i NONE -N -es` on the same lines written to a
// file) resets its peak and reads its status from within the same way. vim
// keeps 1,000 undo steps by default and drops older ones, so the `dd` case
// also runs it with 'undolevels' at 10,000, which keeps every step as the
// engine does.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "BenchEngine.h"
#include "InChild.h"
#include "LineSizes.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRepeats = 9999;

struct CCase {
    const char* m_name;
    std::string m_global;  // the :g command, or empty for dd and its repeats
};

long KbIn(const std::vector<std::string>& status, const char* field, size_t from = 0) {
    const std::string key = std::string(field) + ":";
    for (size_t i = from; i < status.size(); ++i)
        if (status[i].rfind(key, 0) == 0) return std::atol(status[i].c_str() + key.size());
    return -1;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

size_t TextHash(const CTextBuffer& text) {
    size_t h = 0;
    for (int n = 0; n < text.GetLineCount(); ++n)
        h = h * 1000003u ^ std::hash<std::string_view>{}(text.GetLine(n));
    return h;
}

struct CResult {
    long addedKb = -1;
    double ms = 0;
    int linesLeft = 0;
    bool undone = false;
};

// The child's part: show the lines, reset the peak, run the case, undo it.
CResult RunEngine(int lines, const CCase& c) {
    CResult r;
    TBenchEngine<CQuietHost> e;
    {
        CLineList list;
        list.Reserve(static_cast<size_t>(lines) * 33, static_cast<size_t>(lines));
        for (int i = 0; i < lines; ++i)
            list.Append(ProgramLine(i));
        e.session.LoadOwnQuestion("text", std::move(list), nullptr);
    }
    e.session.MarkRunning();
    const size_t before = TextHash(e.doc.m_text);
    e.session.SetCursor(CTextPos(lines / 2, 0));
    const long rss = KbIn(ReadLines("/proc/self/status"), "VmRSS");
    if (!ResetPeak()) return r;
    const auto t0 = Clock::now();
    if (!c.m_global.empty()) {
        e.Type(":" + c.m_global + "\r");
    } else {
        e.Type("dd");
        for (int i = 0; i < kRepeats; ++i)
            e.Type(".");
    }
    r.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    r.addedKb = KbIn(ReadLines("/proc/self/status"), "VmHWM") - rss;
    r.linesLeft = e.doc.m_text.GetLineCount() - 1;
    for (int i = c.m_global.empty() ? kRepeats + 1 : 1; i > 0; --i)
        e.Type("u");
    r.undone = TextHash(e.doc.m_text) == before;
    return r;
}

CResult EngineInChild(int lines, const CCase& c) {
    return MeasureInChild<CResult>([&] { return RunEngine(lines, c); });
}

// vim's added peak for the case, and the lines it left; undoLevels 0 keeps
// vim's default.
CResult RunVim(const std::string& path, int lines, const CCase& c, int undoLevels) {
    const std::string out = "/tmp/qorvex_delete_memory_vim.txt";
    std::string cmd = "vim -u NONE -i NONE -N -es ";
    if (undoLevels > 0) cmd += "-c 'set undolevels=" + std::to_string(undoLevels) + "' ";
    cmd += "-c 'normal! " + std::to_string(lines / 2 + 1) + "G' ";
    cmd += "-c 'call writefile([\"5\"], \"/proc/self/clear_refs\")' ";
    cmd += "-c 'let s0 = readfile(\"/proc/self/status\")' ";
    if (!c.m_global.empty()) {
        cmd += "-c '" + c.m_global + "' ";
    } else {
        // Setting 'undolevels' to itself ends the undo step, as a typed
        // command would.
        cmd += "-c 'normal! dd' -c 'for i in range(" + std::to_string(kRepeats) +
               ") | let &ul = &ul | exe \"normal! .\" | endfor' ";
    }
    cmd += "-c 'call writefile(s0 + [\"--\", line(\"$\")] + readfile(\"/proc/self/status\"), \"" +
           out + "\")' -c 'q!' " + path + " </dev/null >/dev/null 2>&1";
    CResult r;
    const auto t0 = Clock::now();
    if (std::system(cmd.c_str()) != 0) return r;
    r.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    const std::vector<std::string> status = ReadLines(out);
    std::remove(out.c_str());
    size_t mid = 0;
    while (mid < status.size() && status[mid] != "--")
        ++mid;
    if (mid + 1 >= status.size()) return r;
    r.linesLeft = std::atoi(status[mid + 1].c_str());
    r.addedKb = KbIn(status, "VmHWM", mid) - KbIn(status, "VmRSS");
    r.undone = true;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes = {5000000};
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--lines") sizes = ParseLineSizes(argc, argv);
    const std::vector<CCase> cases = {
        {"g 1 in 2", "g/[02468]);$/d"},
        {"g 1 in 10", "g/0);$/d"},
        {"g 1 in 100", "g/00);$/d"},
        {"dd + 9999 .", ""},
    };
    std::printf("%-12s %8s %10s %10s %10s %8s %10s %10s %6s %12s\n", "case", "lines", "engine MB",
                "vim MB", "ratio", "left", "vim left", "engine ms", "undo", "vim ul=10k MB");
    int failures = 0;
    for (int lines : sizes) {
        const std::string path = "/tmp/qorvex_delete_memory_" + std::to_string(lines) + ".txt";
        {
            std::ofstream out(path, std::ios::binary);
            for (int i = 0; i < lines; ++i)
                out << ProgramLine(i) << '\n';
        }
        for (const CCase& c : cases) {
            const CResult engine = EngineInChild(lines, c);
            const CResult vim = RunVim(path, lines, c, 0);
            const CResult vimAll = c.m_global.empty() ? RunVim(path, lines, c, kRepeats + 1) : vim;
            const double em = engine.addedKb / 1024.0, vm = vim.addedKb / 1024.0;
            std::printf("%-12s %8d %10.1f %10.1f %10.2f %8d %10d %10.1f %6s %12.1f\n", c.m_name,
                        lines, em, vm, vm > 0 ? em / vm : 0.0, engine.linesLeft, vim.linesLeft,
                        engine.ms, engine.undone ? "ok" : "WRONG", vimAll.addedKb / 1024.0);
            std::fflush(stdout);
            if (!engine.undone || engine.addedKb < 0) ++failures;
        }
        std::remove(path.c_str());
    }
    return failures == 0 ? 0 : 1;
}
