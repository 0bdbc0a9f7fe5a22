// Times :g/pat/d, :v/pat/d, :%s/pat/rep/g, :g/pat/s//rep/ and :%s/pat/rep/ on generated
// texts of 100,000 and 200,000 lines, run through the engine's key entry,
// and the same commands on the same files in the installed vim, in one run.
//
// Engine: the command line is typed into ProcessKey on a fresh engine, and
// only the typing of the command is timed; the best of five rounds, each
// round running every command at both sizes, on memory the allocator keeps
// between runs (see main). vim: `vim -u NONE -i NONE -N -es`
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

namespace {

using Clock = std::chrono::steady_clock;

using CBenchEngine = TBenchEngine<CQuietHost>;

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

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> commands = {"g/foo/d", "v/foo/d", "%s/foo/rep/g",
                                               "g/foo/s//rep/", "%s/foo/rep/"};
    bool withVim = true;
    std::string only;
    for (int a = 1; a < argc; ++a) {
        if (std::string(argv[a]) == "--engine")
            withVim = false;
        else
            only = argv[a];
    }
    const int sizes[] = {100000, 200000};
    const std::vector<std::string> texts[2] = {MakeText(sizes[0]), MakeText(sizes[1])};
    double engine[2][5] = {};
    double vimNet[2][5] = {};
    size_t after[2][5] = {};
    // The engine's figure is the best of kRounds runs. Each round runs every
    // command at both sizes once, so that a change of the machine's pace
    // while the bench runs reaches every figure alike, the growth ratios and
    // the :g/:s ratio included.
    //
    // The allocator keeps what a run frees, so that every round after the
    // first runs on memory the process already has, at both sizes alike.
    // Left to itself, a 100k run reuses pages the last run freed while a
    // 200k run, whose frees reach the top of the heap, hands its pages back
    // and faults new ones in every round (about 1,300 page faults for
    // :v/foo/d, none at 100k), which put up to 0.5 on the growth figures.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    constexpr int kRounds = 5;
    for (int r = 0; r < kRounds; ++r) {
        for (int s = 0; s < 2; ++s) {
            for (size_t c = 0; c < commands.size(); ++c) {
                if (commands[c].find(only) == std::string::npos) continue;
                const double ms = EngineRun(texts[s], commands[c], after[s][c]);
                engine[s][c] = r == 0 ? ms : std::min(engine[s][c], ms);
            }
        }
    }
    std::printf("%-16s %8s %10s %10s %10s %10s %8s\n", "command", "lines", "engine ms", "vim ms",
                "vim net ms", "vim base", "ratio");
    for (int s = 0; s < 2; ++s) {
        const int n = sizes[s];
        const std::string path = WriteText(texts[s], n);
        const double base = withVim ? VimTime(path, "") : 0;
        for (size_t c = 0; c < commands.size(); ++c) {
            if (commands[c].find(only) == std::string::npos) continue;
            const double vim = withVim ? VimTime(path, commands[c]) : 0;
            vimNet[s][c] = vim - base;
            std::printf("%-16s %8d %10.2f %10.2f %10.2f %10.2f %8.3f   (%zu lines left)\n",
                        (":" + commands[c]).c_str(), n, engine[s][c], vim, vimNet[s][c], base,
                        vimNet[s][c] > 0 ? engine[s][c] / vimNet[s][c] : 0.0, after[s][c]);
        }
        std::remove(path.c_str());
    }
    std::printf("\n%-16s %14s %14s\n", "command", "engine 200k/100k", "vim net 200k/100k");
    for (size_t c = 0; c < commands.size(); ++c)
        std::printf("%-16s %14.3f %14.3f\n", (":" + commands[c]).c_str(),
                    engine[1][c] / engine[0][c],
                    vimNet[0][c] > 0 ? vimNet[1][c] / vimNet[0][c] : 0.0);
    // :g with :s against the :%s that makes the same replacements (the
    // first foo of every other line).
    std::printf("\n:g/foo/s//rep/ / :%%s/foo/rep/: %.3f (100k) %.3f (200k)\n",
                engine[0][3] / engine[0][4], engine[1][3] / engine[1][4]);
    return 0;
}
