// Drills: the categories a route's keys use, the choice of the drilled
// category from the player's use against the shortest routes', and the
// targets drawn for it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "GameTestUtil.h"
#include "game/Drill.h"
#include "vi/KeyNotation.h"

namespace {

CCmdStat Use(std::initializer_list<std::pair<int, int>> counts) {
    CCmdStat s;
    for (const auto& [cat, n] : counts)
        s.m_count[cat] = n;
    return s;
}

TEST(DrillRouteUse, KeysCountAsTheKeyTableDispatchesThem) {
    struct SCase {
        const char* keys;  // key notation
        CCmdStat use;
    } cases[] = {
        {"3w<Esc>", Use({{kCatWord, 1}})},  // a count's digits count nothing
        {"10j<Esc>", Use({{kCatCharMotion, 1}, {kCatLineEdge, 1}})},  // ... but its 0 is the key 0
        {"fwtx;;<Esc>", Use({{kCatFind, 4}})},       // f's argument w is no word motion
        {"[[]]<Esc>", Use({{kCatSection, 2}})},      // the second [ is an argument
        {"/w0}<CR>n<Esc>", Use({{kCatSearch, 2}})},  // the pattern is text
        {"G$%{H<Esc>", Use({{kCatGotoLine, 1},
                            {kCatLineEdge, 1},
                            {kCatBracket, 1},
                            {kCatParagraph, 1},
                            {kCatScreen, 1}})},
        {"+-<Esc>", Use({{kCatLineStep, 2}})},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(RouteCategoryUse(ParseKeyNotation(c.keys)), c.use) << c.keys;
}

TEST(DrillChoice, TheUnderUsedCategoryComesFirstAndUnusedOnesNever) {
    // Routes used words and finds; the player covered finds with f as often
    // as the routes did, words not at all: words are drilled, finds last.
    const CCmdStat route = Use({{kCatCharMotion, 5}, {kCatWord, 8}, {kCatFind, 6}});
    const CCmdStat fPlayer = Use({{kCatCharMotion, 40}, {kCatFind, 6}});
    EXPECT_EQ(RankDrillCategories(fPlayer, route),
              (std::vector<int>{kCatWord, kCatFind, kCatCharMotion}));
    // Smoothing: one use against none is no stronger than two against one.
    EXPECT_EQ(
        RankDrillCategories(Use({{kCatGotoLine, 1}}), Use({{kCatLineEdge, 1}, {kCatGotoLine, 2}})),
        (std::vector<int>{kCatLineEdge, kCatGotoLine}));
    EXPECT_TRUE(RankDrillCategories(Use({{kCatScreen, 3}}), CCmdStat()).empty());
}

TEST(DrillHabit, PlainKeysFromStartToTarget) {
    CTextBuffer text;
    FillBuffer(text, {"alpha beta gamma delta", "x", "the quick brown fox jumps"});
    struct SCase {
        CTextPos from, to;
        int keys;
    } cases[] = {
        {{0, 0}, {0, 0}, 1},    // ESC only
        {{0, 0}, {0, 1}, 2},    // l
        {{0, 0}, {0, 12}, 4},   // 12l
        {{0, 0}, {0, 21}, 2},   // $
        {{0, 0}, {0, 19}, 4},   // $2h
        {{0, 4}, {2, 4}, 3},    // 2j keeps the column
        {{0, 20}, {1, 0}, 2},   // j lands on the short line's only character
        {{0, 20}, {2, 10}, 6},  // 2j onto column 20, then 10h
    };
    for (const SCase& c : cases)
        EXPECT_EQ(HabitKeystrokes(text, c.from, c.to), c.keys)
            << c.from.m_line << "," << c.from.m_column << " -> " << c.to.m_line << ","
            << c.to.m_column;
}

// Targets on the built-in text for every category its routes can use: each
// target is valid, its route reaches it from where the one before lay and
// uses the category.
TEST(DrillTargets, ReachableAndTheirRoutesUseTheCategory) {
    CEngine e;
    UseConverter(e.doc);
    e.doc.OnNewDocument();
    const CTextBuffer& text = e.doc.m_text;
    for (int cat : {kCatWord, kCatGotoLine, kCatSearch, kCatFind}) {
        unsigned seed = 7u * static_cast<unsigned>(cat);
        auto rand = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) & 0x7FFF);
        };
        CRouteStart start;
        const std::vector<CDrillTarget> targets =
            DrawDrillTargets(text, start, cat, kDrillTargets, rand);
        ASSERT_EQ(static_cast<int>(targets.size()), kDrillTargets) << cat;
        CTextPos from = start.m_pos;
        for (const CDrillTarget& t : targets) {
            EXPECT_TRUE(IsValidTarget(text, t.m_pos)) << cat;
            EXPECT_NE(t.m_pos, from) << cat;
            EXPECT_TRUE(t.m_route.m_found) << cat;
            EXPECT_GT(RouteCategoryUse(t.m_route.m_keys).m_count[cat], 0)
                << cat << ": " << FormatKeyNotation(t.m_route.m_keys);
            from = t.m_pos;
        }
    }
}

