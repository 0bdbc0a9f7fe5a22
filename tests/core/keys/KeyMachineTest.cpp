// The command state machine: key table, refusals, counts, pending operators
// and their ranges, pending arguments, the recording for `.`, and the game's
// counters at dispatch.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"

inline void PrintTo(const CTextPos& p, std::ostream* os) {
    *os << "(" << p.m_line << ", " << p.m_column << ")";
}

namespace {

using Lines = std::vector<std::string>;

struct SKeyCase {
    const char* name;
    Lines text;
    CTextPos start;
    const char* keys;
    Lines expect;  // the text afterwards (without the final empty line)
    CTextPos cursor;
    int beeps = 0;
    bool edit = true;  // an editing question; false: a cursor-movement question
};

void RunCases(const std::vector<SKeyCase>& cases) {
    for (const SKeyCase& c : cases) {
        CEngine e;
        e.Load(c.text, c.edit);
        e.SetCursor(c.start.m_line, c.start.m_column);
        e.Keys(c.keys);
        EXPECT_EQ(e.Lines(), c.expect) << c.name;
        EXPECT_EQ(e.Cursor(), c.cursor) << c.name;
        EXPECT_EQ(e.Beeps(), c.beeps) << c.name << ": beeps";
        EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand) << c.name;
        EXPECT_EQ(e.view->m_vi.m_operator, 0) << c.name << ": an operator is left pending";
    }
}

const Lines kWords = {"a b c d e f g h i j k l m n o p q r s t u v w x y z"};

