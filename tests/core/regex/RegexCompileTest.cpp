// Compile: accepted syntax, error codes and their messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "regex/Regex.h"
#include "regex/RegexProgram.h"
#include "vi/Messages.h"

namespace {

// Compiles patterns and checks the outcome: the error code of a rejected pattern, and the
// positions, groups and anchors of an accepted one. The table tests use a new CRegex for each row,
// while two others reuse one object to show that a later compile, failed or not, puts the earlier
// pattern out of effect. The message test covers the text behind each code. The last test leaves
// CRegex aside and fills a CCharSet directly to check how ranges of one- and two-byte characters
// are split into rows.
struct CompileCase {
    std::string pattern;
    int error;  // 0: compiles
};

// Two limits meet in the last rows. Positions: 31 characters compile, 32 do not. Bytes: a bracket
// of 126 members is 128 bytes and compiles, one more member fails, though a bracket is a single
// position either way.
const CompileCase kCompileCases[] = {
    {"abc", 0},
    {"abc\\", 0},
    {"a**", 0},
    {"\\(a|b\\)", 0},
    {"\\(\\)", 0},
    {"\\(a|\\)", 0},
    {"[]", 0},
    {"[^]", 0},
    {"", 0},
    {"^", 0},
    {"$", 0},
    {"^$", 0},
    {"\\<", 0},
    {"\\>", 0},
    {"*a", ReErrNoOperand},
    {"+", ReErrNoOperand},
    {"?x", ReErrNoOperand},
    {"\\(*\\)", ReErrNoOperand},
    {"\\(*a\\)", ReErrNoCloseGroup},
    {"\\(a|+b\\)", ReErrNoCloseGroup},
    {"a|b", ReErrNoOpenGroup},
    {"a\\)", ReErrNoOpenGroup},
    {"|", ReErrNoOpenGroup},
    {"\\(ab", ReErrNoCloseGroup},
    {"\\(\\(a\\)", ReErrNoCloseGroup},
    {"[ab", ReErrNoCloseBracket},
    {"[a-", ReErrNoCloseBracket},
    {"[", ReErrNoCloseBracket},
    {"ab]c", ReErrNoOpenBracket},
    {"]", ReErrNoOpenBracket},
    {"\\(a[b\\)", ReErrNoCloseGroup},  // the bracket took "\)" as a member
    {"\\(a]b\\)", ReErrNoCloseGroup},  // the group's check replaces code 3
    {"\\(a\\(b]\\)\\)", ReErrNoCloseGroup},
    {std::string(31, 'a'), 0},
    {std::string(32, 'a'), ReErrTooLong},
    {"[" + std::string(126, 'a') + "]", 0},  // 128 bytes, one position
    {"[" + std::string(127, 'a') + "]", ReErrTooLong},
};

TEST(RegexCompile, ErrorCodes) {
    for (const CompileCase& c : kCompileCases) {
        CRegex re;
        const bool ok = re.Compile(c.pattern, false);
        // The return value and the code must agree: true exactly when the code is 0.
        EXPECT_EQ(ok, c.error == 0) << c.pattern;
        EXPECT_EQ(re.GetError(), c.error) << c.pattern;
    }
}

struct CountCase {
    const char* pattern;
    int positions;
    int groups;
};

TEST(RegexCompile, PositionsAndGroups) {
    // Each separator takes a position, so three alternatives need 3 + 2 = 5. A bracket or a
    // double-byte character takes one; anchors and empty groups take none. Nested groups are
    // counted singly.
    const CountCase cases[] = {
        {"\\(a|b\\)", 3, 1},        // a, the separator, b
        {"\\(a|b|c\\)", 5, 1},      //
        {"abc", 3, 0},              //
        {"a.[xy]", 3, 0},           //
        {"\\x82a0\x82\xA2", 2, 0},  // two double-byte characters
        {"\\(a\\(b\\)\\)c\\(d\\)", 4, 3},
        {"^$", 0, 0},
        {"\\(\\)", 0, 1},
    };
    for (const CountCase& c : cases) {
        CRegex re;
        ASSERT_TRUE(re.Compile(c.pattern, false)) << c.pattern;
        EXPECT_EQ(re.GetPositionCount(), c.positions) << c.pattern;
        EXPECT_EQ(re.GetGroupCount(), c.groups) << c.pattern;
    }
}

// Which anchors the pattern sets: only an unescaped '$' at the end anchors.
TEST(RegexCompile, Anchors) {
    // Counting backslash bytes before the dollar is not enough. "\x95\x5c\\$" has two 0x5C bytes
    // in a row, but the first belongs to the character, so the dollar is escaped.
    const struct {
        const char* pattern;
        bool start, end;
    } cases[] = {
        {"^a", true, false},
        {"a$", false, true},
        {"^$", true, true},
        {"a\\$", false, false},          // a\$: the dollar is escaped
        {"a\\\\$", false, true},         // a\\$: an escaped backslash
        {"a\\\\\\$", false, false},      // a\\\$
        {"\x95\x5c$", false, true},      // a character ending in 0x5C
        {"\x95\x5c\\$", false, false},   // that character, then \$
        {"\x95\x5c\\\\$", false, true},  // that character, then \\ and $
    };
    for (const auto& c : cases) {
        CRegex re;
        // ASSERT, because the anchor flags of a pattern that did not compile say nothing.
        ASSERT_TRUE(re.Compile(c.pattern, false)) << c.pattern;
        EXPECT_EQ(re.HasAnchorStart(), c.start) << c.pattern;
        EXPECT_EQ(re.HasAnchorEnd(), c.end) << c.pattern;
    }
}

TEST(RegexCompile, FailedCompileNeverMatches) {
    CRegex re;
    // Compiles first with success, so that a matcher exists which could wrongly survive the
    // failure; "a" below would match it.
    ASSERT_TRUE(re.Compile("a", false));
    EXPECT_FALSE(re.Compile("a\\)", false));
    EXPECT_FALSE(re.Match(std::string("a"), 0));
    EXPECT_FALSE(re.MatchLast(std::string("a"), 1));
}

TEST(RegexCompile, SecondCompileReplacesTheFirst) {
    CRegex re;
    ASSERT_TRUE(re.Compile("\\(a\\)\\(b\\)", true));
    ASSERT_TRUE(re.Match(std::string("ab"), 0));
    EXPECT_EQ(re.GetSubMatch(2), "b");
    ASSERT_TRUE(re.Compile("\\(c\\)", true));
    EXPECT_EQ(re.GetGroupCount(), 1);
    // Asked before any new match: the "b" captured under the first pattern must already be gone.
    EXPECT_EQ(re.GetSubMatch(2), "");
    EXPECT_FALSE(re.Match(std::string("ab"), 0));
    ASSERT_TRUE(re.Match(std::string("xc"), 0));
    EXPECT_EQ(re.GetSubMatch(1), "c");
    // An anchored pattern followed by an unanchored one.
    ASSERT_TRUE(re.Compile("^a", false));
    ASSERT_TRUE(re.Compile("a", false));
    ASSERT_TRUE(re.Match(std::string("ba"), 0));
    // Column 1 is reachable only if the line-start anchor of the previous pattern was reset.
    EXPECT_EQ(re.GetMatchStartColumn(), 1);
}

TEST(RegexCompile, Messages) {
    EXPECT_EQ(RegexErrorMessage(0), nullptr);
    EXPECT_EQ(RegexErrorMessage(8), nullptr);
    EXPECT_EQ(RegexErrorMessage(-1), nullptr);
    // "正規表現が長すぎる"
    EXPECT_STREQ(RegexErrorMessage(ReErrTooLong),
                 "\x90\xB3\x8B\x4B\x95\x5C\x8C\xBB\x82\xAA\x92\xB7\x82\xB7\x82\xAC\x82\xE9");
    // "\( に対応する \) がありません"
    EXPECT_STREQ(RegexErrorMessage(ReErrNoCloseGroup),
                 "\x5C\x28\x20\x82\xC9\x91\xCE\x89\x9E\x82\xB7\x82\xE9\x20\x5C\x29\x20\x82\xAA"
                 "\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1");
    // "* + ? の直前に正規表現がありません"
    EXPECT_STREQ(RegexErrorMessage(ReErrNoOperand),
                 "\x2A\x20\x2B\x20\x3F\x20\x82\xCC\x92\xBC\x91\x4F\x82\xC9\x90\xB3\x8B\x4B\x95"
                 "\x5C\x8C\xBB\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1");
    for (int code = 1; code <= 7; ++code) {
        // Has to stop the test on null, since strlen below would read through the pointer.
        ASSERT_NE(RegexErrorMessage(code), nullptr);
        const char* m = RegexErrorMessage(code);
        // Looking at one byte is enough: 0x2E is below 0x40 and so cannot be the second byte of a
        // Shift-JIS character.
        EXPECT_NE(m[std::strlen(m) - 1], '.');  // no closing full stop
    }
}

// Character-set rows: ranges, double-byte rows and the 0x40 floor.
TEST(RegexCompile, CharSetRows) {
    CCharSet s;
    s.AddRange('a', 'c');
    // Gives 0xA0 to 0xFF in row 0x82 and 0x40 to 0x41 in row 0x83; 0x833F in between stays out,
    // below the lowest second byte.
    s.AddRange(0x82A0, 0x8341);  // crosses from row 0x82 into row 0x83
    // Clipped to start at 0x8840, so 0x8830 is not a member.
    s.AddRange(0x8830, 0x8842);  // starts below 0x40 in a double-byte row
    s.AddRange('z', 'x');        // empty
    EXPECT_TRUE(s.Contains('a'));
    EXPECT_TRUE(s.Contains('c'));
    EXPECT_FALSE(s.Contains('d'));
    EXPECT_FALSE(s.Contains('y'));
    EXPECT_TRUE(s.Contains(0x82A0));
    EXPECT_TRUE(s.Contains(0x82FF));
    EXPECT_TRUE(s.Contains(0x8340));
    EXPECT_TRUE(s.Contains(0x8341));
    EXPECT_FALSE(s.Contains(0x8342));
    EXPECT_FALSE(s.Contains(0x829F));
    EXPECT_FALSE(s.Contains(0x833F));
    EXPECT_FALSE(s.Contains(0x8830));
    EXPECT_TRUE(s.Contains(0x8840));
    EXPECT_TRUE(s.Contains(0x8842));
    // One row for single bytes and one each for 0x82, 0x83 and 0x88; the reversed range adds none.
    ASSERT_EQ(s.GetRows().size(), 4u);
    // Strictly rising keys mean sorted rows with no key twice.
    for (size_t i = 1; i < s.GetRows().size(); ++i)
        EXPECT_LT(s.GetRows()[i - 1].m_key, s.GetRows()[i].m_key);
    // A row begins at a multiple of eight, so the one holding 'a' (97) has to start at 96 or
    // lower.
    for (const CCharSet::CRow& r : s.GetRows())
        EXPECT_EQ(r.m_lo % 8, 0);
}

}  // namespace
