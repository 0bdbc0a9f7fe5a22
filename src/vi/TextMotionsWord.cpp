// The word steps: w, b, e by words of one character class, W, B, E by runs
// of non-blank bytes. Every step reads only inside its line.
#include <algorithm>
#include <cstdint>

#include "text/Dbcs.h"
#include "vi/TextMotions.h"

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

bool BlankAt(std::string_view t, int i) {
    return IsBlank(static_cast<uint8_t>(t[i]));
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

// The start of the next word after the one at c: the word, then blanks.
int NextWordStart(std::string_view t, int c) {
    c = SkipWord(t, c);
    while (c < Len(t) && BlankAt(t, c))
        ++c;
    return c;
}

// The last byte of the run from s of bytes that pass test.
template <class Test>
int RunEnd(std::string_view t, int s, Test test) {
    while (s + 1 < Len(t) && test(ByteAt(t, s + 1)))
        ++s;
    return s;
}

// The first byte of the last character of the word that starts at s, by
// the word rules of `e`: a run that begins with a digit holds digits only,
// unless identWord says that s continues an identifier begun before it.
int WordEndFrom(std::string_view t, int s, bool identWord) {
    const int len = Len(t);
    const uint8_t b = ByteAt(t, s);
    if (IsLeadByte(b)) {
        const int cls = DbcsClassAt(t, s);
        int k = s;
        int next = s + CharLen(t, s);
        while (next < len && IsLeadByte(ByteAt(t, next)) && DbcsClassAt(t, next) == cls) {
            k = next;
            next += CharLen(t, next);
        }
        return k;
    }
    if (IsIdentStart(b) || (identWord && IsDigit(b))) return RunEnd(t, s, IsIdentChar);
    if (IsDigit(b)) return RunEnd(t, s, IsDigit);
    if (IsHalfKana(b)) return RunEnd(t, s, IsHalfKana);
    if (IsPunctChar(b)) return RunEnd(t, s, IsPunctChar);
    // A byte of no class is taken as a word of one byte.
    return s;
}

// True when the identifier characters up to c hold a letter or '_' at or
// before c: the word that c is in began with an identifier start, and the
// digits after it belong to that word.
bool InIdentWord(std::string_view t, int c) {
    for (int k = c; k >= 0 && IsIdentChar(ByteAt(t, k)); --k)
        if (IsIdentStart(ByteAt(t, k))) return true;
    return false;
}

int LastCharStart(std::string_view t) {
    return t.empty() ? 0 : PrevCharPos(t, Len(t));
}

}  // namespace