TEST(OperatorRanges, Table) {
    RunCases({
        {"3d2w deletes six words",
         kWords,
         {0, 0},
         "3d2w",
         {"g h i j k l m n o p q r s t u v w x y z"},
         {0, 0}},
        {"d20w deletes twenty words", kWords, {0, 0}, "d20w", {"u v w x y z"}, {0, 0}},
        {"d0 deletes up to the cursor character", {"abcdef"}, {0, 3}, "d0", {"def"}, {0, 0}},
        {"2d0: the 0 is the motion", {"abcdef"}, {0, 3}, "2d0", {"def"}, {0, 0}},
        {"d10l: the 0 is a digit after a count",
         {"abcdefghijklmn"},
         {0, 0},
         "d10l",
         {"klmn"},
         {0, 0}},
        {"dx beeps, then x deletes", {"abc"}, {0, 0}, "dxx", {"bc"}, {0, 0}, 1},
        {"dd", {"a", "b", "c"}, {0, 0}, "dd", {"b", "c"}, {0, 0}},
        {"3dd", {"a", "b", "c", "d"}, {0, 0}, "3dd", {"d"}, {0, 0}},
        {"d3d", {"a", "b", "c", "d"}, {0, 0}, "d3d", {"d"}, {0, 0}},
        {"dh at column 0 beeps", {"abc"}, {0, 0}, "dh", {"abc"}, {0, 0}, 1},
        {"dh deletes the character before", {"abc"}, {0, 2}, "dh", {"ac"}, {0, 1}},
        {"dl deletes the character", {"abc"}, {0, 1}, "dl", {"ac"}, {0, 1}},
        {"dl on the last character deletes it", {"abc"}, {0, 2}, "dl", {"ab"}, {0, 1}},
        {"d<Space> on the last character deletes it", {"abc"}, {0, 2}, "d<Space>", {"ab"}, {0, 1}},
        {"3dl with two characters left deletes both", {"abcd"}, {0, 2}, "3dl", {"ab"}, {0, 1}},
        {"dl over a final double-byte character", {"a\x82\xA0"}, {0, 1}, "dl", {"a"}, {0, 0}},
        {"dl on an empty line beeps", {"a", ""}, {1, 0}, "dl", {"a", ""}, {1, 0}, 1},
        {"cl on the last character changes it", {"abc"}, {0, 2}, "clX<Esc>", {"abX"}, {0, 2}},
        {"dj deletes two lines", {"a", "b", "c"}, {0, 0}, "dj", {"c"}, {0, 0}},
        {"dk deletes two lines", {"a", "b", "c"}, {1, 0}, "dk", {"c"}, {0, 0}},
        {"dj on the last real line deletes it", {"a", "b"}, {1, 0}, "dj", {"a"}, {1, 0}},
        {"dj on the final empty line beeps", {"a"}, {1, 0}, "dj", {"a"}, {1, 0}, 1},
        {"dG deletes to the end", {"a", "b", "c"}, {1, 0}, "dG", {"a"}, {1, 0}},
        {"de includes the last character", {"foo bar"}, {0, 0}, "de", {" bar"}, {0, 0}},
        {"dE includes the last character", {"f.o bar"}, {0, 0}, "dE", {" bar"}, {0, 0}},
        {"dfx includes the x", {"abxcd"}, {0, 0}, "dfx", {"cd"}, {0, 0}},
        {"dtx stops before the x", {"abxcd"}, {0, 0}, "dtx", {"xcd"}, {0, 0}},
        {"dFx excludes the cursor character", {"abxcd"}, {0, 4}, "dFx", {"abd"}, {0, 2}},
        {"dTx", {"abxcd"}, {0, 4}, "dTx", {"abxd"}, {0, 3}},
        {"d; repeats an f inclusively", {"axbxc"}, {0, 0}, "fxhd;", {"bxc"}, {0, 0}},
        {"dfx without an x beeps", {"abc"}, {0, 0}, "dfx", {"abc"}, {0, 0}, 1},
        {"d$", {"abcd"}, {0, 1}, "d$", {"a"}, {0, 0}},
        {"d% forward includes both brackets", {"x(a)y"}, {0, 1}, "d%", {"xy"}, {0, 1}},
        {"d% backward includes both brackets", {"x(a)y"}, {0, 3}, "d%", {"xy"}, {0, 1}},
        {"d% backward never splits a double-byte character",
         {"(\x82\xA0)x"},
         {0, 1},
         "d%",
         {")x"},
         {0, 0}},
        {"d} to the paragraph boundary", {"a", "b", "", "c"}, {0, 0}, "d}", {"", "c"}, {0, 0}},
        {"dw on the last word of a line stops at its end",
         {"foo bar", "baz"},
         {0, 4},
         "dw",
         {"foo ", "baz"},
         {0, 3}},
        {"dw over an indented next line", {"foo", "   bar"}, {0, 0}, "dw", {"", "   bar"}, {0, 0}},
        {"dw keeps the following blanks out", {"foo  bar"}, {0, 0}, "dw", {"bar"}, {0, 0}},
        {"dw on leading blanks deletes the blanks",
         {"a", "   foo"},
         {1, 0},
         "dw",
         {"a", "foo"},
         {1, 0}},
        // On an empty line the end is pulled back to the end of the line
        // above: the break before the empty line goes, which takes the empty
        // line away and nothing else; on the first line the break after it.
        {"dw on an empty line deletes it", {"a", "", "b"}, {1, 0}, "dw", {"a", "b"}, {0, 0}},
        {"dw on an empty line keeps the indent of the next",
         {"a", "", "  b"},
         {1, 0},
         "dw",
         {"a", "  b"},
         {0, 0}},
        {"dw on the first of two empty lines deletes one",
         {"a", "", "", "b"},
         {1, 0},
         "dw",
         {"a", "", "b"},
         {0, 0}},
        {"dw on an empty first line deletes it", {"", "b"}, {0, 0}, "dw", {"b"}, {0, 0}},
        {"dw on a line of blanks deletes the line",
         {"a", "   ", "b"},
         {1, 0},
         "dw",
         {"a", "b"},
         {1, 0}},
        {"2dw across lines ends at a line end", {"a b", "c d"}, {0, 2}, "2dw", {"a d"}, {0, 2}},
        {"cw keeps the blanks after the word",
         {"foo   bar"},
         {0, 0},
         "cwX<Esc>",
         {"X   bar"},
         {0, 0}},
        {"cw on the last word of a line",
         {"foo bar", "baz"},
         {0, 4},
         "cwX<Esc>",
         {"foo X", "baz"},
         {0, 4}},
        {"cw on blanks changes the blanks", {"a   b"}, {0, 1}, "cwX<Esc>", {"aXb"}, {0, 1}},
        {"cw on an empty line types there",
         {"a", "", "b"},
         {1, 0},
         "cwX<Esc>",
         {"a", "X", "b"},
         {1, 0}},
        {"yw changes nothing", {"foo bar"}, {0, 4}, "yw", {"foo bar"}, {0, 4}},
        {">j shifts two lines", {"a", "b", "c"}, {0, 0}, ">j", {"\ta", "\tb", "c"}, {0, 1}},
        {"an operator then a refused key beeps once", {"abc"}, {0, 0}, "d:", {"abc"}, {0, 0}, 1},
        {"an operator then ESC cancels with a beep", {"abc"}, {0, 0}, "d<Esc>x", {"bc"}, {0, 0}, 1},
        {"a doubled key of another operator is refused",
         {"a", "b"},
         {0, 0},
         "dy",
         {"a", "b"},
         {0, 0},
         1},
    });
}

