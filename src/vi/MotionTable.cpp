// The steps of the motion table's rows: each runs the free function of
// TextMotions.h that walks the text, with what the row's count and flags
// give it.
#include "vi/MotionTable.h"

#include "regex/Regex.h"
#include "vi/TextMotions.h"

namespace {

// W, B and E move and remember the column even when no step could move.
template <class Step>
bool AlwaysMoves(CMotionArgs& a, CTextPos& p, CMotionVisit visit, Step&& step) {
    ClampToText(a.m_text, p);
    auto visitMoved = [&](int i, const CTextPos& q, bool) { visit(i, q, true); };
    RepeatMotion(p, a.m_count, step, visitMoved);
    return true;
}

bool FindIn(CMotionArgs& a, CTextPos& p, char cmd, CMotionVisit visit) {
    return gotoCharInLine(a.m_text, p, cmd, a.m_char, a.m_count, visit);
}

bool RunFind(CMotionArgs& a, CTextPos& p, char cmd, CMotionVisit visit) {
    if (cmd == 0) return false;
    a.m_actsAs = cmd;
    return gotoCharInLine(a.m_text, p, cmd, static_cast<uint8_t>(a.m_findChar), a.m_count, visit);
}

// n and N with a count. Each step goes from a place to the next match, the
// same next match for the same place, so the walk from the cursor runs into
// a cycle of matches (which need not contain the first one it found). Brent's
// cycle search finds the cycle's length within a few rounds of it, and only
// the count modulo that length is then walked: 2147483647n costs about three
// rounds of the matches, not two billion searches. Every step walked before
// the cycle is known is visited; the counts after it repeat earlier places.
bool RepeatSearch(CMotionArgs& a, CTextPos& p, bool forward, CMotionVisit visit) {
    if (a.m_pattern == nullptr || a.m_count <= 0) return false;
    CRegex& re = *a.m_pattern;
    CTextPos hare = p;
    if (!gotoPattern(a.m_text, hare, forward, re)) return false;
    visit(1, hare, true);
    CTextPos tortoise = p;
    int steps = 1;
    int power = 1;
    int length = 1;
    while (steps < a.m_count && hare != tortoise) {
        if (power == length) {
            tortoise = hare;
            power *= 2;
            length = 0;
        }
        gotoPattern(a.m_text, hare, forward, re);
        ++length;
        ++steps;
        visit(steps, hare, true);
    }
    // hare is on the cycle, length its length (when the count was not used up).
    for (int left = steps < a.m_count ? (a.m_count - steps) % length : 0; left > 0; --left)
        gotoPattern(a.m_text, hare, forward, re);
    p = hare;
    return true;
}

}  // namespace

