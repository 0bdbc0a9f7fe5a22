// :substitute over long lines: a line with many matches is changed in one
// pass, and what the user sees (text, cursor, count, undo and redo) is the
// same as if each match were replaced in turn.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "SjisText.h"

namespace {

// "%d箇所を置換しました (" for a given count, the start of the message.
std::string ReplacedPrefix(int n) {
    return std::to_string(n) +
           "\x89\xD3\x8F\x8A\x82\xF0\x92u\x8A\xB7\x82\xB5\x82\xDC\x82\xB5\x82\xBD (";
}

std::string Show(const CEngine& e) {
    std::string out;
    for (const std::string& line : e.Lines())
        out += "[" + line + "]";
    out += " @" + std::to_string(e.Cursor().m_line) + "," + std::to_string(e.Cursor().m_column);
    return out;
}

TEST(LongLineSubstitute, MegabyteLineIsReplacedQuicklyAndUndoneAtOnce) {
    constexpr int kPairs = 512 * 1024;  // "w " pairs: 1 MB
    std::string line;
    line.reserve(2 * kPairs);
    for (int i = 0; i < kPairs; ++i)
        line += "w ";
    CEngine e;
    e.Load({line});
    const auto t0 = std::chrono::steady_clock::now();
    e.Keys(":s/w/x/g<CR>");
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // About 0.1 s alone; the bound leaves room for a sanitizer build beside
    // other tests on a busy machine, and still fails by far for the
    // quadratic walk this guards against.
    EXPECT_LT(secs, 5.0);
    ASSERT_EQ(e.doc.m_text.GetLineCount(), 2);
    std::string_view changed = e.doc.m_text.GetLine(0);
    ASSERT_EQ(changed.size(), line.size());
    EXPECT_EQ(changed.find('w'), std::string::npos);
    EXPECT_EQ(changed.substr(0, 6), "x x x ");
    EXPECT_EQ(e.host.m_statusMessage.rfind(ReplacedPrefix(kPairs), 0), 0u);
    e.Keys("u");
    ASSERT_EQ(e.doc.m_text.GetLineCount(), 2);
    EXPECT_TRUE(e.doc.m_text.GetLine(0) == line);
    EXPECT_EQ(e.Cursor().m_line, 0);
    EXPECT_EQ(e.Cursor().m_column, 0);
    e.Keys("U");
    EXPECT_TRUE(e.doc.m_text.GetLine(0) == changed);
}

// Text, cursor, then after u and after U: each replacement sees the rest of
// the line as it was, line breaks of one replacement never join those of
// the next, and undo and redo leave the cursor at the first and the last
// replacement.
TEST(LongLineSubstitute, ManyMatchesOnALineKeepTheirResults) {
    struct Case {
        std::vector<std::string> text;
        const char* keys;
        const char* after;
        const char* undone;
        const char* redone;
    };
    const Case cases[] = {
        {{"aa", "zz"}, ":s/\\<a/ /g<CR>", "[  ][zz] @0,1", "[aa][zz] @0,0", "[  ][zz] @0,1"},
        {{"ab ab ab"},
         ":s/b/\\r/g<CR>",
         "[a][ a][ a][] @3,0",
         "[ab ab ab] @0,1",
         "[a][ a][ a][] @2,1"},
        {{"aaa", "b"},
         ":s/a/\\n\\r/g<CR>",
         "[][][][][][][][b] @6,0",
         "[aaa][b] @0,0",
         "[][][][][][][][b] @4,0"},
        {{"aaa"}, ":s/a/\\r\\n/g<CR>", "[][][][] @3,0", "[aaa] @0,0", "[][][][] @2,0"},
        {{"xaxaxa"},
         ":s/a/-\\r/g<CR>",
         "[x-][x-][x-][] @3,0",
         "[xaxaxa] @0,1",
         "[x-][x-][x-][] @2,1"},
        {{"abc"}, ":s/x*/-/g<CR>", "[-a-b-c-] @0,0", "[abc] @0,0", "[-a-b-c-] @0,6"},
        {{"abc"}, ":s/x*/\\r/g<CR>", "[][a][b][c][] @4,0", "[abc] @0,0", "[][a][b][c][] @3,0"},
        {{"ab b bb b"},
         ":s/\\<b/X/g<CR>",
         "[ab X XX X] @0,0",
         "[ab b bb b] @0,3",
         "[ab X XX X] @0,8"},
        {{"aaaaa"}, ":s/a/bb/3g<CR>", "[aabbbbbb] @0,0", "[aaaaa] @0,2", "[aabbbbbb] @0,6"},
        {{"a a a", "a a", "b"},
         ":%s/a/x\\ry/g<CR>",
         "[x][y x][y x][y][x][y x][y][b] @6,0",
         "[a a a][a a][b] @0,0",
         "[x][y x][y x][y][x][y x][y][b] @5,2"},
        {{"a1 b2 c3"},
         ":s/\\([a-z]\\)\\([0-9]\\)/\\2\\1/g<CR>",
         "[1a 2b 3c] @0,0",
         "[a1 b2 c3] @0,0",
         "[1a 2b 3c] @0,6"},
        {{"\x82\xA0x\x82\xA0x"},
         ":s/x*/./g<CR>",
         "[.\x82\xA0..\x82\xA0..] @0,0",
         "[\x82\xA0x\x82\xA0x] @0,0",
         "[.\x82\xA0..\x82\xA0..] @0,8"},
        {{"  aXbXc"}, ":s/X/  /g<CR>", "[  a  b  c] @0,2", "[  aXbXc] @0,3", "[  a  b  c] @0,6"},
        // A line that holds a CR byte: the kept text between the first and
        // the second-last replacement holds it in the second case only.
        {{"a\rb a"}, ":s/a/xy/g<CR>", "[xy\rb xy] @0,0", "[a\rb a] @0,0", "[xy\rb xy] @0,5"},
        {{"a\ra\ra"}, ":s/a/xy/g<CR>", "[xy\rxy\rxy] @0,0", "[a\ra\ra] @0,0", "[xy\rxy\rxy] @0,6"},
        {{"aXa", "aXa"},
         ":g/X/s/a/\\r/g<CR>",
         "[][X][][][X][] @5,0",
         "[aXa][aXa] @0,0",
         "[][X][][][X][] @4,0"},
    };
    for (const Case& c : cases) {
        CEngine e;
        e.Load(c.text);
        e.Keys(c.keys);
        EXPECT_EQ(Show(e), c.after) << c.keys;
        e.Keys("u");
        EXPECT_EQ(Show(e), c.undone) << c.keys;
        e.Keys("U");
        EXPECT_EQ(Show(e), c.redone) << c.keys;
    }
}

// :substitute follows the limit of 16 MiB that every command has on the
// text it adds: a command that would add more beeps, says so and changes
// nothing (text, cursor, undo); one that stays below it goes through, also
// when only counting its replacements shows that it does.
TEST(LongLineSubstitute, GrowthAboveTheLimitIsRefused) {
    const std::string tooLarge = Sjis("置換後のテキストが大きすぎます。");
    const std::vector<std::string> text(3000, std::string(1000, 'a'));  // 3 MB
    struct Case {
        const char* keys;
        bool refused;
        size_t firstLine;  // length of line 1 afterwards
    };
    const Case cases[] = {
        {":%s/.*/&&&&&&&&/<CR>", true, 1000},  // adds 21 MB
        {":%s/a/&&&&&&&&/g<CR>", true, 1000},  // the same, one match at a time
        {":%s/a*$/&&&&&&/<CR>", false, 6000},  // adds 15 MB
        {":%s/.*/&&&&&&/<CR>", false, 6000},  {":%s/aa/b/g<CR>", false, 500},  // shrinks
        {":%s/$/&b/<CR>", false, 1001},
    };
    for (const Case& c : cases) {
        CEngine e;
        e.Load(text);
        e.SetCursor(1, 5);
        const int records = e.doc.m_undo.GetRecordCount();
        e.Keys(c.keys);
        EXPECT_EQ(e.Beeps(), c.refused ? 1 : 0) << c.keys;
        EXPECT_EQ(e.doc.m_text.GetLine(1).size(), c.firstLine) << c.keys;
        if (!c.refused) continue;
        EXPECT_EQ(e.host.m_statusMessage, tooLarge) << c.keys;
        EXPECT_TRUE(e.Lines() == text) << c.keys;
        EXPECT_EQ(e.Cursor().m_line, 1) << c.keys;
        EXPECT_EQ(e.Cursor().m_column, 5) << c.keys;
        EXPECT_EQ(e.doc.m_undo.GetRecordCount(), records) << c.keys;
    }
}

}  // namespace
