#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "vi/KeyNotation.h"

TEST(KeyNotation, ParsesNamedAndControlKeys) {
    EXPECT_EQ(ParseKeyNotation("ab<Esc><CR><BS><Tab><C-v><lt><Space><x>"),
              std::string("ab\x1b\r\b\t\x16< <x>"));
    EXPECT_EQ(FormatKeyNotation("a\x1b<\x16"), "a<Esc><lt><C-V>");
}

TEST(Engine, BuildsOnTheRecordingHost) {
    CEngine e;
    EXPECT_EQ(e.Beeps(), 0);
}
