// Key-sequence tables of the editing commands: character and line commands,
// operators with motions, put, undo and redo, `r`, `.` and the refusal of
// commands that would add too much text.
#include <gtest/gtest.h>

#include "EditCase.h"

namespace {

void RunTable(const std::vector<SEditCase>& table) {
    for (const SEditCase& c : table)
        CheckCase(c);
}

// clang-format off
TEST(EditingCharCommands, Table) {
    RunTable({
        {"x in the middle", {"abc"}, {0, 1}, "x", {"ac"}, {0, 1}, {.reg = "b", .undoSteps = 1}},
        {"x on the last character", {"abc"}, {0, 2}, "x", {"ab"}, {0, 1}, {.reg = "c"}},
        {"3x with two left", {"abcd"}, {0, 2}, "3x", {"ab"}, {0, 1}, {.reg = "cd"}},
        {"x on an empty line",
         {"", "b"},
         {0, 0},
         "x",
         {"", "b"},
         {0, 0},
         {.reg = "",
         .undoSteps = 0}},
        {"x on a double-byte character",
         {"a\x82\xA0"
          "b"},
         {0, 1},
         "x",
         {"ab"},
         {0, 1},
         {.reg = "\x82\xA0"}},
        {"5X at column 2", {"abcd"}, {0, 2}, "5X", {"cd"}, {0, 0}, {.reg = "ab"}},
        {"X at column 0", {"abcd"}, {0, 0}, "X", {"abcd"}, {0, 0}, {.undoSteps = 0}},
        {"D on the last character", {"abc"}, {0, 2}, "D", {"ab"}, {0, 1}, {.reg = "c"}},
        {"D in the middle", {"abcdef"}, {0, 2}, "D", {"ab"}, {0, 1}, {.reg = "cdef"}},
        {"D at column 0", {"abc", "d"}, {0, 0}, "D", {"", "d"}, {0, 0}, {.reg = "abc"}},
        {"x then p exchanges", {"abc"}, {0, 0}, "xp", {"bac"}, {0, 1}, {.reg = "a", .undoSteps = 2}},
        {"3x then . deletes three again",
         {"abcdefgh"},
         {0, 0},
         "3x.",
         {"gh"},
         {0, 0},
         {.reg = "def",
         .undoSteps = 2}},
    });
}

TEST(EditingLineCommands, Table) {
    RunTable({
        {"dd in the middle",
         {"one", "two", "three"},
         {1, 1},
         "dd",
         {"one", "three"},
         {1, 0},
         {.reg = "two\n",
         .undoSteps = 1}},
        {"dd goes to the first non-blank", {"a", "  b"}, {0, 0}, "dd", {"  b"}, {0, 2}},
        {"dd onto a line of blanks stays on its last blank",
         {"a", "   ", "b"},
         {0, 0},
         "ddx",
         {"  ", "b"},
         {0, 1},
         {.reg = " ",
         .undoSteps = 2}},
        {"dd on the last real line", {"one", "two"}, {1, 0}, "dd", {"one"}, {1, 0}, {.reg = "two\n"}},
        {"3dd", {"a", "b", "c", "d"}, {0, 0}, "3dd", {"d"}, {0, 0}, {.reg = "a\nb\nc\n"}},
        {"d3d", {"a", "b", "c", "d"}, {0, 0}, "d3d", {"d"}, {0, 0}, {.reg = "a\nb\nc\n"}},
        {"9dd beyond the end", {"a", "b", "c"}, {1, 0}, "9dd", {"a"}, {1, 0}, {.reg = "b\nc\n"}},
        {"dd on the final empty line",
         {"a"},
         {1, 0},
         "dd",
         {"a"},
         {1, 0},
         {.reg = "",
         .undoSteps = 0}},
        {"dd then . ", {"a", "b", "c"}, {0, 0}, "dd.", {"c"}, {0, 0}, {.reg = "b\n"}},
        {"yy then p",
         {"  one", "two"},
         {0, 0},
         "yyp",
         {"  one", "  one", "two"},
         {1, 2},
         {.reg = "  one\n",
         .message = "1 line yanked."}},
        {"yy then P", {"one", "two"}, {1, 0}, "yyP", {"one", "two", "two"}, {1, 0}},
        {"3yy message",
         {"a", "b", "c", "d"},
         {0, 0},
         "3yy",
         {"a", "b", "c", "d"},
         {0, 0},
         {.reg = "a\nb\nc\n",
         .undoSteps = 0,
         .message = "3 lines yanked."}},
        {"Y yanks the line",
         {"a", "b"},
         {1, 0},
         "Yp",
         {"a", "b", "b"},
         {2, 0},
         {.reg = "b\n",
         .message = "1 line yanked."}},
        {"p twice gives two undo steps",
         {"a", "b"},
         {0, 0},
         "yypp",
         {"a", "a", "a", "b"},
         {2, 0},
         {.undoSteps = 2}},
        {"3p puts three copies",
         {"a"},
         {0, 0},
         "yy3p",
         {"a", "a", "a", "a"},
         {1, 0},
         {.undoSteps = 1}},
        {"p on the final empty line", {"a"}, {0, 0}, "yyjp", {"a", "a"}, {1, 0}},
        // Text typed on the final empty line leaves a last line without a
        // line break: its yanked copy still goes in as a whole line.
        {"yy of a last line without a line break, then p",
         {"a"},
         {1, 0},
         "iz<Esc>yyp",
         {"a", "z", "z"},
         {1, 0},
         {.reg = "z\n",
         .undoSteps = 2}},
        {"p with an empty register", {"a"}, {0, 0}, "pP", {"a"}, {0, 0}, {.undoSteps = 0}},
        {"characterwise 3p", {"ab"}, {0, 0}, "x3p", {"baaa"}, {0, 3}, {.undoSteps = 2}},
        {"characterwise P",
         {"foo bar"},
         {0, 0},
         "ywP",
         {"foo foo bar"},
         {0, 4},
         {.reg = "foo ",
         .message = "4 charactors yanked."}},
        // A characterwise put, and a linewise P, enter a plain insertion: it
        // merges with an insertion that ended exactly where it begins.
        {"put after typing merges with the typed text",
         {"b"},
         {0, 0},
         "xiab<Esc>p",
         {"abb"},
         {0, 2},
         {.undoSteps = 2}},
        {"characterwise p twice is one undo step",
         {"abc"},
         {0, 0},
         "xpp",
         {"baac"},
         {0, 2},
         {.reg = "a",
         .undoSteps = 2}},
        {"characterwise P twice is one undo step",
         {"abc"},
         {0, 1},
         "xPP",
         {"abbc"},
         {0, 3},
         {.undoSteps = 2}},
        {"linewise P merges with a typed line break",
         {"ab"},
         {0, 0},
         "ix<CR><Esc>yyP",
         {"x", "ab", "ab"},
         {1, 0},
         {.undoSteps = 1}},
        {"linewise p after a typed line break is its own step",
         {"ab"},
         {0, 0},
         "ix<CR><Esc>kyyp",
         {"x", "x", "ab"},
         {1, 0},
         {.undoSteps = 2}},
    });
}

TEST(EditingOperators, Table) {
    RunTable({
        {"dw", {"foo bar baz"}, {0, 0}, "dw", {"bar baz"}, {0, 0}, {.reg = "foo "}},
        {"dw then .", {"foo bar baz qux"}, {0, 0}, "dw.", {"baz qux"}, {0, 0}, {.undoSteps = 2}},
        {"3. replaces the count, . keeps it",
         {"a b c d e f g h"},
         {0, 0},
         "dw3..",
         {"h"},
         {0, 0},
         {.undoSteps = 3}},
        {"3d2w", {"a b c d e f g h"}, {0, 0}, "3d2w", {"g h"}, {0, 0}},
        {"dw on the last word of a line",
         {"foo bar", "baz"},
         {0, 4},
         "dw",
         {"foo ", "baz"},
         {0, 3},
         {.reg = "bar"}},
        {"de", {"foo bar"}, {0, 0}, "de", {" bar"}, {0, 0}, {.reg = "foo"}},
        {"dfx", {"abxcd"}, {0, 0}, "dfx", {"cd"}, {0, 0}, {.reg = "abx"}},
        {"dfx then . ", {"axbxc"}, {0, 0}, "dfx.", {"c"}, {0, 0}, {.undoSteps = 2}},
        {"d$", {"abc def"}, {0, 4}, "d$", {"abc "}, {0, 3}, {.reg = "def"}},
        {"d0", {"abc def"}, {0, 4}, "d0", {"def"}, {0, 0}, {.reg = "abc "}},
        {"dj", {"a", "b", "c"}, {0, 0}, "dj", {"c"}, {0, 0}, {.reg = "a\nb\n"}},
        {"dk", {"a", "b", "c"}, {1, 0}, "dk", {"c"}, {0, 0}, {.reg = "a\nb\n"}},
        {"dG", {"a", "b", "c"}, {1, 0}, "dG", {"a"}, {1, 0}, {.reg = "b\nc\n"}},
        {"dh at column 0 beeps",
         {"abc"},
         {0, 0},
         "dh",
         {"abc"},
         {0, 0},
         {.beeps = 1,
         .undoSteps = 0}},
        {"d then x beeps, next x deletes", {"abc"}, {0, 0}, "dxx", {"bc"}, {0, 0}, {.beeps = 1}},
        {"y$ yanks, cursor stays",
         {"abc def"},
         {0, 4},
         "y$",
         {"abc def"},
         {0, 4},
         {.reg = "def",
         .undoSteps = 0,
         .message = "3 charactors yanked."}},
        {"yj linewise message",
         {"a", "b", "c"},
         {0, 0},
         "yjP",
         {"a", "b", "a", "b", "c"},
         {0, 0},
         {.reg = "a\nb\n",
         .message = "2 lines yanked."}},
        {">>", {"a", "b"}, {0, 0}, ">>", {"\ta", "b"}, {0, 1}, {.undoSteps = 1}},
        {">j", {"a", "b", "c"}, {0, 0}, ">j", {"\ta", "\tb", "c"}, {0, 1}},
        {">G skips empty lines", {"a", "", "b"}, {0, 0}, ">G", {"\ta", "", "\tb"}, {0, 1}},
        {"3>>", {"a", "b", "c", "d"}, {1, 0}, "3>>", {"a", "\tb", "\tc", "\td"}, {1, 1}},
        {">> on the final empty line", {"a"}, {1, 0}, ">>", {"a"}, {1, 0}},
        {">> on a line of blanks stays on its last blank",
         {"  ", "b"},
         {0, 0},
         ">>",
         {"\t  ", "b"},
         {0, 2},
         {.undoSteps = 1}},
        {">j from a line of blanks", {"  ", "b"}, {0, 0}, ">jx", {"\t ", "\tb"}, {0, 1}},
        {"<k onto a line of blanks", {"\t ", "b"}, {1, 0}, "<kx", {"", "b"}, {0, 0}},
        {"<< removes a tab or four spaces",
         {"      a", "\tb", "c"},
         {0, 0},
         "<<j<<j<<",
         {"  a", "b", "c"},
         {2, 0},
         {.undoSteps = 3}},
        {"<2j over mixed indents",
         {"  a", "\tb", "c"},
         {0, 1},
         "<2j",
         {"a", "b", "c"},
         {0, 0},
         {.undoSteps = 1}},
        {">w shifts the lines the motion touches",
         {"a b", "c"},
         {0, 0},
         ">w",
         {"\ta b", "c"},
         {0, 1}},
        {"> then . ", {"a", "b"}, {0, 0}, ">>.", {"\t\ta", "b"}, {0, 2}, {.undoSteps = 2}},
    });
}

TEST(EditingChangeCommands, Table) {
    RunTable({
        {"cw keeps the blanks",
         {"foo bar"},
         {0, 0},
         "cwxy<Esc>",
         {"xy bar"},
         {0, 1},
         {.reg = "foo",
         .undoSteps = 1}},
        {"cw on the last word, one undo",
         {"foo bar"},
         {0, 4},
         "cwxyz<Esc>",
         {"foo xyz"},
         {0, 6},
         {.undoSteps = 1}},
        // The count of a change chooses its range; the typed text goes in once.
        {"3cw changes three words", {"a b c d"}, {0, 0}, "3cwX<Esc>", {"X d"}, {0, 0},
         {.undoSteps = 1}},
        {"c2w changes two words", {"a b c d"}, {0, 0}, "c2wX<Esc>", {"X c d"}, {0, 0}},
        {"3cw then . ", {"a b c d e f g"}, {0, 0}, "3cwX<Esc>w.", {"X X g"}, {0, 2},
         {.undoSteps = 2}},
        {"c2w then . ", {"a b c d e"}, {0, 0}, "c2wX<Esc>w.", {"X X e"}, {0, 2},
         {.undoSteps = 2}},
        {"cc",
         {"  abc", "def"},
         {0, 2},
         "ccxy<Esc>",
         {"xy", "def"},
         {0, 1},
         {.reg = "  abc\n",
         .undoSteps = 1}},
        {"S", {"abc", "def"}, {1, 1}, "Sxy<Esc>", {"abc", "xy"}, {1, 1}, {.undoSteps = 1}},
        {"3cc changes three lines",
         {"a", "b", "c", "d"},
         {0, 0},
         "3ccxy<Esc>",
         {"xy", "d"},
         {0, 1},
         {.reg = "a\nb\nc\n",
         .undoSteps = 1}},
        {"3S changes every line there is", {"a", "b"}, {0, 0}, "3Sx<Esc>", {"x"}, {0, 0},
         {.undoSteps = 1}},
        {"2cj changes three lines and keeps the indented next one",
         {"a", "b", "c", "  d"},
         {0, 0},
         "2cjx<Esc>",
         {"x", "  d"},
         {0, 0},
         {.undoSteps = 1}},
        {"cc then . ", {"a", "b"}, {0, 0}, "ccx<Esc>j.", {"x", "x"}, {1, 0}, {.undoSteps = 2}},
        {"C", {"abcdef"}, {0, 2}, "Cxy<Esc>", {"abxy"}, {0, 3}, {.reg = "cdef", .undoSteps = 1}},
        {"3C types the text once", {"abcdef", "g"}, {0, 2}, "3Cxy<Esc>", {"abxy", "g"}, {0, 3},
         {.undoSteps = 1}},
        {"C at the end of a line", {"ab"}, {0, 1}, "Cz<Esc>", {"az"}, {0, 1}},
        {"3s", {"abcdef"}, {0, 1}, "3sX<Esc>", {"aXef"}, {0, 1}, {.reg = "bcd", .undoSteps = 1}},
        {"s then . ", {"abcd"}, {0, 0}, "2sX<Esc>l.", {"XX"}, {0, 1}, {.undoSteps = 2}},
        {"cj keeps the indentation of the next line",
         {"a", "b", "    c"},
         {0, 0},
         "cjxy<Esc>",
         {"xy", "    c"},
         {0, 1},
         {.reg = "a\nb\n",
         .undoSteps = 1}},
        {"ck keeps the indentation of the next line",
         {"a", "b", "  c"},
         {1, 0},
         "ckz<Esc>",
         {"z", "  c"},
         {0, 0},
         {.undoSteps = 1}},
        {"cj on the last real line", {"a", "  b"}, {1, 2}, "cjz<Esc>", {"a", "z"}, {1, 0}},
        {"cG over the whole text", {"a", "b"}, {0, 0}, "cGz<Esc>", {"z"}, {0, 0}, {.undoSteps = 1}},
        {"cj then . ", {"a", "b", "  c", "d", "e"}, {0, 0}, "cjx<Esc>j.", {"x", "x", "e"}, {1, 0},
         {.undoSteps = 2}},
        {"cw, u, U", {"foo bar"}, {0, 0}, "cwxy<Esc>uU", {"xy bar"}, {0, 2}, {.undoSteps = 1}},
    });
}

TEST(EditingUndoRedo, Table) {
    RunTable({
        {"u after dd puts the cursor at the line's start",
         {"one", "  two", "three"},
         {1, 3},
         "ddu",
         {"one", "  two", "three"},
         {1, 0},
         {.undoSteps = 0}},
        {"u after dd on the last real line",
         {"one", "two"},
         {1, 1},
         "ddu",
         {"one", "two"},
         {1, 0},
         {.undoSteps = 0}},
        {"U redoes dd", {"one", "two", "three"}, {1, 0}, "dduU", {"one", "three"}, {1, 0}},
        {"U of dd before the final empty line", {"one", "two"}, {1, 0}, "dduU", {"one"}, {0, 0}},
        {"a new change discards the redo part",
         {"abcd"},
         {0, 0},
         "xxxuuxU",
         {"cd"},
         {0, 0},
         {.undoSteps = 2}},
        {"u with nothing to undo", {"abc"}, {0, 1}, "uU", {"abc"}, {0, 1}, {.undoSteps = 0}},
        {"u after typed text removes it at once",
         {"ab"},
         {0, 0},
         "ixyz<Esc>u",
         {"ab"},
         {0, 0},
         {.undoSteps = 0}},
        {"U puts typed text back", {"ab"}, {0, 0}, "ixyz<Esc>uU", {"xyzab"}, {0, 3}},
        {"u after o removes the line and its text",
         {"a", "b"},
         {0, 0},
         "oxy<Esc>u",
         {"a", "b"},
         {1, 0},
         {.undoSteps = 0}},
    });
}

TEST(EditingReplaceChar, Table) {
    RunTable({
        {"rx", {"abc"}, {0, 1}, "rx", {"axc"}, {0, 1}, {.undoSteps = 1}},
        {"3rx at the end appends", {"abcd"}, {0, 2}, "3rx", {"abxxx"}, {0, 2}},
        {"rx on a double-byte character",
         {"\x82\xA0"
          "b"},
         {0, 0},
         "rx",
         {"xb"},
         {0, 0}},
        {"r then . ", {"abc"}, {0, 0}, "rxl.", {"xxc"}, {0, 1}, {.undoSteps = 2}},
        {"3r then . ", {"abcdefg"}, {0, 0}, "3rx4l.", {"xxxdxxx"}, {0, 4}, {.undoSteps = 2}},
        {"3r then 2. ", {"abcdefg"}, {0, 0}, "3ry4l2.", {"yyydyyg"}, {0, 4}},
        {"r with Escape replaces nothing", {"abc"}, {0, 1}, "r<Esc>x", {"ac"}, {0, 1}},
        {"r with a control key replaces nothing",
         {"abc"},
         {0, 1},
         "r<C-a>",
         {"abc"},
         {0, 1},
         {.undoSteps = 0}},
        {"r with a line feed splits the line",
         {"abcd"},
         {0, 1},
         "r<NL>",
         {"a", "cd"},
         {0, 0},
         {.undoSteps = 1}},
    });
}

TEST(EditingRepeat, NothingRecordedBeeps) {
    CheckCase({"dot with nothing recorded",
               {"abc"},
               {0, 0},
               ".",
               {"abc"},
               {0, 0},
               {.beeps = 1,
               .undoSteps = 0}});
}

TEST(EditingRepeat, YankIsNotRepeated) {
    CheckCase(
        {"yy is not a change", {"a", "b"}, {0, 0}, "xjyy.", {"", ""}, {1, 0}, {.undoSteps = 2}});
}

// A count makes text grow by repetition; one command may add at most 16 MiB.
TEST(EditingGrowthLimit, Table) {
    RunTable({
        {"huge count p",
         {"0123456789"},
         {0, 0},
         "yy999999999p",
         {"0123456789"},
         {0, 0},
         {.beeps = 1,
         .undoSteps = 0}},
        {"huge count P characterwise",
         {"abc"},
         {0, 0},
         "x999999999P",
         {"bc"},
         {0, 0},
         {.beeps = 1,
         .undoSteps = 1}},
        {"huge count . after p",
         {"x"},
         {0, 0},
         "yyp99999999.",
         {"x", "x"},
         {1, 0},
         {.beeps = 1,
         .undoSteps = 1}},
        {"huge count r",
         {"abc"},
         {0, 0},
         "999999999rx",
         {"abc"},
         {0, 0},
         {.beeps = 1,
         .undoSteps = 0}},
        {"huge count . after r",
         {"abc"},
         {0, 0},
         "ry99999999.",
         {"ybc"},
         {0, 0},
         {.beeps = 1,
         .undoSteps = 1}},
        {"a count within the limit works",
         {"ab"},
         {0, 0},
         "x1000p",
         {std::string("b") + std::string(1000, 'a')},
         {0, 1000}},
    });
}

// clang-format on

TEST(EditingGrowthLimit, RefusedWithinSixteenMiB) {
    // 1 MiB register: 16 copies fit, 17 do not.
    CEngine e;
    e.Load({std::string(1 << 20, 'q')});
    e.Keys("y$");
    e.Keys("16P");
    EXPECT_EQ(e.Beeps(), 0);
    EXPECT_EQ(e.Lines()[0].size(), size_t{17} << 20);
    e.Keys("u17P");
    EXPECT_EQ(e.Beeps(), 1);
    EXPECT_EQ(e.Lines()[0].size(), size_t{1} << 20);
}

// A line costs the text more than its bytes, so the limit counts each line
// break a command would add at the buffer's cost of a line: a million empty
// lines are refused though their bytes would fit, and change nothing beyond
// what was typed before the refusal.
TEST(EditingGrowthLimit, LineBreaksCountTheirLinesCost) {
    struct Case {
        const char* name;
        std::string start;
        const char* keys;
        int lines;  // line count afterwards, the final empty line included
        int beeps;
    };
    const std::string million(1000000, 'a');
    const Case cases[] = {
        {"typed line break repeated", "", "1000000i\r\x1b", 3, 1},
        {"empty line put", "", "yy1000000p", 2, 1},
        {"r with a line break", million, "1000000r\n", 2, 1},
        {"within the limit", "", "100000i\r\x1b", 100002, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEngine e;
        e.Load({c.start});
        e.Keys(c.keys);
        EXPECT_EQ(e.Beeps(), c.beeps);
        EXPECT_EQ(e.doc.m_text.GetLineCount(), c.lines);
    }
}

TEST(EditingLineCommands, YankAtTheEndOfATextWithoutFinalEmptyLine) {
    // A text that does not end with an empty line: the yanked last line is
    // still a whole line when it is put back.
    CEngine e;
    e.Load({"a"});
    e.doc.m_text.SetLines({"a", "b"});
    e.view->m_lineCount = 2;
    e.SetCursor(1, 0);
    e.Keys("yy");
    EXPECT_EQ(e.view->m_register, "b\n");
    e.Keys("p");
    EXPECT_EQ(BufferLines(e.doc.m_text), (std::vector<std::string>{"a", "b", "b"}));
}

TEST(EditingMessages, YankMessagesExact) {
    CEngine e;
    e.Load({"abc", "def"});
    e.Keys("yy");
    EXPECT_EQ(e.host.m_statusMessage, "1 line yanked.");
    e.Keys("2yy");
    EXPECT_EQ(e.host.m_statusMessage, "2 lines yanked.");
    e.Keys("yl");
    EXPECT_EQ(e.host.m_statusMessage, "1 charactors yanked.");
    EXPECT_FALSE(e.view->m_vi.m_registerLinewise);
    e.Keys("yk");  // at line 0: the range still covers line 0
    EXPECT_EQ(e.host.m_statusMessage, "1 lines yanked.");
    EXPECT_TRUE(e.view->m_vi.m_registerLinewise);
}

TEST(EditingQuestionKinds, ChangesRefusedInMovementQuestion) {
    CEngine e;
    e.Load({"abc"}, false);
    e.Keys("x");
    e.Keys("p");
    e.Keys("u");
    EXPECT_EQ(e.Beeps(), 3);
    e.Keys("yy");
    EXPECT_EQ(e.Beeps(), 3);
    EXPECT_EQ(e.view->m_register, "abc\n");
    EXPECT_EQ(e.Lines(), std::vector<std::string>{"abc"});
}

int g_solved = 0;
void CountSolved(void*) {
    ++g_solved;
}

TEST(EditingGoalTest, SolvedByCompletedCommands) {
    struct SGoal {
        const char* keys;
        std::vector<std::string> start, target;
    } goals[] = {
        {"x", {"abc"}, {"bc"}},     {"dw", {"foo bar"}, {"bar"}}, {"rz", {"abc"}, {"zbc"}},
        {"yyp", {"a"}, {"a", "a"}}, {"x.", {"abc"}, {"c"}},       {">>", {"a"}, {"\ta"}},
    };
    for (const SGoal& g : goals) {
        CEngine e;
        g_solved = 0;
        e.view->m_solvedHook = CountSolved;
        e.Load(g.start, true, g.target);
        e.Keys(g.keys);
        EXPECT_EQ(g_solved, 1) << g.keys;
    }
}

}  // namespace
