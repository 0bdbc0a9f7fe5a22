// The command state machine: key table, refusals, counts, pending operators
// and their ranges, pending arguments, the recording for `.`, and the game's
// counters at dispatch.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "KeyCase.h"

namespace {

using Lines = std::vector<std::string>;

// Twenty-six one-letter words with single spaces make a word count readable from the first letter
// left: six words deleted leaves g, the seventh, and twenty leaves u, the twenty-first.
const std::string kWords = "a b c d e f g h i j k l m n o p q r s t u v w x y z";

// Each row gives a name, the start text, the keys, the text expected afterwards and, where needed,
// the expected beeps. The bar in a text marks the cursor. A motion that cannot move makes the
// operator beep and leave the text as it was, so those rows expect the start text again. Counts
// before and after the operator multiply: in 3d2w, 3 times 2 gives six words.
TEST(OperatorRanges, Table) {
    // A 0 is a digit only when a digit of the same count stands before it. In 2d0 the 2 belongs to
    // the count before the operator, so the 0 after d is the motion to the line start; in d10l it
    // follows the 1 and makes ten.
    RunKeyCases({
        {"3d2w deletes six words", "|" + kWords, "3d2w",
         "|g h i j k l m n o p q r s t u v w x y z"},
        {"d20w deletes twenty words", "|" + kWords, "d20w", "|u v w x y z"},
        {"d0 deletes up to the cursor character", "abc|def", "d0", "|def"},
        {"2d0: the 0 is the motion", "abc|def", "2d0", "|def"},
        {"d10l: the 0 is a digit after a count", "|abcdefghijklmn", "d10l", "|klmn"},
        {"dx beeps, then x deletes", "|abc", "dxx", "|bc", {.beeps = 1}},
        {"dd", "|a\nb\nc", "dd", "|b\nc"},
        {"3dd", "|a\nb\nc\nd", "3dd", "|d"},
        {"d3d", "|a\nb\nc\nd", "d3d", "|d"},
        {"dh at column 0 beeps", "|abc", "dh", "|abc", {.beeps = 1}},
        {"dh deletes the character before", "ab|c", "dh", "a|c"},
        {"dl deletes the character", "a|bc", "dl", "a|c"},
        {"dl on the last character deletes it", "ab|c", "dl", "a|b"},
        {"d<Space> on the last character deletes it", "ab|c", "d<Space>", "a|b"},
        {"3dl with two characters left deletes both", "ab|cd", "3dl", "a|b"},
        {"dl over a final double-byte character", "a|\x82\xA0", "dl", "|a"},
        {"dl on an empty line beeps", "a\n|\n", "dl", "a\n|\n", {.beeps = 1}},
        {"cl on the last character changes it", "ab|c", "clX<Esc>", "ab|X"},
        {"dj deletes two lines", "|a\nb\nc", "dj", "|c"},
        {"dk deletes two lines", "a\n|b\nc", "dk", "|c"},
        {"dj on the last real line deletes it", "a\n|b", "dj", "a\n|"},
        {"dj on the final empty line beeps", "a\n|", "dj", "a\n|", {.beeps = 1}},
        {"dG deletes to the end", "a\n|b\nc", "dG", "a\n|"},
        {"de includes the last character", "|foo bar", "de", "| bar"},
        {"dE includes the last character", "|f.o bar", "dE", "| bar"},
        {"dfx includes the x", "|abxcd", "dfx", "|cd"},
        {"dtx stops before the x", "|abxcd", "dtx", "|xcd"},
        {"dFx excludes the cursor character", "abxc|d", "dFx", "ab|d"},
        {"dTx", "abxc|d", "dTx", "abx|d"},
        {"d; repeats an f inclusively", "|axbxc", "fxhd;", "|bxc"},
        {"dfx without an x beeps", "|abc", "dfx", "|abc", {.beeps = 1}},
        {"d$", "a|bcd", "d$", "|a"},
        {"d% forward includes both brackets", "x|(a)y", "d%", "x|y"},
        {"d% backward includes both brackets", "x(a|)y", "d%", "x|y"},
        {"d% backward never splits a double-byte character", "(|\x82\xA0)x", "d%", "|)x"},
        {"d} to the paragraph boundary", "|a\nb\n\nc", "d}", "|\nc"},
        {"dw on the last word of a line stops at its end", "foo |bar\nbaz", "dw", "foo| \nbaz"},
        {"dw over an indented next line", "|foo\n   bar", "dw", "|\n   bar"},
        {"dw keeps the following blanks out", "|foo  bar", "dw", "|bar"},
        {"dw on leading blanks deletes the blanks", "a\n|   foo", "dw", "a\n|foo"},
        // On an empty line the end is pulled back to the end of the line
        // above: the break before the empty line goes, which takes the empty
        // line away and nothing else; on the first line the break after it.
        {"dw on an empty line deletes it", "a\n|\nb", "dw", "|a\nb"},
        {"dw on an empty line keeps the indent of the next", "a\n|\n  b", "dw", "|a\n  b"},
        {"dw on the first of two empty lines deletes one", "a\n|\n\nb", "dw", "|a\n\nb"},
        {"dw on an empty first line deletes it", "|\nb", "dw", "|b"},
        {"dw on a line of blanks deletes the line", "a\n|   \nb", "dw", "a\n|b"},
        {"2dw across lines ends at a line end", "a |b\nc d", "2dw", "a |d"},
        {"cw keeps the blanks after the word", "|foo   bar", "cwX<Esc>", "|X   bar"},
        {"cw on the last word of a line", "foo |bar\nbaz", "cwX<Esc>", "foo |X\nbaz"},
        {"cw on blanks changes the blanks", "a|   b", "cwX<Esc>", "a|Xb"},
        {"cw on an empty line types there", "a\n|\nb", "cwX<Esc>", "a\n|X\nb"},
        {"yw changes nothing", "foo |bar", "yw", "foo |bar"},
        {">j shifts two lines", "|a\nb\nc", ">j", "\t|a\n\tb\nc"},
        {"an operator then a refused key beeps once", "|abc", "d:", "|abc", {.beeps = 1}},
        {"an operator then ESC cancels with a beep", "|abc", "d<Esc>x", "|bc", {.beeps = 1}},
        {"a doubled key of another operator is refused", "|a\nb", "dy", "|a\nb", {.beeps = 1}},
    });
}

// A refused key beeps, changes nothing and clears what was pending. After 3Kj the cursor is one
// line down, not three, because K took the 3 with it. Refusal works per byte, which is why one
// double-byte character beeps twice.
TEST(Refusals, Table) {
    // Rows with edit set to false run the keys in a cursor-movement question. There d is refused
    // on its own and does not wait for a motion, so the w of dw moves as a plain motion, here to
    // the empty line below abc.
    RunKeyCases({
        {"J is refused", "|a\nb", "J", "|a\nb", {.beeps = 1}},
        {"~ is refused", "|a", "~", "|a", {.beeps = 1}},
        {"a double quote is refused", "|a", "\"", "|a", {.beeps = 1}},
        {"K has no entry", "|a", "K", "|a", {.beeps = 1}},
        {"a quote is refused", "|a", "'", "|a", {.beeps = 1}},
        {"a vertical bar is refused", "ab|c", "|", "ab|c", {.beeps = 1}},
        {"byte 127 is refused", "|a", "\x7F", "|a", {.beeps = 1}},
        {"a double-byte character is refused twice", "|a", "\x82\xA0", "|a", {.beeps = 2}},
        {"a refused key cancels a count", "|a\nb\nc\nd", "3Kj", "a\n|b\nc\nd", {.beeps = 1}},
        {"x is refused in a cursor-movement question",
         "|abc",
         "x",
         "|abc",
         {.beeps = 1, .edit = false}},
        {"p is refused in a cursor-movement question",
         "|abc",
         "yyp",
         "|abc",
         {.beeps = 1, .edit = false}},
        {". is refused in a cursor-movement question",
         "|abc",
         ".",
         "|abc",
         {.beeps = 1, .edit = false}},
        {"u is refused in a cursor-movement question",
         "|abc",
         "u",
         "|abc",
         {.beeps = 1, .edit = false}},
        {"d is refused in a cursor-movement question, w then moves",
         "|abc",
         "dw",
         "abc\n|",
         {.beeps = 1, .edit = false}},
        {"y and Y work in a cursor-movement question", "|abc", "ywY", "|abc", {.edit = false}},
        {". with nothing recorded beeps", "|abc", ".", "|abc", {.beeps = 1}},
    });
}

// A count typed before the dot replaces the recorded one and stays for later dots. In dw3.. the dw
// removes a, 3. removes b, c and d, and the last dot removes e, f and g, leaving h. A count on a
// refused command must not leak in: after 2dw3dy the dot still deletes two words.
TEST(Repeat, Table) {
    RunKeyCases({
        {"dw then . deletes the next word", "|a b c d", "dw.", "|c d"},
        {"3. replaces the count, a later . keeps it", "|a b c d e f g h", "dw3..", "|h"},
        {"3dw then . deletes three again", "|a b c d e f g", "3dw.", "|g"},
        {"d2w records its count after the operator", "|a b c d e", "d2w.", "|e"},
        {"dfx then . repeats with the argument", "|axbxcx", "dfx.", "|cx"},
        {"motions between changes are not recorded", "|ab cd ef", "xw.", "b |d ef"},
        {"rx then . on another character", "|abc", "rxl.", "x|xc"},
        // A command cancelled by a refused key is no change: `.` still
        // repeats the change before it.
        {"d<Esc> keeps the last change for .", "|a b c d", "dwd<Esc>.", "|c d", {.beeps = 1}},
        {"3dy keeps the last change and its count",
         "|a b c d e f g",
         "2dw3dy.",
         "|e f g",
         {.beeps = 1}},
        {"x then d: keeps x for .", "|abcd", "xd:.", "|cd", {.beeps = 1}},
    });
}

TEST(Counts, DigitsThatWouldOverflowAreDropped) {
    CEngine e;
    e.Load({"a"});
    // This is exactly INT_MAX, the largest count that fits, so the 9 typed next must be ignored
    // rather than wrap the value.
    e.Keys("2147483647");
    EXPECT_EQ(e.view->m_vi.m_count1, INT_MAX);
    e.Keys("9");
    EXPECT_EQ(e.view->m_vi.m_count1, INT_MAX);
    // Leaving the old count in place would make the next digits extend it; Esc clears it so that
    // they start a new one.
    e.Keys("<Esc>");
    // The first nine digits give 300000000. The final 0 would make three thousand million, which
    // is above INT_MAX, so that digit alone is dropped and the count stays usable.
    e.Keys("3000000000");
    EXPECT_EQ(e.view->m_vi.m_count1, 300000000);
    EXPECT_TRUE(e.view->m_vi.m_flags & CF_COUNT1);
    // Once d is pending, digits go to the second count, while the first keeps its 300000000. The
    // last 9 is dropped as before, and multiplying the two would overflow an int without the
    // clamp.
    e.Keys("d21474836479");
    EXPECT_EQ(e.view->m_vi.m_count2, 2147483647);
    EXPECT_EQ(e.view->GetCount(), INT_MAX) << "the product is clamped";
    e.Keys("<Esc>");          // refused with the operator pending
    EXPECT_EQ(e.Beeps(), 2);  // the first Esc submits a position in an editing question
}

// A count that was not typed acts as 1, so GetCount gives 1 with no keys and 7 for a lone 7. 50000
// times 50000 is 2500000000, above INT_MAX, and is clamped.
TEST(Counts, GetCountMultipliesAndClamps) {
    CEngine e;
    e.Load({"a"});
    EXPECT_EQ(e.view->GetCount(), 1);
    e.Keys("3d2");
    EXPECT_EQ(e.view->GetCount(), 6);
    // The reset drops the pending d together with both counts; otherwise the following digits
    // would be added to the second count.
    e.view->ResetCmdState();
    e.Keys("50000d50000");
    EXPECT_EQ(e.view->GetCount(), INT_MAX);
    e.view->ResetCmdState();
    e.Keys("7");
    EXPECT_EQ(e.view->GetCount(), 7);
}

// No time is measured here: a command that looped once per count would run some two thousand
// million steps, so the test would visibly stall.
TEST(Counts, HugeCountsEndQuickly) {
    CEngine e;
    e.Load({"a b", "c"});
    // One engine runs all the keys in turn, so each starts where the one before left the cursor.
    // The closing u takes back whatever the x deleted, which lets the text be compared with the
    // loaded lines.
    for (const char* k :
         {"2147483647l", "2147483647h", "2147483647j", "2147483647k", "2147483647+", "2147483647-",
          "2147483647G", "2147483647}", "2147483647{", "2147483647]]", "2147483647[[",
          "2147483647;", "2147483647H", "2147483647L", "2147483647x", "u"}) {
        e.Keys(k);
        // Zero flags mean that no count or pending key survives, whether the command moved,
        // stopped at an edge or failed.
        EXPECT_EQ(e.view->m_vi.m_flags, 0u) << k;
    }
    EXPECT_EQ(e.Lines(), Lines({"a b", "c"}));
}

// The platform's auto-repeat count acts as a typed count and is one keystroke.
TEST(MachineState, AutoRepeatCountMovesAndCountsOnce) {
    CEngine e;
    e.Load({"a", "b", "c", "d", "e"}, false);
    // Only the difference from this value is checked, so the test does not depend on the strokes
    // counted so far.
    const int strokes = e.game->m_strokes;
    e.view->ProcessKey('j', 3);
    EXPECT_EQ(e.Cursor(), CTextPos(3, 0));
    EXPECT_EQ(e.game->m_strokes, strokes + 1);
    EXPECT_EQ(e.game->m_cmdStat.m_count[kCatCharMotion], 1);
    EXPECT_EQ(e.game->m_cmdStat.m_count[kCatCountPrefix], 0) << "no count was typed";
}

// Every key typed as a command counts in its category at dispatch, before it is known whether it
// can move. The count prefix is separate and goes up once per counted motion, not once per digit.
TEST(MachineState, CategoriesAndCountPrefix) {
    CEngine e;
    e.Load({"foo bar baz", "x", "y", "z", "w", "v", "u", "t", "s", "r", "q", "p"}, false);
    e.Keys("w");
    e.Keys("fz");
    e.Keys("10j");
    e.Keys("2w");
    // The [ waits for a second key and x does not complete it, yet the section counter has already
    // gone up.
    e.Keys("[x");
    e.Keys("%");
    const CCmdStat& s = e.game->m_cmdStat;
    EXPECT_EQ(s.m_count[kCatWord], 2);         // w, 2w
    EXPECT_EQ(s.m_count[kCatFind], 1);         // f; its argument counts nothing
    EXPECT_EQ(s.m_count[kCatCharMotion], 1);   // j
    EXPECT_EQ(s.m_count[kCatLineEdge], 1);     // the 0 of 10
    EXPECT_EQ(s.m_count[kCatSection], 1);      // [
    EXPECT_EQ(s.m_count[kCatBracket], 1);      // %, even when it cannot move
    EXPECT_EQ(s.m_count[kCatCountPrefix], 2);  // 10j and 2w moved with a count
}

// The w after an operator still counts as a word motion, once for the whole command and not three
// times, but the 3 does not count as a prefix.
TEST(MachineState, OperatorMotionCountsItsCategory) {
    CEngine e;
    e.Load({"foo bar"});
    e.Keys("3dw");
    EXPECT_EQ(e.game->m_cmdStat.m_count[kCatWord], 1);
    EXPECT_EQ(e.game->m_cmdStat.m_count[kCatCountPrefix], 0)
        << "an operator is not a counted motion";
}

TEST(MachineState, ReplayCountsNothing) {
    CEngine e;
    e.Load({"a b c d"});
    e.Keys("dw");
    // This is a copy, not a reference, because the live counters go on changing while the dot
    // runs.
    const CCmdStat before = e.game->m_cmdStat;
    const int strokes = e.game->m_strokes;
    // The dot is one typed keystroke. The d and w it replays add no strokes and no word motion,
    // and they do not replace the recording, which still reads dw and not a dot.
    e.Keys(".");
    EXPECT_EQ(e.game->m_cmdStat.m_count[kCatWord], before.m_count[kCatWord]);
    EXPECT_EQ(e.game->m_strokes, strokes + 1);
    EXPECT_EQ(e.view->m_dotKeys, "dw");
}

TEST(MachineState, PendingArgumentAndCommandLine) {
    CEngine e;
    e.Load({"abcx", "def"}, false);
    // With its argument still to come, f is held in m_motionKey and CF_CONTINUE stays set; the x
    // then completes the search and moves to column 3.
    e.Keys("f");
    EXPECT_EQ(e.view->m_vi.m_motionKey, 'f');
    EXPECT_TRUE(e.view->m_vi.m_flags & CF_CONTINUE);
    e.Keys("x");
    EXPECT_EQ(e.Cursor(), CTextPos(0, 3));
    EXPECT_EQ(e.view->m_lastFindCmd, 'f');
    EXPECT_EQ(e.view->m_lastFindChar, 'x');
    // A lone \x82 is the first half of a double-byte character and no valid argument. The pending
    // F is dropped, and the saved find must still be f with x, so that ; and , keep working.
    e.Keys("F\x82");
    EXPECT_EQ(e.view->m_lastFindCmd, 'f') << "a key that cannot be searched saves nothing";
    EXPECT_EQ(e.view->m_vi.m_motionKey, 0);
    // The colon itself is the first character of the command line, and the same text is shown as
    // the status message.
    e.Keys(":");
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCmdLine);
    EXPECT_EQ(e.view->m_cmdLine, ":");
    EXPECT_EQ(e.host.m_statusMessage, ":");
    e.Keys("<Esc>");
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand);
    // The total covers the whole test, so neither the failed F nor leaving the command line with
    // Esc may beep.
    EXPECT_EQ(e.Beeps(), 0);
}

