// The terminal's cell screen, its diff, the pane surface, the layout and the
// scrolling, without a terminal.
#include <gtest/gtest.h>
#include <locale.h>

#include <algorithm>
#include <clocale>
#include <cwchar>

#include "game/Draw.h"
#include "sys/Cp932.h"
#include "term/CellScreen.h"
#include "term/TermIo.h"
#include "term/TermLayout.h"
#include "term/TermSurface.h"
#include "text/Dbcs.h"

namespace {

// "日本" in Shift-JIS.
const char kNihon[] = "\x93\xFA\x96\x7B";

TEST(CellScreen, DoubleByteCharactersTakeTwoCellsAndBackslashStaysABackslash) {
    CCellScreen s(10, 2);
    const int end = s.PutSjis(1, 0, std::string("a") + kNihon + "\\", CCellAttr{});
    EXPECT_EQ(end, 7);
    EXPECT_EQ(s.At(2, 0).m_glyph, "日");
    EXPECT_EQ(s.At(2, 0).m_width, 2);
    EXPECT_EQ(s.At(3, 0).m_width, 0);
    EXPECT_EQ(s.At(6, 0).m_glyph, "\\");
    EXPECT_EQ(s.RowText(0), " a日本\\   ");
}

TEST(CellScreen, EachKindOfCharacterShowsTheSameGlyphEveryTime) {
    // The second frame reads the converted forms the first one kept.
    const struct {
        const char* sjis;
        const char* glyph;
    } cases[] = {
        {"a", "a"},
        {"\\", "\\"},
        {"~", "~"},
        {"\x88\x9F", "亜"},
        {"\xB1", "ｱ"},                 // a half-width katakana: one byte, one cell
        {"\x85\x40", "\xEF\xBC\x9F"},  // no Unicode form: a wide question mark
        {"\x01", "?"},
    };
    for (int frame = 0; frame < 2; ++frame)
        for (const auto& c : cases) {
            CCellScreen s(4, 1);
            s.PutSjis(0, 0, c.sjis, CCellAttr{});
            EXPECT_EQ(s.At(0, 0).m_glyph, c.glyph) << c.sjis << " frame " << frame;
        }
}

TEST(CellScreen, ClippingAndOverwritingNeverLeaveHalfAWideCharacter) {
    CCellScreen s(6, 1);
    s.PutSjis(0, 0, kNihon, CCellAttr{}, 1, 6);  // 日 would straddle the left edge
    EXPECT_EQ(s.RowText(0), "  本  ");
    s.PutSjis(5, 0, kNihon, CCellAttr{});  // 日 does not fit at the right edge
    EXPECT_EQ(s.At(5, 0).m_width, 1);
    s.PutChar(3, 0, "x", 1, CCellAttr{});  // over the right half of 本
    EXPECT_EQ(s.At(2, 0).m_glyph, " ");
    EXPECT_EQ(s.At(2, 0).m_width, 1);
}

TEST(CellScreen, DiffWritesOnlyChangedRunsAndWholeWideCharacters) {
    CCellScreen a(8, 2);
    a.PutSjis(0, 0, std::string("ab") + kNihon, CCellAttr{});
    CCellScreen b = a;
    EXPECT_TRUE(DiffScreens(a, b).empty());

    b.PutChar(1, 1, "z", 1, CCellAttr{});
    auto runs = DiffScreens(a, b);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].m_row, 1);
    EXPECT_EQ(runs[0].m_col, 1);
    EXPECT_EQ(runs[0].m_count, 1);

    CCellScreen c = a;
    c.SetAttr(3, 0, 1, 1, CCellAttr{ETermColor::Red, ETermColor::Default, true, false, false});
    runs = DiffScreens(a, c);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].m_col, 2);  // the run starts on the lead cell of 日
    EXPECT_EQ(runs[0].m_count, 2);

    CCellScreen d(9, 2);
    EXPECT_EQ(DiffScreens(a, d).size(), 2u);  // another size: every row anew
}

