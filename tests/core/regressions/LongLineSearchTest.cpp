// Backward search on a very long line: every attempt of the repeated search
// used to extend its match to the line end, so `?.+` took time quadratic in
// the line length (minutes for a line of a megabyte).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "KeyCase.h"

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

namespace {

std::string Repeat(const std::string& unit, int n) {
    std::string s;
    s.reserve(unit.size() * size_t(n));
    for (int i = 0; i < n; ++i)
        s += unit;
    return s;
}

// Backward searches from the line end of a long line where every character
// begins a match that ends far to the right (or only at the line end): the
// repeated search once scanned to that end from every start, minutes for a
// line of 100 KB. The search lands on the last start before the cursor.
TEST(LongLineSearch, BackwardSearchWithDistantEndsLandsOnTheLastStart) {
    constexpr int kPairs = 16 * 1024;
    const std::string pairs = Repeat("ab", kPairs);
    const std::string abcx = pairs + "cx";            // `$` puts the cursor on the x
    const std::string words = Repeat("ab ", kPairs);  // `$` puts it on the last space
    RunKeyCases({
        {"", abcx, "$?[ab]*c<CR>", pairs + "|cx"},
        {"", abcx, "$?\\(ab\\)*c<CR>", pairs + "|cx"},
        {"", abcx, "$?[ab]*cx$<CR>", pairs + "|cx"},
        {"", abcx, "$?.+$<CR>", pairs + "|cx"},
        // Only the matches that end by the cursor count: the last word end
        // before it is the space under the cursor.
        {"", words, "$?.+\\><CR>", Repeat("ab ", kPairs - 1) + "a|b "},
    });
}

}  // namespace
