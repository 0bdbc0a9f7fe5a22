// Placeholder definitions, replaced as this concern is built.
#include "vi/ViEditView.h"

void CViEditView::doDeleteChar(int) {}
void CViEditView::doDeleteCharBefore(int) {}
void CViEditView::doDeleteLineEnd(int) {}
void CViEditView::doChangeLineEnd(int) {}
void CViEditView::doSubstChar(int) {}
void CViEditView::doSubstLine(int) {}
void CViEditView::doYankLines(int) {}
void CViEditView::doDelete(int) {}
void CViEditView::doChange(int) {}
void CViEditView::doYank(int) {}
void CViEditView::doShiftLeft(int) {}
void CViEditView::doShiftRight(int) {}
void CViEditView::doPutAfter(int) {}
void CViEditView::doPutBefore(int) {}
void CViEditView::doUndo(int) {}
void CViEditView::doRedo(int) {}
void CViEditView::doRepeat(int) {}
void CViEditView::doReplaceChar(int) {}
void CViEditView::OperatorEffect(char, CTextPos, CTextPos) {}
void CViEditView::ReplaceCharEffect(uint8_t, int) {}
