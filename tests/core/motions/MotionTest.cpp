// Cursor motions as key sequences: start text and cursor, keys, expected
// cursor. The text is loaded as the document loads it (with the final empty
// line) unless a case asks for a buffer without it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"

inline void PrintTo(const CTextPos& p, std::ostream* os) {
    *os << "(" << p.m_line << ", " << p.m_column << ")";
}

namespace {

using Lines = std::vector<std::string>;

struct SMotionCase {
    const char* name;
    Lines text;
    CTextPos start;
    const char* keys;
    CTextPos expect;
    bool noFinalLine = false;  // the buffer is exactly text, no empty line after it
};

void LoadCase(CEngine& e, const SMotionCase& c) {
    e.Load(c.text, false);
    if (c.noFinalLine) {
        e.doc.m_text.SetLines(c.text);
        e.view->m_lineCount = e.doc.m_text.GetLineCount();
    }
    e.SetCursor(c.start.m_line, c.start.m_column);
}

void RunCases(const std::vector<SMotionCase>& cases) {
    for (const SMotionCase& c : cases) {
        CEngine e;
        LoadCase(e, c);
        const std::vector<std::string> before = BufferLines(e.doc.m_text);
        e.Keys(c.keys);
        EXPECT_EQ(e.Cursor(), c.expect) << c.name;
        EXPECT_EQ(e.Beeps(), 0) << c.name << ": a motion never beeps";
        EXPECT_EQ(BufferLines(e.doc.m_text), before) << c.name << ": a motion changed the text";
        EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand) << c.name;
        EXPECT_EQ(e.view->m_vi.m_flags, 0u) << c.name << ": the command did not finish";
    }
}

// Shift-JIS pieces: two hiragana, one kanji, a full-width Latin letter.
const std::string kA = "\x82\xA0";      // hiragana
const std::string kI = "\x82\xA2";      // hiragana
const std::string kKan = "\x88\x9F";    // kanji
const std::string kFullA = "\x82\x60";  // full-width Latin

TEST(CharMotions, Table) {
    RunCases({
        {"l steps one byte", {"abc"}, {0, 0}, "l", {0, 1}},
        {"l on the last character stays", {"abc"}, {0, 2}, "l", {0, 2}},
        {"3l stops on the last character", {"abc"}, {0, 0}, "9l", {0, 2}},
        {"space is l", {"abc"}, {0, 0}, "<Space><Space>", {0, 2}},
        {"h at column 0 stays", {"abc"}, {0, 0}, "h", {0, 0}},
        {"h with a count stops at 0", {"abcdef"}, {0, 4}, "9h", {0, 0}},
        {"Backspace is h", {"abc"}, {0, 2}, "<BS>", {0, 1}},
        {"l steps over a double-byte character", {"a" + kA + "b"}, {0, 0}, "ll", {0, 3}},
        {"h steps over a double-byte character", {"a" + kA + "b"}, {0, 3}, "h", {0, 1}},
        {"l on an empty line stays", {""}, {0, 0}, "l", {0, 0}},
        {"0 goes to column 0", {"  abc"}, {0, 4}, "0", {0, 0}},
        {"^ goes to the first non-blank", {" \t abc"}, {0, 5}, "^", {0, 3}},
        {"^ on a line of blanks goes to its last blank", {"   "}, {0, 0}, "^", {0, 2}},
        {"$ goes to the last character", {"abc"}, {0, 0}, "$", {0, 2}},
        {"$ lands on the first byte of a final double-byte character",
         {"ab" + kA},
         {0, 0},
         "$",
         {0, 2}},
        {"$ on an empty line stays", {""}, {0, 0}, "$", {0, 0}},
        {"$ with a lone lead byte at the end", {"ab\x82"}, {0, 0}, "$", {0, 2}},
        {"l over a lone lead byte at the end stays inside", {"a\x82"}, {0, 0}, "ll", {0, 1}},
    });
}

