// The line commands of the ex command line: :delete, :yank and :put.
#include <string>

#include "vi/Messages.h"
#include "vi/ViEditView.h"

bool CViEditView::exDelete(int first, int last, const std::string&, bool) {
    if (first <= 0 || first - 1 >= Text().GetLineCount()) {
        Host().MessageBoxOk(kMsgInvalidExRange);
        return false;
    }
    m_curPos.m_line = first - 1;
    m_curPos.m_column = 0;
    // Both ends are included and 1-based: 3 to 5 deletes three lines starting at index 2.
    DeleteLines(last - first + 1);
    // The line now under the cursor may be shorter or gone, so the position is brought back onto
    // the text before its column is remembered.
    FitToLine(m_curPos);
    UpdateCursorColumn(m_curPos);
    InvalidateAllText();
    return true;
}

bool CViEditView::exYank(int first, int last, const std::string&, bool) {
    if (first <= 0 || first - 1 >= Text().GetLineCount()) {
        Host().MessageBoxOk(kMsgInvalidExRange);
        return false;
    }
    m_curPos.m_line = first - 1;
    // The column still comes from the line the cursor left, and may lie beyond this one's end.
    FitToLine(m_curPos);
    YankLines(last - first + 1);
    InvalidateAllText();
    return true;
}

bool CViEditView::exPut(int, int last, const std::string&, bool) {
    if (last <= 0 || last - 1 >= Text().GetLineCount()) {
        Host().MessageBoxOk(kMsgInvalidExRange);
        return false;
    }
    m_curPos.m_line = last - 1;
    FitToLine(m_curPos);
    PutAfter(1);
    FitToLine(m_curPos);
    UpdateCursorColumn(m_curPos);
    InvalidateAllText();
    return true;
}
