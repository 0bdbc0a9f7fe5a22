// The built-in course "curMove": ten cursor-movement questions on one piece
// of program text.
#include "game/QorvexApp.h"
#include "game/QorvexDoc.h"

namespace {

const char* const kBuiltinText[] = {
    "//",
    "//\t\x8E\x9F\x82\xCC\x92\x50\x8C\xEA\x82\xCC\x90\xE6\x93\xAA\x82\xC9\x88\xDA\x93\xAE",
    "//",
    "void CViEditView::doCurWord(int cnt)",
    "{",
    "\tfor(int i=0; i<cnt; ++i) {",
    "\t\tif( !gotoNextWord(m_finalPos) )",
    "\t\t\tbreak;",
    "\t\tm_svCurColumn = m_finalPos.m_column;",
    "\t}",
    "}",
    "",
    "//",
    "//\t\x91\x4F\x82\xCC\x92\x50\x8C\xEA\x82\xCC\x90\xE6\x93\xAA\x82\xC9\x88\xDA\x93\xAE",
    "//",
    "void CViEditView::doCurBackWord(int cnt)",
    "{",
    "\tfor(int i=0; i<cnt; ++i) {",
    "\t\tif( !gotoPrevWord(m_finalPos) )",
    "\t\t\tbreak;",
    "\t\tm_svCurColumn = m_finalPos.m_column;",
    "\t}",
    "}",
};

}  // namespace

bool CQorvexDoc::OnNewDocument() {
    m_title = "curMove";
    m_recordTitle = m_title;
    m_pathName.clear();
    m_parTime = 30;
    m_parStroke = 80;
    m_editQuestion = false;
    m_noTarget = false;
    m_nextCourseTitle.clear();
    m_headerTitle.clear();
    ClearQuestions();
    m_undo.Clear();
    m_text.Reset();
    for (const char* line : kBuiltinText)
        m_text.InsertLine(m_text.GetLineCount() - 1, line);
    ChooseTarget();
    m_app.LoadRecord(m_recordTitle);
    // The framework's initial update of a new document: the edit pane puts
    // its cursor on the new text.
    UpdateAllViews();
    return true;
}