TEST(LineMotions, Table) {
    const Lines abc = {"abc", "  def", "ghi"};
    RunCases({
        {"j keeps the display column", {"abcd", "efgh"}, {0, 2}, "j", {1, 2}},
        {"j onto a shorter line goes to its last character", {"abcdef", "ab"}, {0, 5}, "j", {1, 1}},
        {"j with the column 8 lands on a double-byte character",
         {"0123456789", "abcd\t" + kA},
         {0, 8},
         "j",
         {1, 5}},
        {"j with the column 6 lands on the tab",
         {"0123456789", "abcd\t" + kA},
         {0, 6},
         "j",
         {1, 4}},
        {"j onto a double-byte character it covers", {"abc", kA + kI}, {0, 1}, "j", {1, 0}},
        {"k on line 0 stays", abc, {0, 1}, "k", {0, 1}},
        {"j on the last line stays", {"ab"}, {1, 0}, "j", {1, 0}},
        {"3j stops at the last line", abc, {0, 0}, "9j", {3, 0}},
        {"3k stops at line 0", abc, {2, 2}, "9k", {0, 2}},
        {"j then j comes back to the remembered column",
         {"0123456789ab", "xy", "0123456789ab"},
         {0, 10},
         "jj",
         {2, 10}},
        {"$ then j and k stay at the ends of the lines",
         {"abcdef", "ab", "abcdefgh"},
         {0, 0},
         "$jj",
         {2, 7}},
        {"$ then k", {"abcdef", "ab", "abcdefgh"}, {2, 0}, "$k", {1, 1}},
        {"+ goes to the first non-blank below", abc, {0, 2}, "+", {1, 2}},
        {"Enter is +", abc, {0, 0}, "<CR>", {1, 2}},
        {"Ctrl-J is +", abc, {0, 0}, "<C-j>", {1, 2}},
        {"+ on the last line stays", {"ab"}, {1, 0}, "+", {1, 0}},
        {"5+ stops at the last line", abc, {0, 0}, "5+", {3, 0}},
        {"- goes to the first non-blank above", abc, {2, 2}, "-", {1, 2}},
        {"- on line 0 stays", abc, {0, 2}, "-", {0, 2}},
        {"9- stops at line 0", abc, {2, 0}, "9-", {0, 0}},
        {"G goes to the last real line", abc, {0, 0}, "G", {2, 0}},
        {"G to an indented last line", {"a", "  b"}, {0, 0}, "G", {1, 2}},
        {"1G goes to line 0", abc, {2, 1}, "1G", {0, 0}},
        {"2G goes to the first non-blank of line 1", abc, {0, 0}, "2G", {1, 2}},
        {"99G goes to the final empty line", abc, {0, 0}, "99G", {3, 0}},
        {"G on a text whose last line is not empty", {"a", "b"}, {0, 0}, "G", {1, 0}, true},
        {"10j takes 0 as a digit",
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
         {0, 0},
         "10j",
         {10, 0}},
    });
}