bool gotoNextWord(const CTextBuffer& text, CTextPos& p) {
    ClampToText(text, p);
    const int last = text.GetLineCount() - 1;
    const CTextPos start = p;
    std::string_view t = text.GetLine(p.m_line);
    const int c = NextWordStart(t, p.m_column);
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

int CWordStarts::Before(const CTextBuffer& text, int line, int c) {
    if (line != m_line) {
        // Column 0 is always a candidate, even when the line starts with
        // blanks; then every word start that gotoNextWord's step gives.
        std::string_view t = text.GetLine(line);
        m_line = line;
        m_starts.assign(1, 0);
        for (int q = 0;;) {
            const int next = NextWordStart(t, q);
            if (next <= q || next >= Len(t)) break;
            m_starts.push_back(next);
            q = next;
        }
    }
    return *(std::lower_bound(m_starts.begin(), m_starts.end(), c) - 1);
}

bool gotoPrevWord(const CTextBuffer& text, CTextPos& p, CWordStarts& starts) {
    ClampToText(text, p);
    if (p.m_line == 0 && p.m_column == 0) return false;
    std::string_view t = text.GetLine(p.m_line);
    int c = p.m_column;
    while (c > 0 && BlankAt(t, c - 1))
        --c;
    while (c == 0) {
        if (p.m_line == 0) {
            p.m_column = 0;
            return true;
        }
        p.m_line -= 1;
        t = text.GetLine(p.m_line);
        c = Len(t);
        while (c > 0 && BlankAt(t, c - 1))
            --c;
    }
    p.m_column = starts.Before(text, p.m_line, c);
    return true;
}

bool gotoPrevWord(const CTextBuffer& text, CTextPos& p) {
    CWordStarts starts;
    return gotoPrevWord(text, p, starts);
}

bool gotoWordEnd(const CTextBuffer& text, CTextPos& p) {
    ClampToText(text, p);
    const int last = text.GetLineCount() - 1;
    std::string_view t = text.GetLine(p.m_line);
    int c = p.m_column;
    int w = c < Len(t) ? CharLen(t, c) : 1;
    while (c + w < Len(t) && BlankAt(t, c + w)) {
        c += w;
        w = 1;
    }
    if (c + w < Len(t)) {
        const int s = c + w;
        // From inside an identifier such as x1f the scan goes on to its end.
        const bool identWord = s == p.m_column + 1 && IsDigit(ByteAt(t, s)) && InIdentWord(t, c);
        p.m_column = WordEndFrom(t, s, identWord);
        return true;
    }
    if (p.m_line >= last) {
        p.m_column = c < Len(t) ? c : LastCharStart(t);
        return true;
    }
    for (int line = p.m_line + 1;; ++line) {
        t = text.GetLine(line);
        const int s = LeadingBlanks(t);
        if (s < Len(t)) {
            p = CTextPos(line, WordEndFrom(t, s, false));
            return true;
        }
        if (line >= last) {
            p = CTextPos(line, t.empty() ? 0 : Len(t) - 1);
            return true;
        }
    }
}

bool gotoNextBigWord(const CTextBuffer& text, CTextPos& p) {
    ClampToText(text, p);
    const int last = text.GetLineCount() - 1;
    int line = p.m_line;
    int c = p.m_column;
    std::string_view t = text.GetLine(line);
    while (c < Len(t) && !BlankAt(t, c))
        ++c;
    while (c < Len(t) && BlankAt(t, c))
        ++c;
    while (c >= Len(t)) {
        if (line >= last) {
            p = CTextPos(line, LastCharStart(t));
            return false;
        }
        ++line;
        t = text.GetLine(line);
        c = LeadingBlanks(t);
    }
    p = CTextPos(line, c);
    return true;
}

bool gotoPrevBigWord(const CTextBuffer& text, CTextPos& p) {
    ClampToText(text, p);
    int line = p.m_line;
    int c = p.m_column;
    if (line == 0 && c == 0) return false;
    std::string_view t = text.GetLine(line);
    while (c > 0 && BlankAt(t, c - 1))
        --c;
    while (c == 0 && line > 0) {
        --line;
        t = text.GetLine(line);
        c = Len(t);
        while (c > 0 && BlankAt(t, c - 1))
            --c;
    }
    while (c > 0 && !BlankAt(t, c - 1))
        --c;
    p = CTextPos(line, c);
    return true;
}

bool gotoBigWordEnd(const CTextBuffer& text, CTextPos& p) {
    ClampToText(text, p);
    const int last = text.GetLineCount() - 1;
    int line = p.m_line;
    int c = p.m_column;
    std::string_view t = text.GetLine(line);
    // Step off the current character and over blanks, to the start of the
    // next WORD, going down lines as needed.
    bool found = false;
    if (c < Len(t)) {
        c += CharLen(t, c);
        while (c < Len(t) && BlankAt(t, c))
            ++c;
        found = c < Len(t);
    }
    while (!found) {
        if (line >= last) {
            p = CTextPos(line, LastCharStart(t));
            return false;
        }
        ++line;
        t = text.GetLine(line);
        c = LeadingBlanks(t);
        found = c < Len(t);
    }
    // Advance over the WORD to its last character.
    for (;;) {
        const int next = c + CharLen(t, c);
        if (next >= Len(t) || BlankAt(t, next)) break;
        c = next;
    }
    p = CTextPos(line, c);
    return true;
}
