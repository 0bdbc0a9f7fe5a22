/*
 * Turns the painters' pixel coordinates back into grid cells, shifts them by the scroll position
 * and writes to the pane's part of the cell screen. Text and frames change screen cells, while an
 * inverted rectangle is only recorded in the public cursor fields for the owner to read after
 * painting.
 */
#include "term/TermSurface.h"

#include <algorithm>

namespace {

ETermColor TermColorOf(CColor c) {
    if (c == kEofColor) return ETermColor::Blue;
    if (c == kTargetColor) return ETermColor::Red;
    return ETermColor::Default;
}

}  // namespace

CTermSurface::CTermSurface(CCellScreen& screen, const CPaneRect& pane, bool lineNumbers,
                           int topLine, int leftColumn)
    : m_screen(screen),
      m_pane(pane),
      m_gutter(GridColumnOfX(ColumnToX(0, lineNumbers))),
      m_topLine(topLine),
      m_leftColumn(leftColumn) {}

// Gutter cells scroll only vertically. With a gutter of 6 and left column 10, grid column 16 lands
// on pane column 6, while 12 would land on 2, under the gutter, and is rejected. On false, col and
// row may hold partial results.
bool CTermSurface::ToScreen(int gridCol, int gridLine, int& col, int& row) const {
    row = gridLine - m_topLine;
    col = gridCol >= m_gutter ? gridCol - m_leftColumn : gridCol;
    if (gridCol >= m_gutter && col < m_gutter) return false;
    if (row < 0 || row >= m_pane.m_height || col < 0 || col >= m_pane.m_width) return false;
    col += m_pane.m_col;
    row += m_pane.m_row;
    return true;
}

CGridWindow CTermSurface::Window() const {
    CGridWindow w;
    w.m_firstLine = m_topLine;
    w.m_endLine = m_topLine + m_pane.m_height;
    w.m_firstColumn = m_leftColumn;
    // Columns here count from the start of the text, so the gutter's width comes off; a pane
    // narrower than its gutter gives an empty range.
    w.m_endColumn = m_leftColumn + std::max(0, m_pane.m_width - m_gutter);
    return w;
}

void CTermSurface::DrawText(int x, int y, std::string_view sjis, CColor color) {
    const int gridCol = GridColumnOfX(x);
    const int row = GridLineOfY(y) - m_topLine;
    if (row < 0 || row >= m_pane.m_height) return;
    CCellAttr attr;
    attr.m_fg = TermColorOf(color);
    const bool text = gridCol >= m_gutter;
    const int start = text ? gridCol - m_leftColumn : gridCol;
    // Text starting left of the visible part may still reach into it, so the start is passed on
    // unclipped with limits that keep scrolled text off the gutter.
    const int minCol = m_pane.m_col + (text ? m_gutter : 0);
    m_screen.PutSjis(m_pane.m_col + start, m_pane.m_row + row, sjis, attr, minCol,
                     m_pane.m_col + m_pane.m_width);
}

void CTermSurface::InvertRect(const CPixelRect& rect) {
    int col = 0;
    int row = 0;
    if (!ToScreen(GridColumnOfX(rect.left), GridLineOfY(rect.top), col, row)) return;
    m_cursorDrawn = true;
    m_cursorCol = col;
    m_cursorRow = row;
    // A rectangle narrower than one cell means a bar cursor, otherwise a block.
    m_cursorBar = rect.right - rect.left < g_charWidth;
}

void CTermSurface::FrameRect(const CPixelRect& rect, CColor color) {
    // The frame lies one pixel outside the cells it marks.
    const int first = GridColumnOfX(rect.left + 1);
    // With 7-pixel cells, a frame around columns 3 and 4 spans 20 to 36: 21 / 7 gives 3 and 34 / 7
    // gives 4.
    const int last = GridColumnOfX(rect.right - 2);
    CCellAttr attr;
    attr.m_fg = TermColorOf(color);
    attr.m_reverse = true;
    attr.m_bold = true;
    for (int g = first; g <= last; ++g) {
        int col = 0;
        int row = 0;
        if (ToScreen(g, GridLineOfY(rect.top + 1), col, row))
            m_screen.SetAttr(col, row, 1, 1, attr);
    }
}