TEST(WordMotions, Table) {
    RunCases({
        {"w stops at punctuation, then at the word", {"foo.bar"}, {0, 0}, "w", {0, 3}},
        {"w twice on foo.bar", {"foo.bar"}, {0, 0}, "ww", {0, 4}},
        {"w passes digits and letters as one word", {"123abc def"}, {0, 0}, "w", {0, 7}},
        {"w from hiragana stops at the kanji", {kA + kI + kKan}, {0, 0}, "w", {0, 4}},
        {"w from kanji to full-width Latin", {kKan + kFullA + " x"}, {0, 0}, "w", {0, 2}},
        {"w over a double-byte word and blanks", {kA + kI + "  x"}, {0, 0}, "w", {0, 6}},
        {"w over half-width kana", {"\xB1\xB2\xB3x"}, {0, 0}, "w", {0, 3}},
        {"w across an empty line", {"foo", "", "  bar"}, {0, 0}, "w", {2, 2}},
        {"w across lines of blanks", {"foo", "   ", "\t", "bar"}, {0, 0}, "w", {3, 0}},
        {"w on the last word goes to the final empty line", {"foo bar"}, {0, 4}, "w", {1, 0}},
        {"3w stops when a step fails", {"foo bar"}, {0, 0}, "3w", {1, 0}},
        {"w on the last line with no word goes to its last character",
         {"foo bar"},
         {0, 4},
         "w",
         {0, 6},
         true},
        {"w passes a byte of no class", {"a\x80 b"}, {0, 1}, "w", {0, 3}},
        {"w over a lone lead byte at the end", {"x \x82", "y"}, {0, 2}, "w", {1, 0}},
        {"b goes to the start of the word", {"foo bar"}, {0, 6}, "b", {0, 4}},
        {"b twice", {"foo bar"}, {0, 6}, "bb", {0, 0}},
        {"b from column 0 goes to the last word above",
         {"foo bar  ", "", "baz"},
         {2, 0},
         "b",
         {0, 4}},
        {"b at the start of the text stays", {"foo"}, {0, 0}, "b", {0, 0}},
        {"b onto punctuation", {"foo.bar"}, {0, 4}, "b", {0, 3}},
        {"b over a double-byte run", {"x " + kA + kI}, {0, 4}, "b", {0, 2}},
        {"b from the first word of an indented line goes up", {"a", "   b"}, {1, 3}, "b", {0, 0}},
        {"b inside an indented line", {"  ab cd"}, {0, 3}, "b", {0, 2}},
        {"e goes to the end of the word", {"foo bar"}, {0, 0}, "e", {0, 2}},
        {"e from the end of a word to the next", {"foo bar"}, {0, 2}, "e", {0, 6}},
        {"e on foo.bar", {"foo.bar"}, {0, 0}, "eee", {0, 6}},
        {"e stops at the last digit", {" 123abc"}, {0, 0}, "e", {0, 3}},
        {"e continues on the next line", {"foo", "x y"}, {0, 2}, "e", {1, 0}},
        {"e over a double-byte run", {kA + kI + " x"}, {0, 0}, "e", {0, 2}},
        {"e at the end of the text stays", {"foo"}, {0, 2}, "e", {0, 2}, true},
        {"e onto blanks on the last line", {"foo  "}, {0, 2}, "e", {0, 4}, true},
        {"e across an empty line", {"ab", "", " cd"}, {0, 1}, "e", {2, 2}},
        {"e passes a byte of no class", {"a \x80 b"}, {0, 0}, "ee", {0, 4}},
        {"b stops at a byte of no class", {"a \x80 b"}, {0, 4}, "b", {0, 2}},
        {"huge count of e ends", {"a b"}, {0, 0}, "2147483647e", {1, 0}},
        {"huge count of b ends", {"a b", "c"}, {1, 0}, "2147483647b", {0, 0}},
        {"huge count of w ends", {"a b", "c"}, {0, 0}, "2147483647w", {2, 0}},
    });
}

TEST(BigWordMotions, Table) {
    RunCases({
        {"W passes punctuation", {"foo.bar baz"}, {0, 0}, "W", {0, 8}},
        {"W to the next line", {"foo", "  bar"}, {0, 0}, "W", {1, 2}},
        {"W on the final empty line", {"foo"}, {0, 0}, "W", {1, 0}},
        {"W with no further WORD on the last line", {"foo bar"}, {0, 4}, "W", {0, 6}, true},
        {"3W", {"a b c d"}, {0, 0}, "3W", {0, 6}},
        {"B goes back a WORD", {"foo.bar baz"}, {0, 8}, "B", {0, 0}},
        {"B to the previous line", {"foo bar", "   baz"}, {1, 3}, "B", {0, 4}},
        {"B at the start stays", {"foo"}, {0, 0}, "3B", {0, 0}},
        {"E goes to the end of the WORD", {"foo.bar baz"}, {0, 0}, "E", {0, 6}},
        {"E from the end goes to the next", {"foo.bar baz"}, {0, 6}, "E", {0, 10}},
        {"E across lines", {"foo", "", "  bar"}, {0, 2}, "E", {2, 4}},
        {"E onto an empty last line gives column 0", {"foo"}, {0, 2}, "E", {1, 0}},
        {"E over double-byte characters", {"a " + kA + kI}, {0, 0}, "E", {0, 4}},
        {"huge count of W ends", {"a b"}, {0, 0}, "2147483647W", {1, 0}},
        {"huge count of E ends", {"a b"}, {0, 0}, "2147483647E", {1, 0}},
    });
}

