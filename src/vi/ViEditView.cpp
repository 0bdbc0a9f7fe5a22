/*
 * Ties a view to its context and host, and forwards position checks to the game.
 */
#include "vi/ViEditView.h"

CViEditView::CViEditView(const CEditContext& context, CHost& host) : m_ctx(context), m_host(host) {
    m_lineCount = m_ctx.m_text.GetLineCount();
}

void CViEditView::doCheckPos(int) {
    m_game->SubmitPos();
}
