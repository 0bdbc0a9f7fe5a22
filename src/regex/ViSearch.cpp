// Placeholder definitions, replaced as this concern is built.
#include "vi/ViEditView.h"

void CViEditView::doSearchForward(int) {}
void CViEditView::doSearchBackward(int) {}
void CViEditView::doSearchNext(int) {}
void CViEditView::doSearchPrev(int) {}
