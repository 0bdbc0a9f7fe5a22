// Paragraph, section, bracket and find-in-line steps, and the pattern search.
#include <algorithm>
#include <cstdint>

#include "regex/Regex.h"
#include "text/Dbcs.h"
#include "vi/Messages.h"
#include "vi/MotionTable.h"
#include "vi/TextMotions.h"

namespace {

int Len(std::string_view t) {
    // Columns are int throughout, so the size is converted here once and the comparisons with
    // columns stay signed.
    return static_cast<int>(t.size());
}

// The character start after i, never past the end of t.
int NextChar(std::string_view t, int i) {
    const int next = NextCharPos(t, i);
    // A character cut off by the end of the line is capped to Len(t), so callers need only test c
    // >= Len(t) to know that the line is used up.
    return next > Len(t) ? Len(t) : next;
}

bool IsBracket(uint8_t b) {
    return b == '(' || b == ')' || b == '[' || b == ']' || b == '{' || b == '}';
}

bool IsSectionLine(std::string_view t) {
    // The brace must be the whole line: an indented brace, or one followed by a blank, does not
    // count.
    return t.size() == 1 && t[0] == '{';
}

}  // namespace

int ParagraphBoundary(const CTextBuffer& text, int from, int step, int bound, int cnt) {
    bool prevEmpty = text.GetLine(from).empty();
    int k = 0;
    for (int line = from + step; line != bound; line += step) {
        const bool empty = text.GetLine(line).empty();
        if (empty && !prevEmpty && ++k >= cnt) return line;
        prevEmpty = empty;
    }
    return bound;
}

bool gotoNextParagraph(const CTextBuffer& text, CTextPos& p, int cnt) {
    ClampToText(text, p);
    const int last = text.GetLineCount() - 1;
    // This test also keeps the walk finite: from the last line, the first step would already be
    // past the bound.
    if (p.m_line >= last) return false;
    p = CTextPos(ParagraphBoundary(text, p.m_line, 1, last, cnt), 0);
    return true;
}

bool gotoPrevParagraph(const CTextBuffer& text, CTextPos& p, int cnt) {
    ClampToText(text, p);
    if (p.m_line <= 0) return false;
    p = CTextPos(ParagraphBoundary(text, p.m_line, -1, 0, cnt), 0);
    return true;
}

void gotoNextSection(const CTextBuffer& text, CTextPos& p, int cnt) {
    ClampToText(text, p);
    const int last = text.GetLineCount() - 1;
    if (p.m_line >= last) return;
    // The last line is the answer when fewer than cnt section lines lie between, so the loop need
    // not look at it.
    int found = last;
    int k = 0;
    for (int line = p.m_line + 1; line < last; ++line) {
        if (IsSectionLine(text.GetLine(line)) && ++k >= cnt) {
            found = line;
            break;
        }
    }
    p = CTextPos(found, 0);
}

void gotoPrevSection(const CTextBuffer& text, CTextPos& p, int cnt) {
    ClampToText(text, p);
    if (p.m_line <= 0) return;
    int found = 0;
    int k = 0;
    for (int line = p.m_line - 1; line > 0; --line) {
        if (IsSectionLine(text.GetLine(line)) && ++k >= cnt) {
            found = line;
            break;
        }
    }
    p = CTextPos(found, 0);
}

namespace {

// The cnt-th entry of the sorted `lines` after `from`, when it lies before
// `bound`; `bound` otherwise.
int NthAfter(const std::vector<int>& lines, int from, int bound, int cnt) {
    // upper_bound passes over an entry equal to from, so the line the cursor is on is not counted.
    // With entries 1, 4, 9, from 1 and bound 9, cnt 1 gives 4 and cnt 2 gives the bound. cnt must
    // be at least 1, as it is used as an index.
    const auto first = std::upper_bound(lines.begin(), lines.end(), from);
    if (lines.end() - first < cnt) return bound;
    const int line = first[cnt - 1];
    return line < bound ? line : bound;
}

// The cnt-th entry before `from` going back, when it lies after `bound`.
int NthBefore(const std::vector<int>& lines, int from, int bound, int cnt) {
    // lower_bound stops at the first entry not before from, so end[-1] is the nearest one above
    // the cursor. With entries 1, 4, 9 and from 9, cnt 2 gives 1.
    const auto end = std::lower_bound(lines.begin(), lines.end(), from);
    if (end - lines.begin() < cnt) return bound;
    const int line = end[-cnt];
    return line > bound ? line : bound;
}

}  // namespace

