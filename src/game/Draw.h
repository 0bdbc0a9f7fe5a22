// The grid both panes draw on, the small drawing interface the paint routines
// of the core use (the Qt shell implements it with QPainter, the tests with a
// recording surface), and the line painter both panes share.
#pragma once

#include <cstdint>
#include <string_view>

#include "vi/Host.h"

class CTextBuffer;

// A character cell is 7 by 14 pixels; a double-byte character takes two
// cells. Lines are one pixel further apart than a cell is high.
constexpr int g_charWidth = 7;
constexpr int g_charHeight = 14;
constexpr int g_lineStep = g_charHeight + 1;

// Line 0 is drawn 4 pixels below the top of the pane.
constexpr int LineToY(int line) {
    return line * g_lineStep + 4;
}
// Text starts at 56 pixels with line numbers (a label of 8 cells) and at 7
// pixels without.
constexpr int ColumnToX(int column, bool lineNumbers) {
    return (column + (lineNumbers ? 8 : 1)) * g_charWidth;
}

// A tab expands to the next multiple of 4 cells; a line is drawn only up to
// this many expanded bytes.
constexpr int kDrawLineMax = 1024;

struct CColor {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const CColor&, const CColor&) = default;
};

constexpr CColor kTextColor{0, 0, 0};
constexpr CColor kEofColor{0, 0, 255};
constexpr CColor kTargetColor{255, 0, 0};
// Faint marks: tabs and trailing blanks of the target text, and the margin
// mark of edit lines that still differ from the target.
constexpr CColor kBlankMarkColor{176, 176, 176};
constexpr CColor kDiffMarkColor{255, 160, 96};

class CDrawSurface {
public:
    virtual ~CDrawSurface() = default;
    // Draws Shift-JIS bytes with their top-left corner at (x, y), one cell per
    // byte (a double-byte character takes two cells). Tabs have been expanded
    // by the caller.
    virtual void DrawText(int x, int y, std::string_view sjis, CColor color) = 0;
    // Inverts the colours of every pixel of rect (right and bottom exclusive).
    virtual void InvertRect(const CPixelRect& rect) = 0;
    // A 1-pixel frame along the inside of rect (right and bottom exclusive).
    virtual void FrameRect(const CPixelRect& rect, CColor color) = 0;
    // Fills rect (right and bottom exclusive). A surface without pixels (a
    // terminal) may leave the faint marks out.
    virtual void FillRect(const CPixelRect& rect, CColor color) {
        (void)rect;
        (void)color;
    }
};

// Expands the tabs of one line into out (at most kDrawLineMax bytes): a tab
// becomes spaces up to the next multiple of 4, at least one.
void ExpandTabs(std::string_view line, std::string& out);

// Draws one line at (x, y); with last set, "[EOF]" in blue follows its text.
void DrawTextLine(CDrawSurface& surface, int x, int y, std::string_view line, bool last);

// Draws the line-number labels ("%*d: " of width 6) and every line of text,
// "[EOF]" after the last line: the body shared by both panes.
void DrawTextBody(CDrawSurface& surface, const CTextBuffer& text, bool lineNumbers);

// Faint marks over the blanks of one line drawn at (x, y): a line with a tick
// across every tab's cells, a dot in every cell of the blanks that end it,
// so that a tab and spaces are told apart and trailing blanks are seen.
void DrawBlankMarks(CDrawSurface& surface, int x, int y, std::string_view line);
