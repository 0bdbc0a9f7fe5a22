// The search motions / ? n N: wrap rules, start positions, messages, the
// remembered pattern and direction, and searches as operator motions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyCase.h"
#include "SearchMessages.h"
#include "SjisText.h"
#include "vi/ExRange.h"

namespace {

using Lines = std::vector<std::string>;

// Kept in the encoding of this source. A direct comparison with m_statusMessage has to pass it
// through Sjis() first, while the .message of a key case takes it as it stands.
const char kNoCloseBracket[] = "[ に対応する ] がありません";

// A search motion moves the cursor only: the expected text of every case
// is its start text, and nothing beeps.
class SearchMove : public ::testing::TestWithParam<SKeyCase> {};

TEST_P(SearchMove, LandsOnTheMatch) {
    RunKeyCase(GetParam());
}

const std::string kFoo = "one\ntwo\na foo b\nthree\nfour\nfive";

INSTANTIATE_TEST_SUITE_P(
    Motions, SearchMove,
    ::testing::ValuesIn(std::vector<SKeyCase>{
        {"wraps to an earlier line", CursorIn(kFoo, "f|our"), "/foo<CR>",
         CursorIn(kFoo, "a |foo b")},
        {"same line before the word", CursorIn(kFoo, "|a foo b"), "/foo<CR>",
         CursorIn(kFoo, "a |foo b")},
        {"single match returns to itself", CursorIn(kFoo, "a |foo b"), "/foo<CR>",
         CursorIn(kFoo, "a |foo b")},
        {"caret goes to the next line", CursorIn(kFoo, "t|wo"), "/^<CR>",
         CursorIn(kFoo, "|a foo b")},
        {"caret reaches the final empty line", "ab\nc|d", "/^<CR>", "ab\ncd\n|"},
        // On an empty line no character follows the cursor: the own line
        // is searched only by the wrap.
        {"caret on an empty line goes to the next line", "|\nab", "/^<CR>", "\n|ab"},
        {"dollar on an empty line goes to the next line end", "|\nab", "/$<CR>", "\na|b"},
        {"wraps past the end to line 0", "x\nab\n|x", "/x<CR>", "|x\nab\nx"},
        {"after a double-byte character",
         "|\x82\xA0"
         "a\x82\xA0"
         "a",
         "/<C-v>\x82<C-v>\xA0<CR>",
         "\x82\xA0"
         "a|\x82\xA0"
         "a"},
        {"backward skips the match under the cursor", "foo x f|oo", "?foo<CR>", "|foo x foo"},
        {"backward wraps", "|x\nfoo\ny", "?foo<CR>", "x\n|foo\ny"},
        {"backward dollar finds its own line end", "a|bc\nde", "?$<CR>", "ab|c\nde"},
        {"closing delimiter is part of the pattern", "|foo x\nfoo/", "/foo/<CR>", "foo x\n|foo/"},
        {"count on n skips a match", "|a\nx\nx\nx", "/x<CR>2n", "a\nx\nx\n|x"},
        {"n repeats", "|x1\nx2\nx3", "/x<CR>n", "x1\nx2\n|x3"},
        {"N reverses, n keeps the direction", "x1\nx2\nx3\n|x4", "?x<CR>Nn", "x1\nx2\n|x3\nx4"},
        {"slash alone reuses the pattern", "|x1\nx2\nx3", "/x<CR>/<CR>", "x1\nx2\n|x3"},
        {"escaped slash", "|a/b\na/b", "/a\\/b<CR>", "a/b\n|a/b"}}));

// Sets up a backward search for foo first, so that a failed / could visibly spoil both remembered
// values: the pattern would become zzz and the direction forward. A pattern that does not compile
// must leave the position and the pattern alone in the same way.
TEST(Search, FailedSearchLeavesCursorPatternAndDirection) {
    CEngine e;
    e.Load({"foo", "bar"});
    e.Keys("?foo<CR>");
    e.SetCursor(1, 0);
    e.Keys("/zzz<CR>");
    EXPECT_EQ(e.Cursor(), CTextPos(1, 0));
    EXPECT_EQ(e.view->m_searchPattern, "foo");
    EXPECT_FALSE(e.view->m_searchForward);
    EXPECT_EQ(e.host.m_statusMessage, Sjis(kNoMatch));
    EXPECT_EQ(e.Beeps(), 1);
    e.Keys("/[ab<CR>");
    EXPECT_EQ(e.host.m_statusMessage, Sjis(kNoCloseBracket));
    EXPECT_EQ(e.Cursor(), CTextPos(1, 0));
    EXPECT_EQ(e.view->m_searchPattern, "foo");
}

// Covers both ways to find nothing, no match and no pattern at all. Beeps add up over the keys of
// a case while the message is the current one: /zzz beeps once, and the /foo after it empties the
// message but leaves the count at 1.
TEST(Search, ASearchThatFindsNothingBeepsAndSaysSo) {
    const std::string text = "foo\nb|ar";
    RunKeyCases({
        {"", text, "/zzz<CR>", "foo\nbar", {.beeps = 1, .message = kNoMatch}},
        {"", text, "?zzz<CR>", "foo\nbar", {.beeps = 1, .message = kNoMatch}},
        {"", text, "/<CR>", "foo\nbar", {.beeps = 1, .message = kNoPattern}},
        {"the operator is dropped, nothing deleted",
         text,
         "d/zzz<CR>",
         "foo\nbar",
         {.beeps = 1, .message = kNoMatch}},
        {"a later search clears the message",
         text,
         "/zzz<CR>/foo<CR>",
         "foo\nbar",
         {.beeps = 1, .message = ""}},
        {"the compile error is the message",
         text,
         "/[ab<CR>",
         "foo\nbar",
         {.message = kNoCloseBracket}},
    });
}

TEST(Search, NothingToRepeat) {
    CEngine e;
    e.Load({"foo", "bar"});
    e.Keys("/<CR>nN");
    EXPECT_EQ(e.Cursor(), CTextPos(0, 0));
    EXPECT_EQ(e.host.m_statusMessage, Sjis(kNoPattern));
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

// The match itself is outside the operator's range: d/foo from column 2 deletes cde and keeps foo.
// Backwards, d?a from column 4 deletes abcd, with the a where the match starts, and keeps the
// character under the cursor. When nothing matches, the operator has no range and the text stays.
TEST(Search, AsTheMotionOfAnOperator) {
    RunKeyCases({
        {"", "ab|cdefoo\nx", "d/foo<CR>", "ab|foo\nx"},
        {"", "abcd|efoo\nx", "d?a<CR>", "|efoo\nx"},
        {"", "|abcdefoo\nx", "c/foo<CR>X<Esc>", "|Xfoo\nx"},
        {"", "ab|cdefoo\nx", "d/zzz<CR>", "ab|cdefoo\nx", {.beeps = 1}},
    });
}

// The first d/x deletes "abc " up to the x. Then w goes to the next abc, and the dot has to run
// the stored search without waiting for a typed pattern, deleting up to the following x. Ending in
// command mode shows that no search line was left open.
TEST(Search, ReplayedSearchSearchesAtOnce) {
    CEngine e;
    e.Load({"abc x abc x abc"});
    e.Keys("d/x<CR>");
    EXPECT_EQ(e.Lines(), (Lines{"x abc x abc"}));
    e.Keys("w.");
    EXPECT_EQ(e.Lines(), (Lines{"x x abc"}));
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand);
}

// The result tells whether a closing delimiter was found. An escaped delimiter does not close the
// text, and its backslash is kept in the output for whoever reads the pattern next. Bytes must be
// taken as whole characters: in 95 5C 2F the 5C is a trail byte, so the slash after it still
// closes, while in 8E 2F the slash belongs to the character and does not.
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
        // ReadDelimited moves p past what it read, closing delimiter included, so what p points to
        // afterwards is the rest to compare.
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
