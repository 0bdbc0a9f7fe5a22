// Scrolling of the two panes: both show the same first line and display
// column, so that lines of equal index stay level. The edit pane keeps the
// cursor and the target of a cursor question in view; the line-number gutter
// stays in place while the text scrolls sideways under it. Every front end
// (window, terminal) scrolls through these functions.
#pragma once

class CGameController;

// The first line and display column a pane shows.
struct CScrollPos {
    int m_line = 0;
    int m_column = 0;
    friend bool operator==(const CScrollPos&, const CScrollPos&) = default;
};

// Moves scroll the least so that the point (line, display column) lies in a
// view of lines x columns with a margin of a few lines and columns where the
// view has room for it.
void KeepInView(CScrollPos& scroll, int line, int column, int lines, int columns);

// The scroll for a view of lines x columns text cells: the start of the text
// outside a game; in a game the target of a cursor question and the cursor
// kept in view, the cursor winning when both cannot be seen at once.
void FollowGame(CScrollPos& scroll, CGameController& game, int lines, int columns);

// Where a pixel of the pane grid lands in the scrolled pane: lines move up by
// whole line steps; x at or right of the text's first column (less the one
// pixel a target frame lies outside its cell) moves left by whole cells, the
// gutter before it stays.
int ScrolledY(const CScrollPos& scroll, int y);
int ScrolledX(const CScrollPos& scroll, int x, bool lineNumbers);
