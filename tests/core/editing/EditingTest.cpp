// Key-sequence tables of the editing commands: character and line commands,
// operators with motions, put, undo and redo, `r`, `.` and the refusal of
// commands that would add too much text.
#include <gtest/gtest.h>

#include "KeyCase.h"

namespace {

// Every case of these tables is undone back to its start text.
void RunTable(const std::vector<SKeyCase>& table) {
    // The second argument is called with a case's engine after its keys have run, so a wrong undo
    // record fails the case even when the text and cursor it ends with are right.
    RunKeyCases(table, UndoBackToStart);
}

// clang-format off
TEST(EditingCharCommands, Table) {
    // `|` marks the cursor and is not part of the text. A count larger than what is left is cut
    // down, not refused: 5X at column 2 deletes the two characters before the cursor. A command
    // that finds nothing to delete must leave no undo step. The literal "\x82\xA0" "b" stays in
    // two pieces because b is a hex digit and would otherwise be read into the escape.
    RunTable({
        {"x in the middle", "a|bc", "x", "a|c", {.reg = "b", .undoSteps = 1}},
        {"x on the last character", "ab|c", "x", "a|b", {.reg = "c"}},
        {"3x with two left", "ab|cd", "3x", "a|b", {.reg = "cd"}},
        {"x on an empty line", "|\nb", "x", "|\nb", {.reg = "", .undoSteps = 0}},
        {"x on a double-byte character", "a|\x82\xA0" "b", "x", "a|b", {.reg = "\x82\xA0"}},
        {"5X at column 2", "ab|cd", "5X", "|cd", {.reg = "ab"}},
        {"X at column 0", "|abcd", "X", "|abcd", {.undoSteps = 0}},
        {"D on the last character", "ab|c", "D", "a|b", {.reg = "c"}},
        {"D in the middle", "ab|cdef", "D", "a|b", {.reg = "cdef"}},
        {"D at column 0", "|abc\nd", "D", "|\nd", {.reg = "abc"}},
        {"x then p exchanges", "|abc", "xp", "b|ac", {.reg = "a", .undoSteps = 2}},
        {"3x then . deletes three again", "|abcdefgh", "3x.", "|gh", {.reg = "def", .undoSteps = 2}},
    });
}

// A loaded text is followed by a final empty line that the cursor can stand on, written as a
// trailing "\n|". Deleting the last real line lands there, and dd on it deletes nothing and
// records nothing. Linewise register text ends with a line break, which is how "two\n" differs
// from a characterwise "two".
TEST(EditingLineCommands, Table) {
    // Two adjacent puts need not be one undo step. In xpp the second p inserts at column 2, just
    // where the first ended, so x and the merged puts make two steps. In yypp the second line also
    // goes in where the first ended, yet linewise p keeps a step for each put.
    RunTable({
        {"dd in the middle", "one\nt|wo\nthree", "dd", "one\n|three", {.reg = "two\n", .undoSteps = 1}},
        {"dd goes to the first non-blank", "|a\n  b", "dd", "  |b"},
        {"dd onto a line of blanks stays on its last blank", "|a\n   \nb", "ddx", " | \nb", {.reg = " ", .undoSteps = 2}},
        {"dd on the last real line", "one\n|two", "dd", "one\n|", {.reg = "two\n"}},
        {"3dd", "|a\nb\nc\nd", "3dd", "|d", {.reg = "a\nb\nc\n"}},
        {"d3d", "|a\nb\nc\nd", "d3d", "|d", {.reg = "a\nb\nc\n"}},
        {"9dd beyond the end", "a\n|b\nc", "9dd", "a\n|", {.reg = "b\nc\n"}},
        {"dd on the final empty line", "a\n|", "dd", "a\n|", {.reg = "", .undoSteps = 0}},
        {"dd then . ", "|a\nb\nc", "dd.", "|c", {.reg = "b\n"}},
        {"yy then p", "|  one\ntwo", "yyp", "  one\n  |one\ntwo", {.reg = "  one\n", .message = "1 line yanked."}},
        {"yy then P", "one\n|two", "yyP", "one\n|two\ntwo"},
        {"3yy message", "|a\nb\nc\nd", "3yy", "|a\nb\nc\nd", {.reg = "a\nb\nc\n", .undoSteps = 0, .message = "3 lines yanked."}},
        {"Y yanks the line", "a\n|b", "Yp", "a\nb\n|b", {.reg = "b\n", .message = "1 line yanked."}},
        {"p twice gives two undo steps", "|a\nb", "yypp", "a\na\n|a\nb", {.undoSteps = 2}},
        {"3p puts three copies", "|a", "yy3p", "a\n|a\na\na", {.undoSteps = 1}},
        {"p on the final empty line", "|a", "yyjp", "a\n|a"},
        // Text typed on the final empty line leaves a last line without a
        // line break: its yanked copy still goes in as a whole line.
        {"yy of a last line without a line break, then p", "a\n|", "iz<Esc>yyp", "a\n|z\nz", {.reg = "z\n", .undoSteps = 2}},
        {"p with an empty register", "|a", "pP", "|a", {.undoSteps = 0}},
        {"characterwise 3p", "|ab", "x3p", "baa|a", {.undoSteps = 2}},
        {"characterwise P", "|foo bar", "ywP", "foo |foo bar", {.reg = "foo ", .message = "4 charactors yanked."}},
        // A characterwise put, and a linewise P, enter a plain insertion: it
        // merges with an insertion that ended exactly where it begins.
        {"put after typing merges with the typed text", "|b", "xiab<Esc>p", "ab|b", {.undoSteps = 2}},
        {"characterwise p twice is one undo step", "|abc", "xpp", "ba|ac", {.reg = "a", .undoSteps = 2}},
        {"characterwise P twice is one undo step", "a|bc", "xPP", "abb|c", {.undoSteps = 2}},
        {"linewise P merges with a typed line break", "|ab", "ix<CR><Esc>yyP", "x\n|ab\nab", {.undoSteps = 1}},
        {"linewise p after a typed line break is its own step", "|ab", "ix<CR><Esc>kyyp", "x\n|x\nab", {.undoSteps = 2}},
    });
}

// Counts before the operator and before the motion multiply: 3d2w deletes six words, a to f. In
// dw3.. the first dot deletes b, c and d, and its count replaces the recorded one, so the plain
// dot after it takes e, f and g and leaves h.
TEST(EditingOperators, Table) {
    // Shifts work on whole lines even for a motion within a line. `>` puts one tab before a line
    // that is not empty; `<` takes one tab or at most four spaces, so six spaces become two and a
    // line with less indentation just loses what it has. An operator followed by a key that is no
    // motion beeps and is dropped, which is why the second x of dxx deletes.
    RunTable({
        {"dw", "|foo bar baz", "dw", "|bar baz", {.reg = "foo "}},
        {"dw then .", "|foo bar baz qux", "dw.", "|baz qux", {.undoSteps = 2}},
        {"3. replaces the count, . keeps it", "|a b c d e f g h", "dw3..", "|h", {.undoSteps = 3}},
        {"3d2w", "|a b c d e f g h", "3d2w", "|g h"},
        {"dw on the last word of a line", "foo |bar\nbaz", "dw", "foo| \nbaz", {.reg = "bar"}},
        {"de", "|foo bar", "de", "| bar", {.reg = "foo"}},
        {"dfx", "|abxcd", "dfx", "|cd", {.reg = "abx"}},
        {"dfx then . ", "|axbxc", "dfx.", "|c", {.undoSteps = 2}},
        {"d$", "abc |def", "d$", "abc| ", {.reg = "def"}},
        {"d0", "abc |def", "d0", "|def", {.reg = "abc "}},
        {"dj", "|a\nb\nc", "dj", "|c", {.reg = "a\nb\n"}},
        {"dk", "a\n|b\nc", "dk", "|c", {.reg = "a\nb\n"}},
        {"dG", "a\n|b\nc", "dG", "a\n|", {.reg = "b\nc\n"}},
        {"dh at column 0 beeps", "|abc", "dh", "|abc", {.beeps = 1, .undoSteps = 0}},
        {"d then x beeps, next x deletes", "|abc", "dxx", "|bc", {.beeps = 1}},
        {"y$ yanks, cursor stays", "abc |def", "y$", "abc |def", {.reg = "def", .undoSteps = 0, .message = "3 charactors yanked."}},
        {"yj linewise message", "|a\nb\nc", "yjP", "|a\nb\na\nb\nc", {.reg = "a\nb\n", .message = "2 lines yanked."}},
        {">>", "|a\nb", ">>", "\t|a\nb", {.undoSteps = 1}},
        {">j", "|a\nb\nc", ">j", "\t|a\n\tb\nc"},
        {">G skips empty lines", "|a\n\nb", ">G", "\t|a\n\n\tb"},
        {"3>>", "a\n|b\nc\nd", "3>>", "a\n\t|b\n\tc\n\td"},
        {">> on the final empty line", "a\n|", ">>", "a\n|"},
        {">> on a line of blanks stays on its last blank", "|  \nb", ">>", "\t | \nb", {.undoSteps = 1}},
        {">j from a line of blanks", "|  \nb", ">jx", "\t| \n\tb"},
        {"<k onto a line of blanks", "\t \n|b", "<kx", "|\nb"},
        {"<< removes a tab or four spaces", "|      a\n\tb\nc", "<<j<<j<<", "  a\nb\n|c", {.undoSteps = 3}},
        {"<2j over mixed indents", " | a\n\tb\nc", "<2j", "|a\nb\nc", {.undoSteps = 1}},
        {">w shifts the lines the motion touches", "|a b\nc", ">w", "\t|a b\nc"},
        {"> then . ", "|a\nb", ">>.", "\t\t|a\nb", {.undoSteps = 2}},
    });
}

// The deletion and the text typed after it form one undo step, and `.` replays both. In the 3cw
// case the first change leaves "X d e f g", w moves to d, and the dot again takes three words, d
// to f, and types X once.
TEST(EditingChangeCommands, Table) {
    // Linewise changes leave one line to type on, so the line below keeps its place and its
    // indentation. The register still receives the deleted lines whole, with their indentation and
    // line breaks, as in "  abc\n" for cc.
    RunTable({
        {"cw keeps the blanks", "|foo bar", "cwxy<Esc>", "x|y bar", {.reg = "foo", .undoSteps = 1}},
        {"cw on the last word, one undo", "foo |bar", "cwxyz<Esc>", "foo xy|z", {.undoSteps = 1}},
        // The count of a change chooses its range; the typed text goes in once.
        {"3cw changes three words", "|a b c d", "3cwX<Esc>", "|X d", {.undoSteps = 1}},
        {"c2w changes two words", "|a b c d", "c2wX<Esc>", "|X c d"},
        {"3cw then . ", "|a b c d e f g", "3cwX<Esc>w.", "X |X g", {.undoSteps = 2}},
        {"c2w then . ", "|a b c d e", "c2wX<Esc>w.", "X |X e", {.undoSteps = 2}},
        {"cc", "  |abc\ndef", "ccxy<Esc>", "x|y\ndef", {.reg = "  abc\n", .undoSteps = 1}},
        {"S", "abc\nd|ef", "Sxy<Esc>", "abc\nx|y", {.undoSteps = 1}},
        {"3cc changes three lines", "|a\nb\nc\nd", "3ccxy<Esc>", "x|y\nd", {.reg = "a\nb\nc\n", .undoSteps = 1}},
        {"3S changes every line there is", "|a\nb", "3Sx<Esc>", "|x", {.undoSteps = 1}},
        {"2cj changes three lines and keeps the indented next one", "|a\nb\nc\n  d", "2cjx<Esc>", "|x\n  d", {.undoSteps = 1}},
        {"cc then . ", "|a\nb", "ccx<Esc>j.", "x\n|x", {.undoSteps = 2}},
        {"C", "ab|cdef", "Cxy<Esc>", "abx|y", {.reg = "cdef", .undoSteps = 1}},
        {"3C types the text once", "ab|cdef\ng", "3Cxy<Esc>", "abx|y\ng", {.undoSteps = 1}},
        {"C at the end of a line", "a|b", "Cz<Esc>", "a|z"},
        {"3s", "a|bcdef", "3sX<Esc>", "a|Xef", {.reg = "bcd", .undoSteps = 1}},
        {"s then . ", "|abcd", "2sX<Esc>l.", "X|X", {.undoSteps = 2}},
        {"cj keeps the indentation of the next line", "|a\nb\n    c", "cjxy<Esc>", "x|y\n    c", {.reg = "a\nb\n", .undoSteps = 1}},
        {"ck keeps the indentation of the next line", "a\n|b\n  c", "ckz<Esc>", "|z\n  c", {.undoSteps = 1}},
        {"cj on the last real line", "a\n  |b", "cjz<Esc>", "a\n|z"},
        {"cG over the whole text", "|a\nb", "cGz<Esc>", "|z", {.undoSteps = 1}},
        {"cj then . ", "|a\nb\n  c\nd\ne", "cjx<Esc>j.", "x\n|x\ne", {.undoSteps = 2}},
        {"cw, u, U", "|foo bar", "cwxy<Esc>uU", "xy| bar", {.undoSteps = 1}},
    });
}

// Here undoSteps is what is left to undo after the keys, so a change that was undone no longer
// counts. In xxxuuxU the two undos return to "bcd", the new x gives "cd" and drops the redo part,
// and U finds nothing: the first and the last x remain as two steps.
TEST(EditingUndoRedo, Table) {
    // The cursor after u or U comes from the restored change, not from where the command was
    // typed: dd at column 3 is undone to column 0. Redoing dd on the last real line goes to the
    // line above, while dd itself lands on the final empty line.
    RunTable({
        {"u after dd puts the cursor at the line's start", "one\n  t|wo\nthree", "ddu", "one\n|  two\nthree", {.undoSteps = 0}},
        {"u after dd on the last real line", "one\nt|wo", "ddu", "one\n|two", {.undoSteps = 0}},
        {"U redoes dd", "one\n|two\nthree", "dduU", "one\n|three"},
        {"U of dd before the final empty line", "one\n|two", "dduU", "|one"},
        {"a new change discards the redo part", "|abcd", "xxxuuxU", "|cd", {.undoSteps = 2}},
        {"u with nothing to undo", "a|bc", "uU", "a|bc", {.undoSteps = 0}},
        {"u after typed text removes it at once", "|ab", "ixyz<Esc>u", "|ab", {.undoSteps = 0}},
        {"U puts typed text back", "|ab", "ixyz<Esc>uU", "xyz|ab"},
        {"u after o removes the line and its text", "|a\nb", "oxy<Esc>u", "a\n|b", {.undoSteps = 0}},
    });
}

// A count may run past the end of the line: 3rx on the c of "abcd" replaces c and d and appends a
// third x. The cursor stays on the first replaced character, so 3rx4l. moves from column 0 to 4
// and replaces e, f and g.
TEST(EditingReplaceChar, Table) {
    RunTable({
        {"rx", "a|bc", "rx", "a|xc", {.undoSteps = 1}},
        {"3rx at the end appends", "ab|cd", "3rx", "ab|xxx"},
        {"rx on a double-byte character", "|\x82\xA0" "b", "rx", "|xb"},
        {"r then . ", "|abc", "rxl.", "x|xc", {.undoSteps = 2}},
        {"3r then . ", "|abcdefg", "3rx4l.", "xxxd|xxx", {.undoSteps = 2}},
        {"3r then 2. ", "|abcdefg", "3ry4l2.", "yyyd|yyg"},
        {"r with Escape replaces nothing", "a|bc", "r<Esc>x", "a|c"},
        {"r with a control key replaces nothing", "a|bc", "r<C-a>", "a|bc", {.undoSteps = 0}},
        {"r with a line feed splits the line", "a|bcd", "r<NL>", "|a\ncd", {.undoSteps = 1}},
    });
}

TEST(EditingRepeat, NothingRecordedBeeps) {
    // An engine starts with no recorded change, so the dot must beep rather than pass silently.
    RunTable({{"dot with nothing recorded", "|abc", ".", "|abc", {.beeps = 1, .undoSteps = 0}}});
}

TEST(EditingRepeat, YankIsNotRepeated) {
    // The dot repeats the x typed before yy and empties the second line too. Had yy been recorded
    // in its place, the b would still be there.
    RunTable({{"yy is not a change", "|a\nb", "xjyy.", "\n|\n", {.undoSteps = 2}}});
}

// A count makes text grow by repetition; one command may add at most 16 MiB.
TEST(EditingGrowthLimit, Table) {
    // A refused command beeps once and adds no undo step, so the steps listed are those of the
    // commands before it. The first case asks for 999999999 copies of 11 bytes, about 11 billion;
    // wrapped to a signed 32-bit number that is negative and would pass a simple comparison with
    // the limit.
    RunTable({
        {"huge count p", "|0123456789", "yy999999999p", "|0123456789", {.beeps = 1, .undoSteps = 0}},
        {"huge count P characterwise", "|abc", "x999999999P", "|bc", {.beeps = 1, .undoSteps = 1}},
        {"huge count . after p", "|x", "yyp99999999.", "x\n|x", {.beeps = 1, .undoSteps = 1}},
        {"huge count r", "|abc", "999999999rx", "|abc", {.beeps = 1, .undoSteps = 0}},
        {"huge count . after r", "|abc", "ry99999999.", "|ybc", {.beeps = 1, .undoSteps = 1}},
        {"a count within the limit works", "|ab", "x1000p", "b" + std::string(999, 'a') + "|a"},
    });
}

// clang-format on

TEST(EditingGrowthLimit, RefusedWithinSixteenMiB) {
    // 1 MiB register: 16 copies fit, 17 do not.
    CEngine e;
    e.Load({std::string(1 << 20, 'q')});
    // y$ yanks without the line break, so the register holds exactly 1 MiB and the copies add up
    // to whole MiB.
    e.Keys("y$");
    e.Keys("16P");
    EXPECT_EQ(e.Beeps(), 0);
    // The limit is inclusive and counts what the command adds, not the resulting size: 16 MiB go
    // in beside the 1 MiB already there.
    EXPECT_EQ(e.Lines()[0].size(), size_t{17} << 20);
    // The undo comes first so that 17P meets the 1 MiB text again. The beep count runs on over
    // calls of Keys, so the single beep is the refusal's.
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
    // Replacing a million characters with a million line breaks leaves the number of bytes as it
    // was, so only the cost of the lines can make the limit refuse it.
    const std::string million(1000000, 'a');
    // The first case keeps the one line break typed before the repetition is refused: two lines
    // become three. For these counts to split as they do, a line must cost more than 16 bytes, as
    // a million are refused, and less than 168, as 100000 are accepted. A buffer with another cost
    // per line may need other counts.
    const Case cases[] = {
        {"typed line break repeated", "", "1000000i\r\x1b", 3, 1},
        {"empty line put", "", "yy1000000p", 2, 1},
        {"r with a line break", million, "1000000r\n", 2, 1},
        {"within the limit", "", "100000i\r\x1b", 100002, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case starts the beep count at zero and leaves no register or
        // recorded change from the case before.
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
    // SetLines replaces the buffer after loading, because Load would leave a final empty line
    // behind the last one.
    e.doc.m_text.SetLines({"a", "b"});
    e.SetCursor(1, 0);
    e.Keys("yy");
    EXPECT_EQ(e.view->m_register, "b\n");
    e.Keys("p");
    // Exactly three lines: the put must not leave an empty line after the copy.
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
    // The second argument false makes this a question of cursor movement, where the text may not
    // be changed.
    e.Load({"abc"}, false);
    e.Keys("x");
    e.Keys("p");
    e.Keys("u");
    EXPECT_EQ(e.Beeps(), 3);
    e.Keys("yy");
    // Still three beeps: yanking changes no text and stays allowed, so the register is filled as
    // usual.
    EXPECT_EQ(e.Beeps(), 3);
    EXPECT_EQ(e.view->m_register, "abc\n");
    EXPECT_EQ(e.Lines(), std::vector<std::string>{"abc"});
}

// CountSolved ignores its argument and counts here. The number outlives the engines, so the test
// sets it back to zero for each goal.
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
        // The hook is set before Load, so a question wrongly taken as solved while loading would
        // be counted as well.
        e.game->m_solvedHook = CountSolved;
        e.Load(g.start, true, g.target);
        e.Keys(g.keys);
        // Exactly one call is wanted: none means the completed command was not compared with the
        // target, two that one solution was reported twice. With "x." the text is "bc" after the
        // x, and only the repeat reaches "c".
        EXPECT_EQ(g_solved, 1) << g.keys;
    }
}

}  // namespace
