// CRegex against other regular-expression engines, searching a generated text
// one line at a time as the editor does (first match of each line, with its
// position). The text, about 16 MB, mixes program-like lines and Japanese
// Shift-JIS lines and is made from a fixed seed; QORVEX_BENCH_MB changes the
// size. After the runs a table shows MB/s per engine and pattern and the
// ratio of CRegex to each peer. On a loaded machine one run of each moves
// by a fifth from minute to minute: with --benchmark_repetitions=N and
// --benchmark_enable_random_interleaving=true the table shows the median of
// N runs taken in random order.
//
// Peers: RE2 (Latin-1 bytes), PCRE2 interpreter and JIT (8-bit, no UTF),
// POSIX regexec (C locale), std::regex (ECMAScript).
#include <benchmark/benchmark.h>
#include <pcre2.h>
#include <re2/re2.h>
#include <regex.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "regex/Regex.h"

namespace {

// MakeText fills g_lines once and every benchmark then reads the same lines, so the engines' rates
// can be compared. g_bytes counts one newline per line although the stored strings hold none; Run
// turns it into the throughput.
std::vector<std::string> g_lines;
size_t g_bytes = 0;

const char* const kWords[] = {"buffer", "count", "index", "line",  "node",  "value", "result",
                              "next",   "prev",  "size",  "begin", "end",   "key",   "item",
                              "text",   "pos",   "len",   "data",  "state", "flag"};
const char* const kTypes[] = {"int", "char", "long", "size_t", "bool", "CTextPos", "uint32_t"};

// One or two words joined, so names such as "nodecount" also occur. Every entry of kWords starts
// with a lowercase letter, which the capitalizing arithmetic relies on: 'b' - 'a' + 'A' gives 'B'.
std::string Word(std::mt19937& rng) {
    std::string w = kWords[rng() % std::size(kWords)];
    if (rng() % 3 == 0) w += kWords[rng() % std::size(kWords)];
    if (rng() % 4 == 0) w[0] = char(w[0] - 'a' + 'A');
    return w;
}

// The shapes decide which patterns find something. A line "a.b(c, d);" satisfies end_anchored,
// while "return a(b, 17);" does not, because a digit stands before the bracket. Changing a shape
// changes the match counts. The indentation is 0, 4, 8 or 12 spaces, so about a quarter of these
// lines have none.
std::string ProgramLine(std::mt19937& rng) {
    std::string s(4 * (rng() % 4), ' ');
    const std::string a = Word(rng), b = Word(rng), n = std::to_string(rng() % 1000);
    switch (rng() % 12) {
        case 0:
            s += std::string(kTypes[rng() % std::size(kTypes)]) + " " + a + " = " + n + ";";
            break;
        case 1:
            s += "if (" + a + " > " + b + ") {";
            break;
        case 2:
            s += "return " + a + "(" + b + ", " + n + ");";
            break;
        case 3:
            s += "for (" + a + " = 0; " + a + " < " + b + "; " + a + "++) {";
            break;
        case 4:
            s += "}";
            break;
        case 5:
            s += "// " + a + " " + b + " " + Word(rng) + " " + Word(rng);
            break;
        case 6:
            s += "while (" + a + " != NULL) " + a + " = " + a + "->" + b + ";";
            break;
        case 7:
            s += "switch (" + a + ") {";
            break;
        case 8:
            s += "case KIND_" + std::to_string(rng() % 50) + "_MAX:";
            break;
        case 9:
            s += "if (" + a + " == " + b + ") return " + n + ";";
            break;
        case 10:
            s += a + "." + b + "(" + Word(rng) + ", " + Word(rng) + ");";
            break;
        default:
            s += "#define " + a + "_" + b + " " + n;
            break;
    }
    return s;
}

// Builds 8 to 37 items, mostly two-byte characters. Trail bytes from 0x40 to 0x7E coincide with
// ASCII letters and brackets, so an engine that works on plain bytes can take half a character for
// a letter.
std::string JapaneseLine(std::mt19937& rng) {
    std::string s;
    const int len = 8 + int(rng() % 30);
    for (int i = 0; i < len; ++i) {
        const int r = int(rng() % 100);
        if (r < 45) {  // hiragana 0x829F..0x82F1
            s += '\x82';
            s += char(0x9F + rng() % 0x53);
        } else if (r < 60) {  // katakana 0x8340..0x8396 (no 0x837F)
            s += '\x83';
            uint8_t t = uint8_t(0x40 + rng() % 0x56);
            // 0x7F is not a valid Shift-JIS trail byte, so it moves to 0x80; the kanji branch does
            // the same.
            if (t == 0x7F) t = 0x80;
            s += char(t);
        } else if (r < 90) {  // kanji 0x889F..0x9FFC
            const uint8_t lead = uint8_t(0x89 + rng() % 0x16);
            uint8_t t = uint8_t(0x40 + rng() % 0xBC);
            if (t == 0x7F) t = 0x80;
            s += char(lead);
            s += char(t);
        } else if (r < 95) {  // 、 or 。
            s += rng() % 2 ? "\x81\x41" : "\x81\x42";
        } else {
            s += ' ';
            s += std::to_string(rng() % 100);
            s += ' ';
        }
    }
    return s;
}

void MakeText() {
    // Both main and Run call this; a text already made is kept, so no benchmark changes it for the
    // next.
    if (!g_lines.empty()) return;
    size_t target = 16u << 20;
    // The variable counts units of 2^20 bytes, while the printed figures divide by 10^6: the
    // default 16 shows as 16.8 MB. A value that atoi reads as 0 leaves the text empty.
    if (const char* mb = std::getenv("QORVEX_BENCH_MB")) target = size_t(std::atoi(mb)) << 20;
    std::mt19937 rng(12345);
    while (g_bytes < target) {
        // About six lines in ten are program-like. The constant seed above gives the same
        // generator sequence in every run.
        g_lines.push_back(rng() % 10 < 6 ? ProgramLine(rng) : JapaneseLine(rng));
        g_bytes += g_lines.back().size() + 1;
    }
}

// One search written in two syntaxes. In CRegex syntax \( and \) group and a bare bracket is
// literal; the peers' syntax is the reverse. Both spellings have to describe the same search, or
// the ratio compares different work.
struct Pattern {
    const char* name;
    const char* ours;   // CRegex syntax
    const char* peers;  // extended syntax of the other engines
};

const Pattern kPatterns[] = {
    {"literal", "return", "return"},
    {"class_run", "[A-Z][A-Z_]+", "[A-Z][A-Z_]+"},
    {"alternation", "\\(while|for|switch\\) (", "(while|for|switch) \\("},
    {"dotstar", "if.*return", "if.*return"},
    {"end_anchored", "[a-z]+);$", "[a-z]+\\);$"},
    {"no_match", "[a-z]+_[0-9]+_MIN", "[a-z]+_[0-9]+_MIN"},
    // Patterns that match almost every line, where the cost of a match
    // itself shows: the whole line, its first character, its indentation.
    {"whole_line", "^.*$", "^.*$"},
    {"any_char", ".", "."},
    {"indent", "^[ \t]+", "^[ \t]+"},
};

template <class F>
void Run(benchmark::State& state, F&& match) {
    // Made before the loop, because the library starts its clock when the loop begins.
    MakeText();
    size_t found = 0;
    for (auto _ : state) {
        // Reset on each pass, so lines_matched is the count of one pass over the text and can be
        // compared between engines.
        found = 0;
        for (const std::string& l : g_lines)
            found += match(l) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["lines_matched"] = double(found);
    // This is what produces the bytes_per_second counter that CTableReporter looks up.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(g_bytes));
}

void BM_CRegex(benchmark::State& state, const Pattern* p) {
    CRegex re;
    if (!re.Compile(p->ours, false)) {
        state.SkipWithError("compile failed");
        return;
    }
    Run(state, [&](const std::string& l) {
        const char* s = l.c_str();
        return re.Match(s, s + l.size(), s);
    });
}

void BM_RE2(benchmark::State& state, const Pattern* p) {
    RE2::Options opt;
    // Latin-1 makes each byte one character; under RE2's default UTF-8 the Shift-JIS bytes would
    // be malformed text.
    opt.set_encoding(RE2::Options::EncodingLatin1);
    opt.set_log_errors(false);
    RE2 re(p->peers, opt);
    if (!re.ok()) {
        state.SkipWithError("compile failed");
        return;
    }
    re2::StringPiece m;
    // Asking for one submatch makes RE2 locate the match, which costs more than a yes or no
    // answer.
    Run(state,
        [&](const std::string& l) { return re.Match(l, 0, l.size(), RE2::UNANCHORED, &m, 1); });
}

void BM_PCRE2(benchmark::State& state, const Pattern* p, bool jit) {
    int err = 0;
    PCRE2_SIZE off = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(p->peers), PCRE2_ZERO_TERMINATED,
                                     0, &err, &off, nullptr);
    if (!code) {
        state.SkipWithError("compile failed");
        return;
    }
    // pcre2_match would use JIT code if the pattern had any. The interpreter run compiles its own
    // pattern and skips this step, so it really interprets.
    if (jit && pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) != 0) {
        pcre2_code_free(code);
        state.SkipWithError("no JIT");
        return;
    }
    // One match block sized for the pattern serves all lines, so the loop does not allocate it
    // again.
    pcre2_match_data* md = pcre2_match_data_create_from_pattern(code, nullptr);
    Run(state, [&](const std::string& l) {
        const PCRE2_SPTR s = reinterpret_cast<PCRE2_SPTR>(l.data());
        const int rc = jit ? pcre2_jit_match(code, s, l.size(), 0, 0, md, nullptr)
                           : pcre2_match(code, s, l.size(), 0, 0, md, nullptr);
        // The result is one more than the highest group set, so 1 for a plain match and 2 when the
        // alternation's group took part; no match is negative.
        return rc > 0;
    });
    pcre2_match_data_free(md);
    pcre2_code_free(code);
}

