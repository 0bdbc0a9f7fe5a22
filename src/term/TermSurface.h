// The core's pane painters draw on a pixel grid of 7 by 14 pixel cells; this
// surface maps that grid onto the terminal's character cells of one pane,
// scrolled so that a chosen text line and column come first. The line-number
// gutter stays in place while the text scrolls sideways under it.
#pragma once

#include "game/Draw.h"
#include "term/CellScreen.h"

struct CPaneRect {
    int m_col = 0;
    int m_row = 0;
    int m_width = 0;
    int m_height = 0;
};

class CTermSurface : public CDrawSurface {
public:
    // topLine, leftColumn: the first text line and display column shown.
    CTermSurface(CCellScreen& screen, const CPaneRect& pane, bool lineNumbers, int topLine,
                 int leftColumn);

    CGridWindow Window() const override;
    void DrawText(int x, int y, std::string_view sjis, CColor color) override;
    void InvertRect(const CPixelRect& rect) override;
    void FrameRect(const CPixelRect& rect, CColor color) override;

    // The cell the engine's cursor was drawn at, if it was, and its shape.
    bool m_cursorDrawn = false;
    int m_cursorCol = 0;
    int m_cursorRow = 0;
    bool m_cursorBar = false;

private:
    // The screen cell of a pane grid cell; false when it is scrolled out.
    bool ToScreen(int gridCol, int gridLine, int& col, int& row) const;

    CCellScreen& m_screen;
    CPaneRect m_pane;
    int m_gutter;  // grid cells left of the text
    int m_topLine;
    int m_leftColumn;
};

// The grid cell of pixel coordinates, as the painters place them.
constexpr int GridColumnOfX(int x) {
    return x / g_charWidth;
}
constexpr int GridLineOfY(int y) {
    return (y - LineToY(0)) / g_lineStep;
}
