/*
 * Moves the cursor, clears engine state and turns text positions into repaint requests for the
 * edit pane. The cursor's display column is worked out when the cursor is set and cached; the
 * repaint of its cell relies on that cache, so the position and the column must change together.
 * Repaints go out through m_host, a submitted position through m_game.
 */
#include "vi/ViEditView.h"

#include "text/Dbcs.h"
#include "vi/PaneGrid.h"

CViEditView::CViEditView(const CEditContext& context, CHost& host) : m_ctx(context), m_host(host) {}

void CViEditView::SetCursor(CTextPos pos) {
    m_curPos = pos;
    m_curColumn = m_svCurColumn = GetDisplayColumn(Text().GetLine(pos.m_line), pos.m_column);
}

void CViEditView::SetCursor(CTextPos pos, int svColumn) {
    // This call also overwrites m_svCurColumn, so the caller's column has to be stored after it.
    SetCursor(pos);
    m_svCurColumn = svColumn;
}

void CViEditView::ResetForNewGame() {
    m_searchPattern.clear();
    m_insertText.clear();
    m_dotKeys.clear();
    m_register.clear();
    m_subPattern.clear();
    m_subReplace.clear();
    DeleteAllMappings();
    ResetCmdState();
}

void CViEditView::ClearPendingInput() {
    m_prevDotKeys.clear();
    m_prevDotCount = 0;
    m_replacedText.clear();
    m_replaceOverwrote.clear();
    m_pendingLead = 0;
    m_mapPending.clear();
    m_cmdLine.clear();
    m_cmdShown.clear();
}

void CViEditView::doCheckPos(int) {
    m_game->SubmitPos();
}

void CViEditView::InvalidateCursor() {
    const int x = ColumnToX(m_curColumn, m_ctx.m_lineNumbers);
    const int y = LineToY(m_curPos.m_line);
    // Two cells wide, enough to cover a double-byte character.
    m_host.InvalidateRect(EPane::Edit, {x, y, x + 2 * g_charWidth, y + g_charHeight});
}

void CViEditView::InvalidateLine(int line) {
    m_host.InvalidateBand(EPane::Edit, LineToY(line), LineToY(line + 1));
}

void CViEditView::InvalidateAllText() {
    m_host.InvalidateAll(EPane::Edit);
}

void CViEditView::UpdateWindowNow() {
    m_host.UpdateNow(EPane::Edit);
}
