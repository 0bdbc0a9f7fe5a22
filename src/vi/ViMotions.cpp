// The key handlers of the word motions w, b, e, W, B, E: the steps are in
// TextMotionsWord.cpp, the count loop is RepeatMotion.
#include "vi/TextMotions.h"
#include "vi/ViEditView.h"

void CViEditView::doCurWord(int cnt) {
    const CTextBuffer& text = Text();
    if (RepeatMotion(m_finalPos, cnt, [&](CTextPos& p) { return gotoNextWord(text, p); }))
        m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurBackWord(int cnt) {
    const CTextBuffer& text = Text();
    CWordStarts starts;
    if (RepeatMotion(m_finalPos, cnt, [&](CTextPos& p) { return gotoPrevWord(text, p, starts); }))
        m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurWordEnd(int cnt) {
    const CTextBuffer& text = Text();
    if (RepeatMotion(m_finalPos, cnt, [&](CTextPos& p) { return gotoWordEnd(text, p); }))
        m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

// W, B and E move and remember the column even when no step could move.
void CViEditView::doCurBigWord(int cnt) {
    const CTextBuffer& text = Text();
    ClampToText(text, m_finalPos);
    RepeatMotion(m_finalPos, cnt, [&](CTextPos& p) { return gotoNextBigWord(text, p); });
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurBackBigWord(int cnt) {
    const CTextBuffer& text = Text();
    ClampToText(text, m_finalPos);
    RepeatMotion(m_finalPos, cnt, [&](CTextPos& p) { return gotoPrevBigWord(text, p); });
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurBigWordEnd(int cnt) {
    const CTextBuffer& text = Text();
    ClampToText(text, m_finalPos);
    RepeatMotion(m_finalPos, cnt, [&](CTextPos& p) { return gotoBigWordEnd(text, p); });
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}