TEST(ParagraphAndSection, Table) {
    const Lines para = {"a", "b", "c", "", "", "f", "g"};
    const Lines sect = {"x", " {", "{ }", "{", "y", "{", "z"};
    RunCases({
        {"} stops at the first empty line", para, {1, 0}, "}", {3, 0}},
        {"} from an empty line passes its empty neighbour", para, {3, 0}, "}", {7, 0}},
        {"}} ", para, {0, 0}, "}}", {7, 0}},
        {"2} counts boundaries", {"a", "", "b", "", "c"}, {0, 0}, "2}", {3, 0}},
        {"} on the last line stays", para, {7, 0}, "}", {7, 0}},
        {"a line of blanks is no boundary", {"a", "  ", "b"}, {0, 0}, "}", {3, 0}},
        {"{ stops at the empty line above", para, {6, 0}, "{", {4, 0}},
        {"{ from an empty line passes its neighbour", para, {4, 0}, "{", {0, 0}},
        {"{ on line 0 stays", para, {0, 0}, "{", {0, 0}},
        {"]] stops only on a line that is exactly {", sect, {0, 0}, "]]", {3, 0}},
        {"2]]", sect, {0, 0}, "2]]", {5, 0}},
        {"]] without a further section goes to the last line", sect, {5, 0}, "]]", {7, 0}},
        {"[[ goes to the section above", sect, {6, 1}, "[[", {5, 0}},
        {"[[ without one goes to line 0", sect, {3, 0}, "[[", {0, 0}},
        {"[ and another key does nothing", sect, {0, 0}, "[x", {0, 0}},
        {"] and another key does nothing", sect, {0, 0}, "][", {0, 0}},
    });
}

TEST(BracketMotion, Table) {
    RunCases({
        {"% from before the bracket", {"f(a[1], (b))"}, {0, 0}, "%", {0, 11}},
        {"% backward", {"f(a[1], (b))"}, {0, 11}, "%", {0, 1}},
        {"% on an inner bracket", {"f(a[1], (b))"}, {0, 3}, "%", {0, 5}},
        {"% across lines", {"{", "  x", "}"}, {0, 0}, "%", {2, 0}},
        {"% backward across an empty line", {"(", "", ")"}, {2, 0}, "%", {0, 0}},
        {"% with no partner", {"a)b"}, {0, 0}, "%", {0, 0}},
        {"% with an open bracket and no partner", {"(a", "b"}, {0, 0}, "%", {0, 0}},
        {"% with no bracket", {"abc"}, {0, 0}, "%", {0, 0}},
        {"% skips brackets that are second bytes", {"\x82[(x)"}, {0, 0}, "%", {0, 4}},
    });
}

