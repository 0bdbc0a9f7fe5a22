// CRegex against a plain reference matcher on generated patterns and lines.
//
// The generator builds a small syntax tree, prints it as a pattern and gives
// the tree to a set-of-positions interpreter that knows nothing of the
// automaton: for a start it computes every end the pattern can reach. The
// reported match is then chosen from the definition: among the matches with
// the earliest end, the leftmost start, extended as far as the pattern
// reaches; \< and \> restrict the starts and ends that count; ^ and $ pick
// the anchored searches.
//
// QORVEX_REGEX_CASES=<n> runs n patterns instead of the default.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "regex/Regex.h"

namespace {

// A repetition holds exactly one kid, and Print and Ends read kids[0] without a check. Any node
// built by hand must keep that.
struct RNode {
    enum Kind { Char, Any, Set, NegSet, Star, Plus, Quest, Group, Seq };
    Kind kind = Seq;
    // Used by Char only. A double-byte character keeps its lead byte in the high half, as in
    // 0x82A0.
    uint16_t code = 0;
    std::vector<std::pair<uint16_t, uint16_t>> ranges;  // Set, NegSet
    std::vector<RNode> kids;  // Seq: elements; Group: branches; repetitions: operand
};

// Characters the generator draws from, for patterns and for lines.
const uint16_t kAlphabet[] = {
    'a',    'b',    'c',    ' ',    '_',    '.',    '*',    '$',    '^',    '<',
    '>',    '(',    ')',    '-',    ']',    '\t',   0x01,   '@',    '\\',   0xB1,
    0x82A0, 0x82A2, 0x8341, 0x889F, 0x955C, 0x8140, 0x8261, 0x8861, 0x8888,
};
// Characters a pattern may hold (no backslash: it would take part in the
// escapes of the anchors; '^' never begins a bracket expression).
const uint16_t kPatternChars[] = {
    'a', 'b', 'c',  ' ', '_',  '.',    '*',    '$',    '^',    '<',    '>',    '(',    ')',
    '-', ']', '\t', '@', 0xB1, 0x82A0, 0x82A2, 0x8341, 0x889F, 0x955C, 0x8140, 0x8261,
};

// Every choice is drawn from one engine in call order, so adding, removing or reordering a draw
// changes all patterns and lines generated after it.
class Generator {
public:
    explicit Generator(uint32_t seed) : m_rng(seed) {}

    // Yields 0 to n - 1. n must be positive, since zero would divide by zero.
    int Uniform(int n) { return int(m_rng() % uint32_t(n)); }

    uint16_t PatternChar() { return kPatternChars[Uniform(int(std::size(kPatternChars)))]; }

    // Out of 100 draws, about 45 give a plain character, 10 a dot, 15 a bracket set, 15 a group
    // and 15 a repetition. Groups and repetitions recurse with depth + 1, and at depth 3 only Char
    // is possible, which bounds the tree.
    RNode Atom(int depth) {
        RNode n;
        const int r = Uniform(100);
        if (r < 45 || depth > 2) {
            n.kind = RNode::Char;
            n.code = PatternChar();
        } else if (r < 55) {
            n.kind = RNode::Any;
        } else if (r < 70) {
            n.kind = Uniform(3) == 0 ? RNode::NegSet : RNode::Set;
            // A Set asks for one to three items, a NegSet for none to two. A NegSet without ranges
            // accepts every character.
            const int items = Uniform(3) + (n.kind == RNode::Set ? 1 : 0);
            for (int i = 0; i < items; ++i) {
                uint16_t a = PatternChar();
                uint16_t b = Uniform(3) == 0 ? PatternChar() : a;
                // One reversed pair in four stays reversed. Such a range, say 'c' to 'a', contains
                // nothing in Accepts, and the pattern compiler has to agree.
                if (b < a && Uniform(4) != 0) std::swap(a, b);
                // Only the endpoints are kept free of '^'. It can still fall inside a range: ']'
                // to '_' covers it. Dropping items here may leave a Set with no ranges, which
                // accepts nothing.
                if (a == '^' || b == '^') continue;
                n.ranges.push_back({a, b});
            }
        } else if (r < 85) {
            n.kind = RNode::Group;
            const int branches = 1 + Uniform(3);
            for (int i = 0; i < branches; ++i)
                n.kids.push_back(Sequence(depth + 1, 3));
        } else {
            const int k = Uniform(3);
            n.kind = k == 0 ? RNode::Star : k == 1 ? RNode::Plus : RNode::Quest;
            // The operand may itself be a repetition, so stacked suffixes such as a*? are
            // generated too.
            n.kids.push_back(Atom(depth + 1));
        }
        return n;
    }

