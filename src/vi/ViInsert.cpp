// Placeholder definitions, replaced as this concern is built.
#include "vi/ViEditView.h"

void CViEditView::doInsert(int) {}
void CViEditView::doAppend(int) {}
void CViEditView::doInsertLineTop(int) {}
void CViEditView::doAppendLineEnd(int) {}
void CViEditView::doOpenBelow(int) {}
void CViEditView::doOpenAbove(int) {}
void CViEditView::doReplaceMode(int) {}
void CViEditView::InsertModeKey(uint8_t, int) {}
void CViEditView::ReplaceModeKey(uint8_t, int) {}
