#include "term/CellScreen.h"

#include "sys/Cp932.h"
#include "text/Dbcs.h"

void CCellScreen::Resize(int width, int height) {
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
    if (width == 2) BreakWide(col + 1, row);
    At(col, row) = CCell{std::string(utf8), static_cast<uint8_t>(width), attr};
    if (width == 2) At(col + 1, row) = CCell{std::string(), 0, attr};
}

namespace {

// The glyph of one Shift-JIS character: control bytes as '?', the byte the
// program's texts use for a backslash as a backslash, and a character with no
// Unicode form as a question mark of its width. Returned as a view of a
// literal or of buf.
std::string_view GlyphOf(std::string_view ch, std::string& buf) {
    const auto b = static_cast<uint8_t>(ch[0]);
    if (b < 0x20 || b == 0x7F) return "?";
    if (b == 0x5C && ch.size() == 1) return "\\";
    if (Cp932CharToUtf8(ch, buf)) return buf;
    return ch.size() == 2 ? "\xEF\xBC\x9F" : "?";
}

}  // namespace

int CCellScreen::PutSjis(int col, int row, std::string_view sjis, const CCellAttr& attr, int minCol,
                         int maxCol) {
    if (maxCol < 0 || maxCol > m_width) maxCol = m_width;
    std::string glyph;
    size_t i = 0;
    while (i < sjis.size()) {
        // Past the clip nothing more is drawn, and a character takes as many
        // cells as it has bytes: the end is known without reading the rest
        // (a long command line in the status row).
        if (col >= maxCol) return col + static_cast<int>(sjis.size() - i);
        const auto b = static_cast<uint8_t>(sjis[i]);
        const int bytes = IsLeadByte(b) && i + 1 < sjis.size() ? 2 : 1;
        const int width = bytes;
        const bool inside = col >= minCol && col + width <= maxCol;
        if (inside) {
            PutChar(col, row, GlyphOf(sjis.substr(i, static_cast<size_t>(bytes)), glyph), width,
                    attr);
        } else if (width == 2 && col + 1 >= minCol && col < maxCol) {
            // Half of a wide character shows at the clipping edge: a blank.
            if (col >= minCol) PutChar(col, row, " ", 1, attr);
            if (col + 1 < maxCol) PutChar(col + 1, row, " ", 1, attr);
        }
        col += width;
        i += static_cast<size_t>(bytes);
    }
    return col;
}

int CCellScreen::PutUtf8(int col, int row, std::string_view utf8, const CCellAttr& attr) {
    std::string sjis;
    std::string_view rest = utf8;
    // Converted piecewise, so that one character without a Shift-JIS form
    // costs only itself.
    while (!rest.empty()) {
        size_t n = 1;
        const auto b = static_cast<uint8_t>(rest[0]);
        if (b >= 0xF0)
            n = 4;
        else if (b >= 0xE0)
            n = 3;
        else if (b >= 0xC0)
            n = 2;
        if (n > rest.size()) n = rest.size();
        std::string one;
        sjis += Utf8ToCp932(rest.substr(0, n), one) ? one : std::string("?");
        rest.remove_prefix(n);
    }
    return PutSjis(col, row, sjis, attr);
}

void CCellScreen::SetAttr(int col, int row, int width, int height, const CCellAttr& attr) {
    for (int r = row; r < row + height; ++r)
        for (int c = col; c < col + width; ++c)
            if (Contains(c, r)) At(c, r).m_attr = attr;
}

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
            if (same && before.At(col, row) == after.At(col, row)) {
                ++col;
                continue;
            }
            int start = col;
            if (start > 0 && after.At(start, row).m_width == 0) --start;
            int end = col + 1;
            while (end < after.Width() && !(same && before.At(end, row) == after.At(end, row)))
                ++end;
            if (end < after.Width() && after.At(end, row).m_width == 0) ++end;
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