TEST(Refusals, Table) {
    RunCases({
        {"J is refused", {"a", "b"}, {0, 0}, "J", {"a", "b"}, {0, 0}, 1},
        {"~ is refused", {"a"}, {0, 0}, "~", {"a"}, {0, 0}, 1},
        {"a double quote is refused", {"a"}, {0, 0}, "\"", {"a"}, {0, 0}, 1},
        {"K has no entry", {"a"}, {0, 0}, "K", {"a"}, {0, 0}, 1},
        {"a quote is refused", {"a"}, {0, 0}, "'", {"a"}, {0, 0}, 1},
        {"a vertical bar is refused", {"abc"}, {0, 2}, "|", {"abc"}, {0, 2}, 1},
        {"byte 127 is refused", {"a"}, {0, 0}, "\x7F", {"a"}, {0, 0}, 1},
        {"a double-byte character is refused twice", {"a"}, {0, 0}, "\x82\xA0", {"a"}, {0, 0}, 2},
        {"a refused key cancels a count",
         {"a", "b", "c", "d"},
         {0, 0},
         "3Kj",
         {"a", "b", "c", "d"},
         {1, 0},
         1},
        {"x is refused in a cursor-movement question",
         {"abc"},
         {0, 0},
         "x",
         {"abc"},
         {0, 0},
         1,
         false},
        {"p is refused in a cursor-movement question",
         {"abc"},
         {0, 0},
         "yyp",
         {"abc"},
         {0, 0},
         1,
         false},
        {". is refused in a cursor-movement question",
         {"abc"},
         {0, 0},
         ".",
         {"abc"},
         {0, 0},
         1,
         false},
        {"u is refused in a cursor-movement question",
         {"abc"},
         {0, 0},
         "u",
         {"abc"},
         {0, 0},
         1,
         false},
        {"d is refused in a cursor-movement question, w then moves",
         {"abc"},
         {0, 0},
         "dw",
         {"abc"},
         {1, 0},
         1,
         false},
        {"y and Y work in a cursor-movement question",
         {"abc"},
         {0, 0},
         "ywY",
         {"abc"},
         {0, 0},
         0,
         false},
        {". with nothing recorded beeps", {"abc"}, {0, 0}, ".", {"abc"}, {0, 0}, 1},
    });
}

TEST(Repeat, Table) {
    RunCases({
        {"dw then . deletes the next word", {"a b c d"}, {0, 0}, "dw.", {"c d"}, {0, 0}},
        {"3. replaces the count, a later . keeps it",
         {"a b c d e f g h"},
         {0, 0},
         "dw3..",
         {"h"},
         {0, 0}},
        {"3dw then . deletes three again", {"a b c d e f g"}, {0, 0}, "3dw.", {"g"}, {0, 0}},
        {"d2w records its count after the operator", {"a b c d e"}, {0, 0}, "d2w.", {"e"}, {0, 0}},
        {"dfx then . repeats with the argument", {"axbxcx"}, {0, 0}, "dfx.", {"cx"}, {0, 0}},
        {"motions between changes are not recorded",
         {"ab cd ef"},
         {0, 0},
         "xw.",
         {"b d ef"},
         {0, 2}},
        {"rx then . on another character", {"abc"}, {0, 0}, "rxl.", {"xxc"}, {0, 1}},
        // A command cancelled by a refused key is no change: `.` still
        // repeats the change before it.
        {"d<Esc> keeps the last change for .",
         {"a b c d"},
         {0, 0},
         "dwd<Esc>.",
         {"c d"},
         {0, 0},
         1},
        {"3dy keeps the last change and its count",
         {"a b c d e f g"},
         {0, 0},
         "2dw3dy.",
         {"e f g"},
         {0, 0},
         1},
        {"x then d: keeps x for .", {"abcd"}, {0, 0}, "xd:.", {"cd"}, {0, 0}, 1},
    });
}

