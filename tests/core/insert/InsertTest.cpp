// Key-sequence tables of insert and replace modes: entering them, every key
// while they run, ESC with the count repetition, `.` of an insertion or a
// replacement, and the refusal of repetitions that would add too much text.
#include <gtest/gtest.h>

#include "KeyCase.h"

namespace {

// Every case of these tables is undone back to its start text.
void RunTable(const std::vector<SKeyCase>& table) {
    RunKeyCases(table, UndoBackToStart);
}

// clang-format off
TEST(InsertEnter, Table) {
    // ESC leaves the cursor on the last typed character: 3ihello at column 1 adds fifteen
    // characters and ends at column 15, on the last o. With nothing typed the cursor stays where
    // it was, even after a. In the last row the first insertion ends on y and the a continues
    // right behind it, so one undo takes back both.
    RunTable({
        {"3ihello", "a|b", "3ihello<Esc>", "ahellohellohell|ob", {.undoSteps = 1}},
        {"i then ESC changes nothing", "a|bc", "i<Esc>", "a|bc", {.undoSteps = 0}},
        {"a then ESC at the end of a line", "ab|c", "a<Esc>", "ab|c"},
        {"a on the last character", "ab|c", "ax<Esc>", "abc|x"},
        {"a on an empty line", "|\nb", "ax<Esc>", "|x\nb"},
        {"a after a double-byte character", "|\x82\xA0", "ax<Esc>", "\x82\xA0|x"},
        {"A", "|abc", "Axy<Esc>", "abcx|y"},
        {"A on an empty line", "|", "Axy<Esc>", "x|y"},
        {"I at the first non-blank", "  ab|c", "Ix<Esc>", "  |xabc"},
        {"o opens a line below", "|a\nb", "oxy<Esc>", "a\nx|y\nb", {.undoSteps = 1}},
        {"O opens a line above", "a\n|b", "Oxy<Esc>", "a\nx|y\nb", {.undoSteps = 1}},
        {"o on the last real line", "|a", "ox<Esc>", "a\n|x"},
        {"O on the first line", "|a", "Ox<Esc>", "|x\na"},
        {"o then ESC leaves an empty line", "|a", "o<Esc>", "a\n|\n", {.undoSteps = 1}},
        {"3o repeats the text on the new line", "|a", "3ohi<Esc>", "a\nhihih|i"},
        {"typing merges with the insertion before", "|ab", "ixy<Esc>aabc<Esc>", "xyab|cab", {.undoSteps = 1}},
    });
}

// Backspace reaches back only over what was typed since the insertion began or since the last
// Enter. It is an edit of its own for undo: abc, two Backspaces and d make the four steps of that
// row. A lead byte is held back until the next key shows whether it completes a character, so \x88
// followed by Tab leaves the tab alone.
TEST(InsertKeys, Table) {
    // Literals such as "\xB1\xDF" "b" are split because a hex escape takes in every hex digit that
    // follows, and b is one.
    RunTable({
        {"Enter splits the line", "|", "iab<CR>cd<Esc>", "ab\nc|d"},
        {"Ctrl-J is a line break too", "x|y", "i<NL><Esc>", "x\n|y"},
        {"Backspace after Enter does nothing", "|", "iab<CR><BS>cd<Esc>", "ab\nc|d"},
        {"Backspace at the start of the insertion", "x|yz", "i<BS><BS>a<Esc>", "x|ayz", {.undoSteps = 1}},
        {"Backspace takes back typed characters", "|", "iabc<BS><BS>d<Esc>", "a|d", {.undoSteps = 4}},
        {"Backspace over a double-byte character", "|", "i\x82\xA0\x82\xA2<BS>x<Esc>", "\x82\xA0|x"},
        {"Backspace puts the character into the register", "|ab", "ixy<BS><Esc>p", "x|yab", {.reg = "y"}},
        {"tab is typed", "|a", "i<Tab><Esc>", "|\ta"},
        {"control keys are ignored", "|a", "ix<C-a><C-x>y<Esc>", "x|ya"},
        {"half-width katakana is ignored", "|", "ia\xB1\xDF" "b<Esc>", "a|b"},
        {"a lead byte waits for its second byte", "|", "i\x88\x9F<Esc>", "|\x88\x9F"},
        {"a lead byte without a second byte is dropped", "|", "i\x88<Tab>a<Esc>", "\t|a"},
        {"DEL is ignored", "|", "ia\x7F" "b<Esc>", "a|b"},
    });
}

// The insertion is repeated at the cursor, which ESC left on the last typed character. After 3ia
// at b the text is aaab with the cursor at column 2, so the next three a go in there and the
// cursor ends at column 4. A count given to . replaces the recorded one: 2. adds two, not three.
TEST(InsertRepeat, Table) {
    RunTable({
        {"i then . ", "|ab", "ixy<Esc>.", "xx|yyab", {.undoSteps = 2}},
        {"3i then . repeats three times", "|b", "3ia<Esc>.", "aaaa|aab"},
        {"3i then 2. ", "|b", "3ia<Esc>2.", "aaa|aab"},
        {". inserts the corrected text", "|ab", "iX\x82\xA0<BS>Y<Esc>.", "XX|YYab"},
        {"o then . ", "|a\nb", "ox<Esc>.", "a\nx\n|x\nb", {.undoSteps = 2}},
        {"A then . on another line", "|a\nb", "A!<Esc>j.", "a!\nb|!", {.undoSteps = 2}},
        {"a line break is repeated", "|ab", "ax<CR><Esc>.", "ax\nbx\n|\n"},
    });
}

// Backspace gives back the character that was overwritten, whole if it was double-byte, and
// removes one that was appended past the end of the line. Enter uses up a character as well: on
// bcd the break takes the b and x takes the c, which leaves xd. A count goes on overwriting behind
// the first text, so 2Rab on abcdef gives ababef.
TEST(ReplaceMode, Table) {
    RunTable({
        {"R overwrites", "|abc", "Rxy<Esc>", "x|yc", {.undoSteps = 1}},
        {"R then Backspace restores", "|abc", "Rxy<BS><Esc>", "|xbc"},
        {"R then Backspace to the start", "|abc", "Rxy<BS><BS><BS><Esc>", "|abc"},
        {"R beyond the end appends", "a|b", "Rxyz<Esc>", "axy|z"},
        {"Backspace removes an appended character", "a|b", "Rxyz<BS><Esc>", "ax|y"},
        {"Backspace gives back a double-byte character", "a|\x82\xA0" "b", "Rxy<BS><BS><Esc>", "a|\x82\xA0" "b"},
        {"R over a double-byte character", "|\x82\xA0" "b", "Rxy<Esc>", "x|y"},
        {"R then . elsewhere", "|abcdef", "Rxy<Esc>3l.", "xycdx|y", {.undoSteps = 2}},
        {"2R", "|abcdef", "2Rab<Esc>", "aba|bef", {.undoSteps = 1}},
        {"2R then . ", "|abcdefgh", "2Rxy<Esc>l.", "xyxyxyx|y"},
        {"Enter splits and replaces", "a|bcd", "R<CR>x<Esc>", "a\n|xd"},
        {"Backspace after Enter does nothing", "a|bcd", "R<CR><BS><Esc>", "a\n|cd"},
        {"no double-byte characters", "|abc", "R\x82\xA0x<Esc>", "|xbc"},
        {"no half-width katakana", "|abc", "R\xB1x<Esc>", "|xbc"},
        {"R then ESC changes nothing", "a|bc", "R<Esc>", "a|bc", {.undoSteps = 0}},
    });
}

// 99999999 times hello would be nearly 500 million characters. A refused count of i or R beeps at
// ESC and keeps the text typed once, while a refused . changes nothing and adds no undo step, not
// even the line that o would open.
TEST(InsertGrowthLimit, Table) {
    RunTable({
        {"huge count i keeps the typed text once", "|a", "99999999ihello<Esc>", "hell|oa", {.beeps = 1, .undoSteps = 1}},
        {"huge count . after i", "|a", "ihello<Esc>99999999.", "hell|oa", {.beeps = 1, .undoSteps = 1}},
        {"huge count . after o leaves no line", "|a", "ox<Esc>99999999.", "a\n|x", {.beeps = 1, .undoSteps = 1}},
        // A count of c chooses the range only, so nothing grows.
        {"huge count . after cw changes the rest once", "|ab cd", "cwx<Esc>w99999999.", "x |x", {.undoSteps = 2}},
        {"huge count cw types the text once", "ab |cd", "99999999cwxy<Esc>", "ab x|y", {.undoSteps = 1}},
        {"huge count R", "|abc", "99999999Rxy<Esc>", "x|yc", {.beeps = 1}},
        {"huge count . after R", "|abc", "Rx<Esc>99999999.", "|xbc", {.beeps = 1, .undoSteps = 1}},
    });
}
// clang-format on

TEST(InsertMode, InputMethodOffWhenTheModeEnds) {
    CEngine e;
    e.Load({"abc"});
    e.Keys("ix");
    EXPECT_EQ(e.host.m_inputMethodOffs, 0);
    e.Keys("<Esc>");
    EXPECT_EQ(e.host.m_inputMethodOffs, 1);
    // The typed text is still there after the mode has ended.
    EXPECT_EQ(e.view->m_insertText, "x");
}

TEST(InsertMode, KeysStayInTheModeUntilEscape) {
    // Command keys are text while insert mode runs.
    CEngine e;
    e.Load({""});
    e.Keys("idd:x");
    EXPECT_EQ(e.view->m_vi.m_mode, kModeInsert);
    EXPECT_EQ(e.Lines(), std::vector<std::string>{"dd:x"});
    e.Keys("<Esc>");
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand);
}

// The hook is a plain function, so the count is kept in a global and has to be cleared for each
// mode.
int g_solved = 0;
void CountSolved(void*) {
    ++g_solved;
}

TEST(InsertMode, GoalTestRunsAtEscape) {
    for (const char* mode : {"A", "R"}) {
        CEngine e;
        g_solved = 0;
        e.game->m_solvedHook = CountSolved;
        e.Load({"ab"}, true, {"ac"});
        e.SetCursor(0, 1);
        // The label A stands for s here: it deletes the b and starts inserting, while R overwrites
        // the b. Either way the typed c makes the text equal the target before ESC.
        e.Keys(std::string(mode) == "A" ? "s" : "R");
        e.Keys("c");
        EXPECT_EQ(g_solved, 0) << mode;  // the text matches, but the mode runs
        e.Keys("<Esc>");
        EXPECT_EQ(g_solved, 1) << mode;
    }
}

}  // namespace
