/*
 * A compiled literal must match mid-string and report its zero-based start column.
 */
#include <gtest/gtest.h>

#include "regex/Regex.h"

TEST(RegexSmoke, Literal) {
    CRegex re;
    ASSERT_TRUE(re.Compile("b", false));
    ASSERT_TRUE(re.Match(std::string("abc"), 0));
    EXPECT_EQ(re.GetMatchStartColumn(), 1);
}
