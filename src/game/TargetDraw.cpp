// Painting of the target pane: the target text of an editing question, with
// the same grid and line numbers as the edit pane so that lines of equal index
// sit at equal height.
#include "game/Draw.h"
#include "game/QorvexApp.h"
#include "game/QorvexDoc.h"
#include "game/TargetView.h"

void CTargetView::OnDraw(CDrawSurface& surface) {
    if (!m_doc.m_editQuestion) return;
    const CTextBuffer& target = m_doc.m_target;
    DrawTextBody(surface, target, m_app.m_lineNumber);
    const int x = ColumnToX(0, m_app.m_lineNumber);
    const CLineRange lines = VisibleLines(surface, target.GetLineCount());
    for (int i = lines.m_first; i < lines.m_end; ++i)
        DrawBlankMarks(surface, x, LineToY(i), target.GetLine(i));
}
