// CRegex: the engine's interface over its compiled program.
#include "regex/Regex.h"

#include "regex/RegexProgram.h"

// Wraps one CRegexProgram that the object owns for its whole life and forwards calls to it.
// Compile fills the program, a match leaves its result pointers there, and the getters read them
// back without copying. Those pointers refer to the caller's line, so they are of use only while
// that text stays in place.
CRegex::CRegex() : m_prog(std::make_unique<CRegexProgram>()) {}
CRegex::~CRegex() = default;

bool CRegex::Compile(const char* pattern, bool subMatch) {
    return m_prog->Compile(pattern, subMatch);
}
int CRegex::GetError() const {
    return m_prog->m_error;
}

// CRegex::Match(line, scanEnd, from) is defined beside the matcher
// (RegexMatch.cpp), where the program's Match is inlined into it.
bool CRegex::MatchLast(const char* line, const char* limit) {
    return m_prog->MatchLast(line, limit);
}

// The column is clamped before a pointer is formed from it, so 10 on a 4-byte line searches from
// the line's end. A column inside a double-byte character is not moved.
bool CRegex::Match(std::string_view line, int from) {
    const char* s = line.data();
    if (from < 0) from = 0;
    if (size_t(from) > line.size()) from = int(line.size());
    return Match(s, s + line.size(), s + from);
}

bool CRegex::MatchLast(std::string_view line, int limit) {
    const char* s = line.data();
    if (limit < 0) limit = 0;
    if (size_t(limit) > line.size()) limit = int(line.size());
    return MatchLast(s, s + limit);
}

const char* CRegex::GetMatchStart() const {
    return m_prog->m_matchStart;
}
const char* CRegex::GetMatchEnd() const {
    return m_prog->m_matchEnd;
}
int CRegex::GetMatchStartColumn() const {
    return static_cast<int>(m_prog->m_matchStart - m_prog->m_resultLine);
}
int CRegex::GetMatchEndColumn() const {
    return static_cast<int>(m_prog->m_matchEnd - m_prog->m_resultLine);
}

// Groups count from 1 but are stored from 0. The result is a reference, so the empty answer needs
// a static string; the next Compile clears the stored texts.
const std::string& CRegex::GetSubMatch(int n) const {
    static const std::string kEmpty;
    if (n < 1 || n > kMaxSubMatch || n > m_prog->m_groupCount) return kEmpty;
    return m_prog->m_subText[n - 1];
}
int CRegex::GetGroupCount() const {
    return m_prog->m_groupCount;
}
bool CRegex::HasAnchorStart() const {
    return m_prog->m_anchorStart;
}
bool CRegex::HasAnchorEnd() const {
    return m_prog->m_anchorEnd;
}
int CRegex::GetPositionCount() const {
    return m_prog->m_posCount;
}
int CRegex::GetMinLength() const {
    return m_prog->m_minLength;
}
