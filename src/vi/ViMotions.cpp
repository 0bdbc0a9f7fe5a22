// The word motions: w, b, e by words of one character class, W, B, E by runs
// of non-blank bytes. Every step reads only inside its line.
#include <cstdint>

#include "text/Dbcs.h"
#include "vi/ViEditView.h"

namespace {

bool IsDigit(uint8_t b) {
    return b >= '0' && b <= '9';
}
bool IsIdentStart(uint8_t b) {
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_';
}
bool IsIdentChar(uint8_t b) {
    return IsIdentStart(b) || IsDigit(b);
}
bool IsHalfKana(uint8_t b) {
    return b >= 0xA0 && b <= 0xDF;
}
bool IsPunctChar(uint8_t b) {
    return b >= 0x01 && b <= 0x7F && !IsIdentChar(b) && !IsBlank(b);
}

int Len(std::string_view t) {
    return static_cast<int>(t.size());
}

// Class of the double-byte character at i (i holds a lead byte).
int DbcsClassAt(std::string_view t, int i) {
    return GetDbcsClass(ByteAt(t, i) * 256 + ByteAt(t, i + 1));
}

// Byte length of the character at i, never reaching past the end of t.
int CharLen(std::string_view t, int i) {
    const int w = GetCharBytes(ByteAt(t, i));
    return i + w > Len(t) && i < Len(t) ? Len(t) - i : w;
}

// The offset just after the word that starts at c (c itself on a blank or
// at the end of the line). A byte of no class is a word of its own, so
// that every motion can pass it.
int SkipWord(std::string_view t, int c) {
    const int len = Len(t);
    if (c >= len) return c;
    const uint8_t b = static_cast<uint8_t>(t[c]);
    if (IsBlank(b)) return c;
    if (IsLeadByte(b)) {
        const int cls = DbcsClassAt(t, c);
        while (c < len && IsLeadByte(ByteAt(t, c)) && DbcsClassAt(t, c) == cls)
            c += CharLen(t, c);
    } else if (IsIdentStart(b) || IsDigit(b)) {
        while (c < len && IsIdentChar(ByteAt(t, c)))
            ++c;
    } else if (IsHalfKana(b)) {
        while (c < len && IsHalfKana(ByteAt(t, c)))
            ++c;
    } else if (IsPunctChar(b)) {
        while (c < len && IsPunctChar(ByteAt(t, c)))
            ++c;
    } else {
        ++c;
    }
    return c;
}

// The first byte of the last character of the word that starts at s, by
// the word rules of `e` (a run that begins with a digit holds digits only).
int WordEndFrom(std::string_view t, int s) {
    const int len = Len(t);
    const uint8_t b = ByteAt(t, s);
    int k = s;
    if (IsLeadByte(b)) {
        const int cls = DbcsClassAt(t, s);
        int next = s + CharLen(t, s);
        while (next < len && IsLeadByte(ByteAt(t, next)) && DbcsClassAt(t, next) == cls) {
            k = next;
            next += CharLen(t, next);
        }
    } else if (IsIdentStart(b)) {
        while (k + 1 < len && IsIdentChar(ByteAt(t, k + 1)))
            ++k;
    } else if (IsDigit(b)) {
        while (k + 1 < len && IsDigit(ByteAt(t, k + 1)))
            ++k;
    } else if (IsHalfKana(b)) {
        while (k + 1 < len && IsHalfKana(ByteAt(t, k + 1)))
            ++k;
    } else if (IsPunctChar(b)) {
        while (k + 1 < len && IsPunctChar(ByteAt(t, k + 1)))
            ++k;
    }
    // A byte of no class is taken as a word of one byte.
    return k;
}

int LastCharStart(std::string_view t) {
    return t.empty() ? 0 : PrevCharPos(t, Len(t));
}

}  // namespace

bool CViEditView::gotoNextWord(CTextPos& p) {
    ClampToText(p);
    CTextBuffer& text = Text();
    const int last = text.GetLineCount() - 1;
    const CTextPos start = p;
    std::string_view t = text.GetLine(p.m_line);
    int c = SkipWord(t, p.m_column);
    while (c < Len(t) && IsBlank(static_cast<uint8_t>(t[c])))
        ++c;
    if (c < Len(t)) {
        p.m_column = c;
        return true;
    }
    if (p.m_line >= last) {
        p.m_column = Len(t);
        return p != start;
    }
    for (int line = p.m_line + 1; line <= last; ++line) {
        t = text.GetLine(line);
        const int k = LeadingBlanks(t);
        if (k < Len(t) || line == last) {
            p = CTextPos(line, k);
            return true;
        }
    }
    return p != start;
}

bool CViEditView::gotoPrevWord(CTextPos& p) {
    ClampToText(p);
    if (p.m_line == 0 && p.m_column == 0) return false;
    CTextBuffer& text = Text();
    std::string_view t = text.GetLine(p.m_line);
    int c = p.m_column;
    while (c > 0 && IsBlank(static_cast<uint8_t>(t[c - 1])))
        --c;
    while (c == 0) {
        if (p.m_line == 0) {
            p.m_column = 0;
            return true;
        }
        p.m_line -= 1;
        t = text.GetLine(p.m_line);
        c = Len(t);
        while (c > 0 && IsBlank(static_cast<uint8_t>(t[c - 1])))
            --c;
    }
    // The last word start before c: step through the line's words from
    // column 0, which is always a candidate.
    int s = 0;
    int q = 0;
    while (q < c) {
        s = q;
        int next = SkipWord(t, q);
        while (next < Len(t) && IsBlank(static_cast<uint8_t>(t[next])))
            ++next;
        if (next <= q) break;
        q = next;
    }
    p.m_column = s;
    return true;
}

