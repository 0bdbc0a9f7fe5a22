/*
 * Turns strings into a grid of cells and works out which cells changed between two grids.
 * Shift-JIS and UTF-8 text both reach the grid through PutChar, which keeps the pairing rule the
 * other methods rely on: a cell of width 2 is followed by a cell of width 0 with an empty glyph.
 * DecodeUtf8 and CellWidth decide how many cells a glyph takes. DiffScreens then compares two
 * finished grids and widens its runs so that they do not cut such a pair. At does not check its
 * arguments, so the position must be tested with Contains first.
 */
#include "term/CellScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "sys/Cp932.h"
#include "text/Dbcs.h"

namespace {

// The characters a UTF-8 terminal draws two cells wide: the East Asian Wide
// and Fullwidth ranges, as the C library's wcwidth of a UTF-8 locale gives
// them (ambiguous characters such as the box-drawing lines take one cell).
struct SRange {
    // Both ends belong to the range.
    char32_t m_first;
    char32_t m_last;
};
// Must stay in ascending order without overlaps, since CellWidth stops at the first range that
// begins after the character.
constexpr SRange kWideRanges[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B}, {0x2329, 0x232A}, {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE}, {0x2614, 0x2615}, {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x303E},   {0x3041, 0x3098}, {0x309B, 0x33FF}, {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF},   {0xA960, 0xA97F}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},   {0xFE10, 0xFE19},
    {0xFE30, 0xFE6F},   {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF},
    {0x20000, 0x3FFFD},
};

}  // namespace

int CellWidth(char32_t cp) {
    for (const SRange& r : kWideRanges) {
        // U+3099, for example, lies past 0x3098 and before 0x309B, so the search ends here with
        // one cell.
        if (cp < r.m_first) return 1;
        if (cp <= r.m_last) return 2;
    }
    return 1;
}

// The text must not be empty, as its first byte is read at once. A stray continuation byte, a
// sequence cut short or a wrong continuation byte gives U+FFFD with length 1, so the caller goes
// on at the very next byte.
char32_t DecodeUtf8(std::string_view utf8, size_t& length) {
    const auto b = static_cast<uint8_t>(utf8[0]);
    length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (length > utf8.size()) length = 1;
    if (length == 1) return b < 0x80 ? b : 0xFFFD;
    // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
    // E2 80 A6 starts with 2, becomes 0x80 and ends as 0x2026.
    char32_t cp = b & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto c = static_cast<uint8_t>(utf8[i]);
        if ((c & 0xC0) != 0x80) {
            length = 1;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    return cp;
}

int Utf8Width(std::string_view utf8) {
    int width = 0;
    // DecodeUtf8 sets n before it is added to i, and it is at least 1, so the loop ends even on
    // malformed text.
    for (size_t i = 0, n = 0; i < utf8.size(); i += n)
        width += CellWidth(DecodeUtf8(utf8.substr(i), n));
    return width;
}

void CCellScreen::Resize(int width, int height) {
    // Negative sizes become 0 here, before the product below is taken in size_t, where they would
    // turn into huge counts.
    m_width = width > 0 ? width : 0;
    m_height = height > 0 ? height : 0;
    m_cells.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), CCell{});
    m_cursorVisible = false;
}

void CCellScreen::Clear() {
    for (CCell& c : m_cells)
        c = CCell{};
    m_cursorVisible = false;
}

// Blanks only the other half of a pair; the cell at (col, row) itself is left for the caller to
// overwrite. The position must lie inside the grid.
void CCellScreen::BreakWide(int col, int row) {
    CCell& c = At(col, row);
    if (c.m_width == 0 && col > 0) At(col - 1, row) = CCell{" ", 1, At(col - 1, row).m_attr};
    if (c.m_width == 2 && col + 1 < m_width) At(col + 1, row) = CCell{" ", 1, c.m_attr};
}

