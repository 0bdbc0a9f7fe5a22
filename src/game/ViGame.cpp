// Placeholder definitions, replaced as this concern is built.
#include "vi/ViEditView.h"

// Gives the edit view's game hooks empty bodies, so calling them changes no state; GameKeyEntry
// alone returns a value, true whatever the key.
void CViEditView::OnGameStart() {}
void CViEditView::OnGameAbort() {}
void CViEditView::GameTimerProc() {}
void CViEditView::OnUpdate() {}
bool CViEditView::GameKeyEntry(uint8_t) {
    return true;
}
void CViEditView::GameCountCategory(uint32_t) {}
void CViEditView::GoalTest() {}
void CViEditView::doCheckPos(int) {}
void CViEditView::GoNextQuestion() {}
void CViEditView::EndGame() {}
void CViEditView::SetRandomCursor() {}
void CViEditView::ShowQuestionNo() {}
void CViEditView::ShowElapsedTime() {}
