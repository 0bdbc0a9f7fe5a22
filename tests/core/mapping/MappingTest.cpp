// Key mappings: :map and :unmap, the ambiguity rule, pending keys, counts,
// recursion, the listing and keystroke counting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyCase.h"

namespace {

using Lines = std::vector<std::string>;

const char kAmbiguous[] = "ambiguous mapping です。";
const Lines kText = {"1", "2", "3", "4", "5", "6"};
const std::string kStart = "1\n2\n3\n4\n5\n6";

class Mapping : public ::testing::TestWithParam<SKeyCase> {};

TEST_P(Mapping, ExpandsInCommandMode) {
    RunKeyCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Mapping,
    ::testing::ValuesIn(std::vector<SKeyCase>{
        {"", kStart, ":map q dd<CR>q", "2\n3\n4\n5\n6", {.boxes = kNoBoxes}},
        {"", kStart, ":map q dd<CR>3q", "4\n5\n6", {.boxes = kNoBoxes}},
        {"", kStart, ":map q dd<CR>:map q x<CR>jq", "1\n\n3\n4\n5\n6", {.boxes = kNoBoxes}},
        {"", kStart, ":map q dd<CR>:map qa dd<CR>", kStart, {.boxes = {{kAmbiguous}}}},
        {"", kStart, ":map qa dd<CR>:map q dd<CR>", kStart, {.boxes = {{kAmbiguous}}}},
        // q alone is refused, and a completes qa.
        {"", kStart, ":map qa dd<CR>qa", "2\n3\n4\n5\n6", {.beeps = 1, .boxes = kNoBoxes}},
        // q then j: no keys stay pending, and qa still works afterwards.
        {"", kStart, ":map qa dd<CR>qjqa", "1\n3\n4\n5\n6", {.beeps = 2, .boxes = kNoBoxes}},
        {"", kStart, ":map q q<CR>q", kStart, {.boxes = {{"recursive mapping."}}}},
        {"", kStart, ":map q jdd<CR>:map w qq<CR>w", "1\n3\n5\n6", {.boxes = kNoBoxes}},
        {"",
         kStart,
         ":map q dd<CR>:unmap q<CR>:unmap q<CR>",
         kStart,
         {.boxes = {{"No such mapping."}}}},
        // A digit as a count is never looked up; after d it is, and the
        // mapping then drops the pending operator.
        {"", kStart, ":map 2 j<CR>2dd", "3\n4\n5\n6", {.boxes = kNoBoxes}},
        {"", kStart, ":map 2 j<CR>d2x", "1\n\n3\n4\n5\n6", {.boxes = kNoBoxes}},
        // The expansion may type in insert mode and leave it.
        {"", kStart, ":map q ox<C-v><Esc><CR>q", "1\nx\n2\n3\n4\n5\n6", {.boxes = kNoBoxes}},
        // An expansion that leaves insert mode open ends it as Esc would:
        // the change is one step of its own for u.
        {"", kStart, ":map q ox<CR>qjddu", "1\nx\n2\n3\n4\n5\n6", {.boxes = kNoBoxes}},
        {"", kStart, ":map q Ax<CR>qx", "1\n2\n3\n4\n5\n6", {.boxes = kNoBoxes}},
        {"", kStart, ":map q Rab<CR>q", "ab\n2\n3\n4\n5\n6", {.boxes = kNoBoxes}},
        // An argument without a space does nothing.
        {"", kStart, ":map qdd<CR>q", kStart, {.beeps = 1, .boxes = kNoBoxes}},
        // An empty right side is allowed.
        {"", kStart, ":map q <CR>qx", "\n2\n3\n4\n5\n6", {.boxes = kNoBoxes}},
        // Insert mode and the command line are never mapped.
        {"",
         kStart,
         ":map q dd<CR>iq<Esc>:s/q/r/<CR>",
         "r1\n2\n3\n4\n5\n6",
         {.boxes = kNoBoxes}}}));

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