TEST(Counts, DigitsThatWouldOverflowAreDropped) {
    CEngine e;
    e.Load({"a"});
    e.Keys("2147483647");
    EXPECT_EQ(e.view->m_vi.m_count1, INT_MAX);
    e.Keys("9");
    EXPECT_EQ(e.view->m_vi.m_count1, INT_MAX);
    e.Keys("<Esc>");
    e.Keys("3000000000");
    EXPECT_EQ(e.view->m_vi.m_count1, 300000000);
    EXPECT_TRUE(e.view->m_vi.m_flags & CF_COUNT1);
    e.Keys("d21474836479");
    EXPECT_EQ(e.view->m_vi.m_count2, 2147483647);
    EXPECT_EQ(e.view->GetCount(), INT_MAX) << "the product is clamped";
    e.Keys("<Esc>");          // refused with the operator pending
    EXPECT_EQ(e.Beeps(), 2);  // the first Esc submits a position in an editing question
}

TEST(Counts, GetCountMultipliesAndClamps) {
    CEngine e;
    e.Load({"a"});
    EXPECT_EQ(e.view->GetCount(), 1);
    e.Keys("3d2");
    EXPECT_EQ(e.view->GetCount(), 6);
    e.view->ResetCmdState();
    e.Keys("50000d50000");
    EXPECT_EQ(e.view->GetCount(), INT_MAX);
    e.view->ResetCmdState();
    e.Keys("7");
    EXPECT_EQ(e.view->GetCount(), 7);
}

TEST(Counts, HugeCountsEndQuickly) {
    CEngine e;
    e.Load({"a b", "c"});
    for (const char* k :
         {"2147483647l", "2147483647h", "2147483647j", "2147483647k", "2147483647+", "2147483647-",
          "2147483647G", "2147483647}", "2147483647{", "2147483647]]", "2147483647[[",
          "2147483647;", "2147483647H", "2147483647L", "2147483647x", "u"}) {
        e.Keys(k);
        EXPECT_EQ(e.view->m_vi.m_flags, 0u) << k;
    }
    EXPECT_EQ(e.Lines(), Lines({"a b", "c"}));
}

// The platform's auto-repeat count acts as a typed count and is one keystroke.
TEST(MachineState, AutoRepeatCountMovesAndCountsOnce) {
    CEngine e;
    e.Load({"a", "b", "c", "d", "e"}, false);
    const int strokes = e.game->m_strokes;
    e.view->ProcessKey('j', 3);
    EXPECT_EQ(e.Cursor(), CTextPos(3, 0));
    EXPECT_EQ(e.game->m_strokes, strokes + 1);
    EXPECT_EQ(e.game->m_cmdStat.m_count[1], 1);
    EXPECT_EQ(e.game->m_cmdStat.m_count[0], 0) << "no count was typed";
}

TEST(MachineState, CategoriesAndCountPrefix) {
    CEngine e;
    e.Load({"foo bar baz", "x", "y", "z", "w", "v", "u", "t", "s", "r", "q", "p"}, false);
    e.Keys("w");
    e.Keys("fz");
    e.Keys("10j");
    e.Keys("2w");
    e.Keys("[x");
    e.Keys("%");
    const CCmdStat& s = e.game->m_cmdStat;
    EXPECT_EQ(s.m_count[4], 2);   // w, 2w
    EXPECT_EQ(s.m_count[11], 1);  // f; its argument counts nothing
    EXPECT_EQ(s.m_count[1], 1);   // j
    EXPECT_EQ(s.m_count[2], 1);   // the 0 of 10
    EXPECT_EQ(s.m_count[7], 1);   // [
    EXPECT_EQ(s.m_count[8], 1);   // %, even when it cannot move
    EXPECT_EQ(s.m_count[0], 2);   // 10j and 2w moved with a count
}