TEST(MachineState, SearchAsOperatorMotion) {
    CEngine e;
    e.Load({"abc xyz"});
    // The d has to stay pending while the pattern is typed on the command line. The match is
    // excluded from the range: "abc " goes and xyz stays.
    e.Keys("d/x<CR>");
    EXPECT_EQ(e.Lines(), Lines({"xyz"}));
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand);
}

// Every field is first given a value that a reset would change, so a field left alone can be told
// from one that was cleared. A new state field belongs in one of the two groups checked below.
TEST(MachineState, ResetKeepsWhatOutlivesCommands) {
    CEngine e;
    e.Load({"a"});
    // A reference is needed here: the checks after the reset must read the view's own state, not a
    // copy taken before it.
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
    e.view->ResetCmdState();
    EXPECT_EQ(vi.m_mode, kModeCommand);
    EXPECT_EQ(vi.m_flags, 0u);
    EXPECT_EQ(vi.m_operator, 0);
    EXPECT_EQ(vi.m_replacePending, 0);
    EXPECT_EQ(vi.m_motionKey, 0);
    EXPECT_EQ(vi.m_count1 + vi.m_count2, 0);
    EXPECT_FALSE(vi.m_recording || vi.m_replaying || vi.m_linewise);
    EXPECT_EQ(vi.m_key, 'q');
    // These four and m_key must come through the reset unchanged; clearing any one of them fails
    // the test.
    EXPECT_TRUE(vi.m_literalNext && vi.m_inGlobal && vi.m_registerLinewise && vi.m_inMapping);
}

}  // namespace