TEST(TermSurface, MapsThePixelGridToCellsWithScrollAndAFixedGutter) {
    CCellScreen s(20, 5);
    CTermSurface surface(s, {2, 1, 15, 3}, true, 1, 2);
    // Line 1 (shown first) with its number label and text scrolled by 2.
    surface.DrawText(0, LineToY(1), "     2: ", kTextColor);
    surface.DrawText(ColumnToX(0, true), LineToY(1), "abcdef", kTextColor);
    surface.DrawText(ColumnToX(0, true), LineToY(0), "hidden", kTextColor);
    EXPECT_EQ(s.RowText(1), "       2: cdef      ");
    EXPECT_EQ(s.RowText(0), std::string(20, ' '));

    // The target frame marks its cells red and reversed; the cursor is
    // reported, not drawn.
    const int x = ColumnToX(3, true);
    const int y = LineToY(1);
    surface.FrameRect({x - 1, y - 1, x + g_charWidth + 1, y + g_charHeight + 1}, kTargetColor);
    const CCell& target = s.At(2 + 8 + 1, 1);
    EXPECT_EQ(target.m_glyph, "d");
    EXPECT_TRUE(target.m_attr.m_reverse);
    EXPECT_EQ(target.m_attr.m_fg, ETermColor::Red);
    surface.InvertRect({x, y, x + 2, y + g_charHeight});
    EXPECT_TRUE(surface.m_cursorDrawn);
    EXPECT_TRUE(surface.m_cursorBar);
    EXPECT_EQ(surface.m_cursorCol, 11);
    EXPECT_EQ(surface.m_cursorRow, 1);
}

TEST(TermLayout, SideBySideWhenWideStackedWhenNarrowRefusedWhenTiny) {
    const CTermLayout wide = ComputeLayout(100, 30);
    EXPECT_TRUE(wide.m_sideBySide);
    EXPECT_EQ(wide.m_edit.m_row, wide.m_target.m_row);
    EXPECT_EQ(wide.m_edit.m_height, wide.m_target.m_height);
    EXPECT_EQ(wide.m_statusRow, 29);

    const CTermLayout narrow = ComputeLayout(60, 24);
    EXPECT_FALSE(narrow.m_sideBySide);
    EXPECT_GT(narrow.m_target.m_row, narrow.m_edit.m_row + narrow.m_edit.m_height - 1);
    EXPECT_LT(narrow.m_target.m_row + narrow.m_target.m_height, narrow.m_statusRow + 1);

    EXPECT_TRUE(ComputeLayout(39, 24).m_tooSmall);
    EXPECT_TRUE(ComputeLayout(80, 11).m_tooSmall);
    EXPECT_FALSE(ComputeLayout(40, 12).m_tooSmall);
}

TEST(TermKeys, TypedTextBecomesEngineBytes) {
    bool missing = false;
    EXPECT_EQ(TypedToEngineBytes("a\x7f\x1b", &missing), "a\b\x1b");
    EXPECT_FALSE(missing);
    EXPECT_EQ(TypedToEngineBytes("日", &missing), "\x93\xFA");
    EXPECT_EQ(TypedToEngineBytes("\xF0\x9F\x98\x80x", &missing), "x");  // an emoji has no form
    EXPECT_TRUE(missing);
}

}  // namespace