TEST(FindMotions, Table) {
    RunCases({
        {"fx", {"abxcx"}, {0, 0}, "fx", {0, 2}},
        {"2fx", {"abxcx"}, {0, 0}, "2fx", {0, 4}},
        {"3fx with only two fails", {"axbxc"}, {0, 0}, "3fx", {0, 0}},
        {"3fx fails, ; finds the first", {"axbxc"}, {0, 0}, "3fx;", {0, 1}},
        {"fx does not see the cursor's own character", {"xax"}, {0, 0}, "fx", {0, 2}},
        {"tx stops before", {"abxcd"}, {0, 0}, "tx", {0, 1}},
        {"Fx", {"xabxcd"}, {0, 5}, "Fx", {0, 3}},
        {"Tx stops after", {"abxcd"}, {0, 4}, "Tx", {0, 3}},
        {"Fx at column 0 fails", {"xa"}, {0, 0}, "Fx", {0, 0}},
        {"; repeats", {"xaxbxcx"}, {0, 0}, "fx;;", {0, 6}},
        {", goes the other way, ; forward again", {"xaxbx"}, {0, 2}, "fx,;", {0, 4}},
        {", after Fx goes forward", {"xaxbx"}, {0, 2}, "Fx,", {0, 2}},
        {"; before any find does nothing", {"xax"}, {0, 0}, ";,", {0, 0}},
        {"f over a double-byte character", {kA + "x"}, {0, 0}, "fx", {0, 2}},
        {"f skips a second byte equal to the character", {"\x82xyx"}, {0, 0}, "fx", {0, 3}},
        {"F skips a second byte equal to the character", {"x\x82xy"}, {0, 3}, "Fx", {0, 0}},
        {"f with a tab", {"a\tb"}, {0, 0}, "f<Tab>", {0, 1}},
        {"f with a key that cannot be searched does nothing",
         {"a\x01"
          "b"},
         {0, 0},
         "f<C-a>",
         {0, 0}},
        {"huge count f ends", {"axx"}, {0, 0}, "2147483647fx", {0, 0}},
    });
}

TEST(ScreenMotions, Table) {
    Lines t23;
    for (int i = 0; i < 23; ++i)
        t23.push_back("  line " + std::to_string(i));
    RunCases({
        {"H goes to line 0", t23, {10, 0}, "H", {0, 2}},
        {"2H goes to line 2", t23, {10, 0}, "2H", {2, 2}},
        {"99H stops at the last line", t23, {10, 0}, "99H", {23, 0}},
        {"M in 24 lines goes to line 12", t23, {0, 0}, "M", {12, 2}},
        {"L goes to the final empty line", t23, {0, 0}, "L", {23, 0}},
        {"2L goes two lines above the last", t23, {0, 0}, "2L", {21, 2}},
        {"99L stops at line 0", t23, {5, 0}, "99L", {0, 2}},
    });
}

// The remembered column follows the motions that set it and is left alone by
// j and k.
TEST(RememberedColumn, FollowsMotions) {
    CEngine e;
    e.Load({"abcdef", "ab", "abcdef"}, false);
    e.SetCursor(0, 4);
    e.Keys("j");
    EXPECT_EQ(e.view->m_svCurColumn, 4);
    EXPECT_EQ(e.view->m_curColumn, 1);
    e.Keys("j");
    EXPECT_EQ(e.Cursor(), CTextPos(2, 4));
    e.Keys("$");
    EXPECT_EQ(e.view->m_svCurColumn, kColumnEnd);
    EXPECT_EQ(e.view->m_curColumn, 5);
    e.Keys("h");
    EXPECT_EQ(e.view->m_svCurColumn, 4);
    e.Keys("0");
    EXPECT_EQ(e.view->m_svCurColumn, 0);
}