TEST(MachineState, OperatorMotionCountsItsCategory) {
    CEngine e;
    e.Load({"foo bar"});
    e.Keys("3dw");
    EXPECT_EQ(e.game->m_cmdStat.m_count[4], 1);
    EXPECT_EQ(e.game->m_cmdStat.m_count[0], 0) << "an operator is not a counted motion";
}

TEST(MachineState, ReplayCountsNothing) {
    CEngine e;
    e.Load({"a b c d"});
    e.Keys("dw");
    const CCmdStat before = e.game->m_cmdStat;
    const int strokes = e.game->m_strokes;
    e.Keys(".");
    EXPECT_EQ(e.game->m_cmdStat.m_count[4], before.m_count[4]);
    EXPECT_EQ(e.game->m_strokes, strokes + 1);
    EXPECT_EQ(e.view->m_dotKeys, "dw");
}

TEST(MachineState, PendingArgumentAndCommandLine) {
    CEngine e;
    e.Load({"abcx", "def"}, false);
    e.Keys("f");
    EXPECT_EQ(e.view->m_vi.m_motionKey, 'f');
    EXPECT_TRUE(e.view->m_vi.m_flags & CF_CONTINUE);
    e.Keys("x");
    EXPECT_EQ(e.Cursor(), CTextPos(0, 3));
    EXPECT_EQ(e.view->m_lastFindCmd, 'f');
    EXPECT_EQ(e.view->m_lastFindChar, 'x');
    e.Keys("F\x82");
    EXPECT_EQ(e.view->m_lastFindCmd, 'f') << "a key that cannot be searched saves nothing";
    EXPECT_EQ(e.view->m_vi.m_motionKey, 0);
    e.Keys(":");
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCmdLine);
    EXPECT_EQ(e.view->m_cmdLine, ":");
    EXPECT_EQ(e.host.m_statusMessage, ":");
    e.Keys("<Esc>");
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand);
    EXPECT_EQ(e.Beeps(), 0);
}

TEST(MachineState, SearchAsOperatorMotion) {
    CEngine e;
    e.Load({"abc xyz"});
    e.Keys("d/x<CR>");
    EXPECT_EQ(e.Lines(), Lines({"xyz"}));
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand);
}

TEST(MachineState, ResetKeepsWhatOutlivesCommands) {
    CEngine e;
    e.Load({"a"});
    CViState& vi = e.view->m_vi;
    vi.m_mode = kModeInsert;
    vi.m_flags = CF_COUNT1 | CF_MOVE;
    vi.m_key = 'q';
    vi.m_operator = 'd';
    vi.m_replacePending = 'r';
    vi.m_motionKey = 'f';
    vi.m_count1 = vi.m_count2 = 5;
    vi.m_literalNext = vi.m_recording = vi.m_replaying = vi.m_inGlobal = true;
    vi.m_linewise = vi.m_registerLinewise = vi.m_inMapping = true;
    vi.m_globalMsg = "m";
    e.view->ResetCmdState();
    EXPECT_EQ(vi.m_mode, kModeCommand);
    EXPECT_EQ(vi.m_flags, 0u);
    EXPECT_EQ(vi.m_operator, 0);
    EXPECT_EQ(vi.m_replacePending, 0);
    EXPECT_EQ(vi.m_motionKey, 0);
    EXPECT_EQ(vi.m_count1 + vi.m_count2, 0);
    EXPECT_FALSE(vi.m_recording || vi.m_replaying || vi.m_linewise);
    EXPECT_EQ(vi.m_key, 'q');
    EXPECT_TRUE(vi.m_literalNext && vi.m_inGlobal && vi.m_registerLinewise && vi.m_inMapping);
    EXPECT_EQ(vi.m_globalMsg, "m");
}