void BM_Regexec(benchmark::State& state, const Pattern* p) {
    regex_t re;
    if (regcomp(&re, p->peers, REG_EXTENDED) != 0) {
        state.SkipWithError("compile failed");
        return;
    }
    regmatch_t m[1];
    // regexec needs a terminated string, hence c_str; the generated lines contain no zero byte
    // that would cut them short.
    Run(state, [&](const std::string& l) { return regexec(&re, l.c_str(), 1, m, 0) == 0; });
    regfree(&re);
}

void BM_StdRegex(benchmark::State& state, const Pattern* p) {
    const std::regex re(p->peers);
    std::smatch m;
    Run(state, [&](const std::string& l) { return std::regex_search(l, m, re); });
}

// Collects bytes per second of every run for the summary table, which
// shows the median of the repetitions of each benchmark.
class CTableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            auto it = r.counters.find("bytes_per_second");
            // Aggregate rows such as mean and median are left out, as Rates takes its own median.
            // A skipped benchmark never reached SetBytesProcessed and has no such counter.
            if (r.run_type != Run::RT_Iteration || it == r.counters.end()) continue;
            std::string name = r.benchmark_name();
            // MinTime appends "/min_time:..." to the name; cutting it leaves "RE2/literal", the
            // key main looks up.
            name = name.substr(0, name.find("/min_time"));
            m_runs[name].push_back(double(it->second) / 1e6);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Rates() const {
        std::map<std::string, double> rate;
        // Each list is copied, so sorting leaves m_runs as it was. Three runs give the middle one,
        // four the mean of the second and third.
        for (auto [name, v] : m_runs) {
            std::sort(v.begin(), v.end());
            const size_t n = v.size();
            rate[name] = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
        }
        return rate;
    }

