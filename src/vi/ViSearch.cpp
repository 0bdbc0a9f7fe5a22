// Searching in the edit text: the motions / ? n N, and the pattern line
// addresses /pat/ and ?pat? of the ex command line. Every search wraps
// around the ends of the text.
#include <string>

#include "regex/Regex.h"
#include "text/Dbcs.h"
#include "vi/TextMotions.h"
#include "vi/ViEditView.h"

namespace {

// "検索パターンが指定されていません。"
const char kMsgNoPattern[] =
    "\x8C\x9F\x8D\xF5\x83p\x83^\x81[\x83\x93\x82\xAA\x8Ew\x92\xE8\x82\xB3"
    "\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// "検索パターンがマッチしませんでした。"
const char kMsgNoMatch[] =
    "\x8C\x9F\x8D\xF5\x83p\x83^\x81[\x83\x93\x82\xAA\x83}\x83\x62\x83`\x82"
    "\xB5\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42";

std::string ErrorText(int code) {
    const char* text = RegexErrorMessage(code);
    return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

bool CViEditView::ReadDelimited(const char*& p, char delim, std::string& out) {
    out.clear();
    for (;;) {
        const char c = *p++;
        if (c == delim) return true;
        if (c == '\0') {
            --p;  // stay on the NUL: nothing may be read past the text
            return false;
        }
        out.push_back(c);
        if ((IsLeadByte(static_cast<uint8_t>(c)) || c == '\\') && *p != '\0') out.push_back(*p++);
    }
}

bool CViEditView::ExecSearchLine(std::string& message) {
    if (m_cmdLine.empty()) return false;
    const bool forward = m_cmdLine[0] == '/';
    std::string pattern = m_cmdLine.size() == 1 ? m_searchPattern : m_cmdLine.substr(1);
    if (pattern.empty()) return false;
    if (!gotoPattern(Text(), m_finalPos, forward, pattern, message)) return false;
    m_searchForward = forward;
    m_searchPattern = pattern;
    m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
    return true;
}

// Opens the command line with the search key as its first character, as `:`
// does; a pending operator and the counts stay for the search's motion.
void CViEditView::OpenSearchLine(char key) {
    m_vi.m_mode = kModeCmdLine;
    m_cmdLine.clear();
    m_cmdLine.push_back(key);
    Host().SetStatusMessage(m_cmdLine);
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

// n and N with a count. The matches of the text form a cycle that the
// search goes round, so once it is back at the first match it found, only
// the count modulo the length of the cycle remains to go: 2147483647n costs
// one round of the text, not two billion searches.
void RepeatSearch(CViEditView& v, int cnt, bool forward) {
    std::string message;
    CTextPos first;
    for (int k = 0; k < cnt; ++k) {
        if (!gotoPattern(v.Text(), v.m_finalPos, forward, v.m_searchPattern, message)) break;
        v.m_vi.m_flags |= CF_MOVE | CF_SETCOLUMN;
        if (k == 0) {
            first = v.m_finalPos;
        } else if (v.m_finalPos == first) {
            const int left = (cnt - 1 - k) % k;  // k steps made one round
            for (int j = 0; j < left; ++j)
                gotoPattern(v.Text(), v.m_finalPos, forward, v.m_searchPattern, message);
            break;
        }
    }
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

int CViEditView::SearchLineAddress(int cur, bool forward, const std::string& pattern,
                                   std::string& message) {
    if (!pattern.empty()) m_searchPattern = pattern;
    if (m_searchPattern.empty()) {
        message = kMsgNoPattern;
        return 0;
    }
    CRegex re;
    if (!re.Compile(m_searchPattern, false)) {
        message = ErrorText(re.GetError());
        return 0;
    }
    CTextBuffer& text = Text();
    const int count = text.GetLineCount();
    const int home = cur - 1;
    // A current line outside the text (after `;`) starts the walk at the
    // nearest end.
    int c = home;
    if (c >= count) c = forward ? count - 1 : count;
    if (c < 0) c = forward ? -1 : 0;
    for (int tested = 0; tested < count; ++tested) {
        if (forward)
            c = c + 1 >= count ? 0 : c + 1;
        else
            c = c - 1 < 0 ? count - 1 : c - 1;
        if (re.Match(text.GetLine(c), 0)) return c + 1;
        if (c == home) break;
    }
    message = kMsgNoMatch;
    return 0;
}
