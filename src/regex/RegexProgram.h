// The compiled program of CRegex, internal to src/regex: character sets, the
// parse tree, the positions of the automaton and the scan tables built from
// them, and the matcher that runs over them. Nothing outside the engine (and
// its own tests) includes this header; the interface is Regex.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "regex/Regex.h"
#include "regex/RegexFind.h"
#include "text/Dbcs.h"

class CRegexBackReader;

// Row of m_acc2 for a lead byte in 0x80..0x9F or 0xE0..0xFF.
constexpr int RegexAcc2Row(uint8_t lead) {
    return (lead & 0x1F) | ((lead >> 1) & 0x20);
}
constexpr int kRegexAcc2Cols = 192;

// A set of character codes (single-byte codes 0..0xFF, double-byte codes
// lead * 256 + trail), stored as bitmap rows keyed by the high byte.
class CCharSet {
public:
    struct CRow {
        uint8_t m_key = 0;            // high byte of the codes in this row
        int m_lo = 0;                 // first covered low byte, a multiple of 8
        std::vector<uint8_t> m_bits;  // covers m_lo .. m_lo + 8 * size - 1
    };

    // Adds every code from lo to hi (nothing when hi < lo). Rows other than
    // row 0 never hold low bytes below 0x40.
    void AddRange(uint16_t lo, uint16_t hi);
    void Add(uint16_t c) { AddRange(c, c); }
    bool Contains(uint16_t c) const;
    const std::vector<CRow>& GetRows() const { return m_rows; }

private:
    void AddToRow(uint8_t key, int lo, int hi);
    std::vector<CRow> m_rows;  // ascending m_key
};

// Parse-tree node. The kinds reuse the token numbers.
enum {
    RnSequence = 0,
    RnString = 1,
    RnAny = 2,
    RnSet = 5,
    RnNegSet = 6,
    RnStar = 7,
    RnPlus = 8,
    RnQuestion = 9,
    RnGroup = 10,
};

struct CRegexNode {
    int m_kind = RnSequence;
    std::vector<uint16_t> m_codes;                        // RnString
    std::unique_ptr<CCharSet> m_set;                      // RnSet, RnNegSet
    std::vector<std::unique_ptr<CRegexNode>> m_children;  // elements, operand or branches
};

// True when '.' takes the character of code x: every character but the
// control characters other than a tab.
inline bool RegexAnyAccepts(uint16_t x) {
    return x >= 0x20 || x == 9;
}

// One position of the automaton (index 0 is the start state).
struct CRegexPos {
    enum { PkChar, PkAny, PkSet, PkNegSet };
    int m_kind = PkChar;
    uint16_t m_code = 0;              // PkChar; 0 for a branch separator
    const CCharSet* m_set = nullptr;  // PkSet, PkNegSet; owned by the tree
    uint32_t m_fwd = 0;               // closed forward epsilon targets
    uint32_t m_bwd = 0;               // closed backward epsilon targets
};

// Everything one Compile builds, and the results of the last match.
class CRegexProgram {
public:
    static constexpr int kMaxPattern = CRegex::kMaxPattern;
    static constexpr int kMaxPositions = CRegex::kMaxPositions;
    static constexpr int kHistory = CRegex::kHistory;
    static constexpr int kMaxSubMatch = CRegex::kMaxSubMatch;

    bool Compile(const char* pattern, bool subMatch);
    bool Match(const char* line, const char* scanEnd, const char* from);
    bool MatchLast(const char* line, const char* limit);

private:
    friend class CRegex;

    enum { MvNone, MvUnanchored, MvLineStart, MvLineEnd };

    // Compiler.
    void Reset();
    bool BuildAutomaton();
    void BuildTables();
    void BuildPrefilter();
    void BuildPairs();
    void BuildChain();