private:
    std::map<std::string, std::vector<double>> m_runs;
};

// These must equal the name prefixes registered in main, or the column shows only dashes.
const char* const kEngines[] = {"CRegex", "RE2", "PCRE2", "PCRE2-JIT", "regexec", "std::regex"};

}  // namespace

int main(int argc, char** argv) {
    // The benchmarks run after this loop has ended; the pointers stay valid because p refers to an
    // element of the static kPatterns.
    for (const Pattern& p : kPatterns) {
        const std::string n = p.name;
        benchmark::RegisterBenchmark(("CRegex/" + n).c_str(), BM_CRegex, &p)->MinTime(0.5);
        benchmark::RegisterBenchmark(("RE2/" + n).c_str(), BM_RE2, &p)->MinTime(0.5);
        benchmark::RegisterBenchmark(("PCRE2/" + n).c_str(), BM_PCRE2, &p, false)->MinTime(0.5);
        benchmark::RegisterBenchmark(("PCRE2-JIT/" + n).c_str(), BM_PCRE2, &p, true)->MinTime(0.5);
        benchmark::RegisterBenchmark(("regexec/" + n).c_str(), BM_Regexec, &p)->MinTime(0.5);
        benchmark::RegisterBenchmark(("std::regex/" + n).c_str(), BM_StdRegex, &p)->MinTime(0.1);
    }
    benchmark::Initialize(&argc, argv);
    MakeText();
    std::printf("text: %zu lines, %.1f MB\n", g_lines.size(), double(g_bytes) / 1e6);
    CTableReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    const std::map<std::string, double> rate = rep.Rates();

    std::printf("\nMB/s, one line at a time (ratio = CRegex / peer)\n%-14s", "pattern");
    for (const char* e : kEngines)
        std::printf(" %11s", e);
    std::printf("\n");
    for (const Pattern& p : kPatterns) {
        std::printf("%-14s", p.name);
        for (const char* e : kEngines) {
            auto it = rate.find(std::string(e) + "/" + p.name);
            // A benchmark that was filtered out or skipped has no rate and prints a dash.
            if (it == rate.end())
                std::printf(" %11s", "-");
            else
                std::printf(" %11.1f", it->second);
        }
        std::printf("\n%-14s", "  ratio");
        const auto ours = rate.find(std::string("CRegex/") + p.name);
        for (const char* e : kEngines) {
            auto it = rate.find(std::string(e) + "/" + p.name);
            if (ours == rate.end() || it == rate.end() || it->second <= 0)
                std::printf(" %11s", "-");
            else
                std::printf(" %10.2fx", ours->second / it->second);
        }
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
