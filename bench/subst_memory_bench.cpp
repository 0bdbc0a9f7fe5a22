// Peak memory of :s/a/bb/g on one long line (10 MB by default; --mb N for
// another size): what the command adds over the loaded text, in megabytes and
// as a multiple of the line's size, for a line where every byte matches and
// for a program-like line where one byte in 16 does. Each case runs in a
// forked child, whose peak resident size is reset after the load (written
// "5" to /proc/self/clear_refs) and read from VmHWM after the command; the
// time of the command and the line's length after it are printed too, and
// the undo of the change is checked to give the line back.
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

namespace {

using Clock = std::chrono::steady_clock;

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
    return -1;
}

bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

std::string MakeLine(size_t bytes, bool allMatch) {
    if (allMatch) return std::string(bytes, 'a');
    const std::string unit = "x = f(a, y); // ";  // 16 bytes, one 'a'
    std::string line;
    line.reserve(bytes + unit.size());
    while (line.size() < bytes)
        line += unit;
    line.resize(bytes);
    return line;
}

size_t LineHash(const CTextBuffer& text) {
    return std::hash<std::string_view>{}(text.GetLine(0));
}

struct CResult {
    long beforeKb = -1;  // resident size with the line loaded
    long peakKb = -1;    // peak resident size during the command
    double ms = 0;
    size_t lengthAfter = 0;
    bool undone = false;
};

// The child's part: load the line, reset the peak, run the command.
CResult Run(size_t bytes, bool allMatch) {
    CResult r;
    TBenchEngine<CQuietHost> e;
    {
        std::vector<std::string> lines{MakeLine(bytes, allMatch)};
        e.session.LoadEditing(lines, {});
    }
    const size_t before = LineHash(e.doc.m_text);
    r.beforeKb = StatusKb("VmRSS");
    if (!ResetPeak()) return r;
    const auto t0 = Clock::now();
    e.Type(":s/a/bb/g\r");
    r.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    r.peakKb = StatusKb("VmHWM");
    r.lengthAfter = e.doc.m_text.GetLine(0).size();
    e.Type("u");
    r.undone = LineHash(e.doc.m_text) == before;
    return r;
}

CResult RunInChild(size_t bytes, bool allMatch) {
    return MeasureInChild<CResult>([&] { return Run(bytes, allMatch); });
}

}  // namespace

int main(int argc, char** argv) {
    size_t mb = 10;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--mb") mb = static_cast<size_t>(std::atol(argv[i + 1]));
    const size_t bytes = mb * 1000 * 1000;
    std::printf("%-14s %10s %10s %12s %12s %10s %8s\n", "line", "bytes", "after", "added MB",
                "x the line", "ms", "undo");
    int failures = 0;
    for (const bool allMatch : {true, false}) {
        const CResult r = RunInChild(bytes, allMatch);
        if (r.peakKb < 0) {
            std::printf("%-14s (not measured: no peak reset in /proc/self/clear_refs)\n",
                        allMatch ? "all a" : "1 a in 16");
            ++failures;
            continue;
        }
        const double added = static_cast<double>(r.peakKb - r.beforeKb) * 1024.0;
        std::printf("%-14s %10zu %10zu %12.1f %12.2f %10.1f %8s\n",
                    allMatch ? "all a" : "1 a in 16", bytes, r.lengthAfter, added / 1e6,
                    added / static_cast<double>(bytes), r.ms, r.undone ? "ok" : "WRONG");
        if (!r.undone) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
