/*
 * Checks that the basic pieces work by themselves: key notation in both directions, an engine that
 * starts without beeps, and the conversion and detection of text encodings.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "vi/KeyNotation.h"

TEST(KeyNotation, ParsesNamedAndControlKeys) {
    // An unknown name such as <x> stays as typed.
    EXPECT_EQ(ParseKeyNotation("ab<Esc><CR><BS><Tab><C-v><lt><Space><x>"),
              std::string("ab\x1b\r\b\t\x16< <x>"));
    EXPECT_EQ(FormatKeyNotation("a\x1b<\x16"), "a<Esc><lt><C-V>");
}

TEST(Engine, BuildsOnTheRecordingHost) {
    CEngine e;
    EXPECT_EQ(e.Beeps(), 0);
}

#include "sys/Cp932.h"

TEST(Cp932, ConvertsBothWaysAndMarksWhatDoesNotConvert) {
    std::string sjis;
    ASSERT_TRUE(
        Utf8ToCp932("\xE3\x81\x82"
                    "a",
                    sjis));  // hiragana a
    EXPECT_EQ(sjis,
              "\x82\xA0"
              "a");
    EXPECT_EQ(Cp932ToUtf8("\x82\xA0"
                          "b"),
              "\xE3\x81\x82"
              "b");
    // A lead byte without its trail byte becomes the replacement character U+FFFD.
    EXPECT_EQ(Cp932ToUtf8("\x82"), "\xEF\xBF\xBD");
    size_t bad = 0;
    EXPECT_FALSE(Utf8ToCp932("ab\xF0\x9F\x98\x80", sjis, &bad));  // an emoji has no CP932 form
    // The offset counts bytes of the UTF-8 input: ab takes 0 and 1.
    EXPECT_EQ(bad, 2u);
}

TEST(Utf8, ATextWithAByteOrderMarkIsUtf8AndShiftJisIsNot) {
    EXPECT_TRUE(
        CQorvexDoc::IsUtf8("\xEF\xBB\xBF"
                           "abc\xE3\x81\x82"));
    EXPECT_FALSE(CQorvexDoc::IsUtf8("\x82\xA0"));
}
