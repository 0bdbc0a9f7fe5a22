// :substitute: flags, the replacement template, repeat forms, line splits,
// empty matches, messages, cursor placement and undo.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "KeyCase.h"
#include "SjisText.h"

namespace {

using Lines = std::vector<std::string>;

const char kSyntax[] = "構文に誤りがあります。 :[x,y]s/<pat>/<rep>/[2-9][g][c]";
// "%d箇所を置換しました (%5.2f sec.)。" for a given count and 0.00 seconds.
std::string Replaced(int n) {
    // Already converted, so it can be compared directly with m_statusMessage.
    return Sjis(std::to_string(n) + "箇所を置換しました ( 0.00 sec.)。");
}

// Every form changes the text without a beep.
class Substitute : public ::testing::TestWithParam<SKeyCase> {};

TEST_P(Substitute, ChangesTheText) {
    RunKeyCase(GetParam());
}

// A number flag picks the match to start from, counted anew on each line: with 2, aaaa becomes
// abaa and xa stays, and 2g replaces from the second match on, giving abbb. A pattern that can
// match nothing matches once at each gap, so x* on abc gives -a-b-c-. In the replacement, a group
// that the pattern lacks, such as \5, gives nothing, and a backslash at the very end is dropped.
// The c flag is accepted and replaces without waiting for an answer.
INSTANTIATE_TEST_SUITE_P(Forms, Substitute,
                         ::testing::ValuesIn(std::vector<SKeyCase>{
                             {"", "aaa\naaa", ":s/a/b/<CR>", "baa\naaa"},
                             {"", "aaa\nxa", ":1,$s/a/b/g<CR>", "bbb\nxb"},
                             {"", "aaa\nxa", ":%s/a/b/g<CR>", "bbb\nxb"},
                             {"", "aaaa\nxa\naa", ":%s/a/b/2<CR>", "abaa\nxa\nab"},
                             {"", "aaaa", ":s/a/b/2g<CR>", "abbb"},
                             {"", "aaa", ":s/a/b/c<CR>", "baa"},
                             {"", "aaa", ":s/a/b/gc<CR>", "bbb"},
                             {"", "aaa", ":s/a/b/1<CR>", "baa"},
                             {"", "aaa", ":s/a/b<CR>", "baa"},
                             {"", "aaa", ":s,a,/,<CR>", "/aa"},
                             {"", "abc", ":s/b/&&/<CR>", "abbc"},
                             {"", "abc", ":s/b/\\&/<CR>", "a&c"},
                             {"", "xab", ":s/\\(a\\)\\(b\\)/\\2\\1/<CR>", "xba"},
                             {"", "xbc", ":s/\\(a|b\\)c/[\\1\\5]/<CR>", "x[b]"},
                             {"", "abc", ":s/b/\\\\\\0\\q/<CR>", "a\\0qc"},
                             {"", "abc", ":s/b/x\\<CR>", "axc"},
                             {"", "abc", ":s/b/\\t/<CR>", "a\tc"},
                             {"", "a b c\nd e", ":s/ /\\n/g<CR>", "a\nb\nc\nd e"},
                             {"", "a b c\nd e\nf g", ":1,2s/ /\\n/g<CR>", "a\nb\nc\nd\ne\nf g"},
                             {"", "abc", ":s/x*/-/g<CR>", "-a-b-c-"},
                             // The second match of x* is the empty one after the a, not the first
                             // one counted twice.
                             {"", "abc", ":s/x*/-/2<CR>", "a-bc"},
                             {"", "abc", ":s/x*/-/2g<CR>", "a-b-c-"},
                             {"", "a b", ":s/ /\\r/g<CR>", "a\nb"},
                             {"", "abc", ":s/x*//g<CR>", "abc"},
                             {"", "a\nb", ":%s/^/# /g<CR>", "# a\n# b"},
                             {"", "a\nb", ":%s/$/;/<CR>", "a;\nb;"},
                             {"", "aa\nba", ":%s/a$/X/g<CR>", "aX\nbX"},
                             {"", "\x82\xA0x\x82\xA0",
                              ":s/<C-v>\x82<C-v>\xA0/<C-v>\x82<C-v>\xA2/g<CR>",
                              "\x82\xA2x\x82\xA2"},
                             {"", "a", ":s/a/<C-v>\x82<C-v>\xA0&/<CR>",
                              "\x82\xA0"
                              "a"}}));

// The repeat forms take pattern and replacement from the last :s but not its flags: :2s changes
// one a, and :3s g changes both because it brings its own g. An empty pattern with a new
// replacement, as in :1s//c/, keeps the a and remembers c from then on.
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

// The last two cases are repeat forms with no earlier :s to repeat, which counts as a syntax error
// too. The record count shows that a refused command leaves no empty step for undo to stop at.
TEST(SubstituteErrors, SyntaxErrorsBeepAndChangeNothing) {
    const SKeyExpect syntax = {.beeps = 1, .message = kSyntax};
    RunKeyCases(
        {
            {"", "aaa", ":s/a/b/23<CR>", "aaa", syntax},
            {"", "aaa", ":s/a/b/ g<CR>", "aaa", syntax},
            {"", "aaa", ":s/a/b/x<CR>", "aaa", syntax},
            {"", "aaa", ":s/a<CR>", "aaa", syntax},
            {"", "aaa", ":s<CR>", "aaa", syntax},
            {"", "aaa", ":s g<CR>", "aaa", syntax},
        },
        [](CEngine& e, const SKeyCase&) { EXPECT_EQ(e.doc.m_undo.GetRecordCount(), 0); });
}

TEST(SubstituteErrors, RangeBeyondTheText) {
    CEngine e;
    e.Load({"aaa"});
    e.Keys(":5s/a/b/<CR>");
    EXPECT_EQ(e.Beeps(), 1);
    EXPECT_EQ(e.host.m_statusMessage, Sjis("行番号が不正です。"));
    EXPECT_EQ(e.Lines(), (Lines{"aaa"}));
}

// Unlike a syntax error, a bad pattern is reported by its message alone, without a beep.
TEST(SubstituteErrors, PatternThatDoesNotCompile) {
    CEngine e;
    e.Load({"a[b"});
    e.Keys(":s/[/x/<CR>");
    EXPECT_EQ(e.host.m_statusMessage, Sjis("[ に対応する ] がありません"));
    EXPECT_EQ(e.Lines(), (Lines{"a[b"}));
    EXPECT_EQ(e.Beeps(), 0);
}

TEST(SubstituteMessages, CountAndTimeStayAfterTheLineCloses) {
    CEngine e;
    e.Load({"aXa", "a"});
    e.Keys(":%s/a/b/g<CR>");
    // Two matches on the first line and one on the second.
    EXPECT_EQ(e.host.m_statusMessage, Replaced(3));
    e.SetCursor(0, 1);
    e.Keys(":s/q/r/<CR>");
    // Replacing nothing is still reported, with a count of 0, and the cursor stays where it was.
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
    // The redo gives nine lines: "a a" splits into an empty line, a blank and an empty line, b
    // stays, "a b a" splits into three, and the last a leaves two empty lines.
    EXPECT_EQ(e.Lines(), (Lines{"", " ", "", "b", "", " b ", "", "", ""}));
}

TEST(SubstituteTemplate, DocumentTitle) {
    CEngine e;
    e.Load({"x"});
    e.doc.m_title = "lesson1.qvx";
    // \F puts in the document's title, set by hand here because no file is opened.
    e.Keys(":s/x/[\\F]/<CR>");
    EXPECT_EQ(e.Lines(), (Lines{"[lesson1.qvx]"}));
}

TEST(SubstituteTemplate, DocumentPathOfAnOpenedFileAndEmptyForTheBuiltInCourse) {
    const std::string path = ::testing::TempDir() + "qorvex_subst_path.qvx";
    {
        // \P needs a document that was really opened from disk. The file is closed before
        // OnOpenDocument reads it, so that its content has been written out.
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("time=40\n\n<x\n>y\n", f);
        std::fclose(f);
    }
    CEngine e;
    ASSERT_TRUE(e.doc.OnOpenDocument(path));
    // Load replaces only the text; the path of the opened document stays and is what \P gives. It
    // must come out unchanged, even where the path itself contains backslashes.
    e.Load({"x"});
    e.Keys(":s/x/[\\P]/<CR>");
    EXPECT_EQ(e.Lines(), (Lines{"[" + path + "]"}));

    // A new document drops the path, so \P now gives nothing between the brackets.
    ASSERT_TRUE(e.doc.OnNewDocument());
    e.Load({"x"});
    e.Keys(":s/x/[\\P]/<CR>");
    EXPECT_EQ(e.Lines(), (Lines{"[]"}));
    std::remove(path.c_str());
}

}  // namespace
