#include "vi/ViEditView.h"

#include "vi/PaneGrid.h"

CViEditView::CViEditView(const CEditContext& context, CHost& host) : m_ctx(context), m_host(host) {
    m_lineCount = m_ctx.m_text.GetLineCount();
}

void CViEditView::doCheckPos(int) {
    m_game->SubmitPos();
}

void CViEditView::InvalidateCursor() {
    const int x = ColumnToX(m_curColumn, m_ctx.m_lineNumbers);
    const int y = LineToY(m_curPos.m_line);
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
