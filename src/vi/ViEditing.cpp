// The key handlers of the editing commands: character and line commands,
// the doubled operators, put.
#include <algorithm>

#include "vi/TextMotions.h"
#include "vi/ViEditView.h"

void CViEditView::doDeleteChar(int cnt) {
    DeleteChars(cnt, false);
}

void CViEditView::doDeleteCharBefore(int cnt) {
    DeleteCharsBefore(cnt);
}

void CViEditView::doDeleteLineEnd(int) {
    CTextPos to(m_curPos.m_line, static_cast<int>(Text().GetLine(m_curPos.m_line).size()));
    // With the cursor already at the end, as on an empty line, CF_MODIFIED stays unset.
    if (to == m_curPos) return;
    DeleteRange(m_curPos, to, false);
    // The deletion leaves the cursor past the last remaining character: from column 2 of "abcd" it
    // stands at 2 in "ab", and this steps it back to 1.
    gotoPrevChar(Text(), m_curPos, 1);
    m_vi.m_flags |= CF_MODIFIED;
}

void CViEditView::doSubstChar(int cnt) {
    // Opened before the deletion, so that the deletion and the typed text belong to one undo
    // group.
    m_ctx.m_undo.BeginGroup(0);
    DeleteChars(cnt, true);
    ClearCounts();
    EnterInsert(true);
}

void CViEditView::doChangeLineEnd(int) {
    m_ctx.m_undo.BeginGroup(0);
    CTextPos to(m_curPos.m_line, static_cast<int>(Text().GetLine(m_curPos.m_line).size()));
    // Nothing to delete at the line's end, but insert mode must still start, so there is no early
    // return.
    if (m_curPos != to) DeleteRange(m_curPos, to, false);
    InvalidateAllText();
    ClearCounts();
    EnterInsert(false);
}

void CViEditView::doSubstLine(int cnt) {
    ChangeLines(cnt);
}

void CViEditView::doDelete(int cnt) {
    // The first d records itself and sets CF_CONTINUE to keep the command open for a motion; a
    // second one lands here and deletes whole lines.
    if (m_vi.m_operator == 'd') {
        m_vi.m_operator = 0;
        DeleteLines(cnt);
    } else {
        m_vi.m_operator = 'd';
        m_vi.m_flags |= CF_CONTINUE;
    }
}

void CViEditView::doChange(int cnt) {
    if (m_vi.m_operator == 'c') {
        m_vi.m_operator = 0;
        ChangeLines(cnt);
    } else {
        m_vi.m_operator = 'c';
        m_vi.m_flags |= CF_CONTINUE;
    }
}

void CViEditView::doYank(int cnt) {
    if (m_vi.m_operator == 'y') {
        m_vi.m_operator = 0;
        YankLines(cnt);
    } else {
        m_vi.m_operator = 'y';
        m_vi.m_flags |= CF_CONTINUE;
    }
}

void CViEditView::doYankLines(int cnt) {
    YankLines(cnt);
}

void CViEditView::doShiftLeft(int cnt) {
    if (m_vi.m_operator == '<') {
        ShiftLines(m_curPos.m_line,
                   static_cast<int>(
                       std::min<int64_t>(int64_t{m_curPos.m_line} + cnt, Text().GetLineCount())),
                   true);
    } else {
        m_vi.m_operator = '<';
        m_vi.m_flags |= CF_CONTINUE;
    }
}

void CViEditView::doShiftRight(int cnt) {
    if (m_vi.m_operator == '>') {
        // Same range as in doShiftLeft; the last argument, false, selects indenting.
        ShiftLines(m_curPos.m_line,
                   static_cast<int>(
                       std::min<int64_t>(int64_t{m_curPos.m_line} + cnt, Text().GetLineCount())),
                   false);
    } else {
        m_vi.m_operator = '>';
        m_vi.m_flags |= CF_CONTINUE;
    }
}

void CViEditView::doPutAfter(int cnt) {
    PutAfter(cnt);
}

void CViEditView::doPutBefore(int cnt) {
    PutBefore(cnt);
}