// Each run of empty lines has two ends: m_down takes its first line, m_up its last, known only
// once a line with text follows. For "a", "", "", "b" they hold 1 and 2. The lists are filled once
// and the text is kept by reference, so it must outlive the table and stay unchanged.
CBoundaryTable::CBoundaryTable(const CTextBuffer& text) : m_text(text) {
    bool prevEmpty = false;
    const int count = text.GetLineCount();
    for (int line = 0; line < count; ++line) {
        const std::string_view t = text.GetLine(line);
        const bool empty = t.empty();
        if (line > 0 && empty && !prevEmpty) m_down.push_back(line);
        if (line > 0 && !empty && prevEmpty) m_up.push_back(line - 1);
        if (IsSectionLine(t)) m_sections.push_back(line);
        prevEmpty = empty;
    }
}

bool CBoundaryTable::NextParagraph(CTextPos& p, int cnt) const {
    ClampToText(m_text, p);
    const int last = m_text.GetLineCount() - 1;
    if (p.m_line >= last) return false;
    p = CTextPos(NthAfter(m_down, p.m_line, last, cnt), 0);
    return true;
}

bool CBoundaryTable::PrevParagraph(CTextPos& p, int cnt) const {
    ClampToText(m_text, p);
    if (p.m_line <= 0) return false;
    p = CTextPos(NthBefore(m_up, p.m_line, 0, cnt), 0);
    return true;
}

void CBoundaryTable::NextSection(CTextPos& p, int cnt) const {
    ClampToText(m_text, p);
    const int last = m_text.GetLineCount() - 1;
    if (p.m_line >= last) return;
    p = CTextPos(NthAfter(m_sections, p.m_line, last, cnt), 0);
}

void CBoundaryTable::PrevSection(CTextPos& p, int cnt) const {
    ClampToText(m_text, p);
    if (p.m_line <= 0) return;
    p = CTextPos(NthBefore(m_sections, p.m_line, 0, cnt), 0);
}

