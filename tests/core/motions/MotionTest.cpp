// Cursor motions as key sequences: the text with the start cursor marked,
// keys, the same text with the expected cursor marked. The text is loaded as
// the document loads it (with the final empty line) unless a case asks for a
// buffer without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeyCase.h"

namespace {

using Lines = std::vector<std::string>;

// Puts an engine into a known state for MotionRobustness, which works with raw lines and positions
// instead of marked text. The cursor is set last, so that the position refers to the lines finally
// in the buffer and not to the ones Load put there.
void LoadText(CEngine& e, const Lines& text, CTextPos at, bool noFinalLine) {
    e.Load(text, false);
    if (noFinalLine) {
        e.doc.m_text.SetLines(text);
    }
    e.SetCursor(at.m_line, at.m_column);
}

// Motions play on a cursor-movement question. The expected text of every
// case is its start text (a motion never changes the text) and its beeps 0;
// the command must have finished.
void RunCases(std::vector<SKeyCase> cases) {
    // The table is taken by value and walked by non-const reference because each case is changed
    // before it runs. Only x.edit is overwritten; other options a case gives, such as noFinalLine,
    // stay as written.
    for (SKeyCase& c : cases) {
        c.x.edit = false;
        // The callback adds a check that the marked texts cannot express: a key sequence may leave
        // the cursor in the right place and still have a half-entered command pending. Cases such
        // as "[x" depend on it, since the cursor would look right even if the prefix were still
        // waiting. EXPECT lets the remaining cases run after a failure.
        RunKeyCase(c, [](CEngine& e, const SKeyCase&) {
            EXPECT_EQ(e.view->m_vi.m_flags, 0u) << "the command did not finish";
        });
    }
}

// Shift-JIS pieces: two hiragana, one kanji, a full-width Latin letter.
const std::string kA = "\x82\xA0";      // hiragana
// Same character class as kA, so kA + kI is one word of four bytes, and a motion inside it has to
// step by two.
const std::string kI = "\x82\xA2";      // hiragana
// A class of its own: in kA + kI + kKan a word ends at byte 4 although no blank or punctuation
// stands there.
const std::string kKan = "\x88\x9F";    // kanji
// Shares its lead byte 0x82 with the hiragana, so the lead byte alone does not tell the class; the
// second byte has to be looked at too.
const std::string kFullA = "\x82\x60";  // full-width Latin

TEST(CharMotions, Table) {
    // Columns are bytes, but the cursor may rest only on the first byte of a character. In "a" +
    // kA + "b" two steps of l go 0, 1, 3, and $ on "ab" + kA stops at 2, not at 3. A lead byte
    // with nothing after it counts as a character of one byte, so l must not step past it. A count
    // that is too large is cut off at the edge of the line and does not make the motion fail.
    RunCases({
        {"l steps one byte", "|abc", "l", "a|bc"},
        {"l on the last character stays", "ab|c", "l", "ab|c"},
        {"3l stops on the last character", "|abc", "9l", "ab|c"},
        {"space is l", "|abc", "<Space><Space>", "ab|c"},
        {"h at column 0 stays", "|abc", "h", "|abc"},
        {"h with a count stops at 0", "abcd|ef", "9h", "|abcdef"},
        {"Backspace is h", "ab|c", "<BS>", "a|bc"},
        {"l steps over a double-byte character", "|a" + kA + "b", "ll", "a" + kA + "|b"},
        {"h steps over a double-byte character", "a" + kA + "|b", "h", "a|" + kA + "b"},
        {"l on an empty line stays", "|", "l", "|"},
        {"0 goes to column 0", "  ab|c", "0", "|  abc"},
        {"^ goes to the first non-blank", " \t ab|c", "^", " \t |abc"},
        {"^ on a line of blanks goes to its last blank", "|   ", "^", "  | "},
        {"$ goes to the last character", "|abc", "$", "ab|c"},
        {"$ lands on the first byte of a final double-byte character", "|ab" + kA, "$", "ab|" + kA},
        {"$ on an empty line stays", "|", "$", "|"},
        {"$ with a lone lead byte at the end", "|ab\x82", "$", "ab|\x82"},
        {"l over a lone lead byte at the end stays inside", "|a\x82", "ll", "a|\x82"},
    });
}

TEST(LineMotions, Table) {
    const Lines abc = {"abc", "  def", "ghi"};
    RunCases({
        {"j keeps the display column", "ab|cd\nefgh", "j", "abcd\nef|gh"},
        {"j onto a shorter line goes to its last character", "abcde|f\nab", "j", "abcdef\na|b"},
        {"j with the column 8 lands on a double-byte character", "01234567|89\nabcd\t" + kA, "j",
         "0123456789\nabcd\t|" + kA},
        {"j with the column 6 lands on the tab", "012345|6789\nabcd\t" + kA, "j",
         "0123456789\nabcd|\t" + kA},
        {"j onto a double-byte character it covers", "a|bc\n" + kA + kI, "j", "abc\n|" + kA + kI},
        {"k on line 0 stays", "a|bc\n  def\nghi", "k", "a|bc\n  def\nghi"},
        {"j on the last line stays", "ab\n|", "j", "ab\n|"},
        {"3j stops at the last line", "|abc\n  def\nghi", "9j", "abc\n  def\nghi\n|"},
        {"3k stops at line 0", "abc\n  def\ngh|i", "9k", "ab|c\n  def\nghi"},
        {"j then j comes back to the remembered column", "0123456789|ab\nxy\n0123456789ab", "jj",
         "0123456789ab\nxy\n0123456789|ab"},
        {"$ then j and k stay at the ends of the lines", "|abcdef\nab\nabcdefgh", "$jj",
         "abcdef\nab\nabcdefg|h"},
        {"$ then k", "abcdef\nab\n|abcdefgh", "$k", "abcdef\na|b\nabcdefgh"},
        {"+ goes to the first non-blank below", "ab|c\n  def\nghi", "+", "abc\n  |def\nghi"},
        {"Enter is +", "|abc\n  def\nghi", "<CR>", "abc\n  |def\nghi"},
        {"Ctrl-J is +", "|abc\n  def\nghi", "<C-j>", "abc\n  |def\nghi"},
        {"+ on the last line stays", "ab\n|", "+", "ab\n|"},
        {"5+ stops at the last line", "|abc\n  def\nghi", "5+", "abc\n  def\nghi\n|"},
        {"- goes to the first non-blank above", "abc\n  def\ngh|i", "-", "abc\n  |def\nghi"},
        {"- on line 0 stays", "ab|c\n  def\nghi", "-", "ab|c\n  def\nghi"},
        {"9- stops at line 0", "abc\n  def\n|ghi", "9-", "|abc\n  def\nghi"},
        {"G goes to the last real line", "|abc\n  def\nghi", "G", "abc\n  def\n|ghi"},
        {"G to an indented last line", "|a\n  b", "G", "a\n  |b"},
        {"1G goes to line 0", "abc\n  def\ng|hi", "1G", "|abc\n  def\nghi"},
        {"2G goes to the first non-blank of line 1", "|abc\n  def\nghi", "2G", "abc\n  |def\nghi"},
        {"99G goes to the final empty line", "|abc\n  def\nghi", "99G", "abc\n  def\nghi\n|"},
        {"G on a text whose last line is not empty", "|a\nb", "G", "a\n|b", {.noFinalLine = true}},
        {"10j takes 0 as a digit", "|0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11", "10j",
         "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n|10\n11"},
    });
}

TEST(WordMotions, Table) {
    // A word ends where the character class changes, so "foo.bar" is three words, and digits and
    // letters are one class. When w finds no further word it goes on to the last line, at its last
    // character: column 0 if that line is empty, column 6 of "foo bar" if it is not. Bytes of no
    // class are treated differently by direction: w and e pass over 0x80, b stops on it. The
    // counts of 2147483647 require the repetition to end as soon as a step can no longer move.
    RunCases({
        {"w stops at punctuation, then at the word", "|foo.bar", "w", "foo|.bar"},
        {"w twice on foo.bar", "|foo.bar", "ww", "foo.|bar"},
        {"w passes digits and letters as one word", "|123abc def", "w", "123abc |def"},
        {"w from hiragana stops at the kanji", "|" + kA + kI + kKan, "w", kA + kI + "|" + kKan},
        {"w from kanji to full-width Latin", "|" + kKan + kFullA + " x", "w",
         kKan + "|" + kFullA + " x"},
        {"w over a double-byte word and blanks", "|" + kA + kI + "  x", "w", kA + kI + "  |x"},
        {"w over half-width kana", "|\xB1\xB2\xB3x", "w", "\xB1\xB2\xB3|x"},
        {"w across an empty line", "|foo\n\n  bar", "w", "foo\n\n  |bar"},
        {"w across lines of blanks", "|foo\n   \n\t\nbar", "w", "foo\n   \n\t\n|bar"},
        {"w on the last word goes to the final empty line", "foo |bar", "w", "foo bar\n|"},
        {"3w stops when a step fails", "|foo bar", "3w", "foo bar\n|"},
        {"w on the last line with no word goes to its last character",
         "foo |bar",
         "w",
         "foo ba|r",
         {.noFinalLine = true}},
        {"w passes a byte of no class", "a|\x80 b", "w", "a\x80 |b"},
        {"w over a lone lead byte at the end", "x |\x82\ny", "w", "x \x82\n|y"},
        {"b goes to the start of the word", "foo ba|r", "b", "foo |bar"},
        {"b twice", "foo ba|r", "bb", "|foo bar"},
        {"b from column 0 goes to the last word above", "foo bar  \n\n|baz", "b",
         "foo |bar  \n\nbaz"},
        {"b at the start of the text stays", "|foo", "b", "|foo"},
        {"b onto punctuation", "foo.|bar", "b", "foo|.bar"},
        {"b over a double-byte run", "x " + kA + "|" + kI, "b", "x |" + kA + kI},
        {"b from the first word of an indented line goes up", "a\n   |b", "b", "|a\n   b"},
        {"b inside an indented line", "  a|b cd", "b", "  |ab cd"},
        {"e goes to the end of the word", "|foo bar", "e", "fo|o bar"},
        {"e from the end of a word to the next", "fo|o bar", "e", "foo ba|r"},
        {"e on foo.bar", "|foo.bar", "eee", "foo.ba|r"},
        {"e stops at the last digit", "| 123abc", "e", " 12|3abc"},
        {"e continues on the next line", "fo|o\nx y", "e", "foo\n|x y"},
        {"e over a double-byte run", "|" + kA + kI + " x", "e", kA + "|" + kI + " x"},
        {"e at the end of the text stays", "fo|o", "e", "fo|o", {.noFinalLine = true}},
        {"e onto blanks on the last line", "fo|o  ", "e", "foo | ", {.noFinalLine = true}},
        {"e across an empty line", "a|b\n\n cd", "e", "ab\n\n c|d"},
        {"e passes a byte of no class", "|a \x80 b", "ee", "a \x80 |b"},
        {"b stops at a byte of no class", "a \x80 |b", "b", "a |\x80 b"},
        {"huge count of e ends", "|a b", "2147483647e", "a b\n|"},
        {"huge count of b ends", "a b\n|c", "2147483647b", "|a b\nc"},
        {"huge count of w ends", "|a b\nc", "2147483647w", "a b\nc\n|"},
    });
}

TEST(BigWordMotions, Table) {
    // Only blanks and line ends separate a WORD, so punctuation and class changes are passed over:
    // W on "foo.bar baz" goes straight to column 8. The end of a WORD is the first byte of its
    // last character: E over "a " + kA + kI gives column 4, not 5. With no WORD left, E goes to
    // the final empty line at column 0, as W does.
    RunCases({
        {"W passes punctuation", "|foo.bar baz", "W", "foo.bar |baz"},
        {"W to the next line", "|foo\n  bar", "W", "foo\n  |bar"},
        {"W on the final empty line", "|foo", "W", "foo\n|"},
        {"W with no further WORD on the last line",
         "foo |bar",
         "W",
         "foo ba|r",
         {.noFinalLine = true}},
        {"3W", "|a b c d", "3W", "a b c |d"},
        {"B goes back a WORD", "foo.bar |baz", "B", "|foo.bar baz"},
        {"B to the previous line", "foo bar\n   |baz", "B", "foo |bar\n   baz"},
        {"B at the start stays", "|foo", "3B", "|foo"},
        {"E goes to the end of the WORD", "|foo.bar baz", "E", "foo.ba|r baz"},
        {"E from the end goes to the next", "foo.ba|r baz", "E", "foo.bar ba|z"},
        {"E across lines", "fo|o\n\n  bar", "E", "foo\n\n  ba|r"},
        {"E onto an empty last line gives column 0", "fo|o", "E", "foo\n|"},
        {"E over double-byte characters", "|a " + kA + kI, "E", "a " + kA + "|" + kI},
        {"huge count of W ends", "|a b", "2147483647W", "a b\n|"},
        {"huge count of E ends", "|a b", "2147483647E", "a b\n|"},
    });
}

TEST(ParagraphAndSection, Table) {
    const Lines para = {"a", "b", "c", "", "", "f", "g"};
    const Lines sect = {"x", " {", "{ }", "{", "y", "{", "z"};
    RunCases({
        {"} stops at the first empty line", "a\n|b\nc\n\n\nf\ng", "}", "a\nb\nc\n|\n\nf\ng"},
        {"} from an empty line passes its empty neighbour", "a\nb\nc\n|\n\nf\ng", "}",
         "a\nb\nc\n\n\nf\ng\n|"},
        {"}} ", "|a\nb\nc\n\n\nf\ng", "}}", "a\nb\nc\n\n\nf\ng\n|"},
        {"2} counts boundaries", "|a\n\nb\n\nc", "2}", "a\n\nb\n|\nc"},
        {"} on the last line stays", "a\nb\nc\n\n\nf\ng\n|", "}", "a\nb\nc\n\n\nf\ng\n|"},
        {"a line of blanks is no boundary", "|a\n  \nb", "}", "a\n  \nb\n|"},
        {"{ stops at the empty line above", "a\nb\nc\n\n\nf\n|g", "{", "a\nb\nc\n\n|\nf\ng"},
        {"{ from an empty line passes its neighbour", "a\nb\nc\n\n|\nf\ng", "{",
         "|a\nb\nc\n\n\nf\ng"},
        {"{ on line 0 stays", "|a\nb\nc\n\n\nf\ng", "{", "|a\nb\nc\n\n\nf\ng"},
        {"]] stops only on a line that is exactly {", "|x\n {\n{ }\n{\ny\n{\nz", "]]",
         "x\n {\n{ }\n|{\ny\n{\nz"},
        {"2]]", "|x\n {\n{ }\n{\ny\n{\nz", "2]]", "x\n {\n{ }\n{\ny\n|{\nz"},
        {"]] without a further section goes to the last line", "x\n {\n{ }\n{\ny\n|{\nz", "]]",
         "x\n {\n{ }\n{\ny\n{\nz\n|"},
        {"[[ goes to the section above", "x\n {\n{ }\n{\ny\n{\nz|", "[[",
         "x\n {\n{ }\n{\ny\n|{\nz"},
        {"[[ without one goes to line 0", "x\n {\n{ }\n|{\ny\n{\nz", "[[",
         "|x\n {\n{ }\n{\ny\n{\nz"},
        {"[ and another key does nothing", "|x\n {\n{ }\n{\ny\n{\nz", "[x",
         "|x\n {\n{ }\n{\ny\n{\nz"},
        {"] and another key does nothing", "|x\n {\n{ }\n{\ny\n{\nz", "][",
         "|x\n {\n{ }\n{\ny\n{\nz"},
    });
}

TEST(BracketMotion, Table) {
    // The search takes the first bracket at or after the cursor and counts nesting from there. In
    // "f(a[1], (b))" that is column 1; the pair at 8 and 10 has to be counted off before column 11
    // is accepted as the partner. In "\x82[(x)" the "[" is the second byte of a pair; taken for a
    // bracket, it would have no partner and the cursor would not move.
    RunCases({
        {"% from before the bracket", "|f(a[1], (b))", "%", "f(a[1], (b)|)"},
        {"% backward", "f(a[1], (b)|)", "%", "f|(a[1], (b))"},
        {"% on an inner bracket", "f(a|[1], (b))", "%", "f(a[1|], (b))"},
        {"% across lines", "|{\n  x\n}", "%", "{\n  x\n|}"},
        {"% backward across an empty line", "(\n\n|)", "%", "|(\n\n)"},
        {"% with no partner", "|a)b", "%", "|a)b"},
        {"% with an open bracket and no partner", "|(a\nb", "%", "|(a\nb"},
        {"% with no bracket", "|abc", "%", "|abc"},
        {"% skips brackets that are second bytes", "|\x82[(x)", "%", "\x82[(x|)"},
    });
}

TEST(FindMotions, Table) {
    // A find either succeeds for the whole count or leaves the cursor alone, but it is remembered
    // even when it fails: after 3fx on "axbxc", ; goes to the first x at column 1, without the old
    // count. A comma reverses the direction for one search only: from column 2 of "xaxbx", "fx,;"
    // goes 4, 2, 4. In "\x82xyx" the x at 1 is a second byte, so the hit is at 3. The literals
    // with \x01 are split before the b, which would otherwise be read as another hex digit.
    RunCases({
        {"fx", "|abxcx", "fx", "ab|xcx"},
        {"2fx", "|abxcx", "2fx", "abxc|x"},
        {"3fx with only two fails", "|axbxc", "3fx", "|axbxc"},
        {"3fx fails, ; finds the first", "|axbxc", "3fx;", "a|xbxc"},
        {"fx does not see the cursor's own character", "|xax", "fx", "xa|x"},
        {"tx stops before", "|abxcd", "tx", "a|bxcd"},
        {"Fx", "xabxc|d", "Fx", "xab|xcd"},
        {"Tx stops after", "abxc|d", "Tx", "abx|cd"},
        {"Fx at column 0 fails", "|xa", "Fx", "|xa"},
        {"; repeats", "|xaxbxcx", "fx;;", "xaxbxc|x"},
        {", goes the other way, ; forward again", "xa|xbx", "fx,;", "xaxb|x"},
        {", after Fx goes forward", "xa|xbx", "Fx,", "xa|xbx"},
        {"; before any find does nothing", "|xax", ";,", "|xax"},
        {"f over a double-byte character", "|" + kA + "x", "fx", kA + "|x"},
        {"f skips a second byte equal to the character", "|\x82xyx", "fx", "\x82xy|x"},
        {"F skips a second byte equal to the character", "x\x82x|y", "Fx", "|x\x82xy"},
        {"f with a tab", "|a\tb", "f<Tab>", "a|\tb"},
        {"f with a key that cannot be searched does nothing",
         "|a\x01"
         "b",
         "f<C-a>",
         "|a\x01"
         "b"},
        {"huge count f ends", "|axx", "2147483647fx", "|axx"},
    });
}

TEST(ScreenMotions, Table) {
    std::string t23;
    for (int i = 0; i < 23; ++i)
        t23 += (i ? "\n  line " : "  line ") + std::to_string(i);
    RunCases({
        {"H goes to line 0", CursorIn(t23, "|  line 10"), "H", CursorIn(t23, "  |line 0")},
        {"2H goes to line 2", CursorIn(t23, "|  line 10"), "2H", CursorIn(t23, "  |line 2")},
        {"99H stops at the last line", CursorIn(t23, "|  line 10"), "99H", t23 + "\n|"},
        {"M in 24 lines goes to line 12", CursorIn(t23, "|  line 0"), "M",
         CursorIn(t23, "  |line 12")},
        {"L goes to the final empty line", CursorIn(t23, "|  line 0"), "L", t23 + "\n|"},
        {"2L goes two lines above the last", CursorIn(t23, "|  line 0"), "2L",
         CursorIn(t23, "  |line 21")},
        {"99L stops at line 0", CursorIn(t23, "|  line 5"), "99L", CursorIn(t23, "  |line 0")},
    });
}

// The remembered column follows the motions that set it and is left alone by
// j and k.
TEST(RememberedColumn, FollowsMotions) {
    CEngine e;
    // The short line in the middle forces the actual column to differ from the remembered one,
    // which lines of equal length would never show.
    e.Load({"abcdef", "ab", "abcdef"}, false);
    e.SetCursor(0, 4);
    e.Keys("j");
    EXPECT_EQ(e.view->m_svCurColumn, 4);
    EXPECT_EQ(e.view->m_curColumn, 1);
    e.Keys("j");
    EXPECT_EQ(e.Cursor(), CTextPos(2, 4));
    e.Keys("$");
    // After $ the remembered column is a marker for the line end, not the number 5, so that a
    // later j or k can follow lines of different lengths.
    EXPECT_EQ(e.view->m_svCurColumn, kColumnEnd);
    EXPECT_EQ(e.view->m_curColumn, 5);
    e.Keys("h");
    // Leaving the end with h replaces the marker by the real column, 5 - 1 = 4.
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
        // A new engine for each case, so that neither the remembered column nor the last find of
        // one motion affects the next.
        CEngine e;
        e.Load(text, false);
        e.SetCursor(1, 3);
        e.Keys(std::string("$") + c.keys);
        EXPECT_EQ(e.view->m_svCurColumn, c.sv) << c.keys;
        // The marker is no position and cannot be compared with the cursor. For every other case,
        // the remembered column must be the one where the motion ended.
        if (c.sv != kColumnEnd) {
            EXPECT_EQ(e.view->m_curColumn, c.sv) << c.keys;
        }
    }
    // `]]` and `}` on the last line: `]]` still requests remember, `}` not.
    CEngine e;
    e.Load({"ab"}, false, {});
    e.doc.m_text.SetLines({"abc"});
    e.SetCursor(0, 0);
    // This has to come before ]], which replaces the marker; in the other order there would be
    // nothing left to show that } keeps it.
    e.Keys("$}");
    EXPECT_EQ(e.view->m_svCurColumn, kColumnEnd);
    e.Keys("]]");
    // The cursor has not left column 2, yet the marker is gone: asking for the column to be
    // remembered is enough, even without a move.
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
    // Plain motions, counts that run past the edges of these short texts, and ; and , with no find
    // before them, as each key gets a new engine.
    const char* keys[] = {"h",  "l",    "j",    "k",       "0",  "^",  "$",  "+",  "-",
                          "G",  "3G",   "w",    "b",       "e",  "W",  "B",  "E",  "}",
                          "{",  "]]",   "[[",   "%",       "fa", "Fa", "ta", "Ta", ";",
                          ",",  "H",    "M",    "L",       "5w", "5b", "5e", "5W", "5B",
                          "5E", "<CR>", "<BS>", "<Space>", "9l", "9h", "9j", "9k"};
    for (bool noFinal : {false, true}) {
        for (const Lines& text : texts) {
            // Serves only to count lines and measure their lengths as the buffer really holds
            // them, so that the final empty line is among the starting positions when there is
            // one.
            CEngine probe;
            LoadText(probe, text, {0, 0}, noFinal);
            const int lines = probe.doc.m_text.GetLineCount();
            for (int line = 0; line < lines; ++line) {
                const int len = static_cast<int>(probe.doc.m_text.GetLine(line).size());
                // The column runs up to and including the length, so motions also start just past
                // the last character and, since every byte is tried, in the middle of double-byte
                // characters. An empty line still gives one start, column 0.
                for (int col = 0; col <= len; ++col) {
                    for (const char* k : keys) {
                        CEngine e;
                        LoadText(e, text, {line, col}, noFinal);
                        e.Keys(k);
                        const CTextPos p = e.Cursor();
                        ASSERT_GE(p.m_line, 0) << k;
                        // ASSERT and not EXPECT: the line number is used as an index right below,
                        // so the test must stop if it is out of range.
                        ASSERT_LT(p.m_line, e.doc.m_text.GetLineCount()) << k;
                        const int plen = static_cast<int>(e.doc.m_text.GetLine(p.m_line).size());
                        ASSERT_GE(p.m_column, 0) << k;
                        // The cursor rests on a character, or at 0 of an empty line.
                        if (p != CTextPos(line, col)) {
                            // Checked only if the cursor moved, because a start at the column just
                            // past the end is set by the test itself, and a motion that fails may
                            // leave it there.
                            ASSERT_TRUE(p.m_column < plen || p.m_column == 0)
                                << k << " from (" << line << ", " << col << ")";
                        }
                        // A motion that fails must also end its command; otherwise the next key
                        // would be taken as part of it.
                        ASSERT_EQ(e.view->m_vi.m_flags, 0u) << k;
                    }
                }
            }
        }
    }
}

}  // namespace