namespace motion {

// With an operator pending, `h`, `l`, `^` and `$` that stay where they are
// have still run: their range is empty, which is not a failed motion (see
// ApplyOperator).
bool Left(CMotionArgs& a, CTextPos& p, CMotionVisit visit) {
    return gotoPrevChar(a.m_text, p, a.m_count, visit) || a.m_forOperator;
}

// As a cursor motion `l` stops on the last character; as the motion of an
// operator it may reach the end of the line, so that `dl`, `cl` and `yl`
// take the last character too.
bool Right(CMotionArgs& a, CTextPos& p, CMotionVisit visit) {
    return gotoNextChar(a.m_text, p, a.m_count, a.m_forOperator, visit) || a.m_forOperator;
}

bool Up(CMotionArgs& a, CTextPos& p, CMotionVisit) {
    return gotoPrevLine(a.m_text, p, a.m_count, a.m_svColumn);
}

bool Down(CMotionArgs& a, CTextPos& p, CMotionVisit) {
    return gotoNextLine(a.m_text, p, a.m_count, a.m_svColumn);
}

bool PrevLineStart(CMotionArgs& a, CTextPos& p, CMotionVisit) {
    return gotoPrevLineStart(a.m_text, p, a.m_count);
}

bool NextLineStart(CMotionArgs& a, CTextPos& p, CMotionVisit) {
    return gotoNextLineStart(a.m_text, p, a.m_count);
}

bool LineTop(CMotionArgs&, CTextPos& p, CMotionVisit) {
    p.m_column = 0;
    return true;
}

bool FirstNonBlank(CMotionArgs& a, CTextPos& p, CMotionVisit) {
    return gotoFirstNonBlank(a.m_text, p) || a.m_forOperator;
}

bool LineEnd(CMotionArgs& a, CTextPos& p, CMotionVisit) {
    return gotoLineEnd(a.m_text, p, a.m_forOperator) || a.m_forOperator;
}

bool GotoLine(CMotionArgs& a, CTextPos& p, CMotionVisit) {
    if (a.m_counted)
        gotoLine(a.m_text, p, a.m_count - 1);
    else
        gotoLastLine(a.m_text, p);
    return true;
}

bool ScreenTop(CMotionArgs& a, CTextPos& p, CMotionVisit) {
    gotoScreenTop(a.m_text, p, a.m_counted ? a.m_count : 0);
    return true;
}

bool ScreenMiddle(CMotionArgs& a, CTextPos& p, CMotionVisit) {
    gotoScreenMiddle(a.m_text, p);
    return true;
}

bool ScreenBottom(CMotionArgs& a, CTextPos& p, CMotionVisit) {
    gotoScreenBottom(a.m_text, p, a.m_counted ? a.m_count : 0);
    return true;
}

bool Word(CMotionArgs& a, CTextPos& p, CMotionVisit visit) {
    return RepeatMotion(
        p, a.m_count, [&](CTextPos& q) { return gotoNextWord(a.m_text, q); }, visit);
}

bool BackWord(CMotionArgs& a, CTextPos& p, CMotionVisit visit) {
    CWordStarts starts;
    return RepeatMotion(
        p, a.m_count, [&](CTextPos& q) { return gotoPrevWord(a.m_text, q, starts); }, visit);
}

// Under an operator an `e` that finds no further word end has still run on
// the character under the cursor, which its inclusive range takes: `de` on
// the last character of the text deletes it.
bool WordEnd(CMotionArgs& a, CTextPos& p, CMotionVisit visit) {
    const bool moved = RepeatMotion(
        p, a.m_count, [&](CTextPos& q) { return gotoWordEnd(a.m_text, q); }, visit);
    return moved ||
           (a.m_forOperator && p.m_column < static_cast<int>(a.m_text.GetLine(p.m_line).size()));
}

bool BigWord(CMotionArgs& a, CTextPos& p, CMotionVisit visit) {
    return AlwaysMoves(a, p, visit, [&](CTextPos& q) { return gotoNextBigWord(a.m_text, q); });
}

bool BackBigWord(CMotionArgs& a, CTextPos& p, CMotionVisit visit) {
    return AlwaysMoves(a, p, visit, [&](CTextPos& q) { return gotoPrevBigWord(a.m_text, q); });
}

bool BigWordEnd(CMotionArgs& a, CTextPos& p, CMotionVisit visit) {
    return AlwaysMoves(a, p, visit, [&](CTextPos& q) { return gotoBigWordEnd(a.m_text, q); });
}

bool NextParagraph(CMotionArgs& a, CTextPos& p, CMotionVisit) {
    return a.m_boundaries ? a.m_boundaries->NextParagraph(p, a.m_count)
                          : gotoNextParagraph(a.m_text, p, a.m_count);
}

bool PrevParagraph(CMotionArgs& a, CTextPos& p, CMotionVisit) {
    return a.m_boundaries ? a.m_boundaries->PrevParagraph(p, a.m_count)
                          : gotoPrevParagraph(a.m_text, p, a.m_count);
}

bool NextSection(CMotionArgs& a, CTextPos& p, CMotionVisit) {
    if (a.m_boundaries)
        a.m_boundaries->NextSection(p, a.m_count);
    else
        gotoNextSection(a.m_text, p, a.m_count);
    return true;
}

bool PrevSection(CMotionArgs& a, CTextPos& p, CMotionVisit) {
    if (a.m_boundaries)
        a.m_boundaries->PrevSection(p, a.m_count);
    else
        gotoPrevSection(a.m_text, p, a.m_count);
    return true;
}

bool MatchBracket(CMotionArgs& a, CTextPos& p, CMotionVisit) {
    return gotoBracketPartner(a.m_text, p);
}

bool FindForward(CMotionArgs& a, CTextPos& p, CMotionVisit visit) {
    return FindIn(a, p, 'f', visit);
}

bool TillForward(CMotionArgs& a, CTextPos& p, CMotionVisit visit) {
    return FindIn(a, p, 't', visit);
}

bool FindBackward(CMotionArgs& a, CTextPos& p, CMotionVisit visit) {
    return FindIn(a, p, 'F', visit);
}

bool TillBackward(CMotionArgs& a, CTextPos& p, CMotionVisit visit) {
    return FindIn(a, p, 'T', visit);
}

bool RepeatFind(CMotionArgs& a, CTextPos& p, CMotionVisit visit) {
    return RunFind(a, p, a.m_findCmd, visit);
}

bool RepeatFindBack(CMotionArgs& a, CTextPos& p, CMotionVisit visit) {
    return RunFind(a, p, ReverseFindCmd(a.m_findCmd), visit);
}

bool SearchForward(CMotionArgs& a, CTextPos& p, CMotionVisit) {
    return a.m_pattern != nullptr && gotoPattern(a.m_text, p, true, *a.m_pattern);
}

bool SearchBackward(CMotionArgs& a, CTextPos& p, CMotionVisit) {
    return a.m_pattern != nullptr && gotoPattern(a.m_text, p, false, *a.m_pattern);
}

bool SearchNext(CMotionArgs& a, CTextPos& p, CMotionVisit visit) {
    return RepeatSearch(a, p, a.m_searchForward, visit);
}

bool SearchPrev(CMotionArgs& a, CTextPos& p, CMotionVisit visit) {
    return RepeatSearch(a, p, !a.m_searchForward, visit);
}

}  // namespace motion

uint32_t MotionGroups(std::string_view text) {
    uint32_t groups = 0;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t')
            ++end;
        const std::string_view word = text.substr(i, end - i);
        int number = 0;
        bool digits = !word.empty() && word.size() <= 2;
        for (const char c : word) {
            digits = digits && c >= '0' && c <= '9';
            if (digits) number = number * 10 + (c - '0');
        }
        if (digits && number >= kCatFirstKey && number <= kCatLastKey) {
            groups |= 1u << number;
        } else {
            for (const char c : word)
                if (const CMotionRow* row = FindMotion(c)) groups |= 1u << row->m_category;
        }
        i = end;
    }
    return groups;
}

bool AcceptsChar(const CMotionRow& row, uint8_t ch) {
    if (row.m_flags & MF_DOUBLED) return ch == static_cast<uint8_t>(row.m_key);
    return ch == '\t' || (ch >= 0x20 && ch <= 0x7E);
}
