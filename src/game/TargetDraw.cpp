// Painting of the target pane: the target text of an editing question, with
// the same grid and line numbers as the edit pane so that lines of equal index
// sit at equal height; in a cursor question the target's surroundings while
// the edit pane cannot show it.
#include "game/Draw.h"
#include "game/QorvexApp.h"
#include "game/QorvexDoc.h"
#include "game/TargetView.h"

void CTargetView::OnDraw(CDrawSurface& surface, bool targetApart) {
    if (!m_doc.m_editQuestion) {
        // A cursor question's target out of the edit pane's sight: the edit
        // text around it, with its frame and the numbers of its lines.
        if (!targetApart) return;
        DrawTextBody(surface, m_doc.m_text, true);
        DrawTargetFrame(surface, m_doc.m_text, m_doc.m_targetPos, true);
        return;
    }
    DrawTextBody(surface, m_doc.m_target, m_app.m_lineNumber);
    DrawBlankMarksOf(surface, m_doc.m_target, m_app.m_lineNumber);
}
