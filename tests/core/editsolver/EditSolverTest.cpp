// The editing solver: questions whose fewest keystrokes are known by hand,
// every solution typed into a fresh game where it must solve the question
// with the keystrokes the solver counted, and small random questions on
// which no key string over the searched keys shorter than a proven result
// solves the question.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "game/EditSolver.h"
#include "vi/KeyNotation.h"

namespace {

using Lines = std::vector<std::string>;

struct SEditCase {
    const char* name;
    Lines start;
    CTextPos cursor;
    Lines target;
    int keystrokes;    // the fewest, proven by hand
    const char* keys;  // the solution expected (key notation), or null for any
    // The search proves it within its default limits (otherwise it must
    // still find it, and say that it is only the best found).
    bool proven = true;
};

// Plays keys in a game of the question from cursor; the keystrokes the game
// counted until the question was solved, or -1 when it was not.
int Plays(const Lines& start, CTextPos cursor, const Lines& target, const std::string& keys) {
    CEngine e;
    e.Load(start, true, target);
    e.SetCursor(cursor.m_line, cursor.m_column);
    e.game->m_strokes = 0;
    for (const char c : keys) {
        e.view->ProcessKey(static_cast<uint8_t>(c), 1);
        if (e.game->m_questionNo != 1) return e.game->m_strokes;
    }
    return -1;
}

// Limited by states only, so that a slow build proves what a fast one does.
CRoute Solve(const Lines& start, CTextPos cursor, const Lines& target, int maxStates = 20000) {
    CEditLimits limits;
    limits.m_maxStates = maxStates;
    limits.m_maxMs = 1000000;
    CEngine e;
    e.Load(start, true, target);
    e.SetCursor(cursor.m_line, cursor.m_column);
    return SolveEdit(e.doc.m_text, EditStartOf(*e.view), e.doc.m_target, limits);
}

TEST(EditSolver, HandProvenShortest) {
    const std::vector<SEditCase> cases = {
        {"deleting a word", {"one two three"}, {0, 4}, {"one three"}, 2, nullptr},
        {"swapping two characters", {"ab"}, {0, 0}, {"ba"}, 2, "xp"},
        {"swapping two lines", {"one", "two"}, {0, 1}, {"two", "one"}, 3, "ddp"},
        {"changing one character mid-line", {"color = red;"}, {0, 0}, {"color = rad;"}, 4, nullptr},
        {"a count beats repetition", {"x1 x2 x3 x4 x5"}, {0, 0}, {"x4 x5"}, 2, "9x"},
        {". beats retyping", {"int a", "int b"}, {0, 0}, {"int a;", "int b;"}, 5, "A;<Esc>j."},
        {":s beats editing every line",
         {"ax", "bbx", "cccx", "x", "ddx", "eex"},
         {0, 0},
         {"ay", "bby", "cccy", "y", "ddy", "eey"},
         8,
         ":%s/x/y<CR>",
         false},
        {"a put beats typing", {"abcdefgh"}, {0, 3}, {"abcdefgh", "abcdefgh"}, 2, "Yp"},
        {"Y, then a put below the next line",
         {"header", "body"},
         {0, 0},
         {"header", "body", "header"},
         3,
         "Yjp"},
        {"equal texts still need a change that keeps them so",
         {"same"},
         {0, 2},
         {"same"},
         2,
         nullptr},
    };
    for (const SEditCase& c : cases) {
        // What is not proven within the limits is cut short: it must be found.
        const CRoute r = Solve(c.start, c.cursor, c.target, c.proven ? 20000 : 100);
        const std::string shown = FormatKeyNotation(r.m_keys);
        ASSERT_TRUE(r.m_found) << c.name;
        EXPECT_EQ(r.m_proven, c.proven) << c.name << ": " << shown;
        EXPECT_EQ(r.m_keystrokes, c.keystrokes) << c.name << ": " << shown;
        if (c.keys != nullptr) {
            EXPECT_EQ(shown, c.keys) << c.name;
        }
        EXPECT_EQ(Plays(c.start, c.cursor, c.target, r.m_keys), r.m_keystrokes)
            << c.name << ": " << shown;
    }
}

// Every key string up to length max over keys, in order of length.
void Enumerate(const std::vector<std::string>& keys, size_t max, std::string& prefix,
               const std::function<void(const std::string&)>& visit) {
    visit(prefix);
    if (max == 0) return;
    for (const std::string& k : keys) {
        const size_t before = prefix.size();
        prefix += k;
        Enumerate(keys, max - 1, prefix, visit);
        prefix.resize(before);
    }
}

TEST(EditSolver, NothingShorterThanProvenOnRandomQuestions) {
    std::mt19937 rng(7);
    const std::string alphabet = "ab ";
    // The commands and the characters a short solution could use.
    const std::vector<std::string> keys = {"h", "l", "j", "k", "w", "b",  "e",  "0",  "$",     "x",
                                           "X", "D", "p", "P", ".", "dd", "dw", "yy", "yl",    "r",
                                           "i", "a", "o", "O", "s", "S",  "C",  " ",  "<Esc>", "2"};
    int checked = 0;
    for (int q = 0; q < 8; ++q) {
        Lines start(1 + rng() % 2);
        for (std::string& l : start)
            for (size_t n = 1 + rng() % 4; n > 0; --n)
                l.push_back(alphabet[rng() % alphabet.size()]);
        Lines target = start;
        for (int edits = 1 + q % 2; edits > 0; --edits) {
            std::string& l = target[rng() % target.size()];
            const size_t at = rng() % (l.size() + 1);
            if (rng() % 2 == 0 && at < l.size())
                l.erase(at, 1);
            else
                l.insert(at, 1, alphabet[rng() % alphabet.size()]);
        }
        if (target == start) continue;
        const CTextPos cursor(0, 0);
        const CRoute r = Solve(start, cursor, target);
        ASSERT_TRUE(r.m_found);
        ASSERT_TRUE(r.m_proven);
        ASSERT_EQ(Plays(start, cursor, target, r.m_keys), r.m_keystrokes)
            << FormatKeyNotation(r.m_keys);
        std::string prefix;
        Enumerate(keys, 3, prefix, [&](const std::string& notation) {
            const std::string bytes = ParseKeyNotation(notation);
            if (static_cast<int>(bytes.size()) >= r.m_keystrokes) return;
            const int strokes = Plays(start, cursor, target, bytes);
            EXPECT_TRUE(strokes < 0) << notation << " solves in " << strokes << " against "
                                     << FormatKeyNotation(r.m_keys);
            ++checked;
        });
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
