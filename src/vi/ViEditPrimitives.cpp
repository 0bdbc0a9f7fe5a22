// The editing primitives of the edit pane: every change the engine makes to
// the edit text goes through one of these, which changes the text with a
// range operation of the buffer and enters the matching undo record.
#include <algorithm>
#include <memory>

#include "vi/Messages.h"
#include "vi/TextMotions.h"
#include "vi/ViEditView.h"
#include "vi/ViTextRepeat.h"

namespace {

int64_t GrowthCost(std::string_view text) {
    return static_cast<int64_t>(text.size() + LineBreakCount(text) * CTextBuffer::kLineCost);
}

}  // namespace

size_t CViEditView::GrowthLeft() const {
    if (!m_vi.m_inGlobal || m_globalGrowth <= 0) return kMaxAddedText;
    return m_globalGrowth >= int64_t(kMaxAddedText) ? 0 : kMaxAddedText - size_t(m_globalGrowth);
}

void CViEditView::CountGrowth(std::string_view added, std::string_view removed) {
    if (m_vi.m_inGlobal) m_globalGrowth += GrowthCost(added) - GrowthCost(removed);
}

bool CViEditView::RefuseGrowth(size_t unit, int64_t count) {
    if (unit == 0 || count <= 0) return false;
    if (static_cast<uint64_t>(count) <= GrowthLeft() / unit) return false;
    Host().Beep();
    m_growthRefused = true;
    return true;
}

bool CViEditView::RefuseGrowth(std::string_view unit, int64_t count) {
    return RefuseGrowth(unit.size() + LineBreakCount(unit) * CTextBuffer::kLineCost, count);
}

void CViEditView::DeleteRange(CTextPos& from, CTextPos& to, bool linewise) {
    CTextBuffer& text = Text();
    const int count = text.GetLineCount();
    // A deletion from the start never takes the last line away: the buffer
    // keeps it, emptied.
    if (from == CTextPos(0, 0) && to.m_line >= count) {
        to.m_line = count - 1;
        to.m_column = static_cast<int>(text.GetLine(to.m_line).size());
    }
    if (to.m_line > count) to = CTextPos(count, 0);
    if (from == to) return;

    // The deleted text goes straight into the register (its storage is
    // reused from one deletion to the next); the undo history copies it.
    text.DeleteText(from, to, m_register);
    CountGrowth({}, m_register);
    m_ctx.m_undo.AddDelete(from, to, m_register);
    m_vi.m_registerLinewise = linewise;
    if (linewise && (m_register.empty() || m_register.back() != '\n')) m_register += '\n';

    if (linewise) {
        if (from.m_line > 0 && from.m_line >= text.GetLineCount()) --from.m_line;
        from.m_column = 0;
        gotoFirstNonBlank(Text(), from);
    }
}

void CViEditView::InsertAt(CTextPos& pos, std::string_view text) {
    if (text.empty()) return;
    const CTextPos old = pos;
    Text().InsertText(pos, text);
    CountGrowth(text, {});
    m_ctx.m_undo.Add(std::make_unique<CInsertRecord>(0, old, pos));
}

void CViEditView::ReplaceAt(CTextPos& pos, std::string_view text, int nchars, bool keepReplaced) {
    CTextPos end = pos;
    gotoNextChar(Text(), end, nchars, true);
    if (end == pos && text.empty()) return;
    CTextPos newEnd;
    std::string replaced;
    Text().ReplaceText(pos, end, newEnd, text, replaced);
    CountGrowth(text, replaced);
    if (keepReplaced) m_replacedText += replaced;
    m_ctx.m_undo.Add(std::make_unique<CReplaceRecord>(0, pos, end, newEnd, std::move(replaced)));
    pos = newEnd;
}

void CViEditView::OpenLine(int after) {
    CTextBuffer& text = Text();
    const int last = text.GetLineCount() - 1;
    CTextPos p = after >= last ? CTextPos(last, static_cast<int>(text.GetLine(last).size()))
                               : CTextPos(std::max(after, -1) + 1, 0);
    const CTextPos at = p;
    InsertAt(p, "\n");
    // Opening after a last line that has text leaves the new line below it;
    // otherwise the new empty line took the place of the insertion point.
    m_curPos = at.m_column > 0 ? CTextPos(at.m_line + 1, 0) : CTextPos(at.m_line, 0);
    m_curColumn = 0;
    InvalidateAllText();
}

void CViEditView::ShiftLines(int first, int end, bool left) {
    CTextBuffer& text = Text();
    // The last line of the buffer (the final empty line of a loaded text) is
    // never shifted. The shift is one undo step even when it changes no line
    // (`>>` on that last line), so that `u` takes back this command and not
    // the one before it.
    const int last = std::min(end, text.GetLineCount() - 1) - 1;
    if (left) {
        int count = -1;
        std::vector<int> lines;
        std::vector<uint8_t> amounts;
        text.ShiftLeft(first, last, count, lines, amounts);
        m_ctx.m_undo.Add(std::make_unique<CShiftRecord>(URF_SHIFTLEFT, first, last, false, count,
                                                        std::move(lines), std::move(amounts)));
    } else {
        text.ShiftRight(first, last, false, 0, nullptr, nullptr);
        m_ctx.m_undo.Add(std::make_unique<CShiftRecord>(
            0, first, last, false, 0, std::vector<int>{}, std::vector<uint8_t>{}));
    }
    m_curPos.m_column = 0;
    gotoFirstNonBlank(Text(), m_curPos);
    ClampToLastChar(Text(), m_curPos);  // a line of blanks only: on its last blank
    UpdateCursorColumn(m_curPos);
    m_vi.m_flags |= CF_MODIFIED;
    m_vi.m_operator = 0;
}

