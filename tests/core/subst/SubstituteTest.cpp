// :substitute: flags, the replacement template, repeat forms, line splits,
// empty matches, messages, cursor placement and undo.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

using Lines = std::vector<std::string>;

// "構文に誤りがあります。 :[x,y]s/<pat>/<rep>/[2-9][g][c]"
const std::string kSyntax =
    "\x8D\x5C\x95\xB6\x82\xC9\x8C\xEB\x82\xE8\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81\x42 "
    ":[x,y]s/<pat>/<rep>/[2-9][g][c]";
// "%d箇所を置換しました (%5.2f sec.)。" for a given count and 0.00 seconds.
std::string Replaced(int n) {
    return std::to_string(n) +
           "\x89\xD3\x8F\x8A\x82\xF0\x92u\x8A\xB7\x82\xB5\x82\xDC\x82\xB5\x82\xBD ( 0.00 sec.)"
           "\x81\x42";
}

struct SubCase {
    const char* keys;
    Lines text;
    Lines expected;
};

class Substitute : public ::testing::TestWithParam<SubCase> {};

TEST_P(Substitute, ChangesTheText) {
    const SubCase& c = GetParam();
    CEngine e;
    e.Load(c.text);
    e.Keys(c.keys);
    EXPECT_EQ(e.Lines(), c.expected) << c.keys;
    EXPECT_EQ(e.Beeps(), 0) << c.keys;
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Substitute,
    ::testing::Values(
        SubCase{":s/a/b/<CR>", {"aaa", "aaa"}, {"baa", "aaa"}},
        SubCase{":1,$s/a/b/g<CR>", {"aaa", "xa"}, {"bbb", "xb"}},
        SubCase{":%s/a/b/g<CR>", {"aaa", "xa"}, {"bbb", "xb"}},
        SubCase{":%s/a/b/2<CR>", {"aaaa", "xa", "aa"}, {"abaa", "xa", "ab"}},
        SubCase{":s/a/b/2g<CR>", {"aaaa"}, {"abbb"}}, SubCase{":s/a/b/c<CR>", {"aaa"}, {"baa"}},
        SubCase{":s/a/b/gc<CR>", {"aaa"}, {"bbb"}}, SubCase{":s/a/b/1<CR>", {"aaa"}, {"baa"}},
        SubCase{":s/a/b<CR>", {"aaa"}, {"baa"}}, SubCase{":s,a,/,<CR>", {"aaa"}, {"/aa"}},
        SubCase{":s/b/&&/<CR>", {"abc"}, {"abbc"}}, SubCase{":s/b/\\&/<CR>", {"abc"}, {"a&c"}},
        SubCase{":s/\\(a\\)\\(b\\)/\\2\\1/<CR>", {"xab"}, {"xba"}},
        SubCase{":s/\\(a|b\\)c/[\\1\\5]/<CR>", {"xbc"}, {"x[b]"}},
        SubCase{":s/b/\\\\\\0\\q/<CR>", {"abc"}, {"a\\0qc"}},
        SubCase{":s/b/x\\<CR>", {"abc"}, {"axc"}}, SubCase{":s/b/\\t/<CR>", {"abc"}, {"a\tc"}},
        SubCase{":s/ /\\n/g<CR>", {"a b c", "d e"}, {"a", "b", "c", "d e"}},
        SubCase{":1,2s/ /\\n/g<CR>", {"a b c", "d e", "f g"}, {"a", "b", "c", "d", "e", "f g"}},
        SubCase{":s/x*/-/g<CR>", {"abc"}, {"-a-b-c-"}},
        // The second match of x* is the empty one after the a, not the first
        // one counted twice.
        SubCase{":s/x*/-/2<CR>", {"abc"}, {"a-bc"}}, SubCase{":s/x*/-/2g<CR>", {"abc"}, {"a-b-c-"}},
        SubCase{":s/ /\\r/g<CR>", {"a b"}, {"a", "b"}}, SubCase{":s/x*//g<CR>", {"abc"}, {"abc"}},
        SubCase{":%s/^/# /g<CR>", {"a", "b"}, {"# a", "# b"}},
        SubCase{":%s/$/;/<CR>", {"a", "b"}, {"a;", "b;"}},
        SubCase{":%s/a$/X/g<CR>", {"aa", "ba"}, {"aX", "bX"}},
        SubCase{":s/<C-v>\x82<C-v>\xA0/<C-v>\x82<C-v>\xA2/g<CR>",
                {"\x82\xA0x\x82\xA0"},
                {"\x82\xA2x\x82\xA2"}},
        SubCase{":s/a/<C-v>\x82<C-v>\xA0&/<CR>", {"a"}, {"\x82\xA0\x61"}}));

TEST(SubstituteRepeat, RepeatFormsUseTheRememberedPatternAndReplacement) {
    CEngine e;
    e.Load({"a a", "a a", "a a"});
    e.Keys(":s/a/b/<CR>");
    EXPECT_EQ(e.view->m_subPattern, "a");
    EXPECT_EQ(e.view->m_subReplace, "b");
    e.Keys(":2s<CR>");
    e.Keys(":3s g<CR>");
    EXPECT_EQ(e.Lines(), (Lines{"b a", "b a", "b b"}));
    e.Keys(":1s//c/<CR>");
    EXPECT_EQ(e.Lines(), (Lines{"b c", "b a", "b b"}));
    EXPECT_EQ(e.view->m_subReplace, "c");
}

