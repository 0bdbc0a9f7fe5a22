// Match, MatchLast, sub-matches and the word tests, as tables of cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regex/Regex.h"

namespace {

// あ い (hiragana), 亜 (kanji), 表 (second byte 0x5C), ア (katakana),
// full-width space (second byte '@'), Ｂ (second byte 'a').
#define HA "\x82\xA0"
#define HI "\x82\xA2"
#define KA "\x88\x9F"
#define HYO "\x95\x5C"
#define KATA_A "\x83\x41"
#define ZSPACE "\x81\x40"
#define WIDE_B "\x82\x61"
#define LONE88 "\x88"

struct MatchCase {
    const char* pattern;
    std::string text;
    int from;
    int start;  // -1: no match
    int end;
};

const MatchCase kMatchCases[] = {
    // Which match is reported.
    {"a*", "xaa", 0, 0, 0},
    {"a\\(b|bc\\)", "abc", 0, 0, 3},
    {"\\(abcd|c\\)", "abcd", 0, 2, 3},
    {"ab*", "xabbbc", 0, 1, 5},
    {"b+", "abbbc", 0, 1, 4},
    {"ab?c", "xacabc", 0, 1, 3},
    {"a.c", "abc", 0, 0, 3},
    {"o", "foo", 2, 2, 3},
    {"o", "foo", 3, -1, 0},
    {"\\(ab\\)*c", "ababc", 0, 0, 5},
    {"x\\(ab\\)+", "xababa", 0, 0, 5},
    // Repetitions that begin where another construct begins.
    {"\\(a*|b\\)", "ab", 0, 0, 1},
    {"\\(a*b\\)?c", "ac", 0, 1, 2},
    {"\\(a+|b\\)c", "abc", 0, 1, 3},
    {"\\(\\(a\\)*|b\\)x", "abx", 0, 1, 3},
    {"\\(a*b\\)*c", "ac", 0, 1, 2},
    // Line-start anchor.
    {"^foo", "foo", 0, 0, 3},
    {"^foo", "foo", 1, -1, 0},
    {"^foo", "xfoo", 0, -1, 0},
    {"^", "abc", 0, 0, 0},
    {"^", "abc", 1, -1, 0},
    {"^$", "", 0, 0, 0},
    {"^$", "a", 0, -1, 0},
    {"^a*$", "aaa", 0, 0, 3},
    {"^a*$", "aab", 0, -1, 0},
    {"^ab*", "abbc", 0, 0, 3},
    // A final state that a character keeps, where the bytes that leave it
    // are too many ranges to pass over fast: each such character still ends
    // a match.
    {"^.*[bdfhj]", "xbbq", 0, 0, 3},
    {"[^]*[j\\-\\(z]", "z\\\\" LONE88, 0, 0, 3},
    // Line-end anchor.
    {"$", "abc", 0, 3, 3},
    {"$", "", 0, 0, 0},
    {"b*$", "abb", 0, 1, 3},
    {"b*$", "abb", 2, 2, 3},
    {"a*$", "", 0, -1, 0},
    {"a*$", "xyz", 0, 3, 3},
    {"c$", "cbc", 0, 2, 3},
    {"a\\$", "a$", 0, 0, 2},
    {"a\\$", "a", 0, -1, 0},
    {HYO "$", "x" HYO, 0, 1, 3},
    {HYO "$", HYO "x", 0, -1, 0},
    // An escaped backslash before the final '$' or "\>" leaves it unescaped.
    {"\\\\$", "a\\", 0, 1, 2},
    {"\\\\$", "\\$", 0, -1, 0},
    {"\\\\\\$", "a\\$x", 0, 1, 3},
    {"\\\\\\>", "\\a\\>", 0, 2, 3},
    {"\\\\>", "a\\>", 0, 1, 3},
    {HYO ">", "x" HYO ">", 0, 1, 4},  // the 0x5C of a character escapes nothing
    {HYO "\\>", HYO KA, 0, -1, 0},
    {HYO "\\>", HYO "a", 0, 0, 2},
    // Word starts and ends.
    {"\\<foo", "xfoo", 1, 1, 4},
    {"\\<foo", "xfoo", 0, -1, 0},
    {"\\<foo", "x foo", 0, 2, 5},
    {"foo\\>", "foobar", 0, -1, 0},
    {"foo\\>", "foo bar", 0, 0, 3},
    {"foo\\>", "xfoo", 0, 1, 4},
    {"foo\\>$", "xfoo", 0, 1, 4},
    {"\\< a", ". a", 0, 1, 3},  // a start may begin with a space: only the byte before counts
    {"a \\>", "a !", 0, 0, 2},  // an end may follow a space: only the byte at the end counts
    // \< and \> test the one candidate the scan chose (the leftmost start of
    // the earliest end, extended to its longest end): one that fails is
    // dropped, and neither a later start nor a shorter end takes its place.
    {"\\<\\(x a|a\\)", "yx a", 0, -1, 0},
    {"\\<\\(x a|a\\)", "yx a x a", 0, 5, 8},
    {"a[ b]*\\>", "a bbc", 0, -1, 0},
    {"a[ b]*\\>", "a bbc a b", 0, 6, 9},
    {"\\(aa\\)?[^ ]\\>", "aa.", 0, 0, 3},
    {"\\(aa\\)?[^ ]\\>", "aa.", 1, 1, 2},
    {"\\<oo$", "foo", 0, -1, 0},
    {"\\<oo$", "f oo", 0, 2, 4},
    {"\\<" KA, HA KA, 0, 2, 4},   // hiragana to kanji
    {"\\<" HI, HA HI, 0, -1, 0},  // hiragana to hiragana
    {HA "\\>", HA KA, 0, 0, 2},
    {HA "\\>", HA HI, 0, -1, 0},
    {"\\<" HA, "a" HA, 0, 1, 3},  // single-byte to double-byte
    {"a\\>", "a" HA, 0, 0, 1},
    // Ordinary characters and escapes.
    {"abc\\", "xabc", 0, 1, 4},
    {"\\n", "an", 0, 1, 2},
    {"(a)", "x(a)", 0, 1, 4},
    {"\\x41", "zA", 0, 1, 2},
    {"\\x82a0", "x" HA, 0, 1, 3},
    {"\\x4G", "a\x04G", 0, 1, 3},
    {"a\\tb", "a\tb", 0, 0, 3},
    {"a\\.b", "axb a.b", 0, 4, 7},
    {"\\[x\\]", "[x]", 0, 0, 3},
    {"a^b", "a^b", 0, 0, 3},
    {"a$b", "a$b", 0, 0, 3},
    {"\\<", "abc", 0, -1, 0},  // no positions: never matches unanchored
    {"", "abc", 0, -1, 0},
    {"\\(\\)", "abc", 0, -1, 0},
    // Any character.
    {".", "\x01", 0, -1, 0},
    {".", "\t", 0, 0, 1},
    {".", HA, 0, 0, 2},
    {"a.b", "a" HA "b", 0, 0, 4},
    // Bracket expressions.
    {"[]", "a]", 0, -1, 0},
    {"[^]", "\x01", 0, 0, 1},
    {"[^]", HA, 0, 0, 2},
    {"[^a]", "a" HA, 0, 1, 3},
    {"[\\^a]", "ab", 0, 1, 2},
    {"[a\\-z]", "m-", 0, 1, 2},
    {"[a-z]+", "AbcD", 0, 1, 3},
    {"[z-a]", "az", 0, -1, 0},
    {"[a-]z]", "]z", 0, 1, 2},
    {"[.*]", "ab*", 0, 2, 3},
    {"[" HA "-" KA "]+", "x" HI KATA_A "y", 0, 1, 5},
    {"[^" HA "]", HA HI, 0, 2, 4},
    // Double-byte characters are never split.
    {"@", ZSPACE "@", 0, 2, 3},
    {"a", WIDE_B "a", 0, 2, 3},
    {"\\\\", HYO "\\", 0, 2, 3},
    {HI, HA HI, 0, 2, 4},
    // The literal prefilters: a hit on a second byte is no start, decided by
    // the run of lead bytes before it; a required literal outside the scan
    // range rejects the line.
    {"@a", ZSPACE "a@a", 0, 3, 5},
    {"@a", "\x82\x82@a", 0, 2, 4},       // even run: '@' stands alone
    {"@a", "\x82\x82\x82@a", 0, -1, 0},  // odd run: '@' is a second byte
    {"@a", "\x82\x82\x82@a@a", 0, 5, 7},
    {"ab", LONE88 "ab", 0, -1, 0},  // 0x88 'a' is one character
    {"b", LONE88 "ab", 0, 2, 3},
    {"@" HA, HA "@" HA, 0, 2, 5},
    {HA "x", HI HA "x", 0, 2, 5},
    {"\x82\x82", LONE88 "\x82\x82\x82z", 0, 2, 4},  // the hit at 1 is a second byte
    {"\\xa0x", HA "x\xa0x", 0, 3, 5},               // the lead's second byte alone
    // The idle scan without a leading literal looks at blocks of 16 bytes.
    {"[\x88\x88\x89\x89]", "\x82\x88\x88\x88", 0, 2, 4},
    {"[\x88\x88\x89\x89]", std::string(15, 'a') + "\x82\x88\x88\x88", 0, 17, 19},
    {"[\x88\x88\x89\x89]", std::string(14, 'a') + "\x82\x88\x88\x88", 0, 16, 18},
    {"[A-Z]x", std::string(20, 'a') + "AyBx", 0, 22, 24},
    // Literals are searched by their rarest byte ('(' here).
    {"a(", WIDE_B "(a(", 0, 3, 5},
    {"a(", "xa(", 0, 1, 3},
    {"\\(a|b\\) (", "b x (a (", 0, 5, 8},
    {"\\(a|b\\) (", "a (", 0, 0, 3},
    {"\\(a|b\\) (", "a  (", 0, -1, 0},
    {"if.*return", "if (a) return 0;", 0, 0, 13},
    {"if.*return", "if (a) retur", 0, -1, 0},
    {"if.*return", "return if", 0, -1, 0},
    {"if.*return", "xif return", 4, -1, 0},
    {"a.*@b", ZSPACE "b a@b", 0, 4, 7},
    {"a.*@b", "a" ZSPACE "b", 0, -1, 0},  // required bytes inside a character
    {"a\\(bc\\)*d", "ad", 0, 0, 2},       // nothing inside a group is required
    {"x\\(ab|c\\)yz", "xcyz", 0, 0, 4},
    {"xy*z", "xz", 0, 0, 2},
    // One start's states followed from where nothing was under way: the
    // start stays the leftmost while its thread lives, even where the states
    // alive equal those of a fresh start; when its thread dies while later
    // ones live, the match is theirs.
    {".*return", "\t(return", 0, 0, 8},
    {".*return", " x return", 1, 1, 9},
    {".*[^a-z]", "xaswitch  z", 0, 0, 10},
    {"a*b", "xaab", 0, 1, 4},
    {"[^a-z].*a+", "Zxa" LONE88 "a", 0, 0, 3},
    {"\\(while|for|switch\\) (", "  for (x", 0, 2, 7},
    {"\\(while|for|switch\\) (", "forwhile (", 0, 3, 10},
    {"\\(ab|bc\\)d", "abcd", 0, 1, 4},
    {"\\(ab|bc\\)d", "abcdabd", 0, 1, 4},
    {"[a-z]*\\.", "ab.cd.", 0, 0, 3},
    {".*b", std::string("a\x01") + "ab", 0, 2, 4},
};

TEST(RegexMatch, Table) {
    for (const MatchCase& c : kMatchCases) {
        CRegex re;
        ASSERT_TRUE(re.Compile(c.pattern, false)) << c.pattern;
        const bool found = re.Match(c.text, c.from);
        EXPECT_EQ(found, c.start >= 0) << c.pattern << " on " << c.text;
        if (found && c.start >= 0) {
            EXPECT_EQ(re.GetMatchStartColumn(), c.start) << c.pattern << " on " << c.text;
            EXPECT_EQ(re.GetMatchEndColumn(), c.end) << c.pattern << " on " << c.text;
        }
    }
}

std::string Repeat(int n, const std::string& s) {
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

// Runs of characters that leave the scan's states as they are (inside .*
// or a negated set) are passed over many bytes at a time; the bytes where
// such a run may end include second bytes of double-byte characters, which
// must not end it. Each case at run lengths on both sides of a block.
TEST(RegexMatch, LongRunsInsideAMatch) {
    const std::string bi = "\x83\x72";     // second byte 'r'
    const std::string wideC = "\x82\x62";  // second byte 'b'
    for (int n : {1, 3, 14, 15, 16, 17, 31, 40, 100}) {
        const MatchCase cases[] = {
            {"if.*return", "if " + Repeat(n, bi) + " return 1", 0, 0, 3 + 2 * n + 7},
            {"if.*return", "if" + Repeat(n, " ") + "\x01 return", 0, -1, 0},
            {"if[^\x83\x72]*return", "if" + Repeat(n, KATA_A) + bi + "return", 0, -1, 0},
            {"if[^\x83\x72]*return", "if" + Repeat(n, KATA_A) + "return", 0, 0, 2 + 2 * n + 6},
            {"a.*b", "ab" + Repeat(n, "x") + "b" + Repeat(n, wideC), 0, 0, 3 + n},
            {"a.*", "a" + Repeat(n, "x") + "\x01xx", 0, 0, 1 + n},
            {"if.*z", "if" + Repeat(n, " ") + LONE88 " z", 0, 0, 2 + n + 3},
        };
        for (const MatchCase& c : cases) {
            CRegex re;
            ASSERT_TRUE(re.Compile(c.pattern, false)) << c.pattern;
            const bool found = re.Match(c.text, c.from);
            EXPECT_EQ(found, c.start >= 0) << c.pattern << " run " << n;
            if (found && c.start >= 0) {
                EXPECT_EQ(re.GetMatchStartColumn(), c.start) << c.pattern << " run " << n;
                EXPECT_EQ(re.GetMatchEndColumn(), c.end) << c.pattern << " run " << n;
            }
        }
    }
}

// Literal strings joined by ".*": the leftmost start, the earliest end
// within the scan end, the last occurrence of the last string for the
// longest end (which may lie past the scan end); a control character stops
// ".*", an occurrence that begins on a second byte does not count.
struct ScanCase {
    const char* pattern;
    std::string text;
    int from;
    int scanEnd;  // -1: the line end
    int start;    // -1: no match
    int end;
};

void ExpectScan(const ScanCase& c, bool subMatch) {
    CRegex re;
    ASSERT_TRUE(re.Compile(c.pattern, subMatch)) << c.pattern;
    const char* line = c.text.c_str();
    const char* scanEnd = line + (c.scanEnd < 0 ? int(c.text.size()) : c.scanEnd);
    const bool found = re.Match(line, scanEnd, line + c.from);
    EXPECT_EQ(found, c.start >= 0) << c.pattern << " in " << c.text;
    if (found && c.start >= 0) {
        EXPECT_EQ(re.GetMatchStartColumn(), c.start) << c.pattern << " in " << c.text;
        EXPECT_EQ(re.GetMatchEndColumn(), c.end) << c.pattern << " in " << c.text;
    }
}

TEST(RegexMatch, StringsJoinedByDotStar) {
    const ScanCase cases[] = {
        {"if.*return", "if (a) return b; return c;", 0, -1, 0, 23},
        {"if.*return", "if (a) return b; return c;", 0, 10, -1, 0},
        {"if.*return", "if return; return; return", 0, -1, 0, 25},
        {"if.*return", "if (a) return b; return c;", 0, 13, 0, 23},
        {"if.*return", "if return if return", 1, -1, 10, 19},
        {"if.*return", "if\treturn", 0, -1, 0, 9},
        // A control character between the strings, before or after the first end.
        {"if.*return", "if \x01 return if return", 0, -1, 12, 21},
        {"if.*return", "if return \x01 return", 0, -1, 0, 9},
        {"a\x01.*b", "a\x01xb", 0, -1, 0, 4},
        // Overlapping occurrences of the last string.
        {"a.*aa", "aaaa", 0, -1, 0, 4},
        {"a.*aa", "aaa", 0, -1, 0, 3},
        // Three strings: found in turn, the last one after the one before it.
        {"a.*b.*c", "xaxbxaxcxbxc", 0, -1, 1, 12},
        {"a.*b.*c", "acb", 0, -1, -1, 0},
        {"a.*b.*c", "acbc", 0, -1, 0, 4},
        // Occurrences that begin on the second byte of a pair.
        {"if.*return", LONE88 "if if return", 0, -1, 4, 13},
        {"if.*return", "if return\x83return", 0, -1, 0, 9},
        {"if.*" HA, "if " HA KA, 0, -1, 0, 5},
        // A string that ends with a lone lead byte pairs with what follows.
        {LONE88 ".*a", LONE88 " a", 0, -1, 0, 3},
        {LONE88 ".*a", LONE88 "axa", 0, -1, -1, 0},
    };
    for (const ScanCase& c : cases)
        ExpectScan(c, true);
}

// A pattern anchored at the line end matches at the line end whatever the
// scan end, and only when the line ends with the pattern's last string as
// characters.
TEST(RegexMatch, LineEndWhateverTheScanEnd) {
    const ScanCase cases[] = {
        {"c;$", "ab c;", 0, -1, 3, 5},
        {"c;$", "ab c;", 0, 2, 3, 5},
        {"c;$", "ab c;", 0, 0, 3, 5},
        {"c;$", "ab c; ", 0, -1, -1, 0},
        {"c;$", "c;", 1, -1, -1, 0},
        {"[a-z]+);$", "f(ab);", 0, 3, 2, 6},
        {"[a-z]+);$", "f(ab;);", 0, -1, -1, 0},
        {HA "$", "x" HA, 0, 1, 1, 3},
        {"a$", LONE88 "a", 0, -1, -1, 0},
        {"a$", "x" LONE88 "a", 0, -1, -1, 0},
        {"a$", "xx" LONE88 "a", 0, -1, -1, 0},
    };
    for (const ScanCase& c : cases)
        ExpectScan(c, false);
}

struct LastCase {
    const char* pattern;
    std::string text;
    int limit;
    int start;  // -1: nothing found
};

TEST(RegexMatch, MatchLast) {
    const LastCase cases[] = {
        {"foobar", "foobar", 3, -1},  // the scan stops before the match ends
        {"foobar", "foobar", 6, 0},
        {"$", "abc", 0, 3},  // the line-end matcher ignores the
                             // limit
        {"$", "abc", 2, 3},
        {"o", "foo", 3, 2},
        {"o", "foo", 2, 1},
        {"a", "aXa", 2, 0},
        {"a", "aXa", 3, 2},
        {"^a", "aaa", 3, 0},
        {"a*", "baa", 3, 2},     // empty match at each start, the last one at 2
        {"x\\|y", "xy", 2, -1},  // "\|" is an ordinary bar
        {HA, HA HA "x", 5, 2},
        {"c$", "cbc", 1, 2},
    };
    for (const LastCase& c : cases) {
        CRegex re;
        ASSERT_TRUE(re.Compile(c.pattern, false)) << c.pattern;
        const bool found = re.MatchLast(c.text, c.limit);
        EXPECT_EQ(found, c.start >= 0) << c.pattern << " limit " << c.limit;
        if (found && c.start >= 0) {
            EXPECT_EQ(re.GetMatchStartColumn(), c.start) << c.pattern << " limit " << c.limit;
        }
    }
}

struct SubCase {
    const char* pattern;
    std::string text;
    std::vector<std::string> subs;  // \1, \2, ...
};

TEST(RegexMatch, SubMatches) {
    const SubCase cases[] = {
        {"\\(a*\\)b", "aab", {"aa"}},
        {"\\(ab\\)*c", "ababc", {"abab"}},
        {"x\\(a*\\)y", "xy", {""}},
        {"\\(a\\(b\\)\\)c\\(d\\)", "abcd", {"ab", "b", "d"}},
        {"\\(a|b\\)\\(c\\)", "bc", {"b", "c"}},
        {"\\(b*\\)$", "abb", {"bb"}},
        {"\\(a|cba\\)$", "ba", {"a"}},
        {"^\\(a\\)\\(b*\\)", "abbc", {"a", "bb"}},
        {"\\(" HA "+\\)" KA, "x" HA HA KA, {HA HA}},
        {"\\(\\(a\\)\\(b\\)\\(c\\)\\(d\\)\\(e\\)\\(f\\)\\(g\\)\\(h\\)\\(i\\)\\)\\(j\\)",
         "abcdefghij",
         {"abcdefghi", "a", "b", "c", "d", "e", "f", "g", "h"}},
        {"\\(x\\)\\(y\\)", "x", {}},  // no match: earlier texts stay (checked below)
    };
    for (const SubCase& c : cases) {
        CRegex re;
        ASSERT_TRUE(re.Compile(c.pattern, true)) << c.pattern;
        if (c.subs.empty()) {
            EXPECT_FALSE(re.Match(c.text, 0));
            continue;
        }
        ASSERT_TRUE(re.Match(c.text, 0)) << c.pattern;
        for (size_t i = 0; i < c.subs.size(); ++i)
            EXPECT_EQ(re.GetSubMatch(int(i) + 1), c.subs[i]) << c.pattern << " \\" << i + 1;
        EXPECT_EQ(re.GetSubMatch(10), "");
        EXPECT_EQ(re.GetSubMatch(0), "");
    }
}

TEST(RegexMatch, FailedMatchKeepsSubMatches) {
    CRegex re;
    ASSERT_TRUE(re.Compile("\\(a\\)b", true));
    ASSERT_TRUE(re.Match(std::string("ab"), 0));
    EXPECT_FALSE(re.Match(std::string("xx"), 0));
    EXPECT_EQ(re.GetSubMatch(1), "a");
}

TEST(RegexMatch, LongMatchHasNoSubMatches) {
    const std::string text = std::string(5000, 'a') + "b";
    CRegex re;
    ASSERT_TRUE(re.Compile("\\(a*\\)b", true));
    ASSERT_TRUE(re.Match(text, 0));
    EXPECT_EQ(re.GetMatchStartColumn(), 0);
    EXPECT_EQ(re.GetMatchEndColumn(), 5001);
    EXPECT_EQ(re.GetSubMatch(1), "");
    ASSERT_TRUE(re.Compile("\\(a*\\)$", true));
    ASSERT_TRUE(re.Match(std::string(5000, 'a'), 0));
    EXPECT_EQ(re.GetMatchStartColumn(), 0);
    EXPECT_EQ(re.GetSubMatch(1), "");
    // Just below the history size the texts are still there.
    ASSERT_TRUE(re.Compile("\\(a*\\)b", true));
    ASSERT_TRUE(re.Match(std::string(4000, 'a') + "b", 0));
    EXPECT_EQ(re.GetSubMatch(1).size(), 4000u);
}

TEST(RegexMatch, SearchStartInsideLine) {
    // A search from a later column counts that column as a word start and
    // never looks at the bytes before it.
    CRegex re;
    ASSERT_TRUE(re.Compile("\\<b", false));
    const std::string text = "ab";
    EXPECT_TRUE(re.Match(text.c_str(), text.c_str() + 2, text.c_str() + 1));
    ASSERT_TRUE(re.Compile("a", false));
    EXPECT_FALSE(re.Match(text.c_str(), text.c_str() + 2, text.c_str() + 1));
    // A scan end before the search start scans nothing.
    ASSERT_TRUE(re.Compile("b.*xyz", false));
    EXPECT_FALSE(re.Match(text.c_str(), text.c_str(), text.c_str() + 1));
}

struct WordCase {
    std::string text;
    int pos;
    bool start;
    bool end;
};

TEST(RegexMatch, WordTests) {
    const WordCase cases[] = {
        {"ab", 0, true, true},     // the base itself
        {"ab", 1, false, false},   //
        {"a b", 1, false, true},   // before the space: an end, not a start
        {"a b", 2, true, false},   // after the space: a start, not an end
        {"a_b", 1, false, false},  //
        {"a", 1, false, true},     // line end
        {HA HI, 2, false, false},  // same class
        {HA KA, 2, true, true},    // class changes
        {HA KATA_A, 2, true, true}, {"a" HA, 1, true, true},  // single-byte, then double-byte
        {HA "a", 2, true, true},                              // double-byte, then single-byte
        {"!a", 1, true, false},
    };
    for (const WordCase& c : cases) {
        const char* b = c.text.c_str();
        EXPECT_EQ(CRegex::IsWordStart(b, b + c.pos), c.start) << c.text << " @" << c.pos;
        EXPECT_EQ(CRegex::IsWordEnd(b, b + c.pos), c.end) << c.text << " @" << c.pos;
    }
}

}  // namespace
