// The grid both panes draw on, and the small drawing interface the paint
// routines of the core use; the Qt shell implements it with QPainter.
#pragma once

#include <cstdint>
#include <string_view>

#include "vi/Host.h"

constexpr int g_charWidth = 7;
constexpr int g_charHeight = 14;
constexpr int g_lineStep = g_charHeight + 1;

inline int LineToY(int line) {
    return line * g_lineStep + 4;
}
inline int ColumnToX(int column, bool lineNumbers) {
    return (column + (lineNumbers ? 8 : 1)) * g_charWidth;
}

struct CColor {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const CColor&, const CColor&) = default;
};

class CDrawSurface {
public:
    virtual ~CDrawSurface() = default;
    // Draws Shift-JIS bytes with their top-left corner at (x, y), one cell per
    // byte column (a double-byte character takes two cells).
    virtual void DrawText(int x, int y, std::string_view sjis, CColor color) = 0;
    virtual void InvertRect(const CPixelRect& rect) = 0;
    // A 1-pixel frame along the inside of rect (right and bottom exclusive).
    virtual void FrameRect(const CPixelRect& rect, CColor color) = 0;
};