void CViEditView::DeleteChars(int n, bool noClamp) {
    CTextPos& c = m_curPos;
    const int len = static_cast<int>(Text().GetLine(c.m_line).size());
    if (c.m_column >= len) return;
    CTextPos to = c;
    gotoNextChar(Text(), to, n, true);
    DeleteRange(c, to, false);
    if (!noClamp) ClampToLastChar(Text(), c);
    m_vi.m_flags |= CF_MODIFIED | CF_LINEONLY;
}

void CViEditView::DeleteCharsBefore(int n) {
    CTextPos& c = m_curPos;
    if (c.m_column <= 0) return;
    CTextPos to = c;
    gotoPrevChar(Text(), c, n);
    DeleteRange(c, to, false);
    m_vi.m_flags |= CF_MODIFIED | CF_LINEONLY;
}

void CViEditView::DeleteLines(int n) {
    CTextBuffer& text = Text();
    CTextPos from(m_curPos.m_line, 0);
    const int64_t e = static_cast<int64_t>(m_curPos.m_line) + n;
    if (e < 0) {
        Host().MessageBoxOk(kMsgInvalidRange);
        return;
    }
    const int count = text.GetLineCount();
    CTextPos to = e >= count ? CTextPos(count - 1, static_cast<int>(text.GetLine(count - 1).size()))
                             : CTextPos(static_cast<int>(e), 0);
    if (to == from) return;
    DeleteRange(from, to, true);
    m_curPos = from;
    ClampToLastChar(Text(), m_curPos);  // a line of blanks only: on its last blank
    m_vi.m_flags |= CF_MODIFIED;
}

void CViEditView::ChangeLines(int n) {
    m_ctx.m_undo.BeginGroup(0);
    DeleteLines(n);
    OpenLine(m_curPos.m_line - 1);
    ClearCounts();
    EnterInsert(false);
}

void CViEditView::YankLines(int n) {
    CTextBuffer& text = Text();
    const CTextPos from(m_curPos.m_line, 0);
    const int64_t e = static_cast<int64_t>(m_curPos.m_line) + n;
    const int count = text.GetLineCount();
    const CTextPos to = e >= count
                            ? CTextPos(count - 1, static_cast<int>(text.GetLine(count - 1).size()))
                            : CTextPos(static_cast<int>(std::max<int64_t>(e, from.m_line)), 0);
    const int k = text.GetText(from, to, m_register);
    // Lines put back from the register must end with a line break, also when
    // the yank reached the end of a text whose last line has characters.
    if (!m_register.empty() && m_register.back() != '\n') m_register += '\n';
    m_vi.m_registerLinewise = true;
    Host().SetStatusMessage(LinesYankedMessage(k));
}

void CViEditView::YankRange(CTextPos from, CTextPos to, bool linewise) {
    m_vi.m_registerLinewise = linewise;
    if (linewise) {
        const int k = Text().GetText(from, to, m_register);
        if (!m_register.empty() && m_register.back() != '\n') m_register += '\n';
        Host().SetStatusMessage(RangeYankedMessage(k, true));
    } else {
        Text().GetText(from, to, m_register);
        Host().SetStatusMessage(RangeYankedMessage(static_cast<int>(m_register.size()), false));
    }
}

void CViEditView::PutAfter(int count) {
    if (m_register.empty() || count <= 0) return;
    if (RefuseGrowth(m_register, count)) return;
    const std::string s = RepeatText(m_register, count);
    if (m_vi.m_registerLinewise) {
        // The put lines are their own undo step: they never merge with the
        // insertion before them, so `pp` is taken back one copy at a time.
        bool& merge = m_ctx.m_undoMerge;
        const bool savedMerge = merge;
        merge = false;
        if (m_curPos.m_line < Text().GetLineCount() - 1) ++m_curPos.m_line;
        m_curPos.m_column = 0;
        CTextPos p = m_curPos;
        InsertAt(p, s);
        gotoFirstNonBlank(Text(), m_curPos);
        ClampToLastChar(Text(), m_curPos);  // a line of blanks only: on its last blank
        merge = savedMerge;
    } else {
        // A plain insertion: it merges with an insertion that ended here.
        gotoNextChar(Text(), m_curPos, 1, true);
        InsertAt(m_curPos, s);
        gotoPrevChar(Text(), m_curPos, 1);
    }
    UpdateCursorColumn(m_curPos);
    m_vi.m_flags |= CF_MODIFIED;
}

void CViEditView::PutBefore(int count) {
    if (m_register.empty() || count <= 0) return;
    if (RefuseGrowth(m_register, count)) return;
    const std::string s = RepeatText(m_register, count);
    // Both forms are plain insertions: they merge with an insertion that
    // ended where they begin.
    if (m_vi.m_registerLinewise) {
        m_curPos.m_column = 0;
        CTextPos p = m_curPos;
        InsertAt(p, s);
        gotoFirstNonBlank(Text(), m_curPos);
        ClampToLastChar(Text(), m_curPos);  // a line of blanks only: on its last blank
    } else {
        InsertAt(m_curPos, s);
        // On the character that was under the cursor; on an empty line,
        // where there was none, on the last put character.
        ClampToLastChar(Text(), m_curPos);
    }
    UpdateCursorColumn(m_curPos);
    m_vi.m_flags |= CF_MODIFIED;
}