    // Length runs from 0 to maxLen inclusive. An empty sequence prints as nothing and matches the
    // empty string, which is how empty bodies and empty group branches arise.
    RNode Sequence(int depth, int maxLen) {
        RNode n;
        n.kind = RNode::Seq;
        const int len = Uniform(maxLen + 1);
        for (int i = 0; i < len; ++i)
            n.kids.push_back(Atom(depth));
        return n;
    }

    // Draws at most maxLen - 1 characters, but the byte length can be larger because of
    // double-byte characters and the extra lead bytes.
    std::string Line(int maxLen) {
        std::string s;
        const int len = Uniform(maxLen);
        for (int i = 0; i < len; ++i) {
            const uint16_t c = kAlphabet[Uniform(int(std::size(kAlphabet)))];
            if (c > 0xFF) s += char(c >> 8);
            s += char(c & 0xFF);
            // The added byte may pair with whatever follows: before 'a' (0x61) it reads as 0x8861.
            // The real characters of a line are therefore known only after Split.
            if (Uniform(40) == 0) s += '\x88';  // a lone lead byte now and then
        }
        return s;
    }

private:
    std::mt19937 m_rng;
};

// The hex form always has four digits, so 0xB1 becomes \x00b1. The raw form writes the lead byte
// first, and only for codes above 0xFF.
void PutCode(std::string& out, uint16_t c, bool hex) {
    if (hex) {
        static const char* kHex = "0123456789abcdef";
        out += "\\x";
        for (int s = 12; s >= 0; s -= 4)
            out += kHex[(c >> s) & 0xF];
        return;
    }
    if (c > 0xFF) out += char(c >> 8);
    out += char(c & 0xFF);
}

// The rng picks only between spellings of the same character, such as a raw tab, \t or \x0009. The
// tree and its meaning do not change.
void Print(const RNode& n, std::string& out, std::mt19937& rng) {
    switch (n.kind) {
        case RNode::Char: {
            const uint16_t c = n.code;
            // Parentheses and angle brackets are left plain, because in this syntax they are
            // special only after a backslash.
            if (c == '.' || c == '[' || c == ']' || c == '*' || c == '+' || c == '?' || c == '|' ||
                c == '$' || c == '^') {
                out += '\\';
                out += char(c);
            } else if (c == '\t' && rng() % 2) {
                out += "\\t";
            } else {
                PutCode(out, c, rng() % 4 == 0);
            }
            break;
        }
        case RNode::Any:
            out += '.';
            break;
        case RNode::Set:
        case RNode::NegSet:
            out += '[';
            if (n.kind == RNode::NegSet) out += '^';
            for (const auto& [lo, hi] : n.ranges) {
                // A pair with equal ends prints as one character, any other as lo-hi with a plain
                // dash between.
                for (int i = 0; i < (lo == hi ? 1 : 2); ++i) {
                    const uint16_t c = i == 0 ? lo : hi;
                    // Inside brackets only these characters get a backslash; a dot, star or dollar
                    // is written as it is.
                    if (c == ']' || c == '-' || c == '\\') {
                        out += '\\';
                        out += char(c);
                    } else if (c == '\t') {
                        out += "\\t";
                    } else {
                        PutCode(out, c, rng() % 4 == 0);
                    }
                    if (i == 0 && lo != hi) out += '-';
                }
            }
            out += ']';
            break;
        case RNode::Star:
        case RNode::Plus:
        case RNode::Quest:
            // No parentheses are needed around the operand: Atom never returns a Seq, so the
            // suffix binds to exactly one element.
            Print(n.kids[0], out, rng);
            out += n.kind == RNode::Star ? '*' : n.kind == RNode::Plus ? '+' : '?';
            break;
        case RNode::Group:
            out += "\\(";
            for (size_t i = 0; i < n.kids.size(); ++i) {
                if (i) out += '|';
                Print(n.kids[i], out, rng);
            }
            out += "\\)";
            break;
        case RNode::Seq:
            for (const RNode& k : n.kids)
                Print(k, out, rng);
            break;
    }
}

// Each leaf counts one and each '|' counts one, while repetitions add nothing. For \(ab|c\)* that
// is 2 + 1 for the characters and 1 for the bar, so 4. The test holds GetPositionCount to this
// number and uses it for the size limit.
int CountPositions(const RNode& n) {
    switch (n.kind) {
        case RNode::Char:
        case RNode::Any:
        case RNode::Set:
        case RNode::NegSet:
            return 1;
        case RNode::Group: {
            int c = int(n.kids.size()) - 1;
            for (const RNode& k : n.kids)
                c += CountPositions(k);
            return c;
        }
        default: {
            int c = 0;
            for (const RNode& k : n.kids)
                c += CountPositions(k);
            return c;
        }
    }
}

// Compares whole 16-bit codes, so a range from 'a' to 0x82A0 spans single-byte and double-byte
// characters. Any refuses control codes other than tab, while a NegSet accepts them if no range
// covers them.
bool Accepts(const RNode& n, uint16_t x) {
    if (n.kind == RNode::Char) return x == n.code;
    if (n.kind == RNode::Any) return x >= 0x20 || x == 9;
    bool in = false;
    for (const auto& [lo, hi] : n.ranges)
        in = in || (lo <= x && x <= hi);
    return n.kind == RNode::Set ? in : !in;
}

// Characters of a line read forwards: a lead byte with a valid trail byte is
// one double-byte character.
struct Chars {
    std::vector<uint16_t> code;
    // Always one entry longer than code, so the boundary after the last character can be looked up
    // like the others.
    std::vector<int> at;  // byte offset of character i; at[size] = line length
};

bool Lead(uint8_t b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFD);
}
bool Trail(uint8_t b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFD);
}

