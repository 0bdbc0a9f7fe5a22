// Edits on a text as a load shows it (its lines shown from the file's list,
// each block copied at its first change) against the same text held by the
// buffer line by line, in one run: what the copy on first change costs.
//
//   shared_bench [--lines N,N,...]    (default 100000,200000)
//
// Each command is typed into a fresh engine (best of three); only the typing
// is timed. The first row times the load itself.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "LineSizes.h"

namespace {

using Clock = std::chrono::steady_clock;
using CBenchEngine = TBenchEngine<CQuietHost>;

std::vector<std::string> MakeText(int n) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(n));
    char buf[96];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "    %07d alpha %s beta baz gamma;", i,
                      i % 2 == 0 ? "foo" : "bar");
        lines.emplace_back(buf);
    }
    return lines;
}

// The text as `--text FILE` loads it: the file's lines (read into one list
// beforehand) taken over by a question of their own.
void LoadShared(CBenchEngine& e, CLineList&& list) {
    e.session.LoadOwnQuestion("text", std::move(list), nullptr);
    e.session.MarkRunning();
}

// Best of three: the load alone (keys empty), or the keys alone after it.
double Time(const std::vector<std::string>& lines, const std::string& keys, bool shared) {
    double best = 1e30;
    for (int r = 0; r < 3; ++r) {
        CBenchEngine e;
        CLineList list;
        for (const std::string& l : lines)
            list.Append(l);
        const auto t0 = Clock::now();
        if (shared)
            LoadShared(e, std::move(list));
        else
            e.session.LoadEditing(lines, {});
        const auto t1 = Clock::now();
        e.session.Type(keys);
        const auto t2 = Clock::now();
        const auto took = keys.empty() ? t1 - t0 : t2 - t1;
        best = std::min(best, std::chrono::duration<double, std::milli>(took).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const char* const commands[] = {
        "",     ":g/foo/d<CR>", ":v/foo/d<CR>", ":%s/foo/rep/g<CR>", ":g/foo/s//rep/<CR>",
        "1G>G", "1G1000J",      "1G50000dd",    "G1000ko<Esc>",
    };
    std::printf("%-22s %10s %12s %12s %8s\n", "keys", "lines", "shared ms", "held ms", "ratio");
    for (int n : ParseLineSizes(argc, argv)) {
        const std::vector<std::string> lines = MakeText(n);
        for (const char* keys : commands) {
            const double shared = Time(lines, keys, true);
            const double held = Time(lines, keys, false);
            std::printf("%-22s %10d %12.2f %12.2f %8.3f\n", *keys ? keys : "(the load)", n, shared,
                        held, held > 0 ? shared / held : 0.0);
            std::fflush(stdout);
        }
    }
    return 0;
}
