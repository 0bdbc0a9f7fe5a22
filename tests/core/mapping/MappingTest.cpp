// Key mappings: :map and :unmap, the ambiguity rule, pending keys, counts,
// recursion, the listing and keystroke counting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kAmbiguous = "ambiguous mapping \x82\xC5\x82\xB7\x81\x42";
const Lines kText = {"1", "2", "3", "4", "5", "6"};

struct MapCase {
    const char* keys;
    Lines expected;
    std::vector<std::string> boxes;
    int beeps;
};

class Mapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(Mapping, ExpandsInCommandMode) {
    const MapCase& c = GetParam();
    CEngine e;
    e.Load(kText);
    e.Keys(c.keys);
    EXPECT_EQ(e.Lines(), c.expected) << c.keys;
    EXPECT_EQ(e.host.m_boxes, c.boxes) << c.keys;
    EXPECT_EQ(e.Beeps(), c.beeps) << c.keys;
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Mapping,
    ::testing::Values(
        MapCase{":map q dd<CR>q", {"2", "3", "4", "5", "6"}, {}, 0},
        MapCase{":map q dd<CR>3q", {"4", "5", "6"}, {}, 0},
        MapCase{":map q dd<CR>:map q x<CR>jq", {"1", "", "3", "4", "5", "6"}, {}, 0},
        MapCase{":map q dd<CR>:map qa dd<CR>", kText, {kAmbiguous}, 0},
        MapCase{":map qa dd<CR>:map q dd<CR>", kText, {kAmbiguous}, 0},
        // q alone is refused, and a completes qa.
        MapCase{":map qa dd<CR>qa", {"2", "3", "4", "5", "6"}, {}, 1},
        // q then j: no keys stay pending, and qa still works afterwards.
        MapCase{":map qa dd<CR>qjqa", {"1", "3", "4", "5", "6"}, {}, 2},
        MapCase{":map q q<CR>q", kText, {"recursive mapping."}, 0},
        MapCase{":map q jdd<CR>:map w qq<CR>w", {"1", "3", "5", "6"}, {}, 0},
        MapCase{":map q dd<CR>:unmap q<CR>:unmap q<CR>", kText, {"No such mapping."}, 0},
        // A digit as a count is never looked up; after d it is, and the
        // mapping then drops the pending operator.
        MapCase{":map 2 j<CR>2dd", {"3", "4", "5", "6"}, {}, 0},
        MapCase{":map 2 j<CR>d2x", {"1", "", "3", "4", "5", "6"}, {}, 0},
        // The expansion may type in insert mode and leave it.
        MapCase{":map q ox<C-v><Esc><CR>q", {"1", "x", "2", "3", "4", "5", "6"}, {}, 0},
        // An expansion that leaves insert mode open ends it as Esc would:
        // the change is one step of its own for u.
        MapCase{":map q ox<CR>qjddu", {"1", "x", "2", "3", "4", "5", "6"}, {}, 0},
        MapCase{":map q Ax<CR>qx", {"1", "2", "3", "4", "5", "6"}, {}, 0},
        MapCase{":map q Rab<CR>q", {"ab", "2", "3", "4", "5", "6"}, {}, 0},
        // An argument without a space does nothing.
        MapCase{":map qdd<CR>q", kText, {}, 1},
        // An empty right side is allowed.
        MapCase{":map q <CR>qx", {"", "2", "3", "4", "5", "6"}, {}, 0},
        // Insert mode and the command line are never mapped.
        MapCase{":map q dd<CR>iq<Esc>:s/q/r/<CR>", {"r1", "2", "3", "4", "5", "6"}, {}, 0}));

TEST(MappingList, OneLinePerMappingPaddedToEightColumns) {
    CEngine e;
    e.Load(kText);
    e.Keys(":map<CR>");
    EXPECT_EQ(e.host.m_boxes, std::vector<std::string>{""});
    e.Keys(":map q dd<CR>:map abcdefghij x<CR>");
    e.Keys(":map<CR>");
    ASSERT_EQ(e.host.m_boxes.size(), 2u);
    EXPECT_EQ(e.host.m_boxes[1], "abcdefghijx\r\nq       dd\r\n");
}

TEST(MappingStrokes, OnlyTheTypedKeysCount) {
    CEngine e;
    e.Load(kText);
    e.Keys(":map q jjj<CR>");
    const int before = e.game->m_strokes;
    e.Keys("q");
    EXPECT_EQ(e.game->m_strokes - before, 1);
    EXPECT_EQ(e.Cursor(), CTextPos(3, 0));
}

TEST(MappingLifetime, AMappingMayRemoveOrReplaceItselfWhileItRuns) {
    CEngine e;
    e.Load(kText);
    e.Keys(":map q :unmap q<C-v><CR>dd<CR>q");
    EXPECT_EQ(e.Lines(), (Lines{"2", "3", "4", "5", "6"}));
    EXPECT_TRUE(e.view->m_keyMap.Empty());
    e.Keys(":map w :map w x<C-v><CR>j<CR>ww");
    EXPECT_EQ(e.Lines(), (Lines{"2", "", "4", "5", "6"}));
}

TEST(MappingLifetime, DeleteAllMappingsEmptiesTheTable) {
    CEngine e;
    e.Load(kText);
    e.Keys(":map q dd<CR>:map Z dd<CR>q");
    e.view->DeleteAllMappings();
    EXPECT_TRUE(e.view->m_keyMap.Empty());
    EXPECT_TRUE(e.view->m_mapPending.empty());
    e.Keys("Zq");
    EXPECT_EQ(e.Lines(), (Lines{"2", "3", "4", "5", "6"}));
    EXPECT_EQ(e.Beeps(), 2);
}

}  // namespace
