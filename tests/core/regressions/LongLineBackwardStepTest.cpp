// Backward steps on very long lines. `b` with a count used to walk its line
// from column 0 for every step, and every step back over a run of bytes of
// the lead-byte range (a katakana line is one such run) walked back over the
// whole run to tell a first byte from a second: both took time quadratic in
// the line length. And `e` from the first letter of an identifier that goes
// on with digits (x1f) stopped on the first digit instead of the end of the
// identifier.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

std::string Repeat(const std::string& piece, size_t bytes) {
    std::string s;
    while (s.size() < bytes)
        s += piece;
    return s;
}

const std::string kMeMo = "\x83\x81\x83\x82";  // two katakana, all four bytes lead-range

struct SLongLineCase {
    const char* name;
    std::string line;
    const char* keys;
    int column;             // the cursor after the keys (line 0)
    std::string lineAfter;  // empty: the line is unchanged
};

TEST(LongLineBackwardStep, CountsRunToTheStartOfTheLine) {
    const std::string words = Repeat("word ", 200 * 1024);
    const std::string kana = Repeat(kMeMo, 320 * 1024);
    const std::vector<SLongLineCase> cases = {
        {"b with a count", words, "$2147483647b", 0, ""},
        {"h with a count over katakana", kana, "$2147483647h", 0, ""},
        {"X with a count over katakana", kana, "$2147483647X", 0, "\x83\x82"},
        {"F over katakana", "x" + kana, "$Fx", 0, ""},
        {"T over katakana", "x" + kana, "$Tx", 1, ""},
        {"% backward over katakana", "(" + kana + ")", "$%", 0, ""},
        {"e from the first letter of x1f", "x1f y", "e", 2, ""},
    };
    for (const SLongLineCase& c : cases) {
        CEngine e;
        e.Load({c.line});
        e.Keys(c.keys);
        EXPECT_EQ(e.Cursor().m_line, 0) << c.name;
        EXPECT_EQ(e.Cursor().m_column, c.column) << c.name;
        EXPECT_EQ(e.Beeps(), 0) << c.name;
        const std::string want = c.lineAfter.empty() ? c.line : c.lineAfter;
        EXPECT_TRUE(e.Lines() == std::vector<std::string>{want}) << c.name;
    }
}

}  // namespace
