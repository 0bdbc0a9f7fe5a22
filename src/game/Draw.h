// The small drawing interface the paint routines of the core use (the Qt shell
// implements it with QPainter, the tests with a recording surface), and the
// line painter both panes share. The grid both panes draw on is
// vi/PaneGrid.h.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "vi/Host.h"
#include "vi/PaneGrid.h"

class CTextBuffer;
struct CTextPos;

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

// The part of the text a surface shows: text lines [m_firstLine, m_endLine)
// and display columns [m_firstColumn, m_endColumn) (the gutter of line
// numbers is shown for every line shown). The painters walk only these, so
// that a frame costs what is on screen, whatever the length of the text.
struct CGridWindow {
    int m_firstLine = 0;
    int m_endLine = INT_MAX;
    int m_firstColumn = 0;
    int m_endColumn = INT_MAX;
};

class CDrawSurface {
public:
    virtual ~CDrawSurface() = default;
    // What the surface shows; the default is the whole text (a surface that
    // records every call).
    virtual CGridWindow Window() const { return {}; }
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

// The cells of one line from display column first up to end, into out: a
// tab becomes spaces up to the next multiple of 4 (at least one), every
// other byte is copied. A double-byte character cut by the left edge is kept
// whole, so out may begin one cell before first; one cut by the right edge
// is kept whole too.
struct CCellSpan {
    int m_column = 0;         // the display column of out's first cell
    bool m_lineEnds = false;  // the whole line was read: out ends where it does
    int m_endColumn = 0;      // with m_lineEnds, the display width of the line
};
CCellSpan ExpandCells(std::string_view line, int first, int end, std::string& out);
// The whole line expanded.
void ExpandTabs(std::string_view line, std::string& out);

// Draws the cells of one line that lie in [first, end) of the window, the
// line's column 0 at x, on row y; with last set, "[EOF]" in blue follows its
// text. scratch holds the expanded cells (kept by the caller, so that a
// frame allocates nothing per line).
void DrawTextLine(CDrawSurface& surface, int x, int y, std::string_view line, bool last,
                  std::string& scratch);
void DrawTextLine(CDrawSurface& surface, int x, int y, std::string_view line, bool last);

// The lines of text that lie in the surface's window.
struct CLineRange {
    int m_first = 0;
    int m_end = 0;
};
CLineRange VisibleLines(const CDrawSurface& surface, int lineCount);

// Draws the line-number labels ("%*d: " of width 6) and the lines of text
// in the surface's window, "[EOF]" after the last line: the body shared by
// both panes.
void DrawTextBody(CDrawSurface& surface, const CTextBuffer& text, bool lineNumbers);

// The red frame one pixel outside the cell(s) of a cursor question's target
// at pos of text (nothing when pos lies outside the text).
void DrawTargetFrame(CDrawSurface& surface, const CTextBuffer& text, const CTextPos& pos,
                     bool lineNumbers);

// Faint marks over the blanks of one line whose column 0 is drawn at (x, y),
// in the window's columns: a line with a tick across every tab's cells, a
// dot in every cell of the blanks that end it, so that a tab and spaces are
// told apart and trailing blanks are seen.
void DrawBlankMarks(CDrawSurface& surface, int x, int y, std::string_view line);
// The blank marks of every line of text in the surface's window: both panes
// of an editing question mark them alike.
void DrawBlankMarksOf(CDrawSurface& surface, const CTextBuffer& text, bool lineNumbers);
// The margin marks of the edit text's lines that differ from the target
// (DiffLines), for the lines in the surface's window.
void DrawDiffMarks(CDrawSurface& surface, const CTextBuffer& text, const CTextBuffer& target);