// For the bytes 'a', 0x82, 0xA0 the result is code {0x61, 0x82A0} and at {0, 1, 3}.
Chars Split(const std::string& s) {
    Chars c;
    size_t i = 0;
    while (i < s.size()) {
        const uint8_t b = uint8_t(s[i]);
        c.at.push_back(int(i));
        // A lead byte at the end of the line, or before an invalid trail byte, falls through and
        // becomes a character of its own with a code below 0x100.
        if (Lead(b) && i + 1 < s.size() && Trail(uint8_t(s[i + 1]))) {
            c.code.push_back(uint16_t(b << 8 | uint8_t(s[i + 1])));
            i += 2;
        } else {
            c.code.push_back(b);
            i += 1;
        }
    }
    c.at.push_back(int(s.size()));
    return c;
}

using Bits = std::vector<char>;  // over character boundaries 0..n

// Takes a set of start boundaries and returns every boundary reachable by matching n once from any
// of them. Working on whole sets avoids backtracking. Both vectors must have one entry more than t
// has characters.
Bits Ends(const RNode& n, const Chars& t, const Bits& in) {
    const size_t m = t.code.size();
    Bits out(m + 1, 0);
    switch (n.kind) {
        case RNode::Char:
        case RNode::Any:
        case RNode::Set:
        case RNode::NegSet:
            for (size_t i = 0; i < m; ++i)
                if (in[i] && Accepts(n, t.code[i])) out[i + 1] = 1;
            return out;
        case RNode::Seq: {
            Bits cur = in;
            for (const RNode& k : n.kids)
                cur = Ends(k, t, cur);
            return cur;
        }
        case RNode::Group:
            for (const RNode& k : n.kids) {
                const Bits e = Ends(k, t, in);
                for (size_t i = 0; i <= m; ++i)
                    out[i] |= e[i];
            }
            return out;
        case RNode::Quest: {
            out = Ends(n.kids[0], t, in);
            for (size_t i = 0; i <= m; ++i)
                out[i] |= in[i];
            return out;
        }
        case RNode::Star:
        case RNode::Plus: {
            // Star begins with the input set because zero rounds are allowed; Plus begins empty
            // and gains a boundary only after a full round.
            Bits all = n.kind == RNode::Star ? in : Bits(m + 1, 0);
            Bits frontier = in;
            for (;;) {
                const Bits e = Ends(n.kids[0], t, frontier);
                bool grew = false;
                for (size_t i = 0; i <= m; ++i) {
                    // Only boundaries not seen before go into the next round. That ends the loop
                    // even when the operand matches the empty string, as in \(\)*. For a* on "aab"
                    // from 0 the rounds add 1, then 2, then nothing, giving {0, 1, 2}.
                    frontier[i] = e[i] && !all[i];
                    if (frontier[i]) {
                        all[i] = 1;
                        grew = true;
                    }
                }
                if (!grew) return all;
            }
        }
    }
    return out;
}

bool WordChar(uint8_t b) {
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_';
}