    // Matcher.
    uint32_t Fwd(uint32_t s) const {
        return m_fwdClose[0][s & 0xFF] | m_fwdClose[1][(s >> 8) & 0xFF] |
               m_fwdClose[2][(s >> 16) & 0xFF] | m_fwdClose[3][s >> 24];
    }
    uint32_t Bwd(uint32_t s) const {
        return m_bwdClose[0][s & 0xFF] | m_bwdClose[1][(s >> 8) & 0xFF] |
               m_bwdClose[2][(s >> 16) & 0xFF] | m_bwdClose[3][s >> 24];
    }
    // The acceptance entry of the character at q; moves q past it.
    uint32_t AccAt(const uint8_t*& q) const {
        const uint8_t b = q[0];
        if (IsLeadByte(b)) {
            const uint8_t t = q[1];
            if (IsTrailByte(t)) {
                q += 2;
                return m_acc2[size_t(RegexAcc2Row(b) * kRegexAcc2Cols + (t - 0x40))];
            }
        }
        q += 1;
        return m_acc1[b];
    }
    const uint8_t* ScanStart(const char* from, const char* scanEnd) const;
    const CRegexLoop* FindLoop(uint32_t s, uint32_t t, bool threadOnly) const;
    bool KeepsStates(uint32_t acc, uint32_t s, uint32_t t, bool threadOnly) const;
    const uint8_t* SkipIdle(const uint8_t* lo, const uint8_t* p, const uint8_t* stop) const;
    uint32_t Candidates(const uint8_t* b) const;
    const uint8_t* TakeCandidates(const uint8_t* b, uint32_t hits, const uint8_t*& known) const;
    bool PairOk(const uint8_t* p) const {
        const size_t i = size_t(p[0]) << 8 | p[1];
        return (m_pairOk[i >> 6] >> (i & 63)) & 1;
    }
    template <int NT>
    const uint8_t* ScanTo(const uint8_t* lo, const uint8_t* p, const uint8_t* stop,
                          uint32_t& S) const;
    const uint8_t* ScanNext(const uint8_t* lo, const uint8_t* p, const uint8_t* stop,
                            uint32_t& S) const;
    bool MatchUnanchored(const char* line, const char* scanEnd, const char* from);
    bool MatchPrefiltered(const char* line, const char* scanEnd, const char* from);
    bool ScanFrom(const char* line, const char* scanEnd, const char* from, const uint8_t* p);
    bool MatchLiteral(const char* line, const char* scanEnd, const char* from);
    bool MatchChain(const char* line, const char* scanEnd, const char* from);
    bool ChainFrom(const char* line, const char* scanEnd, const char* from, const uint8_t* x);
    bool TakeCandidate(const char* line, const char* from, const char* e);
    bool TakeStart(const char* line, const char* from, const char* start);
    template <int NT>
    bool ScanOneThread(const char* line, const char* from, const uint8_t*& p, const uint8_t* stop,
                       uint32_t& S);
    template <int NT>
    const char* ExtendWith(const char* from, const char* e, const uint8_t* stop, uint32_t T,
                           const char* end) const;
    // One scan step's closure and a forward closure, on the NT bytes of a
    // state set in use.
    template <int NT>
    uint32_t StepClose(uint32_t t) const {
        uint32_t s = m_stepClose[0][t & 0xFF];
        if constexpr (NT > 1) s |= m_stepClose[1][(t >> 8) & 0xFF];
        if constexpr (NT > 2) s |= m_stepClose[2][(t >> 16) & 0xFF];
        if constexpr (NT > 3) s |= m_stepClose[3][t >> 24];
        return s;
    }
    template <int NT>
    uint32_t FwdN(uint32_t t) const {
        uint32_t s = m_fwdClose[0][t & 0xFF];
        if constexpr (NT > 1) s |= m_fwdClose[1][(t >> 8) & 0xFF];
        if constexpr (NT > 2) s |= m_fwdClose[2][(t >> 16) & 0xFF];
        if constexpr (NT > 3) s |= m_fwdClose[3][t >> 24];
        return s;
    }
    // The start MatchUnanchored reports from `from`, or nullptr, found without
    // extending the match to its longest end.
    const char* UnanchoredStart(const char* scanEnd, const char* from) const;
    bool HasEnd(const char* from, const char* start) const;
    const char* TestedStart(const char* from, const char* e) const;
    uint32_t AccBefore(const uint8_t* base, CRegexBackReader& rd, int& k) const;
    bool MatchLastByAttempts(const char* line, const char* limit);
    bool LastUnanchored(const char* line, const char* limit);
    bool LastAtLineEnd(const char* line, const char* limit);
    bool LastMatchingEmpty(const char* line, const char* limit);
    bool MatchAtLineStart(const char* line, const char* scanEnd, const char* from);
    bool MatchAtLineStartKeeping(const char* line, const char* from);
    bool MatchOneChar(const char* line, const char* scanEnd, const char* from);
    bool EndsWithTail(const char* from, const char* lineEnd) const;
    bool MatchAtLineEnd(const char* line, const char* from, const char* lineEnd);
    const char* FindStart(const char* from, const char* p) const;
    const char* Extend(const char* start, uint32_t* hist, int& kept) const;
    // False when \> drops the candidate whose longest end is end.
    bool EndHolds(const char* from, const char* end) const {
        return !m_wordEnd || CRegex::IsWordEnd(from, end);
    }
    void FillAttemptTables(const char* line, const char* limit);
    const char* AttemptStart(const char* scanEnd, const char* from);
    void ExtractFromEnd(const char* base, const char* start, const uint32_t* hist, int m);
    void ExtractFromStart(const char* start, const uint32_t* hist, int m);
    void ClearSubMatches();

