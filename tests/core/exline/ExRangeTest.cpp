// The address part of the ex command line on a bare text buffer: no host,
// application or document. Each row: the command line before the command
// name, the current line, the range it gives, and what is left after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "SearchMessages.h"
#include "SjisText.h"
#include "vi/ExRange.h"

namespace {

using Lines = std::vector<std::string>;

// "l1" .. "l9", then the final empty line a loaded text ends with: L is 9.
const Lines kNine = {"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9"};

// ParseRange of one command line on a bare buffer of kNine, with nothing
// searched yet.
struct SParsed {
    bool ok;
    int first, last;
    bool given;
    std::string rest;     // what is left for the command
    std::string message;  // why an address failed
};

SParsed ParseOnNine(const std::string& line, int cur) {
    CTextBuffer text;
    FillBuffer(text, kNine);
    std::string searchPattern;
    CExAddressText at{text, searchPattern, {}};
    const char* p = line.c_str();
    SParsed r{};
    r.ok = ParseRange(at, p, cur, LastLineNumber(text), r.first, r.last, r.given);
    r.rest = p;
    r.message = at.m_message;
    return r;
}

struct SRangeCase {
    const char* text;
    int cur;
    int first, last;
    bool given;
    const char* rest;
};

TEST(ExRange, RangesOnABareBuffer) {
    const SRangeCase cases[] = {
        {"5", 1, 5, 5, true, ""},
        {"3,7", 1, 3, 7, true, ""},
        {"7,3", 1, 3, 7, true, ""},  // in ascending order
        {".,$", 2, 2, 9, true, ""},
        {"2,+3", 4, 2, 7, true, ""},  // an offset alone applies to the current line
        {"10;+3", 1, 10, 13, true, ""},
        {"d", 4, 4, 4, false, "d"},  // no address before a command: no range
        {"", 4, 4, 4, true, ""},     // an empty line is the current line
        {"-2", 5, 3, 3, true, ""},
        {"1,2,3,4", 1, 3, 4, true, ""},  // only the last two count
        {"+3-1s", 2, 4, 4, true, "s"},
        {"++", 2, 4, 4, true, ""},
        {"$-x", 2, 8, 8, true, "x"},
        {"3,", 1, 1, 3, true, ""},  // a missing address after a comma is the current line
        {"0", 4, 0, 0, true, ""},   // out of the text: the command decides
        {"99999999999", 1, 2147483647, 2147483647, true, ""},
        {"1-2147483647-9", 1, -2147483647, -2147483647, true, ""},
        // Pattern addresses search from the current line, wrap around the
        // ends and test the current line last.
        {"/l3/", 1, 3, 3, true, ""},
        {"?l3?", 1, 3, 3, true, ""},
        {"/l/", 9, 1, 1, true, ""},
        {"/l5/", 5, 5, 5, true, ""},
        {"/l1/+2d", 5, 3, 3, true, "d"},
        {"3;/l/", 1, 3, 4, true, ""},  // after `;` the search starts from 3
        {"3,/l/", 5, 3, 6, true, ""},  // after `,` from the current line
    };
    for (const SRangeCase& c : cases) {
        const SParsed r = ParseOnNine(c.text, c.cur);
        ASSERT_TRUE(r.ok) << c.text;
        EXPECT_EQ(r.first, c.first) << c.text;
        EXPECT_EQ(r.last, c.last) << c.text;
        EXPECT_EQ(r.given, c.given) << c.text;
        EXPECT_EQ(r.rest, c.rest) << c.text;
        EXPECT_EQ(r.message, "") << c.text;
    }
}

TEST(ExRange, AddressErrorsSayWhy) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"/l3", kBadPattern},  // the closing delimiter is missing
        {"/zzz/", kNoMatch},   {"1,/zzz/", kNoMatch},
        {"1+/zzz/", kNoMatch}, {"//", kNoPattern},  // nothing searched yet
    };
    for (const auto& c : cases) {
        const SParsed r = ParseOnNine(c.text, 1);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.message, Sjis(c.message)) << c.text;
    }
}

TEST(ExRange, AnEmptyPatternReusesTheSearchPatternAndAGivenOneReplacesIt) {
    CTextBuffer text;
    FillBuffer(text, kNine);
    std::string searchPattern = "l4";
    CExAddressText at{text, searchPattern, {}};
    int value = 0;
    const char* empty = "//";
    EXPECT_EQ(ParseAddress(at, empty, 1, 1, 9, value), kAddrOk);
    EXPECT_EQ(value, 4);
    const char* given = "?l7?";
    EXPECT_EQ(ParseAddress(at, given, 1, 1, 9, value), kAddrOk);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(searchPattern, "l7");
}

TEST(ExRange, LastLineNumberLeavesOutTheFinalEmptyLine) {
    CTextBuffer text;
    FillBuffer(text, {});
    EXPECT_EQ(LastLineNumber(text), 0);
    FillBuffer(text, kNine);
    EXPECT_EQ(LastLineNumber(text), 9);
    text.AppendLine("tail");  // a text whose last line is not empty
    EXPECT_EQ(LastLineNumber(text), 11);
}

}  // namespace