// The byte at p is not examined: it is taken as the bracket that sets depth to 1, and the walk
// starts at the character beside it. In "(a(b)c)" from column 0, depth goes to 2 at column 2, back
// to 1 at 4 and to 0 at 6, the partner. The walk crosses lines, and a failed search leaves p where
// clamping put it.
bool gotoMatchBracket(const CTextBuffer& text, uint8_t open, uint8_t close, bool backward,
                      CTextPos& p) {
    ClampToText(text, p);
    const int lines = text.GetLineCount();
    const uint8_t self = backward ? close : open;
    const uint8_t partner = backward ? open : close;
    int line = p.m_line;
    int c = p.m_column;
    std::string_view t = text.GetLine(line);
    CBackStepper back(t);
    int depth = 1;
    for (;;) {
        if (backward) {
            if (c <= 0) {
                if (--line < 0) return false;
                t = text.GetLine(line);
                // The stepper belongs to one line's bytes, so it is made anew with each line.
                // Starting at Len(t) lets Prev give the last character, and the continue sends an
                // empty line back through the c <= 0 test.
                back = CBackStepper(t);
                c = Len(t);
                continue;
            }
            c = back.Prev(c);
        } else {
            // Past the end of a line the walk goes on at byte 0 of the next.
            if (c < Len(t)) c = NextChar(t, c);
            // A loop and not a single test, because the next line may be empty too.
            while (c >= Len(t)) {
                if (++line >= lines) return false;
                t = text.GetLine(line);
                c = 0;
            }
        }
        // c is at a character start here, so the second byte of a double-byte character is never
        // compared with a bracket.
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

bool gotoBracketPartner(const CTextBuffer& text, CTextPos& p) {
    ClampToText(text, p);
    std::string_view t = text.GetLine(p.m_line);
    int c = p.m_column;
    const int len = Len(t);
    // Single-byte characters are stepped over in this loop; a double-byte
    // one (whose second byte may look like a bracket) by NextChar.
    while (c < len) {
        const auto b = static_cast<uint8_t>(t[c]);
        if (b >= 0x80) {
            c = NextChar(t, c);
        } else if (IsBracket(b)) {
            break;
        } else {
            ++c;
        }
    }
    if (c >= len) return false;
    const uint8_t b = static_cast<uint8_t>(t[c]);
    // The loop ended on one of the six bracket bytes, so what is neither square nor curly is
    // round.
    uint8_t open = '(';
    uint8_t close = ')';
    if (b == '[' || b == ']') {
        open = '[';
        close = ']';
    } else if (b == '{' || b == '}') {
        open = '{';
        close = '}';
    }
    // The search runs on a copy, so p does not jump to the bracket when it has no partner.
    CTextPos q(p.m_line, c);
    if (!gotoMatchBracket(text, open, close, b == close, q)) return false;
    p = q;
    return true;
}

bool gotoCharInLine(const CTextBuffer& text, CTextPos& p, char cmd, uint8_t ch, int cnt) {
    return gotoCharInLine(text, p, cmd, ch, cnt, CMotionVisit());
}

bool gotoCharInLine(const CTextBuffer& text, CTextPos& p, char cmd, uint8_t ch, int cnt,
                    const CMotionVisit& visit) {
    ClampToText(text, p);
    std::string_view t = text.GetLine(p.m_line);
    int c = p.m_column;
    // prev is the start of the character visited just before c, which is where t and T stop, on a
    // whole character even beside a double-byte one.
    int prev = c;
    int found = 0;
    if (cmd == 'f' || cmd == 't') {
        for (;;) {
            prev = c;
            c = NextChar(t, c);
            // Too few occurrences fail the command and leave p unmoved, though visit has already
            // seen those that were found.
            if (c >= Len(t)) return false;
            if (static_cast<uint8_t>(t[c]) != ch) continue;
            // In "abcabc" from column 0, the second c is at 5: f reports 5 and t reports 4.
            visit(++found, CTextPos(p.m_line, cmd == 'f' ? c : prev), true);
            if (found >= cnt) break;
        }
        p.m_column = cmd == 'f' ? c : prev;
        return true;
    }
    if (cmd == 'F' || cmd == 'T') {
        if (c <= 0) return false;
        CBackStepper back(t);
        for (;;) {
            prev = c;
            c = back.Prev(c);
            if (static_cast<uint8_t>(t[c]) == ch) {
                visit(++found, CTextPos(p.m_line, cmd == 'F' ? c : prev), true);
                if (found >= cnt) break;
            }
            // Tested after the comparison, so that a match at column 0 still counts.
            if (c <= 0) return false;
        }
        p.m_column = cmd == 'F' ? c : prev;
        return true;
    }
    return false;
}

char ReverseFindCmd(char cmd) {
    switch (cmd) {
        case 'f':
            return 'F';
        case 'F':
            return 'f';
        case 't':
            return 'T';
        case 'T':
            return 't';
        default:
            // gotoCharInLine fails on a command of 0, as on any other it does not know.
            return 0;
    }
}

bool gotoPattern(const CTextBuffer& text, CTextPos& pos, bool forward, CRegex& re) {
    const int count = text.GetLineCount();
    const int home = pos.m_line;
    // Each loop below ends at the first line that matches, so re still holds that match when its
    // start column is read at the end. Another call of Match after a hit would lose it.
    int foundLine = -1;
    if (forward) {
        std::string_view own = text.GetLine(home);
        const int len = Len(own);
        // The own line is searched from the character after the cursor. With
        // no character under the cursor (an empty line) nothing follows it,
        // and a match there would be at the cursor itself.
        int start = pos.m_column;
        // Stepping a whole character keeps the search off the second byte of a double-byte one. In
        // "foo foo" from column 0, a search for foo starts at 1 and finds column 4.
        if (start < len) start += GetCharBytes(ByteAt(own, start));
        if (start > len) start = len;
        if (pos.m_column < len && re.Match(own, start)) {
            foundLine = home;
        } else {
            for (int i = home + 1; i < count && foundLine < 0; ++i)
                if (re.Match(text.GetLine(i), 0)) foundLine = i;
            // Wrap: the own line is searched once more, from its start.
            for (int i = 0; i <= home && foundLine < 0; ++i)
                if (re.Match(text.GetLine(i), 0)) foundLine = i;
        }
    } else {
        // At column 0 nothing precedes the cursor in its line, so the search goes straight to the
        // lines above.
        if (pos.m_column > 0 && re.MatchLast(text.GetLine(home), pos.m_column)) foundLine = home;
        for (int i = home - 1; i >= 0 && foundLine < 0; --i) {
            std::string_view s = text.GetLine(i);
            if (re.MatchLast(s, Len(s))) foundLine = i;
        }
        // Wrap from the last line. The lines above the own line gave nothing
        // already, so the walk can stop at the own line.
        for (int i = count - 1; i >= home && foundLine < 0; --i) {
            std::string_view s = text.GetLine(i);
            if (re.MatchLast(s, Len(s))) foundLine = i;
        }
    }
    if (foundLine < 0) return false;
    pos = CTextPos(foundLine, re.GetMatchStartColumn());
    return true;
}

bool gotoPattern(const CTextBuffer& text, CTextPos& pos, bool forward, const std::string& pattern,
                 std::string& message) {
    CRegex re;
    // message is set only here: a pattern that compiles but matches nowhere also returns false,
    // with message left as it was.
    if (!re.Compile(pattern, false)) {
        message = RegexErrorText(re.GetError());
        return false;
    }
    return gotoPattern(text, pos, forward, re);
}