    // Compiled form.
    int m_error = 0;
    bool m_subMatch = false;
    bool m_anchorStart = false;
    bool m_anchorEnd = false;
    bool m_wordStart = false;
    bool m_wordEnd = false;
    int m_variant = MvNone;
    int m_posCount = 0;
    int m_minLength = 0;  // fewest bytes of a match
    uint32_t m_final = 0;
    uint32_t m_start = 1;     // fwd({0}) | {0}
    uint32_t m_bwdFinal = 0;  // bwd(F) | F
    // Bytes that cannot begin a match: as a single-byte character and as the
    // lead byte of every double-byte character, they take no position from
    // the start state. The scan skips them while no match is under way.
    bool m_skip[256] = {};
    // Prefilters of the unanchored scan, as byte strings. Every match begins
    // with the bytes of m_lead, so while nothing is under way the
    // scan jumps to the next occurrence at a character boundary. Every match
    // contains the bytes of m_need, so a range without them holds
    // no match at all.
    // Per byte: bit 0 when the byte can begin a match (m_skip clear), bit 1
    // when it can come right after the first byte of a match (m_pairOk
    // allows it after some byte that can begin one). The idle scan tests 16
    // bytes at a time for a byte of the first kind followed by one of the
    // second.
    uint8_t m_idleFlags[256] = {};
    // The same two byte sets as at most four ranges each (m_begin with no
    // range when more would be needed, m_follow with none when more would be
    // needed or every byte can follow): the idle scan then compares 16 bytes
    // at a time with them.
    CRegexRanges m_begin;
    CRegexRanges m_follow;
    // Bit b0 * 256 + b1 is clear when a match cannot start with the
    // single-byte character b0 followed by a character whose first byte is
    // b1 (b0 takes a position but reaches no final state, and no character
    // beginning with b1 takes a position after it). 8 KB, built at Compile.
    std::unique_ptr<uint64_t[]> m_pairOk;
    CRegexLiteral m_lead;
    // The pattern is m_lead alone (unanchored, no word test): a match is
    // an occurrence of its bytes at a character boundary.
    bool m_literal = false;
    // The pattern cannot match nothing: the scan can follow the thread from
    // the start it found while idle (ScanOneThread).
    bool m_oneThread = false;
    // Every match is one character: the pattern is a '.' or a bracket
    // expression alone (".", "[a-z]", "[^ ]"), unanchored, with no word
    // test. A match is the first character from the search start that it
    // takes (MatchOneChar).
    bool m_oneChar = false;
    CRegexLiteral m_need;
    // The pattern is anchored at the line end and ends with this string: a
    // line that does not end with its bytes holds no match.
    CRegexLiteral m_tail;
    // The pattern is literal strings joined by ".*" (at least two, none
    // with a byte '.' does not take, unanchored, no word test): a match is
    // found by searching for the strings in turn (MatchChain). m_anyExits
    // holds the bytes '.' does not take.
    std::vector<CRegexLiteral> m_chain;
    CRegexRanges m_anyExits;
    int m_closeBytes = 1;  // bytes of a state set in use: n / 8 + 1
    // One scan step in table form: the union over the bytes of T of
    // m_stepClose[i][byte i] is T | fwd(T) | fwd({0}) | {0}.
    uint32_t m_stepClose[4][256] = {};
    CRegexPos m_pos[32];
    int m_groupCount = 0;
    uint32_t m_groupMask[kMaxSubMatch] = {};
    uint32_t m_acc1[256] = {};
    std::unique_ptr<uint32_t[]> m_acc2;  // 64 rows x 192 columns
    uint32_t m_fwdClose[4][256] = {};
    uint32_t m_bwdClose[4][256] = {};
    std::unique_ptr<CRegexNode> m_tree;

    // The loops met by the scans of this pattern, made when first met and
    // kept up to kLoops (later ones are stepped through character by
    // character); those that need too many exit ranges are kept too, so
    // they are not worked out again.
    static constexpr int kLoops = 16;
    mutable CRegexLoop m_loops[kLoops];
    mutable int m_loopCount = 0;

    // Results of the last match.
    const char* m_resultLine = nullptr;
    const char* m_matchStart = nullptr;
    const char* m_matchEnd = nullptr;
    std::string m_subText[kMaxSubMatch];
    // Marks of the starts found by MatchLast's backward walk, one bit a byte,
    // kept to spare an allocation per line.
    std::vector<uint64_t> m_lastStarts;
    // The tables of FillAttemptTables for the line m_tablesLine, filled by
    // MatchLast for a pattern with a word test (null outside MatchLast): per
    // offset the longest end of a match from it and the start of the first
    // candidate of an attempt from it (-1: none); the character starts of the
    // line, for the walk.
    std::vector<int> m_longestEnds;
    std::vector<int> m_firstStarts;
    std::vector<int> m_charStarts;
    const char* m_tablesLine = nullptr;
    // The forward sets of the characters of a match, for its sub-matches.
    std::unique_ptr<uint32_t[]> m_hist = std::make_unique<uint32_t[]>(kHistory);
};