// After `$` the remembered column is the end of the line; a motion that
// requests remember replaces it, one that cannot move (or only requests a
// move) leaves it.
TEST(RememberedColumn, AfterDollarByMotion) {
    const Lines text = {"  a(x) bx", "  a(b) x {", "{", "c  x"};
    const struct {
        const char* keys;
        int sv;
    } cases[] = {
        {"l", kColumnEnd},   // cannot move from the last character
        {"j", kColumnEnd},   // j and k never set it
        {"%", kColumnEnd},   // '{' without partner
        {"fx", kColumnEnd},  // no x after the cursor
        {"h", 8},           {"w", 0}, {"b", 7},  {"e", 0},  {"W", 0},  {"B", 7},  {"E", 0},
        {"}", 0},           {"{", 0}, {"]]", 0}, {"[[", 0}, {"Fa", 2}, {"Ta", 3}, {"H", 2},
        {"M", 0},           {"L", 0}, {"G", 0},  {"+", 0},  {"-", 2},  {"^", 2},  {"0", 0},
    };
    for (const auto& c : cases) {
        CEngine e;
        e.Load(text, false);
        e.SetCursor(1, 3);
        e.Keys(std::string("$") + c.keys);
        EXPECT_EQ(e.view->m_svCurColumn, c.sv) << c.keys;
        if (c.sv != kColumnEnd) {
            EXPECT_EQ(e.view->m_curColumn, c.sv) << c.keys;
        }
    }
    // `]]` and `}` on the last line: `]]` still requests remember, `}` not.
    CEngine e;
    e.Load({"ab"}, false, {});
    e.doc.m_text.SetLines({"abc"});
    e.view->m_lineCount = 1;
    e.SetCursor(0, 0);
    e.Keys("$}");
    EXPECT_EQ(e.view->m_svCurColumn, kColumnEnd);
    e.Keys("]]");
    EXPECT_EQ(e.view->m_svCurColumn, 2);
}

// Every motion key from every cursor position over texts of awkward bytes
// (lone lead bytes, bytes of no class, lead bytes before invalid second
// bytes, empty lines, one-line buffers) ends inside the text.
TEST(MotionRobustness, EveryMotionStaysInsideTheText) {
    const std::vector<Lines> texts = {
        {""},
        {"\x82"},
        {"\x82 ", "\xFF\x80\xFE", ""},
        {"a\x82\xA0\x82", "\x81\x81\x81", "\xE0", "(", "[\x82]"},
        {"\t\t", " ", "{", "}", "x)"},
        {kA + kI + kKan + "\xB1\xB2" + "foo.bar", "", "  " + kFullA + "\x80"},
    };
    const char* keys[] = {"h",  "l",    "j",    "k",       "0",  "^",  "$",  "+",  "-",
                          "G",  "3G",   "w",    "b",       "e",  "W",  "B",  "E",  "}",
                          "{",  "]]",   "[[",   "%",       "fa", "Fa", "ta", "Ta", ";",
                          ",",  "H",    "M",    "L",       "5w", "5b", "5e", "5W", "5B",
                          "5E", "<CR>", "<BS>", "<Space>", "9l", "9h", "9j", "9k"};
    for (bool noFinal : {false, true}) {
        for (const Lines& text : texts) {
            CEngine probe;
            LoadCase(probe, {"", text, {0, 0}, "", {0, 0}, noFinal});
            const int lines = probe.doc.m_text.GetLineCount();
            for (int line = 0; line < lines; ++line) {
                const int len = static_cast<int>(probe.doc.m_text.GetLine(line).size());
                for (int col = 0; col <= len; ++col) {
                    for (const char* k : keys) {
                        CEngine e;
                        LoadCase(e, {"", text, {line, col}, "", {0, 0}, noFinal});
                        e.Keys(k);
                        const CTextPos p = e.Cursor();
                        ASSERT_GE(p.m_line, 0) << k;
                        ASSERT_LT(p.m_line, e.doc.m_text.GetLineCount()) << k;
                        const int plen = static_cast<int>(e.doc.m_text.GetLine(p.m_line).size());
                        ASSERT_GE(p.m_column, 0) << k;
                        // The cursor rests on a character, or at 0 of an empty line.
                        if (p != CTextPos(line, col)) {
                            ASSERT_TRUE(p.m_column < plen || p.m_column == 0)
                                << k << " from (" << line << ", " << col << ")";
                        }
                        ASSERT_EQ(e.view->m_vi.m_flags, 0u) << k;
                    }
                }
            }
        }
    }
}

}  // namespace
