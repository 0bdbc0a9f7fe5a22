// The cell grid of both panes in pixels: what the host's repaint requests
// (CPixelRect) and the pane painters speak in. The view asks for the repaint
// of its cursor and lines in it; src/game/Draw.h paints on it.
#pragma once

#include <cstdint>

// A character cell is 7 by 14 pixels; a double-byte character takes two
// cells. Lines are one pixel further apart than a cell is high.
constexpr int g_charWidth = 7;
constexpr int g_charHeight = 14;
constexpr int g_lineStep = g_charHeight + 1;

// Pixel coordinates are held to this range, so that no line or column of a
// text however long makes them overflow, and sums of a coordinate and a
// pane's size stay within int. Nothing this far out is ever on screen.
constexpr int64_t kMaxPixel = int64_t{1} << 29;

constexpr int ClampPixel(int64_t v) {
    return static_cast<int>(v < -kMaxPixel ? -kMaxPixel : v > kMaxPixel ? kMaxPixel : v);
}

// Line 0 is drawn 4 pixels below the top of the pane.
constexpr int LineToY(int line) {
    return ClampPixel(int64_t{line} * g_lineStep + 4);
}
// Text starts at 56 pixels with line numbers (a label of 8 cells) and at 7
// pixels without.
constexpr int ColumnToX(int column, bool lineNumbers) {
    return ClampPixel((int64_t{column} + (lineNumbers ? 8 : 1)) * g_charWidth);
}
