// The motion steps as free functions on a bare text buffer: no host, no
// application, no document. Each row: text, start, one call, the position
// it gives and what it returns.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "vi/TextMotions.h"

// Drives the motions in two ways. Most tests list SStepCase rows and pass them to RunSteps, which
// loads a buffer for each row, applies the row's motion to a copy of its start, and compares the
// returned bool and the position left behind. Counted, Find and Search wrap functions of other
// shapes as one Motion, so that a single runner serves all rows. The boundary test instead sets
// CBoundaryTable against the walking functions on generated texts, and the last test calls
// RepeatMotion itself to watch its visitor. PrintTo lets gtest show positions in failure messages.
inline void PrintTo(const CTextPos& p, std::ostream* os) {
    *os << "(" << p.m_line << ", " << p.m_column << ")";
}

namespace {

using Lines = std::vector<std::string>;
using Motion = std::function<bool(const CTextBuffer&, CTextPos&)>;

// Rows are brace-initialized by position, so a new or moved field changes the meaning of each
// existing row.
struct SStepCase {
    const char* name;
    Lines text;  // loaded as the document loads texts: a final empty line follows
    // Line and column count from zero and the column counts bytes: in "a" + kKan + "b" the b
    // stands at column 3.
    CTextPos start;
    Motion motion;
    CTextPos expect;
    // Independent of whether the position moved: the W row starting at {0, 3} expects false
    // together with a move to {1, 0}.
    bool result;
};

// Repeats a step with the shared count loop, as a key with a count does.
Motion Counted(bool (*step)(const CTextBuffer&, CTextPos&), int n) {
    // step and n are captured by value because the lambda runs from the table long after Counted
    // has returned.
    return [step, n](const CTextBuffer& t, CTextPos& p) {
        return RepeatMotion(p, n, [&](CTextPos& q) { return step(t, q); });
    };
}

Motion Find(char cmd, char ch, int n) {
    return [=](const CTextBuffer& t, CTextPos& p) {
        // Where char is signed, a byte of 0x80 or more would be negative without the cast.
        return gotoCharInLine(t, p, cmd, static_cast<uint8_t>(ch), n);
    };
}

Motion Search(bool forward, std::string pattern) {
    return [=](const CTextBuffer& t, CTextPos& p) {
        // The call needs a place for its message, but rows have no field for it, so only position
        // and result are tested.
        std::string message;
        return gotoPattern(t, p, forward, pattern, message);
    };
}

// Uses EXPECT, not ASSERT, so a failing row is reported by name and the rows after it still run.
void RunSteps(const std::vector<SStepCase>& cases) {
    for (const SStepCase& c : cases) {
        CTextBuffer text;
        // The added empty line shows in expected positions: {"a", " b"} becomes three lines, so +
        // with count 9 ends at {2, 0}.
        FillBuffer(text, c.text);
        CTextPos p = c.start;
        // This call edits p in place, so it must come before the comparison of p below.
        EXPECT_EQ(c.motion(text, p), c.result) << c.name;
        EXPECT_EQ(p, c.expect) << c.name;
    }
}

// Katakana: every byte of these two characters lies in the lead-byte range.
const std::string kMe = "\x83\x81";
// kMe + kMo is 83 81 83 82. Seen from the middle, no byte tells whether it begins a character;
// stepping back needs the whole run before it or a walk from the line start.
const std::string kMo = "\x83\x82";
const std::string kKan = "\x88\x9F";  // kanji

// Columns must land on the first byte of a character. Two steps back from 4 in kMe + kMo + kMe
// give 0, two bytes each, and $ on "ab" + kKan gives 2, not 3.
TEST(TextMotionSteps, CharactersAndLines) {
    // The line motions take the wanted display column as a separate argument. Two steps down from
    // {0, 6} pass "ab", which has no column 6, and still end at {2, 6}; had the column been taken
    // from the position, it would have shrunk on the way.
    RunSteps({
        {"h over a double-byte character",
         {"a" + kKan + "b"},
         {0, 3},
         [](auto& t, auto& p) { return gotoPrevChar(t, p, 1); },
         {0, 1},
         true},
        {"h in a run of lead-range bytes",
         {kMe + kMo + kMe},
         {0, 4},
         [](auto& t, auto& p) { return gotoPrevChar(t, p, 2); },
         {0, 0},
         true},
        {"h at column 0",
         {"abc"},
         {0, 0},
         [](auto& t, auto& p) { return gotoPrevChar(t, p, 1); },
         {0, 0},
         false},
        {"l stops on the last character",
         {"abc"},
         {0, 1},
         [](auto& t, auto& p) { return gotoNextChar(t, p, 5, false); },
         {0, 2},
         true},
        {"l for an operator reaches the end",
         {"abc"},
         {0, 1},
         [](auto& t, auto& p) { return gotoNextChar(t, p, 5, true); },
         {0, 3},
         true},
        {"j keeps the wanted display column",
         {"abcdefgh", "ab", "abcdefgh"},
         {0, 6},
         [](auto& t, auto& p) { return gotoNextLine(t, p, 2, 6); },
         {2, 6},
         true},
        {"j onto a shorter line: its last character",
         {"abcdefgh", "ab"},
         {0, 6},
         [](auto& t, auto& p) { return gotoNextLine(t, p, 1, 6); },
         {1, 1},
         true},
        {"j onto a tab covering the column",
         {"abcdefgh", "ab\tcd"},
         {0, 3},
         [](auto& t, auto& p) { return gotoNextLine(t, p, 1, 3); },
         {1, 2},
         true},
        {"k at the end of every line",
         {"abcdefgh", "abc"},
         {1, 0},
         [](auto& t, auto& p) { return gotoPrevLine(t, p, 1, kColumnEnd); },
         {0, 7},
         true},
        {"k on line 0",
         {"abc"},
         {0, 1},
         [](auto& t, auto& p) { return gotoPrevLine(t, p, 1, 1); },
         {0, 1},
         false},
        {"^ over blanks", {" \t x"}, {0, 3}, gotoFirstNonBlank, {0, 3}, false},
        {"^ from the end", {"  xy"}, {0, 3}, gotoFirstNonBlank, {0, 2}, true},
        {"$ onto a double-byte character",
         {"ab" + kKan},
         {0, 0},
         [](auto& t, auto& p) { return gotoLineEnd(t, p, false); },
         {0, 2},
         true},
        {"+ stops at the last line",
         {"a", " b"},
         {0, 0},
         [](auto& t, auto& p) { return gotoNextLineStart(t, p, 9); },
         {2, 0},
         true},
        {"- onto the first non-blank",
         {"  a", "b"},
         {1, 0},
         [](auto& t, auto& p) { return gotoPrevLineStart(t, p, 3); },
         {0, 2},
         true},
    });
}

// w and e treat digits differently. From 0 in "123abc x", w passes the whole run and lands on x at
// 7, while e in "123abc" stops at 2, the last digit. After a leading letter the digits belong to
// the identifier: e in "ab12 y" gives 3.
TEST(TextMotionSteps, Words) {
    // With a count, one successful step is enough for true. 3w in "a b" goes to {0, 2}, then {1,
    // 0}, and the third step has nowhere to go, yet the row expects true.
    RunSteps({
        {"w stops at punctuation", {"foo.bar"}, {0, 0}, Counted(gotoNextWord, 1), {0, 3}, true},
        {"w over a digit-begun identifier",
         {"123abc x"},
         {0, 0},
         Counted(gotoNextWord, 1),
         {0, 7},
         true},
        {"w across an empty line",
         {"ab", "", "  cd"},
         {0, 0},
         Counted(gotoNextWord, 1),
         {2, 2},
         true},
        {"3w stops where the text ends", {"a b"}, {0, 0}, Counted(gotoNextWord, 3), {1, 0}, true},
        {"b to the last word of the line above",
         {"ab cd", "x"},
         {1, 0},
         Counted(gotoPrevWord, 1),
         {0, 3},
         true},
        {"2b inside one line", {"ab cd ef"}, {0, 7}, Counted(gotoPrevWord, 2), {0, 3}, true},
        {"b at the start of the text", {"ab"}, {0, 0}, Counted(gotoPrevWord, 1), {0, 0}, false},
        {"e stops inside digits-then-letters",
         {"123abc"},
         {0, 0},
         Counted(gotoWordEnd, 1),
         {0, 2},
         true},
        {"e over an identifier holding digits",
         {"x1f y"},
         {0, 0},
         Counted(gotoWordEnd, 1),
         {0, 2},
         true},
        {"e over an identifier of letters then digits",
         {"ab12 y"},
         {0, 0},
         Counted(gotoWordEnd, 1),
         {0, 3},
         true},
        {"e after blanks: a digit run is its own word",
         {"a 1b"},
         {0, 0},
         Counted(gotoWordEnd, 1),
         {0, 2},
         true},
        {"e onto the next line", {"ab", "c d"}, {0, 1}, Counted(gotoWordEnd, 1), {1, 0}, true},
        {"W passes punctuation", {"a.b c"}, {0, 0}, Counted(gotoNextBigWord, 1), {0, 4}, true},
        {"W at the last WORD stops on its last character",
         {"ab cd"},
         {0, 3},
         Counted(gotoNextBigWord, 1),
         {1, 0},
         false},
        {"B over two WORDs", {"a.b c.d"}, {0, 6}, Counted(gotoPrevBigWord, 2), {0, 0}, true},
        {"E to the end of the WORD", {"a.b c"}, {0, 0}, Counted(gotoBigWordEnd, 1), {0, 2}, true},
    });
}

// In "f(a[1], (b))" the expected 11 is the partner of the bracket at 1; the ) at 10 closes the
// nested pair opened at 8. The katakana row walks back over six bytes that all look like lead
// bytes.
TEST(TextMotionSteps, ParagraphsSectionsBrackets) {
    // Boundaries by index: the empty run at 2 and 3 counts once, at 2, when moving down, so the
    // second } goes on to 5.
    const Lines para = {"a", "b", "", "", "c", "", "d"};
    RunSteps({
        {"} to the first boundary",
         para,
         {0, 0},
         [](auto& t, auto& p) { return gotoNextParagraph(t, p, 1); },
         {2, 0},
         true},
        {"2} skips the empty line after a boundary",
         para,
         {0, 0},
         [](auto& t, auto& p) { return gotoNextParagraph(t, p, 2); },
         {5, 0},
         true},
        {"{ from below",
         para,
         {6, 0},
         [](auto& t, auto& p) { return gotoPrevParagraph(t, p, 1); },
         {5, 0},
         true},
        {"]] only on a line that is exactly {",
         {"x", " {", "{ }", "{", "y"},
         {0, 0},
         [](auto& t, auto& p) {
             // Only the position is checked for sections, so the wrapper supplies the bool that
             // Motion requires.
             gotoNextSection(t, p, 1);
             return true;
         },
         {3, 0},
         true},
        {"% to the last )", {"f(a[1], (b))"}, {0, 0}, gotoBracketPartner, {0, 11}, true},
        {"% backward across lines", {"{", "x", "}"}, {2, 0}, gotoBracketPartner, {0, 0}, true},
        {"% backward over katakana",
         {"(" + kMe + kMo + kMe + ")"},
         {0, 7},
         gotoBracketPartner,
         {0, 0},
         true},
        {"% with no partner", {"a)"}, {0, 0}, gotoBracketPartner, {0, 0}, false},
    });
}

// The boundary table answers { } [[ ]] as the walking motions do, from every
// line and with counts past the last boundary, on texts of runs of empty
// lines, '{' lines and others, at either end too.
TEST(TextMotionSteps, BoundaryTableMatchesTheWalk) {
    // Picked for the edges: no lines, no boundary at all, and boundaries on the first and last
    // lines.
    const std::vector<Lines> texts = {
        {},
        {""},
        {"a"},
        {"", "", "a", "", "{", "{", "b", "", "", "c", "{"},
        {"{", "a", "", "b", "", "", "{", ""},
        {"x", "y", "z"},
    };
    std::vector<Lines> all = texts;
    // A fixed seed gives the same texts on every run, so a failure can be repeated. Unsigned
    // arithmetic makes the wraparound below well defined.
    uint32_t seed = 7;
    for (int n = 0; n < 40; ++n) {
        Lines t;
        // Lengths run from 1 to 17 lines: n = 0 gives 1, n = 16 gives 17, and n = 17 starts again
        // at 1.
        for (int i = 0; i < 1 + n % 17; ++i) {
            seed = seed * 1103515245u + 12345u;
            // The empty string is listed twice so that runs of empty lines are common; " {" looks
            // like a section line but must not count as one.
            const char* kinds[] = {"", "", "{", "a", " {", "b c"};
            // Takes the bits from 16 up, because the lowest bits of such a generator repeat after
            // very few steps. The first seed becomes 3429651764, shifted 52332, and 52332 % 6 = 0
            // picks an empty line.
            t.push_back(kinds[(seed >> 16) % 6]);
        }
        all.push_back(t);
    }
    for (const Lines& lines : all) {
        CTextBuffer text;
        FillBuffer(text, lines);
        // Must be built after FillBuffer; one table then answers every line and count of this
        // text.
        const CBoundaryTable table(text);
        for (int line = 0; line < text.GetLineCount(); ++line) {
            for (int cnt = 1; cnt <= 6; ++cnt) {
                const CTextPos from(line, 0);
                CTextPos walked = from;
                CTextPos looked = from;
                // Each side changes its own position, so the order in which the two calls are
                // evaluated does not matter.
                EXPECT_EQ(table.NextParagraph(looked, cnt), gotoNextParagraph(text, walked, cnt));
                EXPECT_EQ(looked, walked) << "} from " << line << " count " << cnt;
                // Both positions were moved by the calls above; without the reset the next pair
                // would start elsewhere than the line in the message.
                walked = looked = from;
                EXPECT_EQ(table.PrevParagraph(looked, cnt), gotoPrevParagraph(text, walked, cnt));
                EXPECT_EQ(looked, walked) << "{ from " << line << " count " << cnt;
                walked = looked = from;
                table.NextSection(looked, cnt);
                gotoNextSection(text, walked, cnt);
                EXPECT_EQ(looked, walked) << "]] from " << line << " count " << cnt;
                walked = looked = from;
                table.PrevSection(looked, cnt);
                gotoPrevSection(text, walked, cnt);
                EXPECT_EQ(looked, walked) << "[[ from " << line << " count " << cnt;
            }
        }
    }
}

// A find with too few hits leaves the cursor alone: 3fx in "axbx" stays at 0, not at the last x.
// Backward search from 4 in "ab ab ab" skips the match at 3 that covers the cursor and gives 0.
TEST(TextMotionSteps, FindsAndSearches) {
    RunSteps({
        {"2fx", {"axbxcx"}, {0, 0}, Find('f', 'x', 2), {0, 3}, true},
        {"3fx with two x fails", {"axbx"}, {0, 0}, Find('f', 'x', 3), {0, 0}, false},
        {"tx stops before", {"abx"}, {0, 0}, Find('t', 'x', 1), {0, 1}, true},
        {"Fx backward", {"xabx"}, {0, 3}, Find('F', 'x', 1), {0, 0}, true},
        {"Tx over katakana stops after",
         {"x" + kMe + kMo},
         {0, 3},
         Find('T', 'x', 1),
         {0, 1},
         true},
        {"/ wraps to the line above", {"foo", "bar"}, {1, 0}, Search(true, "foo"), {0, 0}, true},
        {"/ after a double-byte cursor", {kKan + "a"}, {0, 0}, Search(true, "a"), {0, 2}, true},
        {"? passes the match under the cursor",
         {"ab ab ab"},
         {0, 4},
         Search(false, "ab"),
         {0, 0},
         true},
        {"/ without a match", {"abc"}, {0, 0}, Search(true, "z"), {0, 0}, false},
    });
}

TEST(TextMotionSteps, ColumnAtDisplay) {
    // On display the tab covers 4 to 7, the kanji 8 and 9, and e stands at 10; in bytes they start
    // at 4, 5 and 7.
    const std::string line = "abcd\t" + kKan + "e";
    // Pairs of display column and byte column. A column inside a wide character gives its first
    // byte (6 gives 4, 9 gives 5); one past the end gives the line length, 8.
    const std::pair<int, int> cases[] = {{0, 0}, {2, 2}, {6, 4}, {8, 5}, {9, 5}, {10, 7}, {99, 8}};
    for (const auto& [wanted, column] : cases)
        EXPECT_EQ(GetColumnAtDisplay(line, static_cast<int>(line.size()), wanted), column)
            << "display column " << wanted;
}

// The one count loop: it ends at the first failing step or at a step that
// leaves the position where it was, and shows every count's result.
TEST(TextMotionSteps, CountLoopVisitsEveryStep) {
    CTextBuffer text;
    FillBuffer(text, {"a b c"});
    CTextPos p(0, 0);
    std::vector<CTextPos> seen;
    // 99 is far above the four steps expected, so the loop has to end by itself.
    const bool moved = RepeatMotion(
        p, 99, [&](CTextPos& q) { return gotoNextWord(text, q); },
        [&](int i, const CTextPos& q, bool) {
            // The visitor's count starts at 1 and rises by one per step, so it is one more than
            // the positions stored so far.
            EXPECT_EQ(i, static_cast<int>(seen.size()) + 1);
            seen.push_back(q);
        });
    EXPECT_TRUE(moved);
    // The failing fourth step is seen too: count 4 gives where it left p.
    EXPECT_EQ(seen, (std::vector<CTextPos>{{0, 2}, {0, 4}, {1, 0}, {1, 0}}));
    EXPECT_EQ(p, CTextPos(1, 0));
}

}  // namespace