void CCellScreen::PutChar(int col, int row, std::string_view utf8, int width,
                          const CCellAttr& attr) {
    if (!Contains(col, row)) return;
    if (width == 2 && col + 1 >= m_width) width = 1, utf8 = " ";
    BreakWide(col, row);
    // The second cell may be the left half of another pair. With wide characters at columns 2 and
    // 4, a wide one written at 3 blanks column 2 through the first call and column 5 through this
    // one.
    if (width == 2) BreakWide(col + 1, row);
    At(col, row) = CCell{std::string(utf8), static_cast<uint8_t>(width), attr};
    if (width == 2) At(col + 1, row) = CCell{std::string(), 0, attr};
}

namespace {

// The UTF-8 form of one Shift-JIS character that is not printable ASCII:
// converted once, then read from a table of every code (a frame draws the
// same characters again and again).
std::string_view ConvertedGlyph(std::string_view ch) {
    struct CEntry {
        char m_bytes[4];
        uint8_t m_size = 0;
        bool m_known = false;
    };
    // Two-byte characters are indexed by lead and trail byte, single ones by their value, so 82 A0
    // uses entry 0x82A0. The vector must never be resized, because the returned views point into
    // its entries. All screens share it without a lock, so drawing has to stay on one thread.
    static std::vector<CEntry> table(65536);
    const auto b = static_cast<uint8_t>(ch[0]);
    CEntry& e = table[ch.size() == 2 ? (b << 8) | static_cast<uint8_t>(ch[1]) : b];
    if (!e.m_known) {
        std::string utf8;
        std::string_view shown = ch.size() == 2 ? "\xEF\xBC\x9F" : "?";
        // The size test protects the copy into the four bytes below; a longer conversion keeps the
        // question mark.
        if (Cp932CharToUtf8(ch, utf8) && utf8.size() <= sizeof e.m_bytes) shown = utf8;
        std::copy(shown.begin(), shown.end(), e.m_bytes);
        e.m_size = static_cast<uint8_t>(shown.size());
        e.m_known = true;
    }
    return {e.m_bytes, e.m_size};
}

// The glyph of one Shift-JIS character: control bytes as '?', printable ASCII
// as itself (the byte the program's texts use for a backslash is a
// backslash), and a character with no Unicode form as a question mark of its
// width.
std::string_view GlyphOf(std::string_view ch) {
    const auto b = static_cast<uint8_t>(ch[0]);
    if (b < 0x20 || b == 0x7F) return "?";
    if (b < 0x80 && ch.size() == 1) return ch;
    return ConvertedGlyph(ch);
}

}  // namespace

int CCellScreen::PutSjis(int col, int row, std::string_view sjis, const CCellAttr& attr, int minCol,
                         int maxCol) {
    if (maxCol < 0 || maxCol > m_width) maxCol = m_width;
    size_t i = 0;
    while (i < sjis.size()) {
        // Past the clip nothing more is drawn, and a character takes as many
        // cells as it has bytes: the end is known without reading the rest
        // (a long command line in the status row).
        if (col >= maxCol) return col + static_cast<int>(sjis.size() - i);
        const auto b = static_cast<uint8_t>(sjis[i]);
        // A lead byte that ends the text counts as a single byte, so no trail byte is read past
        // the end.
        const int bytes = IsLeadByte(b) && i + 1 < sjis.size() ? 2 : 1;
        const int width = bytes;
        const bool inside = col >= minCol && col + width <= maxCol;
        if (inside) {
            std::string_view shown = GlyphOf(sjis.substr(i, static_cast<size_t>(bytes)));
            size_t length = 0;
            // The glyph may be narrower than its bytes: 84 9F is U+2500, one cell for two columns,
            // and the blank below fills the second. The minimum also keeps a one-byte character
            // within its one column.
            const int cells = std::min(CellWidth(DecodeUtf8(shown, length)), width);
            PutChar(col, row, shown, cells, attr);
            if (cells < width) PutChar(col + 1, row, " ", 1, attr);
        } else if (width == 2 && col + 1 >= minCol && col < maxCol) {
            // Half of a wide character shows at the clipping edge: a blank.
            if (col >= minCol) PutChar(col, row, " ", 1, attr);
            // At the left edge only this half is visible: with minCol 10, a character at column 9
            // leaves a blank in column 10.
            if (col + 1 < maxCol) PutChar(col + 1, row, " ", 1, attr);
        }
        col += width;
        i += static_cast<size_t>(bytes);
    }
    return col;
}

