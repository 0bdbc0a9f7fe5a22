// Paragraph, section, bracket, screen-position and find-in-line motions.
#include <cstdint>

#include "vi/ViEditView.h"

namespace {

int Len(std::string_view t) {
    return static_cast<int>(t.size());
}

// The character start after i, never past the end of t.
int NextChar(std::string_view t, int i) {
    const int next = NextCharPos(t, i);
    return next > Len(t) ? Len(t) : next;
}

bool IsBracket(uint8_t b) {
    return b == '(' || b == ')' || b == '[' || b == ']' || b == '{' || b == '}';
}

bool IsSectionLine(std::string_view t) {
    return t.size() == 1 && t[0] == '{';
}

}  // namespace

// The cnt-th empty line that follows a non-empty one, walking from line
// `from` by `step` (not counting `from` itself) up to but not including
// `bound`; `bound` when there are fewer.
int CViEditView::ParagraphBoundary(int from, int step, int bound, int cnt) {
    CTextBuffer& text = Text();
    bool prevEmpty = text.GetLine(from).empty();
    int k = 0;
    for (int line = from + step; line != bound; line += step) {
        const bool empty = text.GetLine(line).empty();
        if (empty && !prevEmpty && ++k >= cnt) return line;
        prevEmpty = empty;
    }
    return bound;
}

void CViEditView::doCurNextParagraph(int cnt) {
    ClampToText(m_finalPos);
    const int last = Text().GetLineCount() - 1;
    if (m_finalPos.m_line >= last) return;
    m_finalPos = CTextPos(ParagraphBoundary(m_finalPos.m_line, 1, last, cnt), 0);
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurPrevParagraph(int cnt) {
    ClampToText(m_finalPos);
    if (m_finalPos.m_line <= 0) return;
    m_finalPos = CTextPos(ParagraphBoundary(m_finalPos.m_line, -1, 0, cnt), 0);
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::gotoNextSection(int cnt) {
    ClampToText(m_finalPos);
    CTextBuffer& text = Text();
    const int last = text.GetLineCount() - 1;
    if (m_finalPos.m_line >= last) return;
    int found = last;
    int k = 0;
    for (int line = m_finalPos.m_line + 1; line < last; ++line) {
        if (IsSectionLine(text.GetLine(line)) && ++k >= cnt) {
            found = line;
            break;
        }
    }
    m_finalPos = CTextPos(found, 0);
}

void CViEditView::gotoPrevSection(int cnt) {
    ClampToText(m_finalPos);
    CTextBuffer& text = Text();
    if (m_finalPos.m_line <= 0) return;
    int found = 0;
    int k = 0;
    for (int line = m_finalPos.m_line - 1; line > 0; --line) {
        if (IsSectionLine(text.GetLine(line)) && ++k >= cnt) {
            found = line;
            break;
        }
    }
    m_finalPos = CTextPos(found, 0);
}

bool CViEditView::gotoMatchBracket(uint8_t open, uint8_t close, bool backward, CTextPos& p) {
    ClampToText(p);
    CTextBuffer& text = Text();
    const int lines = text.GetLineCount();
    const uint8_t self = backward ? close : open;
    const uint8_t partner = backward ? open : close;
    int line = p.m_line;
    int c = p.m_column;
    std::string_view t = text.GetLine(line);
    int depth = 1;
    for (;;) {
        if (backward) {
            if (c <= 0) {
                if (--line < 0) return false;
                t = text.GetLine(line);
                c = Len(t);
                continue;
            }
            c = PrevCharPos(t, c);
        } else {
            // Past the end of a line the walk goes on at byte 0 of the next.
            if (c < Len(t)) c = NextChar(t, c);
            while (c >= Len(t)) {
                if (++line >= lines) return false;
                t = text.GetLine(line);
                c = 0;
            }
        }
        const uint8_t b = ByteAt(t, c);
        if (b == partner) {
            if (--depth == 0) {
                p = CTextPos(line, c);
                return true;
            }
        } else if (b == self) {
            ++depth;
        }
    }
}

void CViEditView::doCurMatchBracket(int) {
    ClampToText(m_finalPos);
    std::string_view t = Text().GetLine(m_finalPos.m_line);
    int c = m_finalPos.m_column;
    while (c < Len(t) && !IsBracket(static_cast<uint8_t>(t[c])))
        c = NextChar(t, c);
    if (c >= Len(t)) return;
    const uint8_t b = static_cast<uint8_t>(t[c]);
    uint8_t open = '(';
    uint8_t close = ')';
    if (b == '[' || b == ']') {
        open = '[';
        close = ']';
    } else if (b == '{' || b == '}') {
        open = '{';
        close = '}';
    }
    CTextPos q(m_finalPos.m_line, c);
    if (gotoMatchBracket(open, close, b == close, q)) {
        m_finalPos = q;
        m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
    }
}

bool CViEditView::gotoCharInLine(char cmd, uint8_t ch, int cnt) {
    ClampToText(m_finalPos);
    std::string_view t = Text().GetLine(m_finalPos.m_line);
    int c = m_finalPos.m_column;
    int prev = c;
    int k = cnt;
    if (cmd == 'f' || cmd == 't') {
        for (;;) {
            prev = c;
            c = NextChar(t, c);
            if (c >= Len(t)) return false;
            if (static_cast<uint8_t>(t[c]) == ch && --k <= 0) break;
        }
        m_finalPos.m_column = cmd == 'f' ? c : prev;
    } else if (cmd == 'F' || cmd == 'T') {
        if (c <= 0) return false;
        for (;;) {
            prev = c;
            c = PrevCharPos(t, c);
            if (static_cast<uint8_t>(t[c]) == ch && --k <= 0) break;
            if (c <= 0) return false;
        }
        m_finalPos.m_column = cmd == 'F' ? c : prev;
    } else {
        return false;
    }
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
    return true;
}

void CViEditView::doCurRepeatFind(int cnt) {
    if (m_lastFindCmd == 0) return;
    m_vi.m_motionKey = m_lastFindCmd;
    gotoCharInLine(m_lastFindCmd, static_cast<uint8_t>(m_lastFindChar), cnt);
}

void CViEditView::doCurRepeatFindBack(int cnt) {
    if (m_lastFindCmd == 0) return;
    char cmd = m_lastFindCmd;
    switch (cmd) {
        case 'f':
            cmd = 'F';
            break;
        case 'F':
            cmd = 'f';
            break;
        case 't':
            cmd = 'T';
            break;
        case 'T':
            cmd = 't';
            break;
        default:
            return;
    }
    m_vi.m_motionKey = cmd;
    gotoCharInLine(cmd, static_cast<uint8_t>(m_lastFindChar), cnt);
}

void CViEditView::doCurScreenTop(int cnt) {
    const int n = Text().GetLineCount();
    int k = (m_vi.m_flags & (CF_COUNT1 | CF_COUNT2)) ? cnt : 0;
    if (k >= n) k = n - 1;
    m_finalPos = CTextPos(k, 0);
    gotoFirstNonBlank(m_finalPos);
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurScreenMiddle(int) {
    m_finalPos = CTextPos(Text().GetLineCount() / 2, 0);
    gotoFirstNonBlank(m_finalPos);
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurScreenBottom(int cnt) {
    const int n = Text().GetLineCount();
    int k = (m_vi.m_flags & (CF_COUNT1 | CF_COUNT2)) ? cnt : 0;
    if (k >= n) k = n - 1;
    m_finalPos = CTextPos(n - 1 - k, 0);
    gotoFirstNonBlank(m_finalPos);
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}