// The tests rely on ascending order: 0x82A0 passes the first two and gives 4, 0x8341 gives 5. The
// result is never 0, which RefWord uses for a single-byte character or the end of the line.
int DbcsClass(int code) {
    if (code < 0x8260) return 1;
    if (code < 0x829F) return 3;
    if (code < 0x8340) return 4;
    if (code < 0x839F) return 5;
    if (code < 0x8440) return 6;
    if (code < 0x849F) return 7;
    if (code < 0x84BF) return 8;
    if (code < 0x889F) return 1;
    return 9;
}

// Word start / end at boundary i of t, relative to boundary `base`.
bool RefWord(const Chars& t, const std::string& s, size_t base, size_t i, bool start) {
    // The base counts as both word start and word end. The early return also keeps t.code[i - 1]
    // valid when i is 0.
    if (i == base) return true;
    const int here = i < t.code.size() && t.code[i] > 0xFF ? DbcsClass(t.code[i]) : 0;
    const int before = t.code[i - 1] > 0xFF ? DbcsClass(t.code[i - 1]) : 0;
    // Between two double-byte characters a change of class makes the boundary: 0x82A0 before
    // 0x8341 is one, 0x82A0 before 0x82A2 is not.
    if (here) return !before || here != before;
    if (before) return true;
    // With single bytes on both sides, one byte decides: the one before i for a start, the one at
    // i for an end. The end of the line counts as a word end.
    const size_t byte = size_t(start ? t.at[i] - 1 : t.at[i]);
    return !(byte < s.size() && WordChar(uint8_t(s[byte])));
}

struct Case {
    RNode body;
    bool anchorStart = false, wordStart = false, wordEnd = false, anchorEnd = false;
    // Can be zero although the body prints some text, as with \(\). Reference treats zero as a
    // case of its own.
    int positions = 0;
};

struct Result {
    bool found = false;
    int start = 0, end = 0;
};

// The last boundary that ends a match (set in ends), or past the end when
// none does.
size_t Longest(const Bits& ends) {
    size_t x = ends.size();
    for (size_t i = 0; i < ends.size(); ++i)
        if (ends[i]) x = i;
    return x;
}

// The match CRegex should report for a search of line s from boundary fi
// whose candidate ends are found before byte scanEnd.
Result Reference(const Case& c, const std::string& s, const Chars& t, size_t fi, int scanEnd) {
    const size_t m = t.code.size();
    const int len = int(s.size());
    auto endsFrom = [&](size_t si) {
        Bits in(m + 1, 0);
        in[si] = 1;
        return Ends(c.body, t, in);
    };
    auto startOk = [&](size_t i) { return !c.wordStart || RefWord(t, s, fi, i, true); };
    auto endOk = [&](size_t i) { return !c.wordEnd || RefWord(t, s, fi, i, false); };
    Result r;
    if (c.anchorStart) {
        if (fi != 0) return r;
        if (c.positions == 0) {
            if (c.anchorEnd && len != 0) return r;
            r.found = true;
            return r;
        }
        // The longest match from the line start; \> and $ test its end.
        const Bits e = endsFrom(0);
        const size_t x = Longest(e);
        if (x > m || !endOk(x) || (c.anchorEnd && x != m)) return r;
        return {true, 0, t.at[x]};
    }
    if (c.anchorEnd) {
        if (c.positions == 0) return {true, len, len};
        if (fi == m) return r;
        for (size_t si = fi; si <= m; ++si)
            if (startOk(si) && endsFrom(si)[m]) return {true, t.at[si], len};
        return r;
    }
    if (c.positions == 0) return r;
    std::vector<Bits> ends(m + 1);
    for (size_t si = fi; si <= m; ++si)
        ends[si] = endsFrom(si);
    // Candidates by their end, earliest first: the leftmost start of a match
    // with that end, extended to its longest end. \< and \> test only that
    // candidate; one that fails is dropped and the next end is tried.
    for (size_t e = fi; e <= m; ++e) {
        if (e > fi && t.at[e - 1] >= scanEnd) break;
        size_t si = fi;
        while (si <= e && !ends[si][e])
            ++si;
        if (si > e || !startOk(si)) continue;
        const size_t x = Longest(ends[si]);
        if (!endOk(x)) continue;
        return {true, t.at[si], t.at[x]};
    }
    return r;
}

// Text that is not a number, zero and negative values all fall back to the default.
int CaseCount() {
    const char* env = std::getenv("QORVEX_REGEX_CASES");
    if (env && std::atoi(env) > 0) return std::atoi(env);
    return 3000;
}

