// The search motions / ? n N: wrap rules, start positions, messages, the
// remembered pattern and direction, and searches as operator motions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "SearchMessages.h"
#include "vi/ExRange.h"

namespace {

using Lines = std::vector<std::string>;

// "[ に対応する ] がありません"
const std::string kNoCloseBracket =
    "[ \x82\xC9\x91\xCE\x89\x9E\x82\xB7\x82\xE9 ] \x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";

struct MoveCase {
    const char* name;
    Lines text;
    CTextPos start;
    const char* keys;
    CTextPos expected;
};

class SearchMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(SearchMove, LandsOnTheMatch) {
    const MoveCase& c = GetParam();
    CEngine e;
    e.Load(c.text);
    e.SetCursor(c.start.m_line, c.start.m_column);
    e.Keys(c.keys);
    EXPECT_EQ(e.Cursor(), c.expected) << c.name;
    EXPECT_EQ(e.Lines(), c.text) << c.name;
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand) << c.name;
    EXPECT_EQ(e.Beeps(), 0) << c.name;
}

const Lines kFoo = {"one", "two", "a foo b", "three", "four", "five"};
// A double-byte character (0x82A0) followed by "a", twice.
const Lines kDbcs = {"\x82\xA0\x61\x82\xA0\x61"};

INSTANTIATE_TEST_SUITE_P(
    Motions, SearchMove,
    ::testing::Values(
        MoveCase{"wraps to an earlier line", kFoo, {4, 1}, "/foo<CR>", {2, 2}},
        MoveCase{"same line before the word", kFoo, {2, 0}, "/foo<CR>", {2, 2}},
        MoveCase{"single match returns to itself", kFoo, {2, 2}, "/foo<CR>", {2, 2}},
        MoveCase{"caret goes to the next line", kFoo, {1, 1}, "/^<CR>", {2, 0}},
        MoveCase{"caret reaches the final empty line", {"ab", "cd"}, {1, 1}, "/^<CR>", {2, 0}},
        // On an empty line no character follows the cursor: the own line
        // is searched only by the wrap.
        MoveCase{
            "caret on an empty line goes to the next line", {"", "ab"}, {0, 0}, "/^<CR>", {1, 0}},
        MoveCase{"dollar on an empty line goes to the next line end",
                 {"", "ab"},
                 {0, 0},
                 "/$<CR>",
                 {1, 1}},
        MoveCase{"wraps past the end to line 0", {"x", "ab", "x"}, {2, 0}, "/x<CR>", {0, 0}},
        MoveCase{"after a double-byte character", kDbcs, {0, 0}, "/<C-v>\x82<C-v>\xA0<CR>", {0, 3}},
        MoveCase{
            "backward skips the match under the cursor", {"foo x foo"}, {0, 7}, "?foo<CR>", {0, 0}},
        MoveCase{"backward wraps", {"x", "foo", "y"}, {0, 0}, "?foo<CR>", {1, 0}},
        MoveCase{"backward dollar finds its own line end", {"abc", "de"}, {0, 1}, "?$<CR>", {0, 2}},
        MoveCase{"closing delimiter is part of the pattern",
                 {"foo x", "foo/"},
                 {0, 0},
                 "/foo/<CR>",
                 {1, 0}},
        MoveCase{"count on n skips a match", {"a", "x", "x", "x"}, {0, 0}, "/x<CR>2n", {3, 0}},
        MoveCase{"n repeats", {"x1", "x2", "x3"}, {0, 0}, "/x<CR>n", {2, 0}},
        MoveCase{"N reverses, n keeps the direction",
                 {"x1", "x2", "x3", "x4"},
                 {3, 0},
                 "?x<CR>Nn",
                 {2, 0}},
        MoveCase{
            "slash alone reuses the pattern", {"x1", "x2", "x3"}, {0, 0}, "/x<CR>/<CR>", {2, 0}},
        MoveCase{"escaped slash", {"a/b", "a/b"}, {0, 0}, "/a\\/b<CR>", {1, 0}}));

TEST(Search, FailedSearchLeavesCursorPatternAndDirection) {
    CEngine e;
    e.Load({"foo", "bar"});
    e.Keys("?foo<CR>");
    e.SetCursor(1, 0);
    e.Keys("/zzz<CR>");
    EXPECT_EQ(e.Cursor(), CTextPos(1, 0));
    EXPECT_EQ(e.view->m_searchPattern, "foo");
    EXPECT_FALSE(e.view->m_searchForward);
    EXPECT_EQ(e.host.m_statusMessage, kNoMatch);
    EXPECT_EQ(e.Beeps(), 1);
    e.Keys("/[ab<CR>");
    EXPECT_EQ(e.host.m_statusMessage, kNoCloseBracket);
    EXPECT_EQ(e.Cursor(), CTextPos(1, 0));
    EXPECT_EQ(e.view->m_searchPattern, "foo");
}

