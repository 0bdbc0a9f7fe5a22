// The cursor motions that only read the text and a position: character,
// line, word, WORD, paragraph, section, bracket and find-in-line steps, and
// the pattern search. They change nothing but the position they are given,
// so the key handlers of the edit view and the shortest-route solver call
// the same code. Every function keeps p inside the text whatever p it gets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextBuffer.h"

class CMotionVisit;
class CRegex;

// The remembered display column after `$`: the end of every line.
constexpr int kColumnEnd = 2147483647;

// Puts p inside the text: a line that exists, a column within its line.
void ClampToText(const CTextBuffer& text, CTextPos& p);
// As ClampToText, and off the end of a non-empty line onto its last character.
void ClampToLastChar(const CTextBuffer& text, CTextPos& p);

// The count loop of every motion made of repeated steps: step(p) runs up to
// n times and the loop ends at the first step that fails or leaves p where
// it was. visit(i, p, moved) sees the position after each step i (1..n), the
// last one included, and whether any step so far succeeded: that is what
// the motion gives with count i, so one walk shows the result of every
// count. True when at least one step succeeded.
template <class Step, class Visit>
bool RepeatMotion(CTextPos& p, int n, Step&& step, Visit&& visit) {
    bool moved = false;
    for (int i = 1; i <= n; ++i) {
        const CTextPos before = p;
        const bool ok = step(p);
        moved = moved || ok;
        visit(i, static_cast<const CTextPos&>(p), moved);
        if (!ok || p == before) break;
    }
    return moved;
}

template <class Step>
bool RepeatMotion(CTextPos& p, int n, Step&& step) {
    return RepeatMotion(p, n, step, [](int, const CTextPos&, bool) {});
}

// One character step of l; it stops on the last character unless endAllowed.
bool StepNextChar(const CTextBuffer& text, CTextPos& p, bool endAllowed);

// h and l: n characters back or forward in the line, with RepeatMotion's
// visit. True when at least one step was made.
template <class Visit>
bool gotoPrevChar(const CTextBuffer& text, CTextPos& p, int n, Visit&& visit) {
    ClampToText(text, p);
    // One stepper for the whole walk: a run of lead-range bytes is read once.
    CBackStepper back(text.GetLine(p.m_line));
    auto step = [&](CTextPos& q) {
        if (q.m_column <= 0) return false;
        q.m_column = back.Prev(q.m_column);
        return true;
    };
    return RepeatMotion(p, n, step, visit);
}
template <class Visit>
bool gotoNextChar(const CTextBuffer& text, CTextPos& p, int n, bool endAllowed, Visit&& visit) {
    auto step = [&](CTextPos& q) { return StepNextChar(text, q, endAllowed); };
    return RepeatMotion(p, n, step, visit);
}
inline bool gotoPrevChar(const CTextBuffer& text, CTextPos& p, int n) {
    return gotoPrevChar(text, p, n, [](int, const CTextPos&, bool) {});
}
inline bool gotoNextChar(const CTextBuffer& text, CTextPos& p, int n, bool endAllowed) {
    return gotoNextChar(text, p, n, endAllowed, [](int, const CTextPos&, bool) {});
}

// The byte offset of t (of length len) at display column wanted: the end of
// the character that ends there, or the character that covers it.
int GetColumnAtDisplay(std::string_view t, int len, int wanted);
// k and j: n lines up or down, onto the column nearest the display column
// wanted (kColumnEnd: the end of the line). False at the first or last line.
bool gotoPrevLine(const CTextBuffer& text, CTextPos& p, int n, int wanted);
bool gotoNextLine(const CTextBuffer& text, CTextPos& p, int n, int wanted);
// ^: the first non-blank of the line (the line's length on a line of blanks).
bool gotoFirstNonBlank(const CTextBuffer& text, CTextPos& p);
// $: the last character, or the end of the line for an operator.
bool gotoLineEnd(const CTextBuffer& text, CTextPos& p, bool forOperator);
// - and +: n lines up or down onto the first non-blank; false at the edge.
bool gotoPrevLineStart(const CTextBuffer& text, CTextPos& p, int n);
bool gotoNextLineStart(const CTextBuffer& text, CTextPos& p, int n);
// G: line k (clamped) at its first non-blank; gotoLastLine: the last real
// line (the one before a final empty line).
void gotoLine(const CTextBuffer& text, CTextPos& p, int k);
void gotoLastLine(const CTextBuffer& text, CTextPos& p);
// H, M, L: the line of the pane that each names, at its first non-blank;
// k is the typed count, 0 when none was typed.
void gotoScreenTop(const CTextBuffer& text, CTextPos& p, int k);
void gotoScreenMiddle(const CTextBuffer& text, CTextPos& p);
void gotoScreenBottom(const CTextBuffer& text, CTextPos& p, int k);

