// Backward search on a very long line: every attempt of the repeated search
// used to extend its match to the line end, so `?.+` took time quadratic in
// the line length (minutes for a line of a megabyte).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "EngineFixture.h"

namespace {

TEST(LongLineSearch, BackwardSearchIsFastAndLandsOnTheLastStart) {
    const int kLength = 200 * 1024;
    std::string line;
    for (int i = 0; i < kLength; ++i)
        line += char('a' + i % 26);
    struct Case {
        const char* keys;
        int column;  // cursor before the search
        int want;    // cursor after it
    };
    const Case cases[] = {
        // The cursor's own line from column 0 is not searched: the search
        // wraps to the line end and finds the last start, the last character.
        {"?.+<CR>", 0, kLength - 1},
        // Limited by the cursor: the last start before it.
        {"?.+<CR>", kLength / 2, kLength / 2 - 1},
        {"?a.*<CR>", kLength / 2, (kLength / 2 - 1) / 26 * 26},
    };
    for (const Case& c : cases) {
        CEngine e;
        e.Load({line});
        e.SetCursor(0, c.column);
        const auto t0 = std::chrono::steady_clock::now();
        e.Keys(c.keys);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - t0)
                            .count();
        EXPECT_LT(ms, 1000) << c.keys << " from column " << c.column;
        EXPECT_EQ(e.Cursor().m_line, 0) << c.keys;
        EXPECT_EQ(e.Cursor().m_column, c.want) << c.keys << " from column " << c.column;
        EXPECT_EQ(e.Beeps(), 0) << c.keys;
        EXPECT_EQ(e.Lines(), std::vector<std::string>{line}) << c.keys;
    }
}

}  // namespace
