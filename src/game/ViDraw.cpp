// Placeholder definitions, replaced as this concern is built.
#include "vi/ViEditView.h"

void CViEditView::OnDraw(CDrawSurface&) {}
void CViEditView::InvalidateCursor() {}
void CViEditView::InvalidateLine(int) {}
void CViEditView::InvalidateAllText() {}
void CViEditView::UpdateWindowNow() {}