// The steps of w, b, e: false when p cannot move.
bool gotoNextWord(const CTextBuffer& text, CTextPos& p);
bool gotoPrevWord(const CTextBuffer& text, CTextPos& p);
bool gotoWordEnd(const CTextBuffer& text, CTextPos& p);
// The steps of W, B, E: false when no further step can move (W and E at the
// last WORD of the text, which they still reach; B at the start of the text).
bool gotoNextBigWord(const CTextBuffer& text, CTextPos& p);
bool gotoPrevBigWord(const CTextBuffer& text, CTextPos& p);
bool gotoBigWordEnd(const CTextBuffer& text, CTextPos& p);

// The word starts of one line, kept across the steps of one `b` command so
// that a count costs one pass over each line and not one pass per step.
class CWordStarts {
public:
    // The last word start of line `line` before column c (c > 0).
    int Before(const CTextBuffer& text, int line, int c);

private:
    int m_line = -1;
    std::vector<int> m_starts;
};
bool gotoPrevWord(const CTextBuffer& text, CTextPos& p, CWordStarts& starts);

// { and }: the cnt-th paragraph boundary walking from line `from` by `step`
// (from itself not counted) up to but not including `bound`; `bound` when
// there are fewer.
int ParagraphBoundary(const CTextBuffer& text, int from, int step, int bound, int cnt);
// } and {: p onto the cnt-th boundary; false on the last (first) line.
bool gotoNextParagraph(const CTextBuffer& text, CTextPos& p, int cnt);
bool gotoPrevParagraph(const CTextBuffer& text, CTextPos& p, int cnt);
// ]] and [[: the cnt-th line that is exactly '{', or the last (first) line.
void gotoNextSection(const CTextBuffer& text, CTextPos& p, int cnt);
void gotoPrevSection(const CTextBuffer& text, CTextPos& p, int cnt);

// The paragraph and section boundaries of a text, found in one walk: each of
// the four motions above then costs a binary search instead of a walk that
// may cross the whole text, and gives the same position. For a caller that
// asks many times while the text stays as it is (the route solver).
class CBoundaryTable {
public:
    explicit CBoundaryTable(const CTextBuffer& text);
    bool NextParagraph(CTextPos& p, int cnt) const;
    bool PrevParagraph(CTextPos& p, int cnt) const;
    void NextSection(CTextPos& p, int cnt) const;
    void PrevSection(CTextPos& p, int cnt) const;

private:
    const CTextBuffer& m_text;
    // Empty lines after (m_down) or before (m_up) a line that is not, and
    // the lines that are exactly '{', in order.
    std::vector<int> m_down, m_up, m_sections;
};

// The partner of the bracket at p (open and close are the pair); p moves to
// it when found.
bool gotoMatchBracket(const CTextBuffer& text, uint8_t open, uint8_t close, bool backward,
                      CTextPos& p);
// %: from the first bracket at or after p in its line to its partner.
bool gotoBracketPartner(const CTextBuffer& text, CTextPos& p);

// f, F, t, T (cmd) for the byte ch, the cnt-th occurrence in the line of p;
// visit(i, q, true) sees where the i-th occurrence puts the cursor, for
// every i up to cnt.
bool gotoCharInLine(const CTextBuffer& text, CTextPos& p, char cmd, uint8_t ch, int cnt);
bool gotoCharInLine(const CTextBuffer& text, CTextPos& p, char cmd, uint8_t ch, int cnt,
                    const CMotionVisit& visit);
// The find command that `,` runs after cmd: f and F, t and T exchanged.
char ReverseFindCmd(char cmd);

// / and ?: the start of the next match of re from pos (forward from the
// character after pos, backward before it), wrapping round the text.
bool gotoPattern(const CTextBuffer& text, CTextPos& pos, bool forward, CRegex& re);
// As above with a pattern to compile; a pattern that does not compile sets
// message and fails.
bool gotoPattern(const CTextBuffer& text, CTextPos& pos, bool forward, const std::string& pattern,
                 std::string& message);
