// Painting of the target pane: the target text of an editing question, with
// the same grid and line numbers as the edit pane so that lines of equal index
// sit at equal height.
#include "game/Draw.h"
#include "game/QorvexApp.h"
#include "game/QorvexDoc.h"
#include "game/TargetView.h"

void CTargetView::OnDraw(CDrawSurface& surface) {
    if (!m_doc.m_editQuestion) return;
    DrawTextBody(surface, m_doc.m_target, m_app.m_lineNumber);
}
