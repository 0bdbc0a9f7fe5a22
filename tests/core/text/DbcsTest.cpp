/*
 * Checks helpers for text in which a character takes one byte or two, going from single byte
 * values to bytes inside a string, then to whole two-byte codes and display columns. Positions are
 * byte offsets, so a two-byte character covers two of them. A byte's value alone does not settle
 * its role, since 0x81 can both lead and trail; the helpers that take a string decide by what
 * stands before the byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/Dbcs.h"

TEST(Dbcs, ByteTablesEndAtFD) {
    struct Case {
        int b;
        bool lead, trail;
    };
    const Case cases[] = {
        {0x40, false, true},  {0x7E, false, true},  {0x7F, false, false}, {0x80, false, true},
        {0x81, true, true},   {0x9F, true, true},   {0xA0, false, true},  {0xA1, false, true},
        {0xDF, false, true},  {0xE0, true, true},   {0xFD, true, true},   {0xFE, false, false},
        {0x00, false, false}, {0x20, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b);
        EXPECT_EQ(IsLeadByte(static_cast<uint8_t>(c.b)), c.lead);
        EXPECT_EQ(IsTrailByte(static_cast<uint8_t>(c.b)), c.trail);
        EXPECT_EQ(GetCharBytes(static_cast<uint8_t>(c.b)), c.lead ? 2 : 1);
    }
}

TEST(Dbcs, LeadBytesInARunPairFromTheStart) {
    const std::string t = "\x88\x9F\x88\x9F";
    EXPECT_TRUE(IsLeadByteAt(t, 0));
    EXPECT_FALSE(IsLeadByteAt(t, 1));
    EXPECT_TRUE(IsLeadByteAt(t, 2));
    EXPECT_FALSE(IsLeadByteAt(t, 3));
    // After a single-byte character the pairing starts again.
    const std::string u =
        "a\x88\x9F"
        "b\x88\x9F";
    EXPECT_TRUE(IsLeadByteAt(u, 1));
    EXPECT_FALSE(IsLeadByteAt(u, 2));
    EXPECT_TRUE(IsLeadByteAt(u, 4));
    EXPECT_FALSE(IsLeadByteAt(u, 9));  // past the end reads as NUL
}

TEST(Dbcs, CharKind) {
    const std::string t = "a\x82\xA0";
    EXPECT_EQ(GetCharKind(t, 0), 0);
    EXPECT_EQ(GetCharKind(t, 1), 1);
    EXPECT_EQ(GetCharKind(t, 2), 2);
    // The space cannot trail, so it reports -1 after the lead byte, and the "x" behind it is a
    // plain single byte again.
    const std::string bad = "\x82 x";
    EXPECT_EQ(GetCharKind(bad, 0), 1);
    EXPECT_EQ(GetCharKind(bad, 1), -1);
    EXPECT_EQ(GetCharKind(bad, 2), 0);
    EXPECT_EQ(PrevCharPos(t, 3), 1);
    EXPECT_EQ(PrevCharPos(t, 1), 0);
    EXPECT_EQ(NextCharPos(t, 1), 3);
}

TEST(Dbcs, ClassesByCodeRange) {
    struct Case {
        int code;
        int cls;
    };
    // Most codes stand on the two sides of a class boundary, as 0x825F and 0x8260 do.
    const Case cases[] = {
        {0x8140, 1}, {0x824F, 1}, {0x825F, 1}, {0x8260, 3}, {0x829E, 3}, {0x829F, 4}, {0x833F, 4},
        {0x8340, 5}, {0x839E, 5}, {0x839F, 6}, {0x843F, 6}, {0x8440, 7}, {0x849E, 7}, {0x849F, 8},
        {0x84BE, 8}, {0x84BF, 1}, {0x889E, 1}, {0x889F, 9}, {0xEAA4, 9}, {0xFCFC, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GetDbcsClass(c.code), c.cls);
    }
}

TEST(Dbcs, DisplayColumns) {
    struct Case {
        std::string text;
        int index, column;
    };
    // A tab runs to the next multiple of 4: in "abcd\te" it starts at column 4, so "e" is at 8. An
    // index past the end gives the width of the whole text.
    const Case cases[] = {
        {"\tab", 2, 5},        {"a\tb", 2, 4},      {"\x82\xA0x", 2, 2}, {"abc\td", 4, 4},
        {"abcd\te", 5, 8},     {"\t\t", 2, 8},      {"\xB1\xB2", 2, 2},  {"ab", 9, 2},
        {"\x82\xA0\tx", 3, 4}, {"a\x82\xA0", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GetDisplayColumn(c.text, c.index), c.column);
    }
}

TEST(Dbcs, MakeSpaces) {
    std::string s = "x";
    MakeSpaces(s, 3);
    EXPECT_EQ(s, "   ");
    // A negative count acts as zero and still clears the string.
    MakeSpaces(s, -2);
    EXPECT_EQ(s, "");
}