int CCellScreen::PutUtf8(int col, int row, std::string_view utf8, const CCellAttr& attr,
                         int maxCol) {
    if (maxCol < 0 || maxCol > m_width) maxCol = m_width;
    // Measured before drawing, because the loop has to know from the start whether to reserve a
    // cell for the ellipsis.
    const bool fits = col + Utf8Width(utf8) <= maxCol;
    for (size_t i = 0, n = 0; i < utf8.size(); i += n) {
        const char32_t cp = DecodeUtf8(utf8.substr(i), n);
        const int width = CellWidth(cp);
        // Column maxCol - 1 is kept for the ellipsis. With maxCol 10, a wide character at column 8
        // would end at 10, past 9, so the ellipsis goes to column 8 and 9 is returned.
        if (!fits && col + width > maxCol - 1) {
            PutChar(col, row, "\xE2\x80\xA6", 1, attr);  // …
            return col + 1;
        }
        // Control characters would act on the terminal instead of being shown, so they are
        // replaced, including the range 0x80 to 0x9F.
        const bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
        PutChar(col, row, control ? std::string_view("?") : utf8.substr(i, n), width, attr);
        col += width;
    }
    return col;
}

void CCellScreen::SetAttr(int col, int row, int width, int height, const CCellAttr& attr) {
    for (int r = row; r < row + height; ++r)
        for (int c = col; c < col + width; ++c)
            if (Contains(c, r)) At(c, r).m_attr = attr;
}

// Goes through PutChar rather than assigning cells, so that a wide character cut by the edge of
// the rectangle loses its outer half too.
void CCellScreen::Fill(int col, int row, int width, int height, const CCellAttr& attr) {
    for (int r = row; r < row + height; ++r)
        for (int c = col; c < col + width; ++c)
            if (Contains(c, r)) PutChar(c, r, " ", 1, attr);
}

std::string CCellScreen::RowText(int row) const {
    std::string out;
    if (row < 0 || row >= m_height) return out;
    for (int c = 0; c < m_width; ++c)
        out += At(c, row).m_glyph;
    return out;
}

std::vector<CCellRun> DiffScreens(const CCellScreen& before, const CCellScreen& after) {
    std::vector<CCellRun> runs;
    const bool same = before.Width() == after.Width() && before.Height() == after.Height();
    for (int row = 0; row < after.Height(); ++row) {
        int col = 0;
        while (col < after.Width()) {
            // The size test comes first: with different sizes the position may not exist in the
            // old frame.
            if (same && before.At(col, row) == after.At(col, row)) {
                ++col;
                continue;
            }
            int start = col;
            if (start > 0 && after.At(start, row).m_width == 0) --start;
            int end = col + 1;
            while (end < after.Width() && !(same && before.At(end, row) == after.At(end, row)))
                ++end;
            // Replacing one wide character by another with the same attributes changes only the
            // left cell, as both right halves are equal. The run is extended to count both cells.
            if (end < after.Width() && after.At(end, row).m_width == 0) ++end;
            // A run widened above can touch the next change. If cells 4 and 5 form a run and cell
            // 6 differs too, the run grows to a count of 3 instead of a second one starting.
            if (!runs.empty() && runs.back().m_row == row &&
                runs.back().m_col + runs.back().m_count >= start)
                runs.back().m_count = end - runs.back().m_col;
            else
                runs.push_back({row, start, end - start});
            col = end;
        }
    }
    return runs;
}
