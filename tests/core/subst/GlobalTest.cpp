// :global, :vglobal and :g!: the marking pass, commands that add and delete
// lines, the nesting refusal, errors, the interrupt and undo as one step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyCase.h"
#include "SjisText.h"

namespace {

using Lines = std::vector<std::string>;

const char kNested[] = "(g|v) コマンドで (g|v) コマンドは指定できません。";
const char kSyntax[] = "構文に誤りがあります。:(g|v)/regexp/ex-command";
const char kBadRegex[] = "正規表現が不正です。";

const Lines kText = {"foo 1", "bar 2", "foo 3", "foo 4", "baz 5", "foo 6"};
const std::string kStart = "foo 1\nbar 2\nfoo 3\nfoo 4\nbaz 5\nfoo 6";

// After a run no line is left marked, no wait cursor is left on, and the
// engine is out of the run.
void RunFinished(CEngine& e, const SKeyCase&) {
    EXPECT_FALSE(e.view->m_vi.m_inGlobal);
    EXPECT_EQ(e.host.m_waitCursorDepth, 0);
    for (int i = 0; i < e.doc.m_text.GetLineCount(); ++i)
        EXPECT_FALSE(e.doc.m_text.IsLineMarked(i)) << "line " << i;
}

class Global : public ::testing::TestWithParam<SKeyCase> {};

TEST_P(Global, RunsTheCommandOnEveryMarkedLine) {
    RunKeyCase(GetParam(), RunFinished);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Global,
    ::testing::ValuesIn(std::vector<SKeyCase>{
        {"", kStart, ":g/foo/d<CR>", "bar 2\nbaz 5"},
        {"", kStart, ":v/foo/d<CR>", "foo 1\nfoo 3\nfoo 4\nfoo 6"},
        {"", kStart, ":g!/foo/d<CR>", "foo 1\nfoo 3\nfoo 4\nfoo 6"},
        {"", kStart, ":2,4g/foo/d<CR>", "foo 1\nbar 2\nbaz 5\nfoo 6"},
        {"", kStart, ":g/foo/s/o/0/g<CR>", "f00 1\nbar 2\nf00 3\nf00 4\nbaz 5\nf00 6"},
        {"", kStart, ":g/ba/s/ /\\n/<CR>", "foo 1\nbar\n2\nfoo 3\nfoo 4\nbaz\n5\nfoo 6"},
        {"", kStart, ":g/bar/.,+1d<CR>", "foo 1\nfoo 4\nbaz 5\nfoo 6"},
        {"", kStart, ":g/foo/y<CR>", kStart},
        {"", kStart, ":g/[0-9]/-1d<CR>", "foo 6"},
        {"", kStart, ":g,foo,d<CR>", "bar 2\nbaz 5"},
        {"", kStart, ":g//d<CR>", kStart},
        {"", kStart, ":v//d<CR>", ""}}));

TEST(GlobalPut, LinesPutBelowAMarkedLineAreNotVisited) {
    CEngine e;
    e.Load({"a", "x", "b"});
    e.Keys(":2y<CR>:g/./pu<CR>");
    EXPECT_EQ(e.Lines(), (Lines{"a", "x", "x", "x", "b", "x"}));
}

TEST(GlobalErrors, MessagesAndNothingDone) {
    RunKeyCases(
        {
            {"", kStart, ":g/foo/g/1/d<CR>", kStart, {.message = kNested}},
            {"", kStart, ":g/foo/v/1/d<CR>", kStart, {.message = kNested}},
            {"", kStart, ":g<CR>", kStart, {.message = kSyntax}},
            {"", kStart, ":g/foo/<CR>", kStart, {.message = kSyntax}},
            {"", kStart, ":g/foo<CR>", kStart, {.message = kBadRegex}},
            {"", kStart, ":g/[/d<CR>", kStart, {.message = kBadRegex}},
        },
        RunFinished);
}

// "%d箇所を置換しました (0.00 sec.)。" with the recording host's clock.
std::string Replaced(int n) {
    return std::to_string(n) + "箇所を置換しました ( 0.00 sec.)。";
}

// The :substitute commands of a run report once, at its end: what shows is
// the message of the last one, also when it replaced nothing; an error
// message of the last one stays as it is.
TEST(GlobalMessages, TheLastSubstituteMessageStays) {
    const std::string zeros = "f00 1\nbar 2\nf00 3\nf00 4\nbaz 5\nf00 6";
    RunKeyCases(
        {
            {"", kStart, ":g/foo/s/o/0/g<CR>", zeros, {.message = Replaced(2)}},
            {"",
             kStart,
             ":g/foo/s/6/x/<CR>",
             "foo 1\nbar 2\nfoo 3\nfoo 4\nbaz 5\nfoo x",
             {.message = Replaced(1)}},
            {"",
             kStart,
             ":g/foo/s/1/x/<CR>",
             "foo x\nbar 2\nfoo 3\nfoo 4\nbaz 5\nfoo 6",
             {.message = Replaced(0)}},
            {"", kStart, ":g/foo/s/[/x/<CR>", kStart, {.message = "[ に対応する ] がありません"}},
            {"",
             kStart,
             ":g/foo/s/o/0/g<CR>:g/bar/d<CR>",
             "f00 1\nf00 3\nf00 4\nbaz 5\nf00 6",
             {.message = ""}},
        },
        RunFinished);
}

TEST(GlobalUndo, OneUndoTakesBackAWholeSubstituteRun) {
    CEngine e;
    const Lines text = {"x1 x", "y", "x2", "x3 x x", "z"};
    e.Load(text);
    e.Keys(":g/x/s/x/y/<CR>");
    EXPECT_EQ(e.Lines(), (Lines{"y1 x", "y", "y2", "y3 x x", "z"}));
    e.Keys("u");
    EXPECT_EQ(e.Lines(), text);
    e.Keys("U");
    EXPECT_EQ(e.Lines(), (Lines{"y1 x", "y", "y2", "y3 x x", "z"}));
    e.Keys("u:g/x/d<CR>");
    EXPECT_EQ(e.Lines(), (Lines{"y", "z"}));
    e.Keys("u");
    EXPECT_EQ(e.Lines(), text);
}

// Runs over thousands of lines change many blocks of the text (and split
// some, the long lines filling blocks by their bytes); their steps are kept
// as runs in the history. One undo gives back every byte with the cursor
// where the first change began, a redo makes the run again and leaves the
// cursor where the last one began.
TEST(GlobalUndo, RunsOverManyBlocksComeBackExactly) {
    Lines text = {"top line"};
    for (int i = 1; i < 4000; ++i) {
        if (i % 3 == 1)
            text.push_back("ax " + std::to_string(i) + " x" + std::string((i % 7) * 20, '-'));
        else
            text.push_back("b " + std::to_string(i));
    }
    struct Case {
        const char* keys;
        CTextPos undone, redone;
    };
    const Case cases[] = {
        {":g/x/s/x/yy/g<CR>", {1, 1}, {3997, 9}},
        {":%s/x/yy/g<CR>", {1, 1}, {3997, 9}},
        {":g/x/d<CR>", {1, 0}, {2665, 0}},
        // Each command also deletes the line after it, which the walk has
        // not reached yet.
        {":g/x/.,+1d<CR>", {1, 0}, {1333, 0}},
        {":g/x/s/ /\\r/g<CR>", {1, 2}, {6662, 3}},
        {":v/x/d<CR>", {0, 0}, {1332, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        CEngine e;
        e.Load(text);
        e.Keys(c.keys);
        const Lines after = e.Lines();
        ASSERT_NE(after, text);
        e.Keys("u");
        EXPECT_EQ(e.Lines(), text);
        EXPECT_EQ(e.Cursor(), c.undone);
        e.Keys("U");
        EXPECT_EQ(e.Lines(), after);
        EXPECT_EQ(e.Cursor(), c.redone);
        e.Keys("u");
        EXPECT_EQ(e.Lines(), text);
    }
}

// ":g/P/s//R/F" and ":g/P/s/P/R/F" test and replace each line in one walk,
// where ":g/P/.s/P/R/F" (an address) marks the lines first and then runs the
// substitute on each:
// both must leave the same text, cursor, message, beeps and history, also
// when the template splits lines, the count flag skips matches, matches are
// empty, a line gets nothing to replace between lines that do (the cursor
// column carried to it), a line would grow past the limit, the text may not
// be changed, a range limits the run or a key stops it after any line.
TEST(GlobalSubstitute, OneWalkGivesWhatMarkingFirstGives) {
    const Lines text = {"foo 1",      "bar 2", "foo foo 3", "  foo 4", "baz",
                        "xfoo 6 foo", "",      "foo",       "   ",     "\x82\xA0\x82\xA0 foo o",
                        " \tfoo  oo "};
    // A line whose replacement adds more than the 16 MiB any command may
    // add, between lines that take theirs.
    const Lines growing = {"aa", "b", std::string(3000000, 'a'), "b a", "  a"};
    struct Case {
        const char* range;
        const char* pattern;
        const char* tmpl;
        const char* flags;
        const Lines* start = nullptr;  // the text above when not given
        bool locked = false;           // a question whose text may not change
    };
    const Case cases[] = {
        {"", "foo", "X", ""},
        {"", "foo", "X", "g"},
        {"", "o", "", "g"},
        {"", "foo", "&&", "2"},
        {"", "o", "Y", "3"},
        {"", "foo", "a\\rb", ""},
        {"", " ", "\\r", "g"},
        {"", "foo", "\\r", "g"},
        {"", "o", "\\n\\n", "2"},
        {"", "^", "> ", ""},
        {"", "^", "  ", ""},
        {"", "$", "<", ""},
        {"", "$", "", ""},
        {"", " *$", "", ""},
        {"", " ", "", "g"},
        {"", "o*", "-", "g"},
        {"", "\\(f\\)\\(o\\)", "\\2\\1", "g"},
        {"", "\x82\xA0", "x", ""},
        {"", "foo", "[&]", "c"},
        {"2,4", "foo", "Z", "g"},
        {"3,$", " ", "\\r", ""},
        {"6,$", "foo", "\\r", "g"},
        {"", "^foo$", "", ""},
        {"", "zzz", "Q", ""},
        {"", "[", "x", ""},
        {"", "foo", "X", "q"},
        {"", "aa*", "&&&&&&&", "", &growing},
        {"1,3", "aa*", "&&&&&&&", "", &growing},
        {"", "foo", "X", "", &text, true},
    };
    // No key, then a key waiting after the first, second or fourth line.
    const std::vector<bool> stops[] = {{}, {true}, {false, true}, {false, false, false, true}};
    for (const Case& c : cases) {
        const Lines& start = c.start != nullptr ? *c.start : text;
        for (const std::vector<bool>& polls : stops) {
            const std::string tail = std::string(c.tmpl) + "/" + c.flags + "<CR>";
            const std::string head = std::string(":") + c.range + "g/" + c.pattern + "/";
            const std::string own = std::string(c.pattern) + "/" + tail;
            const std::string marked = head + ".s/" + own;
            for (const std::string& walk : {head + "s//" + tail, head + "s/" + own}) {
                SCOPED_TRACE(walk + " stopped after poll " + std::to_string(polls.size()));
                CEngine a, b;
                for (CEngine* e : {&a, &b}) {
                    e->Load(start, !c.locked);
                    e->Keys("2G$");
                    e->host.m_pollAnswers = polls;
                }
                a.Keys(walk);
                b.Keys(marked);
                EXPECT_EQ(a.Lines(), b.Lines());
                EXPECT_EQ(a.Cursor(), b.Cursor());
                EXPECT_EQ(a.view->m_curColumn, b.view->m_curColumn);
                EXPECT_EQ(a.host.m_statusMessage, b.host.m_statusMessage);
                EXPECT_EQ(a.host.m_beeps, b.host.m_beeps);
                EXPECT_EQ(a.host.m_boxes, b.host.m_boxes);
                EXPECT_EQ(a.host.m_polls, b.host.m_polls);
                // One undo takes the whole run back.
                for (const char* keys : {"u", "U", "u"}) {
                    a.Keys(keys);
                    b.Keys(keys);
                    EXPECT_EQ(a.Lines(), b.Lines()) << keys;
                    EXPECT_EQ(a.Cursor(), b.Cursor()) << keys;
                }
                EXPECT_EQ(a.Lines(), start);
                // Both remember the same pattern and replacement for the next :s.
                a.Keys(":%s<CR>");
                b.Keys(":%s<CR>");
                EXPECT_EQ(a.Lines(), b.Lines());
            }
        }
    }
}

TEST(GlobalCursor, EndsOnTheLastProcessedLineOrTheLastLine) {
    CEngine e;
    e.Load({"a", "  x", "b", "  x", "c"});
    e.Keys(":g/x/s/x/y/<CR>");
    EXPECT_EQ(e.Cursor(), CTextPos(3, 2));
    e.Load({"a", "x", "x"});
    e.Keys(":g/x/d<CR>");
    EXPECT_EQ(e.Lines(), (Lines{"a"}));
    EXPECT_LT(e.Cursor().m_line, e.doc.m_text.GetLineCount());
}

TEST(GlobalInterrupt, EscapeOrSpaceStopsAfterTheCurrentLineAndLeavesNoMark) {
    CEngine e;
    Lines text;
    for (int i = 0; i < 1000; ++i)
        text.push_back("line " + std::to_string(i));
    e.Load(text);
    // Three lines go by, then a key is waiting.
    e.host.m_pollAnswers = {false, false, true};
    e.Keys(":g/line/d<CR>");
    EXPECT_EQ(e.host.m_polls, 3);
    EXPECT_EQ(e.Lines().size(), 997u);
    EXPECT_EQ(e.Lines().front(), "line 3");
    EXPECT_FALSE(e.view->m_vi.m_inGlobal);
    EXPECT_EQ(e.host.m_waitCursorDepth, 0);
    for (int i = 0; i < e.doc.m_text.GetLineCount(); ++i)
        ASSERT_FALSE(e.doc.m_text.IsLineMarked(i)) << i;
    // A later :global over a small range touches only that range.
    e.host.m_pollAnswers.clear();
    e.Keys(":1,2g/line/d<CR>");
    EXPECT_EQ(e.Lines().size(), 995u);
    EXPECT_EQ(e.Lines().front(), "line 5");
    // The stopped run is still one undoable step.
    e.Keys("uu");
    EXPECT_EQ(e.Lines(), text);
}

TEST(GlobalScale, LongRunsFinish) {
    CEngine e;
    Lines text;
    for (int i = 0; i < 100000; ++i)
        text.push_back(i % 2 ? "keep this line" : "drop this line");
    e.Load(text);
    e.Keys(":g/drop/d<CR>");
    EXPECT_EQ(e.Lines().size(), 50000u);
    e.Keys(":%s/keep/k/g<CR>");
    EXPECT_EQ(e.Lines().back(), "k this line");
    e.Keys(":v/^k/d<CR>");
    EXPECT_EQ(e.Lines().size(), 50000u);
    e.Keys("u");
    EXPECT_EQ(e.Lines().front(), "keep this line");
}

}  // namespace
