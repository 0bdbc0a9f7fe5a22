// The key handlers of the paragraph, section, bracket, screen-position and
// find-in-line motions; the steps are in TextMotionsFind.cpp.
#include <cstdint>

#include "vi/TextMotions.h"
#include "vi/ViEditView.h"

// The step function takes the whole count. When it reports failure no flag is set, so the key does
// not register as a move.
void CViEditView::doCurNextParagraph(int cnt) {
    if (gotoNextParagraph(Text(), m_finalPos, cnt)) m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurPrevParagraph(int cnt) {
    if (gotoPrevParagraph(Text(), m_finalPos, cnt)) m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurMatchBracket(int) {
    if (gotoBracketPartner(Text(), m_finalPos)) m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

// Does not store the command or character itself, so repeating a find leaves the remembered one as
// it was.
void CViEditView::FindInLine(char cmd, uint8_t ch, int cnt) {
    if (gotoCharInLine(Text(), m_finalPos, cmd, ch, cnt)) m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurRepeatFind(int cnt) {
    if (m_lastFindCmd == 0) return;
    // The find command stands in as the motion key, so the repeat is treated as that command and
    // not as the semicolon typed.
    m_vi.m_motionKey = m_lastFindCmd;
    FindInLine(m_lastFindCmd, static_cast<uint8_t>(m_lastFindChar), cnt);
}

void CViEditView::doCurRepeatFindBack(int cnt) {
    if (m_lastFindCmd == 0) return;
    // Only the local command is reversed. After an f, each comma therefore searches backward again
    // instead of switching direction every time.
    const char cmd = ReverseFindCmd(m_lastFindCmd);
    if (cmd == 0) return;
    m_vi.m_motionKey = cmd;
    FindInLine(cmd, static_cast<uint8_t>(m_lastFindChar), cnt);
}

namespace {

// The typed count of H and L, 0 when none was typed.
int ScreenCount(const CViState& vi, int cnt) {
    // The flags decide, not the value, so a typed 1 stays distinct from no count.
    return (vi.m_flags & (CF_COUNT1 | CF_COUNT2)) ? cnt : 0;
}

}  // namespace

void CViEditView::doCurScreenTop(int cnt) {
    gotoScreenTop(Text(), m_finalPos, ScreenCount(m_vi, cnt));
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurScreenMiddle(int) {
    gotoScreenMiddle(Text(), m_finalPos);
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurScreenBottom(int cnt) {
    gotoScreenBottom(Text(), m_finalPos, ScreenCount(m_vi, cnt));
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}
