// The character and line motions: h, l, space, Backspace, j, k, -, +, Enter,
// Ctrl-J, 0 (in ViKeyMachine.cpp), ^, $, G, and the small steps behind them.
// Every function here keeps to the text whatever the cursor it is given.
#include <cstdint>

#include "text/Dbcs.h"
#include "vi/ViEditView.h"

void CViEditView::doCurLeft(int cnt) {
    if (gotoPrevChar(m_finalPos, cnt)) m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

// As a cursor motion `l` stops on the last character; as the motion of an
// operator it may reach the end of the line, so that `dl`, `cl` and `yl`
// take the last character too.
void CViEditView::doCurRight(int cnt) {
    if (gotoNextChar(m_finalPos, cnt, m_vi.m_operator != 0)) m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurUp(int cnt) {
    if (gotoPrevLine(m_finalPos, cnt)) m_vi.m_flags |= CF_MOVE;
}

void CViEditView::doCurDown(int cnt) {
    if (gotoNextLine(m_finalPos, cnt)) m_vi.m_flags |= CF_MOVE;
}

void CViEditView::doCurPrevLine(int cnt) {
    CTextPos& p = m_finalPos;
    ClampToText(p);
    if (p.m_line == 0) return;
    const int64_t line = int64_t{p.m_line} - cnt;
    p.m_line = line < 0 ? 0 : static_cast<int>(line);
    gotoFirstNonBlank(p);
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurNextLine(int cnt) {
    CTextPos& p = m_finalPos;
    ClampToText(p);
    const int last = Text().GetLineCount() - 1;
    if (p.m_line >= last) return;
    const int64_t line = int64_t{p.m_line} + cnt;
    p.m_line = line > last ? last : static_cast<int>(line);
    gotoFirstNonBlank(p);
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurFirstNonBlank(int) {
    if (gotoFirstNonBlank(m_finalPos)) m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurLineEnd(int) {
    if (gotoLineEnd(m_finalPos, m_vi.m_operator != 0)) m_vi.m_flags |= CF_MOVE;
    m_svCurColumn = kColumnEnd;
}

void CViEditView::doCurGotoLine(int cnt) {
    if (m_vi.m_flags & (CF_COUNT1 | CF_COUNT2))
        gotoLine(cnt - 1);
    else
        gotoLastLine();
}

bool CViEditView::gotoPrevChar(CTextPos& p, int n) {
    ClampToText(p);
    const std::string& t = Text().GetLine(p.m_line);
    bool moved = false;
    for (int i = 0; i < n && p.m_column > 0; ++i) {
        p.m_column = PrevCharPos(t, p.m_column);
        moved = true;
    }
    return moved;
}

bool CViEditView::gotoNextChar(CTextPos& p, int n, bool endAllowed) {
    ClampToText(p);
    const std::string& t = Text().GetLine(p.m_line);
    const int len = static_cast<int>(t.size());
    bool moved = false;
    for (int i = 0; i < n && p.m_column < len; ++i) {
        int next = NextCharPos(t, p.m_column);
        if (next > len) next = len;  // a lead byte without its second byte
        if (!endAllowed && next == len) break;
        p.m_column = next;
        moved = true;
    }
    return moved;
}

int CViEditView::GetColumnAtDisplay(std::string_view t, int len, int wanted) {
    if (len > static_cast<int>(t.size())) len = static_cast<int>(t.size());
    int d = 0;
    int q = 0;
    while (q < len && t[q] != '\0') {
        const uint8_t b = static_cast<uint8_t>(t[q]);
        int w = GetCharBytes(b);
        if (q + w > len) w = len - q;
        const int nd = b == '\t' ? (d & ~3) + 4 : d + w;
        if (nd == wanted) return q + w;
        if (nd > wanted) return q;
        d = nd;
        q += w;
    }
    return q;
}

namespace {

// The column of line t nearest the remembered display column, on a character.
int ColumnForLine(std::string_view t, int wanted) {
    const int len = static_cast<int>(t.size());
    int c = CViEditView::GetColumnAtDisplay(t, len, wanted);
    if (c >= len && len > 0) c = PrevCharPos(t, len);
    return c;
}

}  // namespace

bool CViEditView::gotoPrevLine(CTextPos& p, int n) {
    ClampToText(p);
    if (p.m_line <= 0) return false;
    const int64_t line = int64_t{p.m_line} - n;
    p.m_line = line < 0 ? 0 : static_cast<int>(line);
    p.m_column = ColumnForLine(Text().GetLine(p.m_line), m_svCurColumn);
    return true;
}

bool CViEditView::gotoNextLine(CTextPos& p, int n) {
    ClampToText(p);
    const int last = Text().GetLineCount() - 1;
    if (p.m_line >= last) return false;
    const int64_t line = int64_t{p.m_line} + n;
    p.m_line = line > last ? last : static_cast<int>(line);
    p.m_column = ColumnForLine(Text().GetLine(p.m_line), m_svCurColumn);
    return true;
}

bool CViEditView::gotoFirstNonBlank(CTextPos& p) {
    ClampToText(p);
    const int c = LeadingBlanks(Text().GetLine(p.m_line));
    if (c == p.m_column) return false;
    p.m_column = c;
    return true;
}

bool CViEditView::gotoLineEnd(CTextPos& p, bool forOperator) {
    ClampToText(p);
    const std::string& t = Text().GetLine(p.m_line);
    const int len = static_cast<int>(t.size());
    if (len == 0) return false;
    const int c = forOperator ? len : PrevCharPos(t, len);
    if (c == p.m_column) return false;
    p.m_column = c;
    return true;
}

void CViEditView::gotoLine(int k) {
    const int last = Text().GetLineCount() - 1;
    if (k < 0) k = 0;
    if (k > last) k = last;
    m_finalPos.m_line = k;
    gotoFirstNonBlank(m_finalPos);
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::gotoLastLine() {
    CTextBuffer& text = Text();
    const int n = text.GetLineCount();
    if (n >= 2 && text.GetLine(n - 1).empty())
        gotoLine(n - 2);
    else
        gotoLine(n - 1);
}
