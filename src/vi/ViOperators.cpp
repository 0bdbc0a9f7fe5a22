// The operators applied to a motion's range, `r`, undo, redo and the repeat
// command `.`.
#include "text/Dbcs.h"
#include "vi/TextMotions.h"
#include "vi/ViEditView.h"
#include "vi/ViTextRepeat.h"

void CViEditView::OperatorEffect(char op, CTextPos from, CTextPos to) {
    const bool linewise = m_vi.m_linewise;
    switch (op) {
        case 'd':
            DeleteRange(from, to, linewise);
            ClampToLastChar(Text(), from);
            m_curPos = from;
            UpdateCursorColumn(m_curPos);
            InvalidateAllText();
            break;
        case 'c':
            m_ctx.m_undo.BeginGroup(0);
            DeleteRange(from, to, linewise);
            m_curPos = from;
            UpdateCursorColumn(m_curPos);
            InvalidateAllText();
            // The count chose the range; the typed text goes in once.
            ClearCounts();
            if (!linewise) {
                EnterInsert(false);
            } else {
                // An empty line takes the place of the deleted lines: the
                // break goes in at the start of the line that moved up, so
                // that line keeps its indentation.
                m_curPos.m_column = 0;
                CTextPos p = m_curPos;
                InsertAt(p, "\n");
                EnterInsert(true);
            }
            break;
        case 'y':
            YankRange(from, to, linewise);
            break;
        case '<':
        case '>': {
            const int end = linewise ? to.m_line : to.m_line + 1;
            ShiftLines(from.m_line, end, op == '<');
            m_curPos.m_line = from.m_line;
            gotoFirstNonBlank(Text(), m_curPos);
            ClampToLastChar(Text(), m_curPos);
            UpdateCursorColumn(m_curPos);
            InvalidateAllText();
            break;
        }
        default:
            break;
    }
}

void CViEditView::doReplaceChar(int) {
    m_vi.m_replacePending = 'r';
    if (m_vi.m_replaying) {
        if (!m_insertText.empty()) ProcessKey(static_cast<uint8_t>(m_insertText[0]), 1);
    } else {
        m_vi.m_flags |= CF_CONTINUE;
    }
}

void CViEditView::ReplaceCharEffect(uint8_t ch, int cnt) {
    // A key that r does not take is no change: `.` keeps repeating the one
    // before, and the key never reaches m_insertText, which `.` would put in.
    if (!IsTypable(ch)) {
        DropRecording();
        ResetCmdState();
        return;
    }
    if (!m_vi.m_replaying && m_vi.m_recording) m_insertText.assign(1, static_cast<char>(ch));
    if (cnt > 0 && !RefuseGrowth(std::string_view(reinterpret_cast<const char*>(&ch), 1), cnt)) {
        const std::string t(static_cast<size_t>(cnt), static_cast<char>(ch));
        CTextPos p = m_curPos;
        ReplaceAt(p, t, cnt, true);
        // A line break put in splits the line at the cursor, which then
        // stands at the end of the first half.
        ClampToLastChar(Text(), m_curPos);
        m_curColumn = GetDisplayColumn(Text().GetLine(m_curPos.m_line), m_curPos.m_column);
        InvalidateAllText();
    }
    ResetCmdState();
}

void CViEditView::doUndo(int) {
    CUndoManager& undo = m_ctx.m_undo;
    undo.EndGroup();
    if (!undo.CanUndo()) return;
    InvalidateCursor();
    CTextPos p = m_curPos;
    undo.Undo(Text(), p);
    m_curPos = p;
    ClampToLastChar(Text(), m_curPos);
    m_vi.m_flags |= CF_MODIFIED;
}

void CViEditView::doRedo(int) {
    CUndoManager& undo = m_ctx.m_undo;
    if (!undo.CanRedo()) return;
    InvalidateCursor();
    CTextPos p = m_curPos;
    undo.Redo(Text(), p);
    m_curPos = p;
    ClampToLastChar(Text(), m_curPos);
    m_vi.m_flags |= CF_MODIFIED;
}

void CViEditView::doRepeat(int) {
    if (m_dotKeys.empty()) {
        Refuse();
        return;
    }
    const std::string keys = m_dotKeys;
    if (m_vi.m_flags & (CF_COUNT1 | CF_COUNT2)) {
        m_dotCount = m_vi.m_count1;
    } else {
        m_vi.m_count1 = m_dotCount;
        m_vi.m_flags |= CF_COUNT1;
    }
    CUndoManager& undo = m_ctx.m_undo;
    const int doneBefore = undo.GetDoneCount();
    const CTextPos cursorBefore = m_curPos;
    const bool opened = undo.BeginGroup(0);
    m_growthRefused = false;
    m_vi.m_replaying = true;
    for (char k : keys) {
        ProcessKey(static_cast<uint8_t>(k), 1);
        // The first command of the recording ends the replay.
        if (!m_vi.m_replaying) break;
    }
    m_vi.m_replaying = false;
    undo.EndGroup();
    // A replay refused for the amount of text it would add changes nothing:
    // what it began (the line opened by `o`, the deleted words of `cw`) is
    // taken back and leaves no trace in the history.
    if (m_growthRefused && opened && undo.GetDoneCount() > doneBefore && undo.CanUndo()) {
        CTextPos p = m_curPos;
        undo.Undo(Text(), p);
        undo.RemoveFrom(undo.GetDoneCount());
        m_curPos = p;
        ClampToLastChar(Text(), m_curPos);
        UpdateCursorColumn(m_curPos);
        InvalidateAllText();
    }
    // Nor does the cursor keep a move the replay made before the refusal
    // (`a` and `A` step right first, past the end of the line at its end).
    if (m_growthRefused) {
        InvalidateCursor();
        m_curPos = cursorBefore;
        ClampToLastChar(Text(), m_curPos);
        UpdateCursorColumn(m_curPos);
        InvalidateCursor();
    }
    m_growthRefused = false;
    m_game->GoalTest();
    ResetCmdState();
}
