// The search line of / and ?: the pattern read on the command line and
// searched by the motion table's row of its key (MotionTable.cpp, where n
// and N are too). Every search wraps around the ends of the text.
#include <string>

#include "regex/Regex.h"
#include "vi/Messages.h"
#include "vi/MotionTable.h"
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
    CRegex re;
    if (!re.Compile(pattern, false)) {
        message = RegexErrorText(re.GetError());
        return false;
    }
    if (!RunMotion(*FindMotion(m_cmdLine[0]), 1, 0, &re)) {
        message = kMsgNoMatch;
        Host().Beep();
        return false;
    }
    m_searchForward = forward;
    m_searchPattern = pattern;
    return true;
}

// Opens the command line with the search key as its first character, as `:`
// does; a pending operator and the counts stay for the search's motion.
void CViEditView::OpenSearchLine(char key) {
    OpenCmdLine(key);
    m_vi.m_flags |= CF_CONTINUE;
}