TEST(RegexReference, GeneratedPatternsAgree) {
    // Fixed seeds make each run repeat the same cases, so a reported failure can be reproduced.
    // Printing has its own engine and does not disturb the generator's sequence.
    Generator gen(20240611);
    std::mt19937 printRng(7);
    const int cases = CaseCount();
    int compared = 0;
    int failures = 0;
    for (int n = 0; n < cases && failures < 20; ++n) {
        Case c;
        c.body = gen.Sequence(0, 5);
        c.anchorStart = gen.Uniform(5) == 0;
        c.wordStart = gen.Uniform(6) == 0;
        c.wordEnd = gen.Uniform(6) == 0;
        c.anchorEnd = gen.Uniform(5) == 0;
        c.positions = CountPositions(c.body);
        std::string body;
        Print(c.body, body, printRng);
        const std::string pattern = std::string(c.anchorStart ? "^" : "") +
                                    (c.wordStart ? "\\<" : "") + body + (c.wordEnd ? "\\>" : "") +
                                    (c.anchorEnd ? "$" : "");
        CRegex re;
        const bool subMatch = gen.Uniform(2) == 0;
        const bool ok = re.Compile(pattern, subMatch);
        // The length is that of the printed pattern in bytes, anchors included, so hex spellings
        // can push a small tree over the limit.
        const bool tooBig = pattern.size() > 128 || c.positions > 31;
        ASSERT_EQ(ok, !tooBig) << pattern << " error " << re.GetError();
        if (!ok) {
            EXPECT_EQ(re.GetError(), ReErrTooLong) << pattern;
            continue;
        }
        EXPECT_EQ(re.GetPositionCount(), c.positions) << pattern;
        // Mostly short lines; longer ones cross the blocks of the idle scan.
        for (int l = 0; l < 10; ++l) {
            const std::string line = gen.Line(l < 8 ? 14 : 60);
            const Chars t = Split(line);
            // The range includes the boundary at the end of the line. Choosing a boundary rather
            // than a byte keeps the search from starting inside a double-byte character.
            const size_t fi = size_t(gen.Uniform(int(t.code.size()) + 1));
            const Result want = Reference(c, line, t, fi, int(line.size()));
            const bool got = re.Match(line, t.at[fi]);
            ++compared;
            bool same = got == want.found;
            if (same && got) {
                same = re.GetMatchStartColumn() == want.start && re.GetMatchEndColumn() == want.end;
                // Sub-match texts lie inside the match.
                const std::string matched =
                    line.substr(size_t(want.start), size_t(want.end - want.start));
                // The reference does not track groups, so only containment is checked. An empty
                // text passes, as find locates it at 0.
                for (int g = 1; subMatch && g <= 9; ++g)
                    EXPECT_NE(matched.find(re.GetSubMatch(g)), std::string::npos)
                        << pattern << " \\" << g << " on " << line;
            }
            if (!same) {
                ++failures;
                ADD_FAILURE() << "pattern \"" << pattern << "\" line \"" << line << "\" from "
                              << t.at[fi] << ": CRegex " << got << " ["
                              << (got ? re.GetMatchStartColumn() : -1) << ","
                              << (got ? re.GetMatchEndColumn() : -1) << ") reference " << want.found
                              << " [" << want.start << "," << want.end << ")";
            }

            // MatchLast: repeated searches whose candidates end by the limit.
            const size_t li = size_t(gen.Uniform(int(t.code.size()) + 1));
            const int limit = t.at[li];
            Result last = Reference(c, line, t, 0, limit);
            if (last.found) {
                // Each search restarts one character after the previous start, not after its end,
                // so overlapping matches count. For pattern a on "aba" with limit 3, the starts
                // are 0 and then 2, where the next boundary reaches the limit.
                for (;;) {
                    const size_t si = size_t(
                        std::lower_bound(t.at.begin(), t.at.end(), last.start) - t.at.begin());
                    if (si >= t.code.size() || t.at[si + 1] >= limit) break;
                    const Result next = Reference(c, line, t, si + 1, limit);
                    if (!next.found) break;
                    last = next;
                }
            }
            const bool gotLast = re.MatchLast(line, limit);
            // Only the start column is compared for MatchLast, not the end.
            if (gotLast != last.found || (gotLast && re.GetMatchStartColumn() != last.start)) {
                ++failures;
                ADD_FAILURE() << "MatchLast \"" << pattern << "\" line \"" << line << "\" limit "
                              << limit << ": CRegex " << gotLast << " "
                              << (gotLast ? re.GetMatchStartColumn() : -1) << " reference "
                              << last.found << " " << last.start;
            }
        }
    }
    // Fails a run in which every pattern was rejected as too long and no line was searched.
    EXPECT_GT(compared, 0);
}