TEST(SubstituteRepeat, EmptyPatternComesFromGlobalNotFromSearch) {
    CEngine e;
    e.Load({"foo bar", "bar", "xfoo"});
    e.Keys("/bar<CR>:g/foo/s//X/<CR>");
    EXPECT_EQ(e.Lines(), (Lines{"X bar", "bar", "xX"}));
}

TEST(SubstituteErrors, SyntaxErrorsBeepAndChangeNothing) {
    const char* cases[] = {":s/a/b/23<CR>", ":s/a/b/ g<CR>", ":s/a/b/x<CR>",
                           ":s/a<CR>",      ":s<CR>",        ":s g<CR>"};
    for (const char* keys : cases) {
        CEngine e;
        e.Load({"aaa"});
        e.Keys(keys);
        EXPECT_EQ(e.Lines(), (Lines{"aaa"})) << keys;
        EXPECT_EQ(e.Beeps(), 1) << keys;
        EXPECT_EQ(e.host.m_statusMessage, kSyntax) << keys;
        EXPECT_EQ(e.doc.m_undo.GetRecordCount(), 0) << keys;
    }
}

TEST(SubstituteErrors, RangeBeyondTheText) {
    CEngine e;
    e.Load({"aaa"});
    e.Keys(":5s/a/b/<CR>");
    EXPECT_EQ(e.Beeps(), 1);
    // "行番号が不正です。"
    EXPECT_EQ(e.host.m_statusMessage,
              "\x8Ds\x94\xD4\x8D\x86\x82\xAA\x95s\x90\xB3\x82\xC5\x82\xB7\x81\x42");
    EXPECT_EQ(e.Lines(), (Lines{"aaa"}));
}

TEST(SubstituteErrors, PatternThatDoesNotCompile) {
    CEngine e;
    e.Load({"a[b"});
    e.Keys(":s/[/x/<CR>");
    EXPECT_EQ(
        e.host.m_statusMessage,
        "[ \x82\xC9\x91\xCE\x89\x9E\x82\xB7\x82\xE9 ] \x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9"
        "\x82\xF1");
    EXPECT_EQ(e.Lines(), (Lines{"a[b"}));
    EXPECT_EQ(e.Beeps(), 0);
}

TEST(SubstituteMessages, CountAndTimeStayAfterTheLineCloses) {
    CEngine e;
    e.Load({"aXa", "a"});
    e.Keys(":%s/a/b/g<CR>");
    EXPECT_EQ(e.host.m_statusMessage, Replaced(3));
    e.SetCursor(0, 1);
    e.Keys(":s/q/r/<CR>");
    EXPECT_EQ(e.host.m_statusMessage, Replaced(0));
    EXPECT_EQ(e.Cursor(), CTextPos(0, 1));
}

TEST(SubstituteCursor, GoesToTheFirstNonBlankOfTheLastChangedLine) {
    CEngine e;
    e.Load({"  a", "b", "   a", "c"});
    e.SetCursor(3, 0);
    e.Keys(":%s/a/x/<CR>");
    EXPECT_EQ(e.Cursor(), CTextPos(2, 3));
    EXPECT_EQ(e.view->m_curColumn, 3);
    EXPECT_EQ(e.view->m_svCurColumn, 3);
    // With a line split the cursor is where the last replacement ended.
    e.Load({"a b", "c"});
    e.Keys(":s/ /\\n/<CR>");
    EXPECT_EQ(e.Lines(), (Lines{"a", "b", "c"}));
    EXPECT_EQ(e.Cursor(), CTextPos(1, 0));
    // On a line of blanks the cursor stays on its last blank.
    e.Load({"x"});
    e.Keys(":s/x/  /<CR>");
    EXPECT_EQ(e.Cursor(), CTextPos(0, 1));
}

TEST(SubstituteUndo, OneUndoTakesBackTheWholeCommand) {
    CEngine e;
    e.Load({"a a", "b", "a b a", "a"});
    e.Keys(":%s/a/\\n/g<CR>");
    EXPECT_NE(e.Lines(), (Lines{"a a", "b", "a b a", "a"}));
    e.Keys("u");
    EXPECT_EQ(e.Lines(), (Lines{"a a", "b", "a b a", "a"}));
    e.Keys("U");
    EXPECT_EQ(e.Lines(), (Lines{"", " ", "", "b", "", " b ", "", "", ""}));
}

TEST(SubstituteTemplate, DocumentTitle) {
    CEngine e;
    e.Load({"x"});
    e.doc.m_title = "lesson1.qvx";
    e.Keys(":s/x/[\\F]/<CR>");
    EXPECT_EQ(e.Lines(), (Lines{"[lesson1.qvx]"}));
}

TEST(SubstituteTemplate, DocumentPathOfAnOpenedFileAndEmptyForTheBuiltInCourse) {
    const std::string path = ::testing::TempDir() + "qorvex_subst_path.qvx";
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("time=40\n\n<x\n>y\n", f);
        std::fclose(f);
    }
    CEngine e;
    ASSERT_TRUE(e.doc.OnOpenDocument(path));
    e.Load({"x"});
    e.Keys(":s/x/[\\P]/<CR>");
    EXPECT_EQ(e.Lines(), (Lines{"[" + path + "]"}));

    ASSERT_TRUE(e.doc.OnNewDocument());
    e.Load({"x"});
    e.Keys(":s/x/[\\P]/<CR>");
    EXPECT_EQ(e.Lines(), (Lines{"[]"}));
    std::remove(path.c_str());
}

}  // namespace
