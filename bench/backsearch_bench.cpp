// Backward search on long lines: CRegex::MatchLast (the search `?` runs on
// each line) with the limit at the line end, for patterns where every
// character begins a match whose end lies far to the right or only at the
// line end. Prints the time per line length and the growth from one length
// to the double; linear work grows by about 2. QORVEX_BENCH_KB sets the
// first length (25 KB by default); four doublings follow.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "regex/Regex.h"

namespace {

std::string Repeat(const char* unit, size_t bytes) {
    std::string s;
    while (s.size() < bytes)
        s += unit;
    return s;
}

struct Case {
    const char* pattern;
    const char* unit;    // repeated to the line length
    const char* suffix;  // then this
};

const Case kCases[] = {
    {"[ab]*c", "ab", "cx"},
    {"\\(ab\\)*c", "ab", "cx"},
    {"[ab]*cx$", "ab", "cx"},
    {".+$", "ab", "cx"},
    {".+\\>", "ab", "cx"},
    {"\\<.+\\>", "ab ", ""},
    // With a word test: in the first every attempt of the chain accepts its
    // own start, whose earliest end is the far end; in the second the start
    // of the first candidate is no word start, and every later candidate up
    // to the line end has that start too.
    {"\\<[ab ]*c", "ab ", "c"},
    {"\\<b[ab ]*", "ab ", "c"},
    {"x", "ab", "cx"},
    // Patterns that match the empty string: the chain would start at every
    // character; one walk finds the last start.
    {"x?", "ab", "cx"},
    {"[ab]*", "ab", "cx"},
};

// Best of three, in milliseconds; found is the start column.
double Time(CRegex& re, const std::string& line, int& found) {
    double best = 1e30;
    for (int r = 0; r < 3; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        const char* s = line.c_str();
        found = re.MatchLast(s, s + line.size()) ? int(re.GetMatchStart() - s) : -1;
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return best;
}

}  // namespace

int main() {
    size_t kb = 25;
    if (const char* v = std::getenv("QORVEX_BENCH_KB")) kb = size_t(std::max(1, std::atoi(v)));
    std::printf("%-12s %10s %10s %10s %8s\n", "pattern", "line KB", "ms", "start", "growth");
    bool linear = true;
    for (const Case& c : kCases) {
        CRegex re;
        if (!re.Compile(c.pattern, false)) return 1;
        double prev = 0;
        for (int d = 0; d < 5; ++d) {
            const size_t bytes = (kb << d) * 1024;
            const std::string line = Repeat(c.unit, bytes) + c.suffix;
            int found = 0;
            const double ms = Time(re, line, found);
            const double growth = prev > 0 ? ms / prev : 0;
            // Below a millisecond the growth is mostly noise.
            if (d > 0 && prev >= 1.0 && growth > 2.5) linear = false;
            std::printf("%-12s %10zu %10.3f %10d %8.2f\n", c.pattern, bytes / 1024, ms, found,
                        growth);
            prev = ms;
        }
    }
    std::printf("growth from each length to the double: %s\n",
                linear ? "at most 2.5 (linear)" : "ABOVE 2.5");
    return linear ? 0 : 1;
}
