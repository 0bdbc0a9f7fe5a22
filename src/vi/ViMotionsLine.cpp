// The key handlers of the character and line motions: h, l, space,
// Backspace, j, k, -, +, Enter, Ctrl-J, 0 (in ViKeyMachine.cpp), ^, $, G. The
// steps are in TextMotions.cpp.
#include "vi/TextMotions.h"
#include "vi/ViEditView.h"

// With an operator pending, `h`, `l`, `^` and `$` that stay where they are
// have still run: their range is empty, which is not a failed motion (see
// ApplyOperator).
void CViEditView::doCurLeft(int cnt) {
    if (gotoPrevChar(Text(), m_finalPos, cnt) || m_vi.m_operator != 0)
        m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

// As a cursor motion `l` stops on the last character; as the motion of an
// operator it may reach the end of the line, so that `dl`, `cl` and `yl`
// take the last character too.
void CViEditView::doCurRight(int cnt) {
    if (gotoNextChar(Text(), m_finalPos, cnt, m_vi.m_operator != 0) || m_vi.m_operator != 0)
        m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurUp(int cnt) {
    if (gotoPrevLine(Text(), m_finalPos, cnt, m_svCurColumn)) m_vi.m_flags |= CF_MOVE;
}

void CViEditView::doCurDown(int cnt) {
    if (gotoNextLine(Text(), m_finalPos, cnt, m_svCurColumn)) m_vi.m_flags |= CF_MOVE;
}

void CViEditView::doCurPrevLine(int cnt) {
    if (gotoPrevLineStart(Text(), m_finalPos, cnt)) m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurNextLine(int cnt) {
    if (gotoNextLineStart(Text(), m_finalPos, cnt)) m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurFirstNonBlank(int) {
    if (gotoFirstNonBlank(Text(), m_finalPos) || m_vi.m_operator != 0)
        m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurLineEnd(int) {
    if (gotoLineEnd(Text(), m_finalPos, m_vi.m_operator != 0) || m_vi.m_operator != 0)
        m_vi.m_flags |= CF_MOVE;
    m_svCurColumn = kColumnEnd;
}

void CViEditView::doCurGotoLine(int cnt) {
    if (m_vi.m_flags & (CF_COUNT1 | CF_COUNT2))
        gotoLine(Text(), m_finalPos, cnt - 1);
    else
        gotoLastLine(Text(), m_finalPos);
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}
