// The command-mode key table as the player meets it: the statistics category
// a key counts in, which keys an operator takes as its motion and which of
// those cover whole lines, the keys refused in a cursor-movement question,
// the keys `.` repeats, and the keys that are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyCase.h"
#include "vi/CmdCategory.h"

namespace {

struct SCategoryCase {
    const char* keys;  // one command, in key notation
    int category;      // the counter it increases; -1: none
};

// clang-format off
const SCategoryCase kCategoryCases[] = {
    {"h", kCatCharMotion}, {"j", kCatCharMotion}, {"k", kCatCharMotion}, {"l", kCatCharMotion},
    {"<BS>", kCatCharMotion}, {"<Space>", kCatCharMotion},
    {"$", kCatLineEdge}, {"0", kCatLineEdge}, {"^", kCatLineEdge},
    {"<CR>", kCatLineStep}, {"<NL>", kCatLineStep}, {"+", kCatLineStep}, {"-", kCatLineStep},
    {"w", kCatWord}, {"b", kCatWord}, {"e", kCatWord}, {"W", kCatWord}, {"B", kCatWord}, {"E", kCatWord},
    {"H", kCatScreen}, {"L", kCatScreen}, {"M", kCatScreen},
    {"{", kCatParagraph}, {"}", kCatParagraph},
    {"[[", kCatSection}, {"]]", kCatSection},
    {"%", kCatBracket},
    {"G", kCatGotoLine},
    {"/o<CR>", kCatSearch}, {"?o<CR>", kCatSearch}, {"n", kCatSearch}, {"N", kCatSearch},
    {"fo", kCatFind}, {"Fo", kCatFind}, {"to", kCatFind}, {"To", kCatFind}, {";", kCatFind}, {",", kCatFind},
    // Editing keys, yanks, the command line and position checks count in no
    // key category.
    {"x", -1}, {"iZ<Esc>", -1}, {"dd", -1}, {"yy", -1}, {"Y", -1}, {"u", -1}, {":<Esc>", -1},
    {"r-", -1}, {"p", -1},
};
// clang-format on

TEST(KeyTable, EachKeyCountsInItsCategory) {
    for (const SCategoryCase& c : kCategoryCases) {
        CEngine e;
        e.Load({"(foo bar)", "", "{ baz foo", "}", "qux"});
        e.SetCursor(2, 4);
        const CCmdStat before = e.game->m_cmdStat;
        e.Keys(c.keys);
        for (int cat = 1; cat <= kCatLastKey; ++cat) {
            const int added = e.game->m_cmdStat.m_count[cat] - before.m_count[cat];
            EXPECT_EQ(added, cat == c.category ? 1 : 0) << c.keys << " in category " << cat;
        }
    }
}

TEST(KeyTable, AnOperatorTakesEveryMotionKey) {
    // Each motion key once after `d`: characterwise from the cursor, and the
    // linewise ones over whole lines; then the doubled operators.
    const std::string text = "one two\nth|ree (four)\nfive\nsix";
    RunKeyCases(
        {
            {"", text, "dh", "one two\nt|ree (four)\nfive\nsix"},
            {"", text, "dl", "one two\nth|ee (four)\nfive\nsix"},
            {"", text, "d<Space>", "one two\nth|ee (four)\nfive\nsix"},
            {"", text, "d$", "one two\nt|h\nfive\nsix"},
            {"", text, "d0", "one two\n|ree (four)\nfive\nsix"},
            {"", text, "d^", "one two\n|ree (four)\nfive\nsix"},
            {"", text, "dw", "one two\nth|(four)\nfive\nsix"},
            {"", text, "db", "one two\n|ree (four)\nfive\nsix"},
            {"", text, "de", "one two\nth| (four)\nfive\nsix"},
            {"", text, "dW", "one two\nth|(four)\nfive\nsix"},
            {"", text, "dB", "one two\n|ree (four)\nfive\nsix"},
            {"", text, "dE", "one two\nth| (four)\nfive\nsix"},
            {"", text, "dfo", "one two\nth|ur)\nfive\nsix"},
            {"", text, "dto", "one two\nth|our)\nfive\nsix"},
            {"", "three (fou|r) or", "dFo", "three (f|r) or"},
            {"", "three (fou|r) or", "dTo", "three (fo|r) or"},
            {"", "th|ree (four) or", "fod;", "three (f|r"},
            {"", "three (fou|r) or", "Fod,", "three (f|r"},
            {"", text, "d/v<CR>", "one two\nth|ve\nsix"},
            {"", text, "d?w<CR>", "one t|ree (four)\nfive\nsix"},
            {"", text, "d}", "one two\nt|h"},
            {"", text, "d{", "|ree (four)\nfive\nsix"},
            {"", "a (b|) c", "d%", "a | c"},
            {"", text, "d]]", "one two\nt|h"},
            {"", text, "d[[", "|ree (four)\nfive\nsix"},
            {"", text, "dj", "one two\n|six"},
            {"", text, "dk", "|five\nsix"},
            {"", text, "d+", "one two\n|six"},
            {"", text, "d-", "|five\nsix"},
            {"", text, "d<CR>", "one two\n|six"},
            {"", text, "d<NL>", "one two\n|six"},
            {"", text, "dG", "one two\n|"},
            {"", text, "dH", "|five\nsix"},
            {"", text, "dL", "one two\n|"},
            {"", text, "dM", "one two\n|six"},
            // An operator's own key again takes whole lines.
            {"", text, "dd", "one two\n|five\nsix"},
            {"", text, "ccZ<Esc>", "one two\n|Z\nfive\nsix"},
            {"", text, "yyP", "one two\n|three (four)\nthree (four)\nfive\nsix"},
            {"", text, ">>", "one two\n\t|three (four)\nfive\nsix"},
        },
        UndoBackToStart);
}

TEST(KeyTable, AnOperatorRefusesEveryOtherKey) {
    // The key after the operator is refused whole: one beep, nothing of its
    // own is done, and the operator is no longer pending.
    const std::string text = "ab|c\ndef";
    std::vector<SKeyCase> cases;
    for (const char* k : {"x", "X", "D",  "C", "s", "S", "i", "a",     "A", "I", "o", "O",
                          "p", "P", "r",  "R", "u", "U", ".", "y",     "Y", "g", ":", "<BS>",
                          "'", "`", "\\", "|", "J", "~", "K", "<Esc>", "c", "<", ">"})
        cases.push_back({std::string("d then ") + k,
                         text,
                         std::string("d") + k,
                         text,
                         {.beeps = 1, .undoSteps = 0}});
    RunKeyCases(cases, UndoBackToStart);
}

TEST(KeyTable, EditingKeysAreRefusedInACursorQuestion) {
    // Every key that changes the text, undo and redo included, beeps and
    // does nothing in a cursor-movement question; yanks and motions work.
    const std::string text = "ab|c\ndef";
    std::vector<SKeyCase> cases;
    for (const char* k : {"x", "X", "D", "C", "s", "S", "i", "a", "A", "I", "o", "O", "p",
                          "P", "r", "R", "u", "U", ".", "c", "d", "<", ">", "J", "~"})
        cases.push_back({k, text, k, text, {.beeps = 1, .edit = false}});
    cases.push_back({"yanks", text, "yyYylyw", text, {.edit = false}});
    cases.push_back({"a motion", text, "j", "abc\nde|f", {.edit = false}});
    RunKeyCases(cases);
}

TEST(KeyTable, DotRepeatsTheChangesAndNothingElse) {
    RunKeyCases(
        {
            {"x", "|abcd", "x.", "|cd"},
            {"X", "abc|d", "X.", "a|d"},
            {"D", "ab|cd\nxyz", "Dj.", "ab\n|x"},
            {"C", "ab|cd\nxyz", "CZ<Esc>j.", "abZ\nxy|Z"},
            {"s", "|abcd", "sZ<Esc>l.", "Z|Zcd"},
            {"S", "|ab\ncd", "SZ<Esc>j.", "Z\n|Z"},
            {"i", "|ab", "iZ<Esc>.", "|ZZab"},
            {"a", "|ab", "aZ<Esc>.", "aZ|Zb"},
            {"A", "|ab\ncd", "AZ<Esc>j.", "abZ\ncd|Z"},
            {"I", "a|b\ncd", "IZ<Esc>j.", "Zab\n|Zcd"},
            {"o", "|ab", "oZ<Esc>.", "ab\nZ\n|Z"},
            {"O", "|ab", "OZ<Esc>.", "|Z\nZ\nab"},
            {"p", "|ab", "xp.", "ba|a"},
            {"P", "|ab", "xP.", "aa|b"},
            {"r", "|abc", "rZl.", "Z|Zc"},
            {"R", "|abcd", "RZ<Esc>l.", "Z|Zcd"},
            {"d", "|a b c", "dw.", "|c"},
            {"c", "|a b c", "cwZ<Esc>w.", "Z |Z c"},
            {"<", "|\t\ta", "<<.", "|a"},
            {">", "|a", ">>.", "\t\t|a"},
            // Motions, yanks, undo and redo are no change: `.` repeats the
            // change before them.
            {"after motions", "|abc def", "xw.", "bc |ef"},
            {"after a yank", "|abcd", "xyl.", "|cd"},
            {"after Y", "|abcd", "xY.", "|cd"},
            {"after undo", "|abcd", "xu.", "|bcd"},
            {"after redo", "|abcd", "xuU.", "|cd"},
        },
        UndoBackToStart);
}

TEST(KeyTable, KeysWithoutACommandAreRefused) {
    const std::string text = "ab|c\ndef";
    std::vector<SKeyCase> cases;
    for (const char* k : {"J", "~",  "K", "Q", "Z", "q", "m", "v", "V", "z", "'", "`",     "\\",
                          "|", "\"", "&", "*", "#", "@", "!", "=", "_", "(", ")", "<C-a>", "\x7F"})
        cases.push_back({k, text, k, text, {.beeps = 1, .undoSteps = 0}});
    RunKeyCases(cases, UndoBackToStart);
}

}  // namespace
