// Placeholder definitions, replaced as this concern is built.
#include "vi/ViEditView.h"

void CViEditView::ProcessKey(uint8_t, int) {}
void CViEditView::ResetCmdState() {}
int CViEditView::GetCount() const {
    return 0;
}
void CViEditView::FinishCommand() {}
void CViEditView::ApplyOperator() {}
void CViEditView::ExecAwaitedChar(uint8_t, int) {}
void CViEditView::UpdateCursorColumn(const CTextPos&) {}
void CViEditView::ClampToLastChar(CTextPos&) {}
void CViEditView::Dispatch(uint8_t, int) {}
void CViEditView::Refuse() {}
void CViEditView::doCurLeft(int) {}
void CViEditView::doCurRight(int) {}
void CViEditView::doCurUp(int) {}
void CViEditView::doCurDown(int) {}
void CViEditView::doCurPrevLine(int) {}
void CViEditView::doCurNextLine(int) {}
void CViEditView::doCurLineTop(int) {}
void CViEditView::doCurFirstNonBlank(int) {}
void CViEditView::doCurLineEnd(int) {}
void CViEditView::doCurGotoLine(int) {}
void CViEditView::doCount(int) {}
void CViEditView::doAwaitChar(int) {}
void CViEditView::doCmdLine(int) {}
bool CViEditView::gotoPrevChar(CTextPos&, int) {
    return false;
}
bool CViEditView::gotoNextChar(CTextPos&, int, bool) {
    return false;
}
int CViEditView::GetColumnAtDisplay(std::string_view, int, int) {
    return 0;
}
bool CViEditView::gotoPrevLine(CTextPos&, int) {
    return false;
}
bool CViEditView::gotoNextLine(CTextPos&, int) {
    return false;
}
bool CViEditView::gotoFirstNonBlank(CTextPos&) {
    return false;
}
bool CViEditView::gotoLineEnd(CTextPos&, bool) {
    return false;
}
void CViEditView::gotoLine(int) {}
void CViEditView::gotoLastLine() {}
