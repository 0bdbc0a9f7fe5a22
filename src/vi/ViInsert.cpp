// Insert and replace modes: the commands that enter them, every key while
// they run, and leaving them with ESC (with the count repetition of the
// typed text).
#include <algorithm>

#include "text/Dbcs.h"
#include "vi/TextMotions.h"
#include "vi/ViEditView.h"
#include "vi/ViTextRepeat.h"

namespace {

constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEscape = 27;

}  // namespace

// Clears only the flags: GetCount takes a count as 1 while its flag is unset, whatever m_count1
// and m_count2 still hold. The numbers themselves stay until ResetCmdState zeroes them.
void CViEditView::ClearCounts() {
    m_vi.m_flags &= ~(CF_COUNT1 | CF_COUNT2);
}

void CViEditView::EnterInsert(bool redrawAll) {
    if (m_vi.m_replaying) {
        if (m_insertText.empty()) {
            // As Escape after typing nothing: a change at the end of a line
            // leaves the cursor on the new last character.
            ClampToLastChar(Text(), m_curPos);
            UpdateCursorColumn(m_curPos);
            return;
        }
        const int n = GetCount();
        if (RefuseGrowth(m_insertText, n)) return;
        InsertAt(m_curPos, RepeatText(m_insertText, n));
        gotoPrevChar(Text(), m_curPos, 1);
        UpdateCursorColumn(m_curPos);
        InvalidateAllText();
        return;
    }
    m_curColumn = GetDisplayColumn(Text().GetLine(m_curPos.m_line), m_curPos.m_column);
    m_vi.m_flags |= CF_CONTINUE;
    m_vi.m_mode = kModeInsert;
    m_insertText.clear();
    if (redrawAll) {
        InvalidateAllText();
    } else {
        InvalidateCursor();
        UpdateWindowNow();
    }
}

void CViEditView::doInsert(int) {
    EnterInsert(false);
}

void CViEditView::doInsertLineTop(int) {
    // Invalidated before the cursor moves, so the cell it leaves is repainted too; EnterInsert
    // invalidates the new one.
    InvalidateCursor();
    gotoFirstNonBlank(Text(), m_curPos);
    EnterInsert(false);
}

void CViEditView::doAppend(int) {
    InvalidateCursor();
    gotoNextChar(Text(), m_curPos, 1, true);
    EnterInsert(false);
}

void CViEditView::doAppendLineEnd(int) {
    InvalidateCursor();
    gotoLineEnd(Text(), m_curPos, true);
    EnterInsert(false);
}

void CViEditView::doOpenBelow(int) {
    // Opened before the line is added, so that in live typing the new line and the typed text
    // share one group, ended by Escape.
    m_ctx.m_undo.BeginGroup(0);
    OpenLine(m_curPos.m_line);
    EnterInsert(false);
}

void CViEditView::doOpenAbove(int) {
    m_ctx.m_undo.BeginGroup(0);
    // OpenLine takes the line to open below, so on the first line this passes -1.
    OpenLine(m_curPos.m_line - 1);
    EnterInsert(false);
}

void CViEditView::doReplaceMode(int cnt) {
    if (m_vi.m_replaying) {
        if (m_insertText.empty()) {
            // As Escape after typing nothing: a change at the end of a line
            // leaves the cursor on the new last character.
            ClampToLastChar(Text(), m_curPos);
            UpdateCursorColumn(m_curPos);
            return;
        }
        if (RefuseGrowth(m_insertText, cnt)) return;
        const std::string s = RepeatText(m_insertText, cnt);
        ReplaceAt(m_curPos, s, static_cast<int>(s.size()), true);
        gotoPrevChar(Text(), m_curPos, 1);
        UpdateCursorColumn(m_curPos);
        InvalidateAllText();
        return;
    }
    m_ctx.m_undo.BeginGroup(0);
    m_vi.m_flags |= CF_CONTINUE;
    m_vi.m_mode = kModeReplace;
    m_insertText.clear();
    m_replacedText.clear();
    m_replaceOverwrote.clear();
    InvalidateCursor();
    UpdateWindowNow();
}

