// The shortest-route solver: tables of (text, start, target) with known
// shortest routes, and every route it finds on the built-in course typed
// into a fresh engine, where it must solve the question with exactly the
// keystrokes the solver counted.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "game/RouteSolver.h"
#include "vi/KeyNotation.h"

namespace {

using Lines = std::vector<std::string>;

struct SRouteCase {
    const char* name;
    Lines text;
    CTextPos start;
    CTextPos target;
    int keystrokes;    // the shortest, the submitting ESC included
    const char* keys;  // the route expected (key notation), or null for any
};

// Types a route into a fresh engine on text from start and tells whether it
// solved the question with target, and how many keystrokes the game counted.
bool Replays(const Lines& text, const CRouteStart& start, CTextPos target, const std::string& keys,
             int& strokes) {
    CEngine e;
    e.Load(text, false);
    e.SetCursor(start.m_pos.m_line, start.m_pos.m_column);
    e.view->m_svCurColumn = start.m_svColumn;
    e.view->m_lastFindCmd = start.m_lastFindCmd;
    e.view->m_lastFindChar = start.m_lastFindChar;
    e.view->m_searchPattern = start.m_searchPattern;
    e.view->m_searchForward = start.m_searchForward;
    e.doc.m_targetPos = target;
    e.game->m_strokes = 0;
    for (char c : keys)
        e.view->ProcessKey(static_cast<uint8_t>(c), 1);
    strokes = e.game->m_strokes;
    return e.Beeps() == 0 && e.game->m_questionNo == 2;
}

void RunRoutes(const std::vector<SRouteCase>& cases) {
    for (const SRouteCase& c : cases) {
        CTextBuffer text;
        FillBuffer(text, c.text);
        CRouteStart start;
        start.m_pos = c.start;
        start.m_svColumn = GetDisplayColumn(text.GetLine(c.start.m_line), c.start.m_column);
        const CRoute r = SolveRoute(text, start, c.target);
        const std::string shown = FormatKeyNotation(r.m_keys);
        EXPECT_EQ(r.m_keystrokes, c.keystrokes) << c.name << ": " << shown;
        EXPECT_TRUE(r.m_proven) << c.name;
        if (c.keys != nullptr) {
            EXPECT_EQ(shown, c.keys) << c.name;
        }
        int strokes = 0;
        EXPECT_TRUE(Replays(c.text, start, c.target, r.m_keys, strokes)) << c.name << ": " << shown;
        EXPECT_EQ(strokes, r.m_keystrokes) << c.name << ": " << shown;
    }
}

TEST(RouteSolver, ShortestRoutes) {
    const Lines words = {"alpha beta gamma delta epsilon zeta eta theta"};
    std::string longWord(120, 'x');
    longWord += "q" + std::string(30, 'x');
    Lines manyLines(120, "abc");
    manyLines[100] = "abcQabc";
    Lines equalLines(25, "aaaaaaaa");
    equalLines[11] = "aaaabaaa";
    RunRoutes({
        {"already there: only the ESC", {"abc"}, {0, 1}, {0, 1}, 1, "<Esc>"},
        {"one motion", {"abc def"}, {0, 0}, {0, 4}, 2, "w<Esc>"},
        {"a count beats repeated keys", words, {0, 0}, {0, 17}, 3, "3w<Esc>"},
        {"f with its argument inside a long word", {longWord}, {0, 0}, {0, 120}, 3, "fq<Esc>"},
        {"% to the partner", {"f(", "  a", ")", "b", "c", "d", "e"}, {0, 1}, {2, 0}, 2, "%<Esc>"},
        {"{ to the paragraph boundary",
         {"a b c d e f", "", "g h i j k l", "m n o p q r", "s t u v w x"},
         {4, 6},
         {1, 0},
         2,
         "{<Esc>"},
        {"a search where line jumps take longer", manyLines, {0, 0}, {100, 3}, 4, "/Q<CR><Esc>"},
        {"j keeps the column", {"abcdef", "ab", "abcdef"}, {0, 4}, {2, 4}, 3, "2j<Esc>"},
        {"a search beside the target and one motion",
         equalLines,
         {0, 0},
         {10, 4},
         5,
         "/b<CR>k<Esc>"},
    });
}

// Among routes of the shortest length the one a person types: no count a
// player must count off the screen (above 9, but a line number for G is in
// the gutter), then the motions of the preferred group, then fewer
// commands.
TEST(RouteSolver, TieBreakPrefersWhatAPersonTypes) {
    Lines lines(120, "abc");
    const struct {
        const char* name;
        Lines text;
        CTextPos start, target;
        uint32_t groups;
        const char* keys;
    } cases[] = {
        {"a small count with f over 12w",
         {"a x b c d e f g h i j k x m n o p q r"},
         {0, 0},
         {0, 24},
         0,
         "2fx<Esc>"},
        {"a line number for G over 98j", lines, {0, 0}, {98, 0}, 0, "99G<Esc>"},
        {"without a group: the plain l", {"abcdef"}, {0, 0}, {0, 3}, 0, "3l<Esc>"},
        {"the drilled group: f", {"abcdef"}, {0, 0}, {0, 3}, 1u << kCatFind, "fd<Esc>"},
    };
    for (const auto& c : cases) {
        CTextBuffer buf;
        FillBuffer(buf, c.text);
        CRouteStart start;
        start.m_pos = c.start;
        CRouteLimits limits;
        limits.m_groups = c.groups;
        const CRoute r = SolveRoute(buf, start, c.target, limits);
        EXPECT_EQ(FormatKeyNotation(r.m_keys), c.keys) << c.name;
        EXPECT_TRUE(r.m_proven) << c.name;
        EXPECT_TRUE(r.m_countFreeKeys.empty()) << c.name;
    }
}

// Where every shortest route needs such a count, the shortest route
// without one comes beside it.
TEST(RouteSolver, CountFreeRouteBesideOneThatCounts) {
    const Lines text = {std::string(40, 'a')};
    CTextBuffer buf;
    FillBuffer(buf, text);
    const CRouteStart start;
    const CRoute r = SolveRoute(buf, start, CTextPos(0, 25));
    EXPECT_EQ(FormatKeyNotation(r.m_keys), "25l<Esc>");
    EXPECT_EQ(r.m_hardCounts, 1);
    EXPECT_EQ(r.m_countFreeKeystrokes, 6) << FormatKeyNotation(r.m_countFreeKeys);
    int strokes = 0;
    EXPECT_TRUE(Replays(text, start, CTextPos(0, 25), r.m_countFreeKeys, strokes));
    EXPECT_EQ(strokes, 6);
}

// ; pays once the same find is wanted on two lines: fx j ; is one key less
// than fx j fx, and a count cannot reach across lines.
TEST(RouteSolver, RepeatedFindAcrossLines) {
    const Lines text = {"a b c d e f g h i j k l m x n o p", "a b c d e f g h i j x k l m n o p"};
    CTextBuffer buf;
    FillBuffer(buf, text);
    CRouteStart start;
    start.m_lastFindCmd = 'f';
    start.m_lastFindChar = 'x';
    const CRoute r = SolveRoute(buf, start, CTextPos(1, 20));
    EXPECT_EQ(FormatKeyNotation(r.m_keys), "j;<Esc>");
    int strokes = 0;
    EXPECT_TRUE(Replays(text, start, CTextPos(1, 20), r.m_keys, strokes));
}

// A search with a remembered pattern is worth one n.
TEST(RouteSolver, RememberedSearch) {
    const Lines text = {"foo bar baz qux quux corge grault garply waldo fred plugh foo"};
    CTextBuffer buf;
    FillBuffer(buf, text);
    CRouteStart start;
    start.m_pos = CTextPos(0, 0);
    start.m_searchPattern = "foo";
    const CRoute r = SolveRoute(buf, start, CTextPos(0, 58));
    EXPECT_EQ(FormatKeyNotation(r.m_keys), "n<Esc>");
    int strokes = 0;
    EXPECT_TRUE(Replays(text, start, CTextPos(0, 58), r.m_keys, strokes));
}

// Every route on the built-in text, from many starts to every kind of
// target, solves its question in a fresh engine with the counted keys.
TEST(RouteSolver, BuiltinRoutesReplayOntoTheirTargets) {
    CEngine builtin;
    builtin.doc.OnNewDocument();
    const Lines text = builtin.Lines();
    const CTextBuffer& buf = builtin.doc.m_text;
    std::srand(7);
    int solved = 0;
    for (int round = 0; round < 60; ++round) {
        CRouteStart start;
        start.m_pos = CTextPos(std::rand() % 23, 0);
        const int len = static_cast<int>(buf.GetLine(start.m_pos.m_line).size());
        start.m_pos.m_column = len > 1 ? std::rand() % len : 0;
        if (GetCharKind(buf.GetLine(start.m_pos.m_line), start.m_pos.m_column) == 2)
            --start.m_pos.m_column;
        start.m_svColumn = GetDisplayColumn(buf.GetLine(start.m_pos.m_line), start.m_pos.m_column);
        if (round % 3 == 1) {
            start.m_lastFindCmd = 't';
            start.m_lastFindChar = '(';
        }
        if (round % 4 == 2) start.m_searchPattern = "m_";
        builtin.doc.ChooseTarget();
        const CTextPos target = builtin.doc.m_targetPos;
        ASSERT_TRUE(IsValidTarget(buf, target));
        const CRoute r = SolveRoute(buf, start, target);
        int strokes = 0;
        EXPECT_TRUE(Replays(text, start, target, r.m_keys, strokes))
            << FormatKeyNotation(r.m_keys) << " from (" << start.m_pos.m_line << ", "
            << start.m_pos.m_column << ") to (" << target.m_line << ", " << target.m_column << ")";
        EXPECT_EQ(strokes, r.m_keystrokes) << FormatKeyNotation(r.m_keys);
        EXPECT_TRUE(r.m_proven);
        solved += r.m_proven ? 1 : 0;
    }
    EXPECT_EQ(solved, 60);
}

// A search stopped by its state or time limit gives the best route it
// knows, which replays onto the target, and does not call it proven.
TEST(RouteSolver, StoppedSearchIsBestFoundNotProven) {
    Lines text(3000, "the quick brown fox jumps over the lazy dog");
    text[2500] = "the quick brown fox jumps over the lazy cat";
    CTextBuffer buf;
    FillBuffer(buf, text);
    CRouteStart start;
    const CTextPos target(2500, 41);
    CRouteLimits states;
    states.m_maxStates = 50;
    CRouteLimits time;
    time.m_time = std::chrono::milliseconds(1);
    for (const CRouteLimits& limits : {states, time}) {
        const CRoute r = SolveRoute(buf, start, target, limits);
        ASSERT_TRUE(r.m_found);
        EXPECT_FALSE(r.m_proven) << FormatKeyNotation(r.m_keys);
        int strokes = 0;
        EXPECT_TRUE(Replays(text, start, target, r.m_keys, strokes)) << FormatKeyNotation(r.m_keys);
        EXPECT_EQ(strokes, r.m_keystrokes);
    }
}

// A target the cursor cannot take has no route.
TEST(RouteSolver, NoRouteToAPositionOffTheText) {
    CTextBuffer buf;
    FillBuffer(buf, {"abc"});
    const CRoute r = SolveRoute(buf, CRouteStart(), CTextPos(0, 3));
    EXPECT_FALSE(r.m_found);
    EXPECT_EQ(r.m_keystrokes, 0);
}

TEST(RouteSolver, ValidTargets) {
    CTextBuffer buf;
    FillBuffer(buf, {"ab\x88\x9F", ""});
    const struct {
        CTextPos p;
        bool valid;
    } cases[] = {
        {{0, 0}, true},   {{0, 2}, true}, {{0, 3}, false},  // inside the double-byte character
        {{0, 4}, false},                                    // past the line
        {{1, 0}, true},                                     // an empty line of the text
        {{2, 0}, false},                                    // the final empty line
        {{-1, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidTarget(buf, c.p), c.valid) << c.p.m_line << ":" << c.p.m_column;
}

}  // namespace
