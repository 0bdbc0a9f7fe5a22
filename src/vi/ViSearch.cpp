// Searching in the edit text: the motions / ? n N. Every search wraps
// around the ends of the text.
#include <string>

#include "regex/Regex.h"
#include "vi/Messages.h"
#include "vi/TextMotions.h"
#include "vi/ViEditView.h"

bool CViEditView::ExecSearchLine(std::string& message) {
    if (m_cmdLine.empty()) return false;
    const bool forward = m_cmdLine[0] == '/';
    std::string pattern = m_cmdLine.size() == 1 ? m_searchPattern : m_cmdLine.substr(1);
    // A search that finds nothing says so and beeps; a pattern that does not
    // compile shows the compile error.
    if (pattern.empty()) {
        message = kMsgNoPattern;
        Host().Beep();
        return false;
    }
    if (!gotoPattern(Text(), m_finalPos, forward, pattern, message)) {
        if (message.empty()) {
            message = kMsgNoMatch;
            Host().Beep();
        }
        return false;
    }
    m_searchForward = forward;
    m_searchPattern = pattern;
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
    return true;
}

// Opens the command line with the search key as its first character, as `:`
// does; a pending operator and the counts stay for the search's motion.
void CViEditView::OpenSearchLine(char key) {
    OpenCmdLine(key);
    m_vi.m_flags |= CF_CONTINUE;
}

void CViEditView::doSearchForward(int) {
    if (m_vi.m_replaying) {
        std::string message;
        if (!m_searchPattern.empty() &&
            gotoPattern(Text(), m_finalPos, true, m_searchPattern, message))
            m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
        return;
    }
    OpenSearchLine('/');
}

void CViEditView::doSearchBackward(int) {
    if (m_vi.m_replaying) {
        std::string message;
        if (!m_searchPattern.empty() &&
            gotoPattern(Text(), m_finalPos, false, m_searchPattern, message))
            m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
        return;
    }
    OpenSearchLine('?');
}

namespace {

// n and N with a count. Each step goes from a place to the next match, the
// same next match for the same place, so the walk from the cursor runs into
// a cycle of matches (which need not contain the first one it found). Brent's
// cycle search finds the cycle's length within a few rounds of it, and only
// the count modulo that length is then walked: 2147483647n costs about three
// rounds of the matches, not two billion searches. The pattern is compiled
// once for the whole command.
void RepeatSearch(CViEditView& v, int cnt, bool forward) {
    CRegex re;
    if (cnt <= 0 || !re.Compile(v.m_searchPattern, false)) return;
    CTextPos hare = v.m_finalPos;
    if (!gotoPattern(v.Text(), hare, forward, re)) return;
    v.m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
    CTextPos tortoise = v.m_finalPos;
    int steps = 1;
    int power = 1;
    int length = 1;
    while (steps < cnt && hare != tortoise) {
        if (power == length) {
            tortoise = hare;
            power *= 2;
            length = 0;
        }
        gotoPattern(v.Text(), hare, forward, re);
        ++length;
        ++steps;
    }
    // hare is on the cycle, length its length (when the count was not used up).
    for (int left = steps < cnt ? (cnt - steps) % length : 0; left > 0; --left)
        gotoPattern(v.Text(), hare, forward, re);
    v.m_finalPos = hare;
}

}  // namespace

void CViEditView::doSearchNext(int cnt) {
    if (m_searchPattern.empty()) return;
    RepeatSearch(*this, cnt, m_searchForward);
}

void CViEditView::doSearchPrev(int cnt) {
    if (m_searchPattern.empty()) return;
    RepeatSearch(*this, cnt, !m_searchForward);
}
