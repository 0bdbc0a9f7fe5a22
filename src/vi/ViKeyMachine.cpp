// The key entry of the edit pane: the command state machine, the dispatch
// through the key table, the finishing step that moves the cursor or applies
// a pending operator, and the count and pending-argument keys.
#include <climits>
#include <cstdint>

#include "text/Dbcs.h"
#include "vi/MotionTable.h"
#include "vi/TextMotions.h"
#include "vi/ViEditView.h"

namespace {

// Appends a decimal digit to a typed count unless the count would pass the
// largest int; the count then keeps the value it had.
void AppendDigit(int& count, int digit) {
    if (count > (INT_MAX - digit) / 10) return;
    count = count * 10 + digit;
}

// A motion that waits for its character: the next key is that character.
bool IsAwaitingKey(char k) {
    const CMotionRow* row = FindMotion(k);
    return row != nullptr && (row->m_flags & MF_TAKES_CHAR);
}

// Walks f back from the start of a line (the first non-blank of a line that
// a word motion ran onto) to the end of the line before, down to line floor.
void WalkBackOverLineStarts(const CTextBuffer& text, CTextPos& f, int floor) {
    while (f.m_line > floor && f.m_column == LeadingBlanks(text.GetLine(f.m_line))) {
        f.m_line -= 1;
        f.m_column = static_cast<int>(text.GetLine(f.m_line).size());
    }
}

// The end of the range of `dw`, `cw`, `dW`, `cW`: a word motion that ran onto
// a following line ends at the end of the line it left, and `c` keeps the
// blanks after the word. From an empty line, where that walk back comes to
// the cursor's line (the motion's last step began there: one word), it stops
// at that line, so that `d` removes exactly it: with the break before it, or
// on the first line with the break after it. A count that took the motion
// over words beyond the line ends after the last of them, by the same rule.
// Otherwise, where the end would come back to or before the cursor (the
// cursor on the blanks before a line's first word, or on a line of blanks),
// the motion's own end is kept, for `c` within the cursor's line; `c` on an
// empty line thus has an empty range.
CTextPos WordOperatorEnd(CTextBuffer& text, char op, const CTextPos& c, const CTextPos& f0) {
    CTextPos f = f0;
    WalkBackOverLineStarts(text, f, 0);
    const bool lineOnly = text.GetLine(c.m_line).empty() && f.m_line <= c.m_line;
    if (lineOnly) {
        f = f0;
        WalkBackOverLineStarts(text, f, c.m_line);
    }
    if (op == 'c') {
        std::string_view t = text.GetLine(f.m_line);
        while (f.m_column > 0 && IsBlank(ByteAt(t, f.m_column - 1)))
            --f.m_column;
    }
    if (f.m_column == 0 && f.m_line > 0) {
        f.m_line -= 1;
        std::string_view t = text.GetLine(f.m_line);
        int e = static_cast<int>(t.size());
        while (e > 0 && IsBlank(static_cast<uint8_t>(t[e - 1])))
            --e;
        f.m_column = e;
    }
    if (op == 'd' && lineOnly) {
        if (f < c || c.m_line + 1 >= text.GetLineCount()) return f;
        return CTextPos(c.m_line + 1, 0);
    }
    if (c < f) return f;
    f = f0;
    if (op == 'c' && f.m_line > c.m_line)
        f = CTextPos(c.m_line, static_cast<int>(text.GetLine(c.m_line).size()));
    return f;
}

}  // namespace

void CViEditView::ProcessKey(uint8_t ch, int repeat) {
    if (!m_game->GameKeyEntry(ch)) return;
    m_vi.m_flags &= ~CF_CONTINUE;
    m_finalPos = m_curPos;
    const int cnt = repeat > 1 ? repeat : GetCount();
    switch (m_vi.m_mode) {
        case kModeInsert:
            InsertModeKey(ch, cnt);
            return;
        case kModeReplace:
            ReplaceModeKey(ch, cnt);
            return;
        case kModeCmdLine:
            if (CmdLineKey(ch, cnt)) FinishCommand();
            return;
        default:
            break;
    }
    if (MapKey(ch)) return;
    if (m_vi.m_replacePending) {
        ReplaceCharEffect(ch, cnt);
        m_game->GoalTest();
        return;
    }
    if (IsAwaitingKey(m_vi.m_motionKey)) {
        ExecAwaitedChar(ch, cnt);
        FinishCommand();
        return;
    }
    Dispatch(ch, cnt);
}