// A drill typed route after route into one engine: each route, from the
// state the one before really left (the remembered column after $ or j,
// the last find, the last search), reaches its target with the keys
// counted; the state it leaves is the one the next target was drawn from;
// and, for most targets, every route without the drilled keys is longer.
TEST(DrillTargets, EachFromTheRealStateAndNeedingTheDrilledKeys) {
    CEngine builtin;
    builtin.doc.OnNewDocument();
    // The share of targets that need the drilled keys: the built-in text
    // offers fewer of them for finds than for words.
    const struct {
        int cat;
        int needing;
    } cases[] = {{kCatFind, 5}, {kCatWord, 9}};
    for (const auto [cat, least] : cases) {
        CEngine e;
        e.Load(builtin.Lines(), false);  // a cursor question running on the text
        const CTextBuffer& text = e.doc.m_text;
        unsigned seed = 11u * static_cast<unsigned>(cat);
        auto rand = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) & 0x7FFF);
        };
        const std::vector<CDrillTarget> targets =
            DrawDrillTargets(text, CRouteStart{}, cat, kDrillTargets, rand);
        ASSERT_EQ(static_cast<int>(targets.size()), kDrillTargets) << cat;
        e.SetCursor(0, 0);
        int needing = 0;
        for (const CDrillTarget& t : targets) {
            const CRouteStart before = e.view->RouteStart();
            for (const char c : t.m_route.m_keys)
                e.view->ProcessKey(static_cast<uint8_t>(c), 1);
            const std::string keys = FormatKeyNotation(t.m_route.m_keys);
            EXPECT_EQ(e.view->m_curPos, t.m_pos) << cat << ": " << keys;
            EXPECT_EQ(e.view->m_svCurColumn, t.m_route.m_after.m_svColumn) << keys;
            EXPECT_EQ(e.view->m_lastFindCmd, t.m_route.m_after.m_lastFindCmd) << keys;
            EXPECT_EQ(e.view->m_lastFindChar, t.m_route.m_after.m_lastFindChar) << keys;
            EXPECT_EQ(e.view->m_searchPattern, t.m_route.m_after.m_searchPattern) << keys;
            CRouteLimits without;
            without.m_excluded = 1u << cat;
            const CRoute r = SolveRoute(text, before, t.m_pos, without);
            if (r.m_proven && r.m_keystrokes > t.m_route.m_keystrokes) ++needing;
        }
        EXPECT_GE(needing, least) << cat;
    }
}

// Plays built-in games as a player who knows only h j k l: to the target's
// line with j or k, to its column with h or l, then ESC.
void PlayHjklGame(CEngine& e) {
    e.Keys("g");
    for (int q = 0; q < 10 && e.game->m_playing; ++q) {
        const CTextPos target = e.doc.m_targetPos;
        for (int n = 0; n < 500 && e.view->m_curPos.m_line != target.m_line; ++n)
            e.Keys(e.view->m_curPos.m_line < target.m_line ? "j" : "k");
        for (int n = 0; n < 500 && e.view->m_curPos.m_column != target.m_column; ++n)
            e.Keys(e.view->m_curPos.m_column < target.m_column ? "l" : "h");
        e.Keys("<Esc>");
    }
}

TEST(DrillRecords, AnHjklPlayerIsDrilledOnWhatShortestRoutesUse) {
    CEngine e;
    UseConverter(e.doc);
    e.doc.OnNewDocument();
    e.game->m_playing = false;
    PlayHjklGame(e);
    ASSERT_FALSE(e.game->m_playing);
    PlayHjklGame(e);
    ASSERT_FALSE(e.game->m_playing);

    // The records of the course hold the use, and read back from the store.
    CQorvexApp other(e.host);
    other.LoadRecord("curMove");
    CCmdStat player, route;
    other.SumCategoryUse(player, route);
    for (int c = kCatCharMotion + 1; c <= kLastDrillCategory; ++c)
        EXPECT_EQ(player.m_count[c], 0) << c;
    EXPECT_GT(player.m_count[kCatCharMotion], 0);
    const std::vector<int> ranked = RankDrillCategories(player, route);
    ASSERT_FALSE(ranked.empty());
    EXPECT_NE(ranked.front(), kCatCharMotion);
    EXPECT_GT(route.m_count[ranked.front()], 0);
    const std::set<int> plain = {2, 3, 4, 9, 11};  // lines, words, finds
    EXPECT_TRUE(plain.count(ranked.front())) << ranked.front();
    // The older values are still there as before.
    EXPECT_EQ(e.host.m_profile["record"].count("histcmdStat1"), 1u);
    EXPECT_EQ(e.host.m_profile["record"]["histPlayerUse3"], CCmdStat().ToText());
}

}  // namespace
