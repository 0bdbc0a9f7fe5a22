// Scrolling of the two panes. In an editing question both show the same
// first line and display column, so that lines of equal index stay level. In
// a cursor question the edit pane keeps the cursor and the target in view;
// when both do not fit it follows the cursor, and the target pane shows the
// edit text around the target instead, with its frame and line numbers, so
// that the target is always on screen. The line-number gutter stays in place
// while the text scrolls sideways under it. Every front end (window,
// terminal) scrolls through these functions.
#pragma once

#include <string>

class CGameController;

// The first line and display column a pane shows.
struct CScrollPos {
    int m_line = 0;
    int m_column = 0;
    friend bool operator==(const CScrollPos&, const CScrollPos&) = default;
};

// The size of a pane in whole grid cells: text lines below the top margin,
// and cells across with the line-number gutter included.
struct CPaneCells {
    int m_lines = 1;
    int m_cells = 1;
};

// What the two panes show.
struct CPaneScrolls {
    CScrollPos m_edit;
    // The edit pane's scroll, or while m_targetApart the target pane's own.
    CScrollPos m_target;
    // A cursor question's target is out of the edit pane's sight: the target
    // pane shows the edit text around it, with line numbers.
    bool m_targetApart = false;
    friend bool operator==(const CPaneScrolls&, const CPaneScrolls&) = default;
};

// Moves scroll the least so that the point (line, display column) lies in a
// view of lines x columns with a margin of a few lines and columns where the
// view has room for it.
void KeepInView(CScrollPos& scroll, int line, int column, int lines, int columns);

// The scroll of both panes: the start of the text outside a game; in an
// editing question the cursor kept in view of both panes; in a cursor
// question the target and the cursor kept in view of the edit pane, the
// cursor winning when both cannot be seen at once, and then the target
// pane set apart around the target.
void FollowGame(CPaneScrolls& scrolls, CGameController& game, CPaneCells edit, CPaneCells target);

// Whether the target pane draws line numbers: as the edit pane, and always
// while it shows the target apart (the player reads there where to go).
bool TargetPaneLineNumbers(const CPaneScrolls& scrolls, bool lineNumbers);

// The target pane's title (Shift-JIS): "目標", or "目標: 87 行" while it
// shows the target apart.
std::string TargetPaneTitle(const CPaneScrolls& scrolls, CGameController& game);

// One line that says where a cursor question's target lies from the edit
// pane's view, for a front end whose target pane has no room to show it
// (Shift-JIS, "目標 ↓ 87 行 12 桁"); empty while the edit pane shows it.
std::string TargetIndicator(const CPaneScrolls& scrolls, CGameController& game, CPaneCells edit);

// Fewest text lines a target pane needs to show the target apart (the
// target's line and one on each side); a smaller one shows the indicator.
constexpr int kTargetApartMinLines = 3;

// Where a pixel of the pane grid lands in the scrolled pane: lines move up by
// whole line steps; x at or right of the text's first column (less the one
// pixel a target frame lies outside its cell) moves left by whole cells, the
// gutter before it stays.
int ScrolledY(const CScrollPos& scroll, int y);
int ScrolledX(const CScrollPos& scroll, int x, bool lineNumbers);
