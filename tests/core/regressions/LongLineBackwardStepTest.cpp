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

#include "KeyCase.h"

namespace {

std::string Repeat(const std::string& piece, size_t bytes) {
    std::string s;
    while (s.size() < bytes)
        s += piece;
    return s;
}

const std::string kMeMo = "\x83\x81\x83\x82";  // two katakana, all four bytes lead-range

TEST(LongLineBackwardStep, CountsRunToTheStartOfTheLine) {
    const std::string words = Repeat("word ", 200 * 1024);
    const std::string kana = Repeat(kMeMo, 320 * 1024);
    RunKeyCases({
        {"b with a count", words, "$2147483647b", "|" + words},
        {"h with a count over katakana", kana, "$2147483647h", "|" + kana},
        {"X with a count over katakana", kana, "$2147483647X", "|\x83\x82"},
        {"F over katakana", "x" + kana, "$Fx", "|x" + kana},
        {"T over katakana", "x" + kana, "$Tx", "x|" + kana},
        {"% backward over katakana", "(" + kana + ")", "$%", "|(" + kana + ")"},
        {"e from the first letter of x1f", "x1f y", "e", "x1|f y"},
    });
}

}  // namespace
