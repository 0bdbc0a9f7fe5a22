// The character and line steps, the screen lines, and the clamps that keep
// a position inside the text.
#include "vi/TextMotions.h"

#include <cstdint>

#include "text/Dbcs.h"

namespace {

int Len(std::string_view t) {
    return static_cast<int>(t.size());
}

// The column of line t nearest the remembered display column, on a character.
int ColumnForLine(std::string_view t, int wanted) {
    const int len = Len(t);
    int c = GetColumnAtDisplay(t, len, wanted);
    // Past the end of "abc" the column found is 3, and the cursor goes back to 2, onto the last
    // character. An empty line keeps column 0.
    if (c >= len && len > 0) c = PrevCharPos(t, len);
    return c;
}

// Takes 64 bits so that a line plus or minus a huge count cannot overflow before it is clamped.
int ClampLine(int64_t line, int last) {
    if (line < 0) return 0;
    return line > last ? last : static_cast<int>(line);
}

}  // namespace

// Needs a text of at least one line. The line is clamped first because the column's limit depends
// on it; a column equal to the length, just past the last character, is allowed.
void ClampToText(const CTextBuffer& text, CTextPos& p) {
    const int lines = text.GetLineCount();
    if (p.m_line < 0) p.m_line = 0;
    if (p.m_line >= lines) p.m_line = lines - 1;
    const int len = Len(text.GetLine(p.m_line));
    if (p.m_column < 0) p.m_column = 0;
    if (p.m_column > len) p.m_column = len;
}

void ClampToLastChar(const CTextBuffer& text, CTextPos& p) {
    ClampToText(text, p);
    std::string_view t = text.GetLine(p.m_line);
    const int len = Len(t);
    if (len > 0 && p.m_column == len) p.m_column = PrevCharPos(t, len);
}

bool StepNextChar(const CTextBuffer& text, CTextPos& p, bool endAllowed) {
    ClampToText(text, p);
    std::string_view t = text.GetLine(p.m_line);
    const int len = Len(t);
    if (p.m_column >= len) return false;
    int next = NextCharPos(t, p.m_column);
    if (next > len) next = len;  // a lead byte without its second byte
    // The step would leave the last character, so p stays where it is.
    if (!endAllowed && next == len) return false;
    p.m_column = next;
    return true;
}

// Finds the byte column of the character that covers display column wanted, with as many display
// columns as bytes for all but tabs. In "\tab" the tab covers 0 to 3, so wanted 2 gives 0 and
// wanted 4 gives 1.
int GetColumnAtDisplay(std::string_view t, int len, int wanted) {
    if (len > Len(t)) len = Len(t);
    int d = 0;
    int q = 0;
    while (q < len && t[q] != '\0') {
        const uint8_t b = static_cast<uint8_t>(t[q]);
        int w = GetCharBytes(b);
        if (q + w > len) w = len - q;
        // Tab stops lie every four columns: from d = 5 a tab leads to 4 + 4 = 8.
        const int nd = b == '\t' ? (d & ~3) + 4 : d + w;
        if (nd == wanted) return q + w;
        if (nd > wanted) return q;
        d = nd;
        q += w;
    }
    return q;
}

bool gotoPrevLine(const CTextBuffer& text, CTextPos& p, int n, int wanted) {
    ClampToText(text, p);
    if (p.m_line <= 0) return false;
    p.m_line = ClampLine(int64_t{p.m_line} - n, p.m_line);
    p.m_column = ColumnForLine(text.GetLine(p.m_line), wanted);
    return true;
}

bool gotoNextLine(const CTextBuffer& text, CTextPos& p, int n, int wanted) {
    ClampToText(text, p);
    const int last = text.GetLineCount() - 1;
    if (p.m_line >= last) return false;
    p.m_line = ClampLine(int64_t{p.m_line} + n, last);
    p.m_column = ColumnForLine(text.GetLine(p.m_line), wanted);
    return true;
}

bool gotoFirstNonBlank(const CTextBuffer& text, CTextPos& p) {
    ClampToText(text, p);
    const int c = LeadingBlanks(text.GetLine(p.m_line));
    if (c == p.m_column) return false;
    p.m_column = c;
    return true;
}

bool gotoLineEnd(const CTextBuffer& text, CTextPos& p, bool forOperator) {
    ClampToText(text, p);
    std::string_view t = text.GetLine(p.m_line);
    const int len = Len(t);
    if (len == 0) return false;
    // For an operator the column is one past the last character, otherwise on it: 3 or 2 in "abc".
    const int c = forOperator ? len : PrevCharPos(t, len);
    if (c == p.m_column) return false;
    p.m_column = c;
    return true;
}

bool gotoPrevLineStart(const CTextBuffer& text, CTextPos& p, int n) {
    ClampToText(text, p);
    if (p.m_line == 0) return false;
    p.m_line = ClampLine(int64_t{p.m_line} - n, p.m_line);
    // The result is ignored, since the line has already changed even if the column has not.
    gotoFirstNonBlank(text, p);
    return true;
}

bool gotoNextLineStart(const CTextBuffer& text, CTextPos& p, int n) {
    ClampToText(text, p);
    const int last = text.GetLineCount() - 1;
    if (p.m_line >= last) return false;
    p.m_line = ClampLine(int64_t{p.m_line} + n, last);
    gotoFirstNonBlank(text, p);
    return true;
}

void gotoLine(const CTextBuffer& text, CTextPos& p, int k) {
    p.m_line = ClampLine(k, text.GetLineCount() - 1);
    gotoFirstNonBlank(text, p);
}

void gotoLastLine(const CTextBuffer& text, CTextPos& p) {
    const int n = text.GetLineCount();
    // An empty last line is passed over: of the lines "a", "b" and "", the cursor goes to "b",
    // index 1.
    gotoLine(text, p, n >= 2 && text.GetLine(n - 1).empty() ? n - 2 : n - 1);
}

void gotoScreenTop(const CTextBuffer& text, CTextPos& p, int k) {
    const int n = text.GetLineCount();
    if (k >= n) k = n - 1;
    p = CTextPos(k, 0);
    gotoFirstNonBlank(text, p);
}

void gotoScreenMiddle(const CTextBuffer& text, CTextPos& p) {
    p = CTextPos(text.GetLineCount() / 2, 0);
    gotoFirstNonBlank(text, p);
}

void gotoScreenBottom(const CTextBuffer& text, CTextPos& p, int k) {
    const int n = text.GetLineCount();
    if (k >= n) k = n - 1;
    // k counts upwards from the last line of the whole text: of 10 lines, k = 0 gives index 9, and
    // k = 12 is cut to 9 and gives index 0.
    p = CTextPos(n - 1 - k, 0);
    gotoFirstNonBlank(text, p);
}
