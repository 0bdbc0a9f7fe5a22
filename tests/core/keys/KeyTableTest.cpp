// Every row of the command-mode key table: its whole flag word and whether
// a handler is bound. Codes not listed have flags 0 and no handler.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "vi/ViEditView.h"

namespace {

// One expected row of the table. The two members vary independently: code 27 expects a handler
// with a zero flag word, while code 39 expects flags 0x0400 and no handler. The test compares
// flags as a whole word, so one extra or missing bit fails the row, but bound says only that a
// handler pointer is set, not which function it points to.
struct SRow {
    uint32_t flags;
    bool bound;
};

// clang-format off
const std::map<int, SRow> kRows = {
    {8, {0x0001, true}},    {10, {0x0C03, true}},   {13, {0x0C03, true}},   {27, {0x0000, true}},
    {32, {0x0401, true}},   {36, {0x0402, true}},   {37, {0x0408, true}},   {39, {0x0400, false}},
    {43, {0x0C03, true}},   {44, {0x040B, true}},   {45, {0x0C03, true}},   {46, {0x0100, true}},
    {47, {0x040A, true}},   {48, {0x0002, true}},   {49, {0x0000, true}},   {50, {0x0000, true}},
    {51, {0x0000, true}},   {52, {0x0000, true}},   {53, {0x0000, true}},   {54, {0x0000, true}},
    {55, {0x0000, true}},   {56, {0x0000, true}},   {57, {0x0000, true}},   {58, {0x0000, true}},
    {59, {0x040B, true}},   {60, {0x1300, true}},   {62, {0x1300, true}},   {63, {0x040A, true}},
    {65, {0x0300, true}},   {66, {0x0404, true}},   {67, {0x0300, true}},   {68, {0x0300, true}},
    {69, {0x0404, true}},   {70, {0x040B, true}},   {71, {0x0C09, true}},   {72, {0x0C05, true}},
    {73, {0x0300, true}},   {74, {0x0300, false}},  {76, {0x0C05, true}},   {77, {0x0C05, true}},
    {78, {0x040A, true}},   {79, {0x0300, true}},   {80, {0x0300, true}},   {82, {0x0300, true}},
    {83, {0x0300, true}},   {84, {0x040B, true}},   {85, {0x0100, true}},   {87, {0x0404, true}},
    {88, {0x0300, true}},   {89, {0x0000, true}},   {91, {0x0407, true}},   {92, {0x0400, false}},
    {93, {0x0407, true}},   {94, {0x0402, true}},   {96, {0x0400, false}},  {97, {0x0300, true}},
    {98, {0x0404, true}},   {99, {0x1300, true}},   {100, {0x1300, true}},  {101, {0x0404, true}},
    {102, {0x040B, true}},  {103, {0x0000, true}},  {104, {0x0401, true}},  {105, {0x0300, true}},
    {106, {0x0C01, true}},  {107, {0x0C01, true}},  {108, {0x0401, true}},  {110, {0x040A, true}},
    {111, {0x0300, true}},  {112, {0x0300, true}},  {114, {0x0300, true}},  {115, {0x0300, true}},
    {116, {0x040B, true}},  {117, {0x0100, true}},  {119, {0x0404, true}},  {120, {0x0300, true}},
    {121, {0x1000, true}},  {123, {0x0406, true}},  {124, {0x0400, false}}, {125, {0x0406, true}},
    {126, {0x0100, false}},
};
// clang-format on

TEST(KeyTable, EveryRowHoldsItsFlagWordAndHandler) {
    // The character code is itself the index into s_keyTable. Walking the codes instead of kRows
    // also checks the rows that kRows leaves out. The loop ends at 126, the highest code listed.
    for (int code = 0; code < 127; ++code) {
        const auto it = kRows.find(code);
        // A code that is not listed, such as 64, must have zero flags and a null handler, so a row
        // filled in by mistake fails here too.
        const SRow want = it != kRows.end() ? it->second : SRow{0, false};
        const CViEditView::CKeyEntry& row = CViEditView::s_keyTable[code];
        // EXPECT rather than ASSERT lets the loop go on, so one run reports each differing code.
        EXPECT_EQ(row.m_flags, want.flags) << "code " << code;
        EXPECT_EQ(row.m_handler != nullptr, want.bound) << "code " << code;
    }
}

}  // namespace