// A line of runs of one character each, up to 40 long: long enough for the
// 16-byte blocks of the skips, among double-byte characters and lone lead
// bytes.
std::string LineOfRuns(Generator& gen) {
    std::string s;
    for (int runs = gen.Uniform(6); runs > 0; --runs) {
        const uint16_t c = kAlphabet[gen.Uniform(int(std::size(kAlphabet)))];
        for (int k = 1 + gen.Uniform(40); k > 0; --k) {
            if (c > 0xFF) s += char(c >> 8);
            s += char(c & 0xFF);
        }
    }
    return s;
}

// A '.' or a bracket expression; now and then one of many characters, whose
// loop has more exits than the skips take (stepped character by character).
RNode OneCharAtom(Generator& gen) {
    RNode n;
    if (gen.Uniform(4) == 0) {
        n.kind = RNode::Set;
        for (int i = 0; i < 8; ++i) {
            const uint16_t c = gen.PatternChar();
            if (c != '^') n.ranges.push_back({c, c});
        }
        return n;
    }
    do {
        n = gen.Atom(0);
    } while (n.kind != RNode::Any && n.kind != RNode::Set && n.kind != RNode::NegSet);
    return n;
}

// The shapes with searches of their own agree with the reference too: a '.'
// or a bracket expression alone (the first character it takes), and
// patterns anchored at the line start (without sub-matches their longest
// end is found with the loops passed over, those of final states too), on
// lines of long runs, from search starts inside the line and with scan ends
// before its end.
TEST(RegexReference, ShapesWithSearchesOfTheirOwnAgree) {
    Generator gen(424242);
    std::mt19937 printRng(11);
    int failures = 0;
    for (int n = 0; n < 2000 && failures < 20; ++n) {
        Case c;
        c.body.kind = RNode::Seq;
        const bool oneChar = n % 2 == 0;
        if (oneChar) {
            c.body.kids.push_back(OneCharAtom(gen));
        } else {
            c.anchorStart = true;
            c.anchorEnd = gen.Uniform(3) == 0;
            c.wordEnd = gen.Uniform(5) == 0;
            for (int k = 1 + gen.Uniform(3); k > 0; --k) {
                RNode atom = gen.Uniform(3) == 0 ? gen.Atom(2) : OneCharAtom(gen);
                if (gen.Uniform(4) == 0) {
                    c.body.kids.push_back(atom);
                    continue;
                }
                RNode loop;
                loop.kind = gen.Uniform(2) == 0 ? RNode::Star : RNode::Plus;
                loop.kids.push_back(atom);
                c.body.kids.push_back(loop);
            }
        }
        c.positions = CountPositions(c.body);
        std::string body;
        Print(c.body, body, printRng);
        const std::string pattern =
            (c.anchorStart ? "^" : "") + body + (c.wordEnd ? "\\>" : "") + (c.anchorEnd ? "$" : "");
        const bool subMatch = gen.Uniform(2) == 0;
        CRegex re;
        ASSERT_TRUE(re.Compile(pattern, subMatch)) << pattern;
        for (int l = 0; l < 8; ++l) {
            const std::string line = LineOfRuns(gen);
            const Chars t = Split(line);
            const size_t m = t.code.size();
            const size_t fi = gen.Uniform(3) == 0 ? size_t(gen.Uniform(int(m) + 1)) : 0;
            const size_t ei = gen.Uniform(3) == 0 ? fi + size_t(gen.Uniform(int(m - fi) + 1)) : m;
            const Result want = Reference(c, line, t, fi, t.at[ei]);
            const char* s = line.c_str();
            const bool got = re.Match(s, s + t.at[ei], s + t.at[fi]);
            const bool same =
                got == want.found && (!got || (re.GetMatchStartColumn() == want.start &&
                                               re.GetMatchEndColumn() == want.end));
            if (!same) {
                ++failures;
                ADD_FAILURE() << "pattern \"" << pattern << "\" line \"" << line << "\" from "
                              << t.at[fi] << " scan end " << t.at[ei] << ": CRegex " << got << " ["
                              << (got ? re.GetMatchStartColumn() : -1) << ","
                              << (got ? re.GetMatchEndColumn() : -1) << ") reference " << want.found
                              << " [" << want.start << "," << want.end << ")";
            }
        }
    }
}

}  // namespace
