// Placeholder definitions, replaced as this concern is built.
#include "vi/ViEditView.h"

void CViEditView::doCurWord(int) {}
void CViEditView::doCurBackWord(int) {}
void CViEditView::doCurWordEnd(int) {}
void CViEditView::doCurBigWord(int) {}
void CViEditView::doCurBackBigWord(int) {}
void CViEditView::doCurBigWordEnd(int) {}
void CViEditView::doCurPrevParagraph(int) {}
void CViEditView::doCurNextParagraph(int) {}
void CViEditView::doCurMatchBracket(int) {}
void CViEditView::doCurScreenTop(int) {}
void CViEditView::doCurScreenMiddle(int) {}
void CViEditView::doCurScreenBottom(int) {}
void CViEditView::doCurRepeatFind(int) {}
void CViEditView::doCurRepeatFindBack(int) {}
bool CViEditView::gotoCharInLine(char, uint8_t, int) {
    return false;
}
void CViEditView::gotoPrevSection(int) {}
void CViEditView::gotoNextSection(int) {}