void CViEditView::InsertModeKey(uint8_t ch, int) {
    if (ch == kBackspace) {
        // Never back beyond the start of the insertion or over a line break
        // typed in it.
        if (m_insertText.empty() || m_insertText.back() == '\n') return;
        const int start = PrevCharPos(m_insertText, static_cast<int>(m_insertText.size()));
        m_insertText.resize(static_cast<size_t>(start));
        DeleteCharsBefore(1);
        m_curColumn = m_svCurColumn =
            GetDisplayColumn(Text().GetLine(m_curPos.m_line), m_curPos.m_column);
        InvalidateLine(m_curPos.m_line);
        return;
    }
    if (ch == kEnter) ch = '\n';
    if (ch == kEscape) {
        Host().InputMethodOff();
        bool repaintAll = false;
        if (!m_insertText.empty()) {
            const int n = GetCount();
            if (n > 1 && !RefuseGrowth(m_insertText, int64_t{n} - 1)) {
                InsertAt(m_curPos, RepeatText(m_insertText, int64_t{n} - 1));
                repaintAll = m_insertText.find('\n') != std::string::npos;
            }
            gotoPrevChar(Text(), m_curPos, 1);
        } else {
            ClampToLastChar(Text(), m_curPos);
        }
        UpdateCursorColumn(m_curPos);
        const int line = m_curPos.m_line;
        m_game->GoalTest();
        ResetCmdState();
        m_ctx.m_undo.EndGroup();
        if (repaintAll)
            InvalidateAllText();
        else
            InvalidateLine(line);
        return;
    }
    std::string c;
    if (m_pendingLead != 0 && IsTrailByte(ch)) {
        // The second byte of a double-byte character.
        c = {static_cast<char>(m_pendingLead), static_cast<char>(ch)};
        m_pendingLead = 0;
    } else {
        // A lead byte not followed by a second byte is dropped, so no broken
        // character enters the text.
        m_pendingLead = 0;
        if (!IsTypable(ch)) {
            if (IsLeadByte(ch)) m_pendingLead = ch;
            return;
        }
        c = std::string(1, static_cast<char>(ch));
    }
    m_insertText += c;
    InsertAt(m_curPos, c);
    UpdateCursorColumn(m_curPos);
    if (ch == '\n') {
        InvalidateAllText();
    } else {
        InvalidateLine(m_curPos.m_line);
    }
}

void CViEditView::ReplaceModeKey(uint8_t ch, int) {
    if (ch == kBackspace) {
        if (m_insertText.empty() || m_insertText.back() == '\n') return;
        // Give back what the last typed character overwrote, or delete it
        // when it was added at the end of the line.
        size_t n = 0;
        if (!m_replaceOverwrote.empty()) {
            n = static_cast<uint8_t>(m_replaceOverwrote.back());
            m_replaceOverwrote.pop_back();
        }
        const size_t keep = m_replacedText.size() - std::min(n, m_replacedText.size());
        const std::string r(m_replacedText.begin() + static_cast<std::ptrdiff_t>(keep),
                            m_replacedText.end());
        m_replacedText.erase(keep);
        gotoPrevChar(Text(), m_curPos, 1);
        CTextPos p = m_curPos;
        ReplaceAt(p, r, 1, false);
        UpdateCursorColumn(m_curPos);
        m_insertText.pop_back();
        InvalidateLine(m_curPos.m_line);
        return;
    }
    if (ch == kEnter) ch = '\n';
    if (ch == kEscape) {
        Host().InputMethodOff();
        bool repaintAll = false;
        if (!m_insertText.empty()) {
            const int n = GetCount();
            if (n > 1 && !RefuseGrowth(m_insertText, int64_t{n} - 1)) {
                const std::string s = RepeatText(m_insertText, int64_t{n} - 1);
                ReplaceAt(m_curPos, s, static_cast<int>(s.size()), true);
                repaintAll = s.find('\n') != std::string::npos;
            }
            gotoPrevChar(Text(), m_curPos, 1);
            UpdateCursorColumn(m_curPos);
            m_game->GoalTest();
        }
        const int line = m_curPos.m_line;
        ResetCmdState();
        m_ctx.m_undo.EndGroup();
        if (repaintAll)
            InvalidateAllText();
        else
            InvalidateLine(line);
        return;
    }
    // Replace mode takes no double-byte characters.
    if (!IsTypable(ch)) return;
    const size_t before = m_replacedText.size();
    m_insertText += static_cast<char>(ch);
    ReplaceAt(m_curPos, std::string(1, static_cast<char>(ch)), 1, true);
    m_replaceOverwrote += static_cast<char>(m_replacedText.size() - before);
    UpdateCursorColumn(m_curPos);
    if (ch == '\n') {
        InvalidateAllText();
    } else {
        InvalidateLine(m_curPos.m_line);
    }
}
