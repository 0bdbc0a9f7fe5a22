// Times :g/pat/d, :v/pat/d, :%s/pat/rep/g, :g/pat/s//rep/, :g/pat/s/pat/rep/ and
// :%s/pat/rep/ on generated texts, run through the engine's key entry, and the same
// commands on the same files in the installed vim, in one run.
//
//   ex_bench [--engine] [--lines N,N,...] [COMMAND-FILTER]
//
// --engine leaves vim out; --lines sets the sizes (default 100000,200000; e.g.
// 1000000,5000000); a filter keeps the commands that contain it.
//
// Engine: the command line is typed into ProcessKey on a fresh engine, and
// only the typing of the command is timed; the best of five rounds, each
// round running every command at every size, on memory the allocator keeps
// between runs (see TimeEngine). vim: `vim -u NONE -i NONE -N -es`
// with the command and :q!, timed around std::system; a run with :q! alone
// (start, read, quit) is timed as well, and the ratio is taken against the
// command's own share (total minus that baseline), the stricter comparison.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "LineSizes.h"

namespace {

using Clock = std::chrono::steady_clock;

using CBenchEngine = TBenchEngine<CQuietHost>;
using Commands = std::vector<std::string>;

// One command at one size.
struct Figures {
    double m_engine = 0;  // ms, the best run
    double m_vimNet = 0;  // ms, vim's run less its start, read and quit
    size_t m_after = 0;   // lines left after the command
};

std::vector<std::string> MakeText(int n) {
    std::vector<std::string> lines;
    lines.reserve(n);
    char buf[96];
    for (int i = 0; i < n; ++i) {
        if (i % 2 == 0)
            std::snprintf(buf, sizeof buf, "%07d alpha foo beta foo gamma delta", i);
        else
            std::snprintf(buf, sizeof buf, "%07d alpha bar beta baz gamma delta", i);
        lines.emplace_back(buf);
    }
    return lines;
}

std::string WriteText(const std::vector<std::string>& lines, int n) {
    const std::string path = "/tmp/qorvex_ex_bench_" + std::to_string(n) + ".txt";
    std::ofstream out(path, std::ios::binary);
    for (const std::string& l : lines)
        out << l << '\n';
    return path;
}

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One run of the engine on a fresh copy of the text: the typing of the
// command line alone is timed.
double EngineRun(const std::vector<std::string>& lines, const std::string& command,
                 size_t& linesAfter) {
    CBenchEngine e(lines);
    const std::string keys = ":" + command + "\r";
    const auto t0 = Clock::now();
    e.Type(keys);
    const auto t1 = Clock::now();
    linesAfter = static_cast<size_t>(e.doc.m_text.GetLineCount() - 1);
    return Millis(t1 - t0);
}

// Best of a few runs of vim; the command may be empty (start, read, quit).
double VimTime(const std::string& path, const std::string& command) {
    std::string cmd = "vim -u NONE -i NONE -N -es ";
    if (!command.empty()) cmd += "-c '" + command + "' ";
    cmd += "-c 'q!' " + path + " </dev/null >/dev/null 2>&1";
    double best = 1e30;
    for (int r = 0; r < 3; ++r) {
        const auto t0 = Clock::now();
        const int rc = std::system(cmd.c_str());
        const auto t1 = Clock::now();
        if (rc != 0) return -1;
        best = std::min(best, Millis(t1 - t0));
    }
    return best;
}

// The engine's figure of every command at every size: the best of kRounds
// runs. Each round runs every command at every size once, so that a change
// of the machine's pace while the bench runs reaches every figure alike, the
// growth ratios and the :g/:s ratios included.
void TimeEngine(const std::vector<std::vector<std::string>>& texts, const Commands& commands,
                std::vector<Figures>& figures) {
    // The allocator keeps what a run frees, so that every round after the
    // first runs on memory the process already has, at every size alike.
    // Left to itself, a smaller text's run reuses pages the last run freed
    // while a larger one, whose frees reach the top of the heap, hands its
    // pages back and faults new ones in every round (about 1,300 page faults
    // for :v/foo/d at 200k lines, none at 100k), which put up to 0.5 on the
    // growth figures.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    constexpr int kRounds = 5;
    for (int r = 0; r < kRounds; ++r) {
        for (size_t s = 0; s < texts.size(); ++s) {
            for (size_t c = 0; c < commands.size(); ++c) {
                Figures& f = figures[s * commands.size() + c];
                const double ms = EngineRun(texts[s], commands[c], f.m_after);
                f.m_engine = r == 0 ? ms : std::min(f.m_engine, ms);
            }
        }
    }
}

void PrintTimes(const std::vector<int>& sizes, const std::vector<std::vector<std::string>>& texts,
                const Commands& commands, bool withVim, std::vector<Figures>& figures) {
    std::printf("%-18s %8s %10s %10s %10s %10s %8s\n", "command", "lines", "engine ms", "vim ms",
                "vim net ms", "vim base", "ratio");
    for (size_t s = 0; s < sizes.size(); ++s) {
        const std::string path = WriteText(texts[s], sizes[s]);
        const double base = withVim ? VimTime(path, "") : 0;
        for (size_t c = 0; c < commands.size(); ++c) {
            Figures& f = figures[s * commands.size() + c];
            const double vim = withVim ? VimTime(path, commands[c]) : 0;
            f.m_vimNet = vim - base;
            std::printf("%-18s %8d %10.2f %10.2f %10.2f %10.2f %8.3f   (%zu lines left)\n",
                        (":" + commands[c]).c_str(), sizes[s], f.m_engine, vim, f.m_vimNet, base,
                        f.m_vimNet > 0 ? f.m_engine / f.m_vimNet : 0.0, f.m_after);
        }
        std::remove(path.c_str());
    }
}

// Each size's time over the size before it, beside the size's own factor.
void PrintGrowth(const std::vector<int>& sizes, const Commands& commands,
                 const std::vector<Figures>& figures) {
    for (size_t s = 1; s < sizes.size(); ++s) {
        std::printf("\n%-18s %10s %14s  (%d/%d lines, %.2fx the lines)\n", "command", "engine",
                    "vim net", sizes[s], sizes[s - 1],
                    static_cast<double>(sizes[s]) / sizes[s - 1]);
        for (size_t c = 0; c < commands.size(); ++c) {
            const Figures& small = figures[(s - 1) * commands.size() + c];
            const Figures& large = figures[s * commands.size() + c];
            std::printf("%-18s %10.3f %14.3f\n", (":" + commands[c]).c_str(),
                        large.m_engine / small.m_engine,
                        small.m_vimNet > 0 ? large.m_vimNet / small.m_vimNet : 0.0);
        }
    }
}

// :g with :s against the :%s that makes the same replacements (the first
// foo of every other line).
void PrintGlobalSubstitute(const std::vector<int>& sizes, const Commands& commands,
                           const std::vector<Figures>& figures) {
    auto find = [&](const char* command) {
        const auto it = std::find(commands.begin(), commands.end(), command);
        return it == commands.end() ? commands.size() : static_cast<size_t>(it - commands.begin());
    };
    const size_t percent = find("%s/foo/rep/");
    if (percent == commands.size()) return;
    for (const char* global : {"g/foo/s//rep/", "g/foo/s/foo/rep/"}) {
        const size_t g = find(global);
        if (g == commands.size()) continue;
        std::printf("\n:%s / :%%s/foo/rep/:", global);
        for (size_t s = 0; s < sizes.size(); ++s)
            std::printf(" %.3f (%d)",
                        figures[s * commands.size() + g].m_engine /
                            figures[s * commands.size() + percent].m_engine,
                        sizes[s]);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    Commands commands;
    bool withVim = true;
    std::string only;
    for (int a = 1; a < argc; ++a) {
        if (std::string(argv[a]) == "--engine")
            withVim = false;
        else if (std::string(argv[a]) == "--lines")
            ++a;
        else
            only = argv[a];
    }
    for (const char* c :
         {"g/foo/d", "v/foo/d", "%s/foo/rep/g", "g/foo/s//rep/", "g/foo/s/foo/rep/", "%s/foo/rep/"})
        if (std::string(c).find(only) != std::string::npos) commands.push_back(c);
    const std::vector<int> sizes = ParseLineSizes(argc, argv);
    std::vector<std::vector<std::string>> texts;
    for (int n : sizes)
        texts.push_back(MakeText(n));
    std::vector<Figures> figures(sizes.size() * commands.size());
    TimeEngine(texts, commands, figures);
    PrintTimes(sizes, texts, commands, withVim, figures);
    PrintGrowth(sizes, commands, figures);
    PrintGlobalSubstitute(sizes, commands, figures);
    return 0;
}