bool CViEditView::gotoWordEnd(CTextPos& p) {
    ClampToText(p);
    CTextBuffer& text = Text();
    const int last = text.GetLineCount() - 1;
    std::string_view t = text.GetLine(p.m_line);
    int c = p.m_column;
    int w = c < Len(t) ? CharLen(t, c) : 1;
    while (c + w < Len(t) && IsBlank(static_cast<uint8_t>(t[c + w]))) {
        c += w;
        w = 1;
    }
    int s;
    if (c + w < Len(t)) {
        s = c + w;
    } else {
        if (p.m_line >= last) {
            p.m_column = c < Len(t) ? c : LastCharStart(t);
            return true;
        }
        int line = p.m_line;
        for (;;) {
            ++line;
            t = text.GetLine(line);
            s = LeadingBlanks(t);
            if (s < Len(t)) break;
            if (line >= last) {
                p = CTextPos(line, t.empty() ? 0 : Len(t) - 1);
                return true;
            }
        }
        p.m_line = line;
    }
    p.m_column = WordEndFrom(t, s);
    return true;
}

void CViEditView::doCurWord(int cnt) {
    for (int i = 0; i < cnt; ++i) {
        const CTextPos before = m_finalPos;
        if (!gotoNextWord(m_finalPos) || m_finalPos == before) break;
        m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
    }
}

void CViEditView::doCurBackWord(int cnt) {
    for (int i = 0; i < cnt; ++i) {
        const CTextPos before = m_finalPos;
        if (!gotoPrevWord(m_finalPos) || m_finalPos == before) break;
        m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
    }
}

void CViEditView::doCurWordEnd(int cnt) {
    for (int i = 0; i < cnt; ++i) {
        const CTextPos before = m_finalPos;
        if (!gotoWordEnd(m_finalPos)) break;
        m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
        // At the end of the text further steps cannot move.
        if (m_finalPos == before) break;
    }
}

void CViEditView::doCurBigWord(int cnt) {
    ClampToText(m_finalPos);
    CTextBuffer& text = Text();
    const int last = text.GetLineCount() - 1;
    int line = m_finalPos.m_line;
    int c = m_finalPos.m_column;
    std::string_view t = text.GetLine(line);
    bool stop = false;
    for (int i = 0; i < cnt && !stop; ++i) {
        while (c < Len(t) && !IsBlank(static_cast<uint8_t>(t[c])))
            ++c;
        while (c < Len(t) && IsBlank(static_cast<uint8_t>(t[c])))
            ++c;
        while (c >= Len(t)) {
            if (line >= last) {
                c = LastCharStart(t);
                stop = true;
                break;
            }
            ++line;
            t = text.GetLine(line);
            c = LeadingBlanks(t);
        }
    }
    m_finalPos = CTextPos(line, c);
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurBackBigWord(int cnt) {
    ClampToText(m_finalPos);
    CTextBuffer& text = Text();
    int line = m_finalPos.m_line;
    int c = m_finalPos.m_column;
    std::string_view t = text.GetLine(line);
    for (int i = 0; i < cnt && (line > 0 || c > 0); ++i) {
        while (c > 0 && IsBlank(static_cast<uint8_t>(t[c - 1])))
            --c;
        while (c == 0 && line > 0) {
            --line;
            t = text.GetLine(line);
            c = Len(t);
            while (c > 0 && IsBlank(static_cast<uint8_t>(t[c - 1])))
                --c;
        }
        while (c > 0 && !IsBlank(static_cast<uint8_t>(t[c - 1])))
            --c;
    }
    m_finalPos = CTextPos(line, c);
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}

void CViEditView::doCurBigWordEnd(int cnt) {
    ClampToText(m_finalPos);
    CTextBuffer& text = Text();
    const int last = text.GetLineCount() - 1;
    int line = m_finalPos.m_line;
    int c = m_finalPos.m_column;
    std::string_view t = text.GetLine(line);
    bool stop = false;
    for (int i = 0; i < cnt && !stop; ++i) {
        // Step off the current character and over blanks, to the start of
        // the next WORD, going down lines as needed.
        bool found = false;
        if (c < Len(t)) {
            c += CharLen(t, c);
            while (c < Len(t) && IsBlank(static_cast<uint8_t>(t[c])))
                ++c;
            found = c < Len(t);
        }
        while (!found) {
            if (line >= last) {
                c = LastCharStart(t);
                stop = true;
                break;
            }
            ++line;
            t = text.GetLine(line);
            c = LeadingBlanks(t);
            found = c < Len(t);
        }
        if (stop) break;
        // Advance over the WORD to its last character.
        for (;;) {
            const int next = c + CharLen(t, c);
            if (next >= Len(t) || IsBlank(static_cast<uint8_t>(t[next]))) break;
            c = next;
        }
    }
    m_finalPos = CTextPos(line, c);
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
}
