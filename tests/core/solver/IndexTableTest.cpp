#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/IndexTable.h"

namespace {

struct CKeyOf {
    const std::vector<std::string>* m_items;
    const std::string& operator()(uint32_t i) const { return (*m_items)[i]; }
};

// A hash that puts many keys on the same slot, so that probing past full
// slots, wrapping round the table's end and growing all happen.
struct CPoorHash {
    size_t operator()(const std::string& s) const { return s.size() % 3 * 1021; }
};

// The table finds each key's latest index through collisions and growth,
// keeps one slot a key when an index is replaced, and finds nothing for a
// key never set.
TEST(IndexTable, FindsTheLatestIndexOfEveryKey) {
    std::vector<std::string> items;
    TIndexTable<CKeyOf, CPoorHash> table(CKeyOf{&items}, CPoorHash());
    for (int i = 0; i < 3000; ++i) {
        items.push_back("k" + std::to_string(i % 1500));
        table.Set(static_cast<uint32_t>(items.size() - 1));
    }
    for (int k = 0; k < 1500; ++k)
        EXPECT_EQ(table.Find("k" + std::to_string(k)), static_cast<uint32_t>(1500 + k)) << k;
    EXPECT_EQ(table.Find(std::string("absent")), table.kNone);
    EXPECT_EQ(table.Find(std::string("k1500")), table.kNone);
}

}  // namespace