namespace {

// What follows the ESC of a key the terminfo entry did not know, as tmux and
// xterm send them: one key each, the window's key for it or nothing.
TEST(TermKeys, EscapeSequencesAreOneKeyAndUnknownOnesTypeNothing) {
    struct SCase {
        const char* m_seq;
        CTermKey::EKind m_kind;
        const char* m_bytes;
        int m_code;
    };
    const SCase cases[] = {
        {"[1;5D", CTermKey::kIgnored, "", 0},  // Ctrl-Left
        {"[1;5C", CTermKey::kIgnored, "", 0},  // Ctrl-Right
        {"[1~", CTermKey::kNavigate, "", kNavHome},
        {"[4~", CTermKey::kNavigate, "", kNavEnd},
        {"OH", CTermKey::kNavigate, "", kNavHome},
        {"[F", CTermKey::kNavigate, "", kNavEnd},
        {"[B", CTermKey::kNavigate, "", kNavDown},
        {"[6~", CTermKey::kNavigate, "", kNavPageDown},
        {"Ou", CTermKey::kText, "5", 0},   // keypad 5
        {"OM", CTermKey::kText, "\r", 0},  // keypad Enter
        {"Ok", CTermKey::kText, "+", 0},
        {"OE", CTermKey::kIgnored, "", 0},  // keypad 5 without Num Lock
        {"[E", CTermKey::kIgnored, "", 0},
        {"[15~", CTermKey::kFunction, "", 5},
        {"[24~", CTermKey::kFunction, "", 12},
        {"[15;2~", CTermKey::kIgnored, "", 0},  // Shift-F5
        {"OP", CTermKey::kFunction, "", 1},
        {"[[C", CTermKey::kFunction, "", 3},      // the Linux console's F3
        {"[Z", CTermKey::kText, "\t", 0},         // Shift-Tab
        {"[<0;3;4M", CTermKey::kIgnored, "", 0},  // a mouse report
        {"[?1;2c", CTermKey::kIgnored, "", 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_seq);
        EXPECT_EQ(EscapeSequenceState(c.m_seq), ESeqState::Complete);
        const CTermKey key = DecodeEscapeSequence(c.m_seq);
        EXPECT_EQ(key.m_kind, c.m_kind);
        EXPECT_EQ(key.m_bytes, c.m_bytes);
        if (c.m_kind == CTermKey::kNavigate || c.m_kind == CTermKey::kFunction) {
            EXPECT_EQ(key.m_function, c.m_code);
        }
    }
    // Bytes that may still become a sequence, and ones that never will: an
    // ESC before them was a key of its own (Esc then O opens a line).
    for (const char* part : {"", "[", "[1", "[1;5", "O", "[[", "[<0;3"})
        EXPECT_EQ(EscapeSequenceState(part), ESeqState::Incomplete) << part;
    for (const char* other : {"x", "j", "[1\x01", "O\x7f", "[[1"})
        EXPECT_EQ(EscapeSequenceState(other), ESeqState::NotASequence) << other;
}

}  // namespace

namespace {

// The terminal draws a glyph in the cells the C library's wcwidth gives it
// in a UTF-8 locale; the cell screen must agree for every character a
// Shift-JIS text can hold, or a frame leaves stray cells on the terminal.
TEST(CellWidth, AgreesWithWcwidthForEveryShiftJisCharacter) {
    const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (!utf8) GTEST_SKIP() << "no C.UTF-8 locale";
    const locale_t kept = uselocale(utf8);
    int checked = 0;
    auto check = [&](const std::string& sjis) {
        std::string glyph;
        if (!Cp932CharToUtf8(sjis, glyph)) return;
        wchar_t wc = 0;
        std::mbstate_t state{};
        ASSERT_EQ(std::mbrtowc(&wc, glyph.data(), glyph.size(), &state), glyph.size());
        const int expected = std::max(wcwidth(wc), 1);
        size_t length = 0;
        EXPECT_EQ(CellWidth(DecodeUtf8(glyph, length)), expected) << glyph;
        ++checked;
    };
    for (int b = 0x20; b < 0x100; ++b)
        if (!IsLeadByte(static_cast<uint8_t>(b))) check(std::string(1, static_cast<char>(b)));
    for (int lead = 0x81; lead <= 0xFC; ++lead)
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            if (IsLeadByte(static_cast<uint8_t>(lead)) && trail != 0x7F)
                check(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    uselocale(kept);
    freelocale(utf8);
    EXPECT_GT(checked, 7000);
}

TEST(CellWidth, ANarrowDoubleByteGlyphKeepsItsTwoColumnsWithABlank) {
    CCellScreen s(8, 1);
    // "│a" in Shift-JIS: the line is one cell wide on the terminal.
    EXPECT_EQ(s.PutSjis(0, 0,
                        "\x84\xA0"
                        "a",
                        CCellAttr{}),
              3);
    EXPECT_EQ(s.At(0, 0).m_glyph, "│");
    EXPECT_EQ(s.At(0, 0).m_width, 1);
    EXPECT_EQ(s.At(1, 0).m_glyph, " ");
    EXPECT_EQ(s.At(2, 0).m_glyph, "a");
    // UTF-8 labels take the cells the terminal gives them.
    EXPECT_EQ(s.PutUtf8(3, 0, "│日x", CCellAttr{}), 7);
    EXPECT_EQ(s.At(3, 0).m_width, 1);
    EXPECT_EQ(s.At(4, 0).m_width, 2);
    EXPECT_EQ(s.RowText(0), "│ a│日x ");
    EXPECT_EQ(Utf8Width("─│編集"), 6);
}

}  // namespace