namespace {

// Every operator with every motion, from every cursor position, over texts
// of awkward bytes: the command ends in command mode, the cursor stays in
// the text, and undo gives the start text back byte for byte.
TEST(OperatorRobustness, EveryOperatorAndMotionOverAwkwardBytes) {
    // The texts cover an empty buffer, first bytes with no second byte, also right after a
    // complete pair, bytes such as \xFF and \x80, blank-only lines, and brackets at line starts
    // and next to double-byte characters.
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
        // The lines are read back from a loaded buffer, not taken from the table, so positions and
        // the final comparison follow what loading really produces.
        const std::vector<std::string> start = BufferLines(probe.doc.m_text);
        for (int line = 0; line < static_cast<int>(start.size()); ++line) {
            const int len = static_cast<int>(start[line].size());
            // The column runs up to and including the line length, and by bytes. For a\x82\xA0\x82
            // that is 0 to 4, where 2 falls inside the double-byte character and 4 lies past the
            // end.
            for (int col = 0; col <= len; ++col) {
                for (const char* op : {"d", "c", "y", "<"}) {
                    for (const char* m : motions) {
                        // A new engine for each combination keeps undo history, registers and the
                        // last find of one command out of the next.
                        CEngine e;
                        e.Load(text);
                        e.SetCursor(line, col);
                        // After c the Z is typed as text and Esc ends insert mode. After the other
                        // operators, or a c whose motion failed, Z is just a refused key, so one
                        // key string serves every case.
                        const std::string keys = std::string(op) + m + "Z<Esc>";
                        e.Keys(keys);
                        const std::string where = keys + " at (" + std::to_string(line) + ", " +
                                                  std::to_string(col) + ")";
                        ASSERT_EQ(e.view->m_vi.m_mode, kModeCommand) << where;
                        const CTextPos p = e.Cursor();
                        ASSERT_TRUE(p.m_line >= 0 && p.m_line < e.doc.m_text.GetLineCount())
                            << where;
                        // The column may equal the line length, one past the last byte, while the
                        // line must be strictly below the line count.
                        ASSERT_TRUE(p.m_column >= 0 &&
                                    p.m_column <=
                                        static_cast<int>(e.doc.m_text.GetLine(p.m_line).size()))
                            << where;
                        // One command may leave several undo steps, so u is repeated until none is
                        // left. The limit of 100 ends the loop if the history never runs out.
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
