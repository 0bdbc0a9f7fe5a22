// The regular-expression engine of the vi emulator: a position automaton of at
// most 31 positions whose state sets fit in one 32-bit word, compiled once per
// command and matched against single lines of Shift-JIS text.
//
// Usage: CRegex re; if (!re.Compile(pattern, subMatch)) the caller shows the
// message of the code re.GetError() (the editor's texts are RegexErrorMessage
// of src/vi/Messages.h); otherwise call Match / MatchLast on lines
// (NUL-terminated byte strings) as often as needed.
//
// This header is the engine's whole interface; the compiled program (parse
// tree, positions, scan tables) lives in RegexProgram.h, internal to
// src/regex.
#pragma once

#include <memory>
#include <string>
#include <string_view>

// Error codes of Compile (0 means success).
enum {
    ReErrNone = 0,
    ReErrSyntax = 1,
    ReErrTooLong = 2,
    ReErrNoOpenBracket = 3,
    ReErrNoCloseBracket = 4,
    ReErrNoOpenGroup = 5,
    ReErrNoCloseGroup = 6,
    ReErrNoOperand = 7,
};

class CRegexProgram;

class CRegex {
public:
    static constexpr int kMaxPattern = 128;
    static constexpr int kMaxPositions = 31;
    static constexpr int kHistory = 4096;
    static constexpr int kMaxSubMatch = 9;

    CRegex();
    ~CRegex();
    CRegex(const CRegex&) = delete;
    CRegex& operator=(const CRegex&) = delete;

    // Compiles a NUL-terminated pattern. On failure returns false, GetError()
    // tells why, and Match / MatchLast return false until the next Compile.
    bool Compile(const char* pattern, bool subMatch);
    bool Compile(const std::string& pattern, bool subMatch) {
        return Compile(pattern.c_str(), subMatch);
    }
    int GetError() const;

    // Searches the NUL-terminated line from `from` (a character boundary, at
    // most the line end). scanEnd (at most the line end) bounds where the
    // end of a candidate may be found by an unanchored search.
    bool Match(const char* line, const char* scanEnd, const char* from);
    // The last match whose search starts before `limit`.
    bool MatchLast(const char* line, const char* limit);

    // Conveniences on a line with byte columns. The view must be followed by
    // a NUL byte, as a std::string's bytes and a CTextBuffer line are.
    bool Match(std::string_view line, int from);
    bool MatchLast(std::string_view line, int limit);

    const char* GetMatchStart() const;
    const char* GetMatchEnd() const;
    // Columns relative to the line of the last successful Match / MatchLast.
    int GetMatchStartColumn() const;
    int GetMatchEndColumn() const;
    // Text of sub-match 1..9; empty for a group that does not exist.
    const std::string& GetSubMatch(int n) const;
    int GetGroupCount() const;
    // The pattern began with '^' / ended with an unescaped '$'.
    bool HasAnchorStart() const;
    bool HasAnchorEnd() const;
    int GetPositionCount() const;
    // The fewest bytes a match of the pattern can take.
    int GetMinLength() const;

    // Word tests of \< and \>, positions taken relative to base.
    static bool IsWordStart(const char* base, const char* p);
    static bool IsWordEnd(const char* base, const char* p);

private:
    std::unique_ptr<CRegexProgram> m_prog;
};
