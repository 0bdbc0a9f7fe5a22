// The longest end of a match passes over a loop of final states (every
// character of it ends a match) to where the loop is left. Where the loop's
// exits needed more ranges than that skip takes, the character that met it
// was stepped without its end being kept, from the line start ("^.*[bdfhj]"
// on "xbbq") and after an unanchored scan alike: "[acegikmoqs]+" on "aaab"
// ended after "aa", though only without sub-matches (the regex fuzz
// target's twin run found it, a bracket expression of many ranges on
// half-width kana).
#include <gtest/gtest.h>

#include <string>

#include "regex/Regex.h"

namespace {

TEST(FinalLoopEndRegression, EveryEndOfALoopTooWideToPassOverCounts) {
    const struct {
        const char* pattern;
        std::string line;
        int start, end;
    } cases[] = {
        {"[acegikmoqs]+", "aaab", 0, 3},
        {"[acegikmoqs]+", "xaaab", 1, 4},
        {"x[acegikmoqs]*", "xaaab", 0, 4},
        {"^[acegikmoqs]*", "aaab", 0, 3},
        {"[acegikmoqs][acegikmoqs]*", "baaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", 1, 37},
        {"[\x16z\xa0-\xf6\xf6\xf6\x1f\x88\x9f]+", "\xab\xab\xab\xfa\xab)", 0, 3},
    };
    for (const auto& c : cases)
        for (const bool subMatch : {false, true}) {
            SCOPED_TRACE(std::string(c.pattern) + (subMatch ? ", with sub-matches" : ""));
            CRegex re;
            ASSERT_TRUE(re.Compile(c.pattern, subMatch));
            ASSERT_TRUE(re.Match(c.line, 0));
            EXPECT_EQ(re.GetMatchStartColumn(), c.start);
            EXPECT_EQ(re.GetMatchEndColumn(), c.end);
        }
}

}  // namespace
