// :global, :vglobal and :g!: the marking pass, commands that add and delete
// lines, the nesting refusal, errors, the interrupt and undo as one step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

using Lines = std::vector<std::string>;

// "(g|v) コマンドで (g|v) コマンドは指定できません。"
const std::string kNested =
    "(g|v) \x83R\x83}\x83\x93\x83h\x82\xC5 (g|v) \x83R\x83}\x83\x93\x83h\x82\xCD\x8Ew\x92\xE8\x82"
    "\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// "構文に誤りがあります。:(g|v)/regexp/ex-command"
const std::string kSyntax =
    "\x8D\x5C\x95\xB6\x82\xC9\x8C\xEB\x82\xE8\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81\x42"
    ":(g|v)/regexp/ex-command";
// "正規表現が不正です。"
const std::string kBadRegex =
    "\x90\xB3\x8BK\x95\x5C\x8C\xBB\x82\xAA\x95s\x90\xB3\x82\xC5\x82\xB7\x81\x42";

const Lines kText = {"foo 1", "bar 2", "foo 3", "foo 4", "baz 5", "foo 6"};

struct GlobalCase {
    const char* keys;
    Lines expected;
};

class Global : public ::testing::TestWithParam<GlobalCase> {};

TEST_P(Global, RunsTheCommandOnEveryMarkedLine) {
    const GlobalCase& c = GetParam();
    CEngine e;
    e.Load(kText);
    e.Keys(c.keys);
    EXPECT_EQ(e.Lines(), c.expected) << c.keys;
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand) << c.keys;
    EXPECT_FALSE(e.view->m_vi.m_inGlobal) << c.keys;
    EXPECT_EQ(e.host.m_waitCursorDepth, 0) << c.keys;
    for (int i = 0; i < e.doc.m_text.GetLineCount(); ++i)
        EXPECT_EQ(e.doc.m_text.GetLineMark(i) & 1, 0) << c.keys << " line " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Global,
    ::testing::Values(GlobalCase{":g/foo/d<CR>", {"bar 2", "baz 5"}},
                      GlobalCase{":v/foo/d<CR>", {"foo 1", "foo 3", "foo 4", "foo 6"}},
                      GlobalCase{":g!/foo/d<CR>", {"foo 1", "foo 3", "foo 4", "foo 6"}},
                      GlobalCase{":2,4g/foo/d<CR>", {"foo 1", "bar 2", "baz 5", "foo 6"}},
                      GlobalCase{":g/foo/s/o/0/g<CR>",
                                 {"f00 1", "bar 2", "f00 3", "f00 4", "baz 5", "f00 6"}},
                      GlobalCase{":g/ba/s/ /\\n/<CR>",
                                 {"foo 1", "bar", "2", "foo 3", "foo 4", "baz", "5", "foo 6"}},
                      GlobalCase{":g/bar/.,+1d<CR>", {"foo 1", "foo 4", "baz 5", "foo 6"}},
                      GlobalCase{":g/foo/y<CR>", kText}, GlobalCase{":g/[0-9]/-1d<CR>", {"foo 6"}},
                      GlobalCase{":g,foo,d<CR>", {"bar 2", "baz 5"}},
                      GlobalCase{":g//d<CR>", kText}, GlobalCase{":v//d<CR>", {""}}));

TEST(GlobalPut, LinesPutBelowAMarkedLineAreNotVisited) {
    CEngine e;
    e.Load({"a", "x", "b"});
    e.Keys(":2y<CR>:g/./pu<CR>");
    EXPECT_EQ(e.Lines(), (Lines{"a", "x", "x", "x", "b", "x"}));
}

TEST(GlobalErrors, MessagesAndNothingDone) {
    struct Case {
        const char* keys;
        std::string message;
    };
    const Case cases[] = {
        {":g/foo/g/1/d<CR>", kNested}, {":g/foo/v/1/d<CR>", kNested}, {":g<CR>", kSyntax},
        {":g/foo/<CR>", kSyntax},      {":g/foo<CR>", kBadRegex},     {":g/[/d<CR>", kBadRegex},
    };
    for (const Case& c : cases) {
        CEngine e;
        e.Load(kText);
        e.Keys(c.keys);
        EXPECT_EQ(e.Lines(), kText) << c.keys;
        EXPECT_EQ(e.host.m_statusMessage, c.message) << c.keys;
        EXPECT_FALSE(e.view->m_vi.m_inGlobal) << c.keys;
        EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand) << c.keys;
    }
}

// "%d箇所を置換しました (0.00 sec.)。" with the recording host's clock.
std::string Replaced(int n) {
    return std::to_string(n) +
           "\x89\xD3\x8F\x8A\x82\xF0\x92u\x8A\xB7\x82\xB5\x82\xDC\x82\xB5\x82\xBD ( 0.00 "
           "sec.)\x81\x42";
}

// The :substitute commands of a run report once, at its end: what shows is
// the message of the last one, also when it replaced nothing; an error
// message of the last one stays as it is.
TEST(GlobalMessages, TheLastSubstituteMessageStays) {
    struct Case {
        const char* keys;
        std::string message;
    };
    // "[ に対応する ] がありません"
    const std::string noClose =
        "[ \x82\xC9\x91\xCE\x89\x9E\x82\xB7\x82\xE9 ] \x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9"
        "\x82\xF1";
    const Case cases[] = {
        {":g/foo/s/o/0/g<CR>", Replaced(2)},    {":g/foo/s/6/x/<CR>", Replaced(1)},
        {":g/foo/s/1/x/<CR>", Replaced(0)},     {":g/foo/s/[/x/<CR>", noClose},
        {":g/foo/s/o/0/g<CR>:g/bar/d<CR>", ""},
    };
    for (const Case& c : cases) {
        CEngine e;
        e.Load(kText);
        e.Keys(c.keys);
        EXPECT_EQ(e.host.m_statusMessage, c.message) << c.keys;
    }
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
        ASSERT_EQ(e.doc.m_text.GetLineMark(i) & 1, 0) << i;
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