void CViEditView::ResetCmdState() {
    m_vi.m_mode = kModeCommand;
    m_vi.m_flags = 0;
    m_vi.m_operator = 0;
    m_vi.m_replacePending = 0;
    m_vi.m_motionKey = 0;
    m_vi.m_count1 = 0;
    m_vi.m_count2 = 0;
    m_vi.m_recording = false;
    m_vi.m_replaying = false;
    m_vi.m_linewise = false;
}

int CViEditView::GetCount() const {
    const int64_t c1 = (m_vi.m_flags & CF_COUNT1) ? m_vi.m_count1 : 1;
    const int64_t c2 = (m_vi.m_flags & CF_COUNT2) ? m_vi.m_count2 : 1;
    const int64_t n = c1 * c2;  // both at most INT_MAX: no overflow in 64 bits
    return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

void CViEditView::DropRecording() {
    if (m_vi.m_recording && !m_vi.m_replaying) {
        m_dotKeys.swap(m_prevDotKeys);
        m_dotCount = m_prevDotCount;
    }
    m_vi.m_recording = false;
}

void CViEditView::Refuse() {
    DropRecording();
    Host().Beep();
    ResetCmdState();
}

void CViEditView::Dispatch(uint8_t ch, int cnt) {
    if (ch >= 127) {
        Refuse();
        return;
    }
    const CKeyEntry& e = s_keyTable[ch];
    bool refused = e.m_handler == nullptr;
    if ((e.m_flags & KF_MODIFY) && !m_ctx.m_editable) refused = true;
    if (m_vi.m_operator != 0) {
        const bool accepted =
            (e.m_flags & KF_MOTION) || (ch >= '0' && ch <= '9') ||
            ((e.m_flags & KF_DOUBLE) && ch == static_cast<uint8_t>(m_vi.m_operator));
        if (!accepted) refused = true;
    }
    if (refused) {
        Refuse();
        return;
    }
    if (!m_vi.m_replaying) {
        if (m_vi.m_recording) {
            m_dotKeys.push_back(static_cast<char>(ch));
        } else if (e.m_flags & KF_CHANGE) {
            m_prevDotKeys.swap(m_dotKeys);
            m_prevDotCount = m_dotCount;
            m_dotCount = cnt;
            m_dotKeys.assign(1, static_cast<char>(ch));
            m_vi.m_recording = true;
        }
    }
    if (!m_vi.m_replaying) m_game->GameCountCategory(static_cast<int>(e.m_flags & KF_CATEGORY));
    m_vi.m_key = static_cast<char>(ch);
    if (e.m_flags & KF_MOTION) {
        m_vi.m_motionKey = static_cast<char>(ch);
        if (e.m_flags & KF_LINEWISE) m_vi.m_linewise = true;
    }
    (this->*e.m_handler)(cnt);
    FinishCommand();
}

void CViEditView::FinishCommand() {
    if (m_vi.m_flags & CF_CONTINUE) return;
    if (m_vi.m_operator != 0) {
        ApplyOperator();
        m_game->GoalTest();
        if (m_vi.m_flags & CF_CONTINUE) return;
    } else if (m_vi.m_flags & CF_MODIFIED) {
        UpdateCursorColumn(m_curPos);
        if (m_vi.m_flags & CF_LINEONLY)
            InvalidateLine(m_curPos.m_line);
        else
            InvalidateAllText();
        m_game->GoalTest();
    } else if (m_vi.m_flags & CF_MOVE) {
        if (m_vi.m_flags & (CF_COUNT1 | CF_COUNT2)) m_game->GameCountedMotion();
        InvalidateCursor();
        ClampToLastChar(Text(), m_finalPos);
        m_curPos = m_finalPos;
        m_curColumn = GetDisplayColumn(Text().GetLine(m_curPos.m_line), m_curPos.m_column);
        if (m_vi.m_flags & CF_SETCOLUMN) m_svCurColumn = m_curColumn;
        InvalidateCursor();
        UpdateWindowNow();
    }
    ResetCmdState();
}

// The range of the pending operator over the motion that just ran, by the
// flags of the motion's row: whole lines, the character at the far end
// (inclusive: the one the motion stopped on going forward, the one under the
// cursor going back), the word rule of dw and cw.
void CViEditView::ApplyOperator() {
    CTextBuffer& text = Text();
    const int lines = text.GetLineCount();
    const char op = m_vi.m_operator;
    const char m = m_vi.m_motionKey;
    const CMotionRow* row = FindMotion(m);
    const uint32_t flags = row != nullptr ? row->m_flags : 0;
    const bool inclusive = (flags & MF_INCLUSIVE) != 0;
    const bool wordEnd = (flags & MF_WORD_END) && (op == 'c' || op == 'd');
    CTextPos c = m_curPos;
    CTextPos f = m_finalPos;
    ClampToText(Text(), c);
    ClampToText(Text(), f);
    if (wordEnd) f = WordOperatorEnd(text, op, c, f);

    // An inclusive motion that ran and stayed (`t` with its character right
    // after the cursor, `de` on the last character of the text) still takes
    // the character under the cursor. Only when typed as such: `;` and `,`
    // name the find they repeated, and their empty range stays empty.
    const bool stayed = inclusive && c == f && (m_vi.m_flags & CF_MOVE) && m_vi.m_key == m;
    CTextPos from = c;
    CTextPos to = f;
    if (c < f || stayed) {
        if (inclusive) gotoNextChar(Text(), to, 1, true);
    } else {
        from = f;
        to = c;
        if (inclusive && f < c) gotoNextChar(Text(), to, 1, true);  // under the cursor, whole
    }
    if (m_vi.m_linewise) {
        from.m_column = 0;
        if (to.m_line >= lines - 1)
            to = CTextPos(lines - 1, static_cast<int>(text.GetLine(lines - 1).size()));
        else
            to = CTextPos(to.m_line + 1, 0);
    }
    // `cw` on an empty line changes nothing away but still starts the typing.
    const bool emptyChange = wordEnd && op == 'c' && text.GetLine(c.m_line).empty();
    if (from == to && !emptyChange) {
        // A motion that ran and stayed where it was (`d0` at the line start)
        // leaves an empty range: a beep, and `.` repeats it. One that found
        // nothing (a find without its character) is no change, and `.` keeps
        // the change before it.
        if (m_vi.m_flags & CF_MOVE)
            Host().Beep();
        else
            Refuse();
        return;
    }
    OperatorEffect(op, from, to);
}

void CViEditView::ExecAwaitedChar(uint8_t ch, int cnt) {
    if (m_vi.m_recording && !m_vi.m_replaying) m_dotKeys.push_back(static_cast<char>(ch));
    if (const CMotionRow* row = FindMotion(m_vi.m_motionKey)) RunMotion(*row, cnt, ch);
}

void CViEditView::doCount(int) {
    const int d = static_cast<uint8_t>(m_vi.m_key) - '0';
    if (d < 0 || d > 9) return;
    if (m_vi.m_operator != 0) {
        AppendDigit(m_vi.m_count2, d);
        m_vi.m_flags |= CF_COUNT2;
    } else {
        AppendDigit(m_vi.m_count1, d);
        m_vi.m_flags |= CF_COUNT1;
    }
    m_vi.m_flags |= CF_CONTINUE;
}

void CViEditView::doCmdLine(int) {
    OpenCmdLine(m_vi.m_key);
    m_vi.m_flags |= CF_CONTINUE;
}

void CViEditView::UpdateCursorColumn(const CTextPos& p) {
    CTextPos q = p;
    ClampToText(Text(), q);
    m_curColumn = m_svCurColumn = GetDisplayColumn(Text().GetLine(q.m_line), q.m_column);
}
