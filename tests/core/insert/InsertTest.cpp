// Key-sequence tables of insert and replace modes: entering them, every key
// while they run, ESC with the count repetition, `.` of an insertion or a
// replacement, and the refusal of repetitions that would add too much text.
#include <gtest/gtest.h>

#include "EditCase.h"

namespace {

void RunTable(const std::vector<SEditCase>& table) {
    for (const SEditCase& c : table)
        CheckCase(c);
}

// clang-format off
TEST(InsertEnter, Table) {
    RunTable({
        {"3ihello", {"ab"}, {0, 1}, "3ihello<Esc>", {"ahellohellohellob"}, {0, 15},
         {.undoSteps = 1}},
        {"i then ESC changes nothing", {"abc"}, {0, 1}, "i<Esc>", {"abc"}, {0, 1},
         {.undoSteps = 0}},
        {"a then ESC at the end of a line", {"abc"}, {0, 2}, "a<Esc>", {"abc"}, {0, 2}},
        {"a on the last character", {"abc"}, {0, 2}, "ax<Esc>", {"abcx"}, {0, 3}},
        {"a on an empty line", {"", "b"}, {0, 0}, "ax<Esc>", {"x", "b"}, {0, 0}},
        {"a after a double-byte character", {"\x82\xA0"}, {0, 0}, "ax<Esc>",
         {"\x82\xA0x"}, {0, 2}},
        {"A", {"abc"}, {0, 0}, "Axy<Esc>", {"abcxy"}, {0, 4}},
        {"A on an empty line", {""}, {0, 0}, "Axy<Esc>", {"xy"}, {0, 1}},
        {"I at the first non-blank", {"  abc"}, {0, 4}, "Ix<Esc>", {"  xabc"}, {0, 2}},
        {"o opens a line below", {"a", "b"}, {0, 0}, "oxy<Esc>", {"a", "xy", "b"}, {1, 1},
         {.undoSteps = 1}},
        {"O opens a line above", {"a", "b"}, {1, 0}, "Oxy<Esc>", {"a", "xy", "b"}, {1, 1},
         {.undoSteps = 1}},
        {"o on the last real line", {"a"}, {0, 0}, "ox<Esc>", {"a", "x"}, {1, 0}},
        {"O on the first line", {"a"}, {0, 0}, "Ox<Esc>", {"x", "a"}, {0, 0}},
        {"o then ESC leaves an empty line", {"a"}, {0, 0}, "o<Esc>", {"a", ""}, {1, 0},
         {.undoSteps = 1}},
        {"3o repeats the text on the new line", {"a"}, {0, 0}, "3ohi<Esc>", {"a", "hihihi"},
         {1, 5}},
        {"typing merges with the insertion before", {"ab"}, {0, 0}, "ixy<Esc>aabc<Esc>",
         {"xyabcab"}, {0, 4}, {.undoSteps = 1}},
    });
}

TEST(InsertKeys, Table) {
    RunTable({
        {"Enter splits the line", {""}, {0, 0}, "iab<CR>cd<Esc>", {"ab", "cd"}, {1, 1}},
        {"Ctrl-J is a line break too", {"xy"}, {0, 1}, "i<NL><Esc>", {"x", "y"}, {1, 0}},
        {"Backspace after Enter does nothing", {""}, {0, 0}, "iab<CR><BS>cd<Esc>",
         {"ab", "cd"}, {1, 1}},
        {"Backspace at the start of the insertion", {"xyz"}, {0, 1}, "i<BS><BS>a<Esc>",
         {"xayz"}, {0, 1}, {.undoSteps = 1}},
        {"Backspace takes back typed characters", {""}, {0, 0}, "iabc<BS><BS>d<Esc>",
         {"ad"}, {0, 1}, {.undoSteps = 4}},
        {"Backspace over a double-byte character", {""}, {0, 0},
         "i\x82\xA0\x82\xA2<BS>x<Esc>", {"\x82\xA0x"}, {0, 2}},
        {"Backspace puts the character into the register", {"ab"}, {0, 0},
         "ixy<BS><Esc>p", {"xyab"}, {0, 1}, {.reg = "y"}},
        {"tab is typed", {"a"}, {0, 0}, "i<Tab><Esc>", {"\ta"}, {0, 0}},
        {"control keys are ignored", {"a"}, {0, 0}, "ix<C-a><C-x>y<Esc>", {"xya"}, {0, 1}},
        {"half-width katakana is ignored", {""}, {0, 0}, "ia\xB1\xDF" "b<Esc>", {"ab"},
         {0, 1}},
        {"a lead byte waits for its second byte", {""}, {0, 0}, "i\x88\x9F<Esc>",
         {"\x88\x9F"}, {0, 0}},
        {"a lead byte without a second byte is dropped", {""}, {0, 0}, "i\x88<Tab>a<Esc>",
         {"\ta"}, {0, 1}},
        {"DEL is ignored", {""}, {0, 0}, "ia\x7F" "b<Esc>", {"ab"}, {0, 1}},
    });
}

TEST(InsertRepeat, Table) {
    RunTable({
        {"i then . ", {"ab"}, {0, 0}, "ixy<Esc>.", {"xxyyab"}, {0, 2}, {.undoSteps = 2}},
        {"3i then . repeats three times", {"b"}, {0, 0}, "3ia<Esc>.", {"aaaaaab"}, {0, 4}},
        {"3i then 2. ", {"b"}, {0, 0}, "3ia<Esc>2.", {"aaaaab"}, {0, 3}},
        {". inserts the corrected text", {"ab"}, {0, 0}, "iX\x82\xA0<BS>Y<Esc>.",
         {"XXYYab"}, {0, 2}},
        {"o then . ", {"a", "b"}, {0, 0}, "ox<Esc>.", {"a", "x", "x", "b"}, {2, 0},
         {.undoSteps = 2}},
        {"A then . on another line", {"a", "b"}, {0, 0}, "A!<Esc>j.", {"a!", "b!"}, {1, 1},
         {.undoSteps = 2}},
        {"a line break is repeated", {"ab"}, {0, 0}, "ax<CR><Esc>.", {"ax", "bx", ""},
         {2, 0}},
    });
}

TEST(ReplaceMode, Table) {
    RunTable({
        {"R overwrites", {"abc"}, {0, 0}, "Rxy<Esc>", {"xyc"}, {0, 1}, {.undoSteps = 1}},
        {"R then Backspace restores", {"abc"}, {0, 0}, "Rxy<BS><Esc>", {"xbc"}, {0, 0}},
        {"R then Backspace to the start", {"abc"}, {0, 0}, "Rxy<BS><BS><BS><Esc>", {"abc"},
         {0, 0}},
        {"R beyond the end appends", {"ab"}, {0, 1}, "Rxyz<Esc>", {"axyz"}, {0, 3}},
        {"Backspace removes an appended character", {"ab"}, {0, 1}, "Rxyz<BS><Esc>",
         {"axy"}, {0, 2}},
        {"Backspace gives back a double-byte character", {"a\x82\xA0" "b"}, {0, 1},
         "Rxy<BS><BS><Esc>", {"a\x82\xA0" "b"}, {0, 1}},
        {"R over a double-byte character", {"\x82\xA0" "b"}, {0, 0}, "Rxy<Esc>", {"xy"},
         {0, 1}},
        {"R then . elsewhere", {"abcdef"}, {0, 0}, "Rxy<Esc>3l.", {"xycdxy"}, {0, 5},
         {.undoSteps = 2}},
        {"2R", {"abcdef"}, {0, 0}, "2Rab<Esc>", {"ababef"}, {0, 3}, {.undoSteps = 1}},
        {"2R then . ", {"abcdefgh"}, {0, 0}, "2Rxy<Esc>l.", {"xyxyxyxy"}, {0, 7}},
        {"Enter splits and replaces", {"abcd"}, {0, 1}, "R<CR>x<Esc>", {"a", "xd"}, {1, 0}},
        {"Backspace after Enter does nothing", {"abcd"}, {0, 1}, "R<CR><BS><Esc>",
         {"a", "cd"}, {1, 0}},
        {"no double-byte characters", {"abc"}, {0, 0}, "R\x82\xA0x<Esc>", {"xbc"}, {0, 0}},
        {"no half-width katakana", {"abc"}, {0, 0}, "R\xB1x<Esc>", {"xbc"}, {0, 0}},
        {"R then ESC changes nothing", {"abc"}, {0, 1}, "R<Esc>", {"abc"}, {0, 1},
         {.undoSteps = 0}},
    });
}

TEST(InsertGrowthLimit, Table) {
    RunTable({
        {"huge count i keeps the typed text once", {"a"}, {0, 0}, "99999999ihello<Esc>",
         {"helloa"}, {0, 4}, {.beeps = 1, .undoSteps = 1}},
        {"huge count . after i", {"a"}, {0, 0}, "ihello<Esc>99999999.", {"helloa"}, {0, 4},
         {.beeps = 1, .undoSteps = 1}},
        {"huge count . after o leaves no line", {"a"}, {0, 0}, "ox<Esc>99999999.",
         {"a", "x"}, {1, 0}, {.beeps = 1, .undoSteps = 1}},
        // A count of c chooses the range only, so nothing grows.
        {"huge count . after cw changes the rest once", {"ab cd"}, {0, 0}, "cwx<Esc>w99999999.",
         {"x x"}, {0, 2}, {.undoSteps = 2}},
        {"huge count cw types the text once", {"ab cd"}, {0, 3}, "99999999cwxy<Esc>", {"ab xy"},
         {0, 4}, {.undoSteps = 1}},
        {"huge count R", {"abc"}, {0, 0}, "99999999Rxy<Esc>", {"xyc"}, {0, 1}, {.beeps = 1}},
        {"huge count . after R", {"abc"}, {0, 0}, "Rx<Esc>99999999.", {"xbc"}, {0, 0},
         {.beeps = 1, .undoSteps = 1}},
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

int g_solved = 0;
void CountSolved(void*) {
    ++g_solved;
}

TEST(InsertMode, GoalTestRunsAtEscape) {
    for (const char* mode : {"A", "R"}) {
        CEngine e;
        g_solved = 0;
        e.view->m_solvedHook = CountSolved;
        e.Load({"ab"}, true, {"ac"});
        e.SetCursor(0, 1);
        e.Keys(std::string(mode) == "A" ? "s" : "R");
        e.Keys("c");
        EXPECT_EQ(g_solved, 0) << mode;  // the text matches, but the mode runs
        e.Keys("<Esc>");
        EXPECT_EQ(g_solved, 1) << mode;
    }
}

}  // namespace
