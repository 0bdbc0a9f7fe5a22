/*
 * Computes where the edit and target panes are scrolled and what the target pane shows as a
 * result. FollowGame moves the caller's CPaneScrolls on from its previous value, so the view
 * shifts only when the cursor or target would leave it. It also sets m_targetApart, which the
 * line-number, title and indicator functions read, so it has to run before them. Lines and columns
 * here count from zero, and columns are display cells, not bytes.
 */
#include "game/PaneScroll.h"

#include <algorithm>

#include "game/Draw.h"
#include "game/GameController.h"
#include "game/QorvexApp.h"
#include "game/QorvexDoc.h"
#include "text/Dbcs.h"
#include "text/TextBuffer.h"
#include "vi/Messages.h"
#include "vi/ViEditView.h"

namespace {

// Capping the margin at half the view keeps the two tests from pulling against each other. With
// size 10 and margin 2, a point at 20 moves first from 0 to 13, showing 13 to 22. Near the start
// the clamp to 0 wins over the margin; nothing clamps at the end of the text.
void KeepAxis(int& first, int point, int size, int margin) {
    margin = std::max(0, std::min(margin, (size - 1) / 2));
    if (point < first + margin) first = point - margin;
    if (point > first + size - 1 - margin) first = point - size + 1 + margin;
    if (first < 0) first = 0;
}

// Text columns of a pane right of its gutter.
int TextColumns(CPaneCells pane, bool lineNumbers) {
    return std::max(1, pane.m_cells - ColumnToX(0, lineNumbers) / g_charWidth);
}

// A cursor question's target as the panes draw it: its line, display column
// and width in cells.
struct CTargetCell {
    int m_line = 0;
    int m_column = 0;
    int m_width = 1;
};

// Returns false outside play, in editing questions and for a line outside the text, leaving cell
// as it was.
bool FindTargetCell(CGameController& game, CTargetCell& cell) {
    const CQorvexDoc& doc = game.Doc();
    const CTextPos t = doc.m_targetPos;
    if (!game.InPlay() || doc.m_editQuestion || t.m_line < 0 ||
        t.m_line >= doc.m_text.GetLineCount())
        return false;
    const std::string_view line = doc.m_text.GetLine(t.m_line);
    cell.m_line = t.m_line;
    cell.m_column = GetDisplayColumn(line, t.m_column);
    // A double-byte character fills two cells, and both must be in view for the target to count as
    // shown.
    cell.m_width = IsLeadByte(ByteAt(line, t.m_column)) ? 2 : 1;
    return true;
}

bool Shows(const CScrollPos& s, const CTargetCell& t, int lines, int columns) {
    return t.m_line >= s.m_line && t.m_line < s.m_line + lines && t.m_column >= s.m_column &&
           t.m_column + t.m_width <= s.m_column + columns;
}

// The target pane's scroll around a target: its line in the middle, the
// start of the line kept where the target lets it.
CScrollPos AroundTarget(const CTargetCell& t, int lines, int columns) {
    CScrollPos s{std::max(0, t.m_line - (lines - 1) / 2), 0};
    // The target's last cell is passed so that a wide character is not cut at the right edge.
    // Column 40 with width 2 in 30 columns scrolls to 16; column 20 leaves the scroll at 0.
    KeepInView(s, t.m_line, t.m_column + t.m_width - 1, lines, columns);
    return s;
}

}  // namespace

void KeepInView(CScrollPos& scroll, int line, int column, int lines, int columns) {
    KeepAxis(scroll.m_line, line, lines, 2);
    KeepAxis(scroll.m_column, column, columns, 4);
}

void FollowGame(CPaneScrolls& scrolls, CGameController& game, CPaneCells edit, CPaneCells target) {
    if (!game.InPlay()) {
        scrolls = {};
        return;
    }
    const bool lineNumbers = game.App().m_lineNumber;
    const CViEditView& view = game.View();
    if (game.Doc().m_editQuestion) {
        // The target text lies level with the edit text: the cursor is kept
        // in view of the smaller pane.
        const int lines = std::max(1, std::min(edit.m_lines, target.m_lines));
        const int columns =
            std::min(TextColumns(edit, lineNumbers), TextColumns(target, lineNumbers));
        KeepInView(scrolls.m_edit, view.m_curPos.m_line, view.m_curColumn, lines, columns);
        scrolls.m_target = scrolls.m_edit;
        scrolls.m_targetApart = false;
        return;
    }
    const int lines = std::max(1, edit.m_lines);
    const int columns = TextColumns(edit, lineNumbers);
    CTargetCell t;
    const bool hasTarget = FindTargetCell(game, t);
    if (hasTarget) KeepInView(scrolls.m_edit, t.m_line, t.m_column, lines, columns);
    // The cursor comes last: when both cannot be seen at once, it wins.
    KeepInView(scrolls.m_edit, view.m_curPos.m_line, view.m_curColumn, lines, columns);
    scrolls.m_targetApart = hasTarget && !Shows(scrolls.m_edit, t, lines, columns);
    // The columns are measured with the gutter, because a pane set apart draws line numbers
    // whatever the setting.
    scrolls.m_target = scrolls.m_targetApart
                           ? AroundTarget(t, std::max(1, target.m_lines), TextColumns(target, true))
                           : scrolls.m_edit;
}

bool TargetPaneLineNumbers(const CPaneScrolls& scrolls, bool lineNumbers) {
    return lineNumbers || scrolls.m_targetApart;
}

std::string TargetPaneTitle(const CPaneScrolls& scrolls, CGameController& game) {
    CTargetCell t;
    if (!scrolls.m_targetApart || !FindTargetCell(game, t)) return kTargetTitle;
    return TargetApartTitle(t.m_line + 1);
}

std::string TargetIndicator(const CPaneScrolls& scrolls, CGameController& game, CPaneCells edit) {
    CTargetCell t;
    if (!scrolls.m_targetApart || !FindTargetCell(game, t)) return {};
    const CScrollPos& s = scrolls.m_edit;
    const int columns = TextColumns(edit, game.App().m_lineNumber);
    std::string arrows;
    if (t.m_line < s.m_line) arrows += "\x81\xAA";                            // ↑
    if (t.m_line >= s.m_line + edit.m_lines) arrows += "\x81\xAB";            // ↓
    if (t.m_column < s.m_column) arrows += "\x81\xA9";                        // ←
    // A wide target cut by the right edge also gets this arrow.
    if (t.m_column + t.m_width > s.m_column + columns) arrows += "\x81\xA8";  // →
    return TargetIndicatorMessage(arrows, t.m_line + 1, t.m_column + 1);
}

int ScrolledY(const CScrollPos& scroll, int y) {
    return y - scroll.m_line * g_lineStep;
}

int ScrolledX(const CScrollPos& scroll, int x, bool lineNumbers) {
    return x >= ColumnToX(0, lineNumbers) - 1 ? x - scroll.m_column * g_charWidth : x;
}