TEST(KeyTable, CategoriesAndFlags) {
    const auto& t = CViEditView::s_keyTable;
    const std::pair<const char*, uint32_t> cats[] = {
        {"\b hjkl", 1}, {"$0^", 2}, {"\n\r+-", 3}, {"BEWbew", 4}, {"HLM", 5},    {"{}", 6},
        {"[]", 7},      {"%", 8},   {"G", 9},      {"/?Nn", 10},  {",;FTft", 11}};
    int categorized = 0;
    for (const auto& [keys, cat] : cats) {
        for (const char* k = keys; *k; ++k) {
            EXPECT_EQ(t[static_cast<uint8_t>(*k)].m_flags & KF_CATEGORY, cat) << *k;
            ++categorized;
        }
    }
    int withCategory = 0;
    for (int i = 0; i < 127; ++i)
        if (t[i].m_flags & KF_CATEGORY) ++withCategory;
    EXPECT_EQ(withCategory, categorized);
    for (char op : std::string("cd<>"))
        EXPECT_EQ(t[static_cast<uint8_t>(op)].m_flags, 0x1300u) << op;
    EXPECT_EQ(t['y'].m_flags, KF_DOUBLE);
    EXPECT_EQ(t['Y'].m_flags, 0u);
    EXPECT_EQ(t['j'].m_flags, KF_MOTION | KF_LINEWISE | 1);
    EXPECT_EQ(t['G'].m_flags, KF_MOTION | KF_LINEWISE | 9);
    EXPECT_EQ(t['\b'].m_flags, 1u) << "Backspace is no operator motion";
    EXPECT_EQ(t['J'].m_handler, nullptr);
    EXPECT_EQ(t['~'].m_handler, nullptr);
    EXPECT_EQ(t['"'].m_handler, nullptr);
    int handlers = 0;
    for (int i = 0; i < 127; ++i)
        if (t[i].m_handler) ++handlers;
    EXPECT_EQ(handlers, 75);
}

}  // namespace

namespace {

// Every operator with every motion, from every cursor position, over texts
// of awkward bytes: the command ends in command mode, the cursor stays in
// the text, and undo gives the start text back byte for byte.
TEST(OperatorRobustness, EveryOperatorAndMotionOverAwkwardBytes) {
    const std::vector<Lines> texts = {
        {""},
        {"\x82"},
        {"\x82 x", "\xFF\x80\xFE", ""},
        {"a\x82\xA0\x82", "(\x81\x81)", "  {", "[\x82]"},
        {"\t\t", " ", "{", "}", "x) y"},
    };
    const char* motions[] = {"h",  "l",  "j", "k", "0", "^",  "$",  "w",    "b",  "e",
                             "W",  "B",  "E", "}", "{", "]]", "[[", "%",    "fx", "Fx",
                             "tx", "Tx", "G", "H", "L", "2w", "3e", "<CR>", "-"};
    for (const Lines& text : texts) {
        CEngine probe;
        probe.Load(text);
        const std::vector<std::string> start = BufferLines(probe.doc.m_text);
        for (int line = 0; line < static_cast<int>(start.size()); ++line) {
            const int len = static_cast<int>(start[line].size());
            for (int col = 0; col <= len; ++col) {
                for (const char* op : {"d", "c", "y", "<"}) {
                    for (const char* m : motions) {
                        CEngine e;
                        e.Load(text);
                        e.SetCursor(line, col);
                        const std::string keys = std::string(op) + m + "Z<Esc>";
                        e.Keys(keys);
                        const std::string where = keys + " at (" + std::to_string(line) + ", " +
                                                  std::to_string(col) + ")";
                        ASSERT_EQ(e.view->m_vi.m_mode, kModeCommand) << where;
                        const CTextPos p = e.Cursor();
                        ASSERT_TRUE(p.m_line >= 0 && p.m_line < e.doc.m_text.GetLineCount())
                            << where;
                        ASSERT_TRUE(p.m_column >= 0 &&
                                    p.m_column <=
                                        static_cast<int>(e.doc.m_text.GetLine(p.m_line).size()))
                            << where;
                        for (int i = 0; i < 100 && e.doc.m_undo.CanUndo(); ++i)
                            e.Keys("u");
                        ASSERT_EQ(BufferLines(e.doc.m_text), start) << where;
                    }
                }
            }
        }
    }
}

}  // namespace