TEST(Search, ASearchThatFindsNothingBeepsAndSaysSo) {
    struct Case {
        const char* keys;
        std::string message;
        int beeps;
    } const cases[] = {
        {"/zzz<CR>", kNoMatch, 1},        {"?zzz<CR>", kNoMatch, 1}, {"/<CR>", kNoPattern, 1},
        {"d/zzz<CR>", kNoMatch, 1},        // the operator is dropped, nothing deleted
        {"/zzz<CR>/foo<CR>", "", 1},       // a later search clears the message
        {"/[ab<CR>", kNoCloseBracket, 0},  // the compile error is the message
    };
    for (const Case& c : cases) {
        CEngine e;
        e.Load({"foo", "bar"});
        e.SetCursor(1, 1);
        e.Keys(c.keys);
        EXPECT_EQ(e.host.m_statusMessage, c.message) << c.keys;
        EXPECT_EQ(e.Beeps(), c.beeps) << c.keys;
        EXPECT_EQ(e.Lines(), (std::vector<std::string>{"foo", "bar"})) << c.keys;
        EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand) << c.keys;
    }
}

TEST(Search, NothingToRepeat) {
    CEngine e;
    e.Load({"foo", "bar"});
    e.Keys("/<CR>nN");
    EXPECT_EQ(e.Cursor(), CTextPos(0, 0));
    EXPECT_EQ(e.host.m_statusMessage, kNoPattern);
    EXPECT_EQ(e.Beeps(), 1);  // the empty search line; n and N stay silent
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand);
}

TEST(Search, LineAddressSetsThePatternButNotTheDirection) {
    CEngine e;
    e.Load({"a", "bar", "c", "bar", "e"});
    e.Keys(":/bar/<CR>");
    EXPECT_EQ(e.Cursor(), CTextPos(1, 0));
    EXPECT_EQ(e.view->m_searchPattern, "bar");
    EXPECT_TRUE(e.view->m_searchForward);
    e.Keys("n");
    EXPECT_EQ(e.Cursor(), CTextPos(3, 0));
}

TEST(Search, AsTheMotionOfAnOperator) {
    struct Case {
        const char* keys;
        CTextPos start;
        Lines expected;
        CTextPos cursor;
    };
    const Case cases[] = {
        {"d/foo<CR>", {0, 2}, {"abfoo", "x"}, {0, 2}},
        {"d?a<CR>", {0, 4}, {"efoo", "x"}, {0, 0}},
        {"c/foo<CR>X<Esc>", {0, 0}, {"Xfoo", "x"}, {0, 0}},
        {"d/zzz<CR>", {0, 2}, {"abcdefoo", "x"}, {0, 2}},
    };
    for (const Case& c : cases) {
        CEngine e;
        e.Load({"abcdefoo", "x"});
        e.SetCursor(c.start.m_line, c.start.m_column);
        e.Keys(c.keys);
        EXPECT_EQ(e.Lines(), c.expected) << c.keys;
        EXPECT_EQ(e.Cursor(), c.cursor) << c.keys;
        EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand) << c.keys;
        EXPECT_EQ(e.view->m_vi.m_operator, 0) << c.keys;
    }
}

TEST(Search, ReplayedSearchSearchesAtOnce) {
    CEngine e;
    e.Load({"abc x abc x abc"});
    e.Keys("d/x<CR>");
    EXPECT_EQ(e.Lines(), (Lines{"x abc x abc"}));
    e.Keys("w.");
    EXPECT_EQ(e.Lines(), (Lines{"x x abc"}));
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand);
}

TEST(Search, ReadDelimitedKeepsEscapesAndDoubleByteCharacters) {
    struct Case {
        std::string text;
        char delim;
        bool closed;
        std::string out;
        std::string rest;
    };
    // 0x955C is a double-byte character whose second byte is a backslash;
    // 0x8E2F would end in the delimiter '/'.
    const Case cases[] = {
        {"abc/def", '/', true, "abc", "def"},
        {"a\\/b/c", '/', true, "a\\/b", "c"},
        {"abc", '/', false, "abc", ""},
        {"/", '/', true, "", ""},
        {"\x95\x5C/x", '/', true, "\x95\x5C", "x"},
        {"\x8E/x/", '/', true, "\x8E/x", ""},
        {"a\\", '/', false, "a\\", ""},
    };
    for (const Case& c : cases) {
        const char* p = c.text.c_str();
        std::string out;
        EXPECT_EQ(ReadDelimited(p, c.delim, out), c.closed) << c.text;
        EXPECT_EQ(out, c.out) << c.text;
        EXPECT_EQ(std::string(p), c.rest) << c.text;
    }
}

TEST(Search, ScalesToALongText) {
    // A search that finds nothing walks every line once in each direction.
    CEngine e;
    Lines text(100000, "some ordinary line of text");
    text[50000] = "needle";
    e.Load(text);
    e.SetCursor(60000, 0);
    e.Keys("/needle<CR>");
    EXPECT_EQ(e.Cursor(), CTextPos(50000, 0));
    e.Keys("?zzz<CR>/zzz<CR>");
    EXPECT_EQ(e.Cursor(), CTextPos(50000, 0));
}

}  // namespace
