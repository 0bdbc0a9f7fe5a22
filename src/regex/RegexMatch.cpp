// The matcher: a bit-parallel simulation of the position automaton over one
// line. Which match is reported: among the matches with the earliest end, the
// one with the leftmost start, extended from that start as far as the
// pattern reaches. \< and \> are tested on that one candidate only: when its
// start is no word start or its longest end no word end, the candidate is
// dropped and the scan goes on to the next earliest end; no other start or
// shorter end of the same candidate is tried.
#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

#include "regex/Regex.h"
#include "regex/RegexProgram.h"
#include "regex/RegexScan.h"
#include "text/Dbcs.h"

// Leftmost start of a match that ends at p, or nullptr.
const char* CRegexProgram::FindStart(const char* from, const char* p) const {
    const uint8_t* base = reinterpret_cast<const uint8_t*>(from);
    uint32_t B = m_bwdFinal;
    const char* start = nullptr;
    if (B & 1) start = p;
    int k = int(p - from);
    CRegexBackReader rd(base);
    while ((B & ~uint32_t(1)) && k > 0) {
        const int len = rd.CharLenBefore(k);
        k -= len;
        const uint32_t acc =
            len == 2 ? m_acc2[size_t(RegexAcc2Row(base[k]) * kRegexAcc2Cols + (base[k + 1] - 0x40))]
                     : m_acc1[base[k]];
        B = (B >> 1) & (acc >> 1);
        B |= Bwd(B);
        if (B & 1) start = from + k;
    }
    return start;
}

// End of the longest match from start, or nullptr. hist (when given)
// receives the forward sets of the characters consumed; kept is the number
// of them up to the end found.
const char* CRegexProgram::Extend(const char* start, uint32_t* hist, int& kept) const {
    const char* end = nullptr;
    kept = 0;
    uint32_t S = m_start;
    if (S & m_final) end = start;
    const uint8_t* q = reinterpret_cast<const uint8_t*>(start);
    int h = 0;
    while (*q != 0) {
        S = (S << 1) & AccAt(q);
        if (S == 0) break;
        if (hist && h < kHistory) hist[h] = S;
        ++h;
        S |= Fwd(S);
        if (S & m_final) {
            end = reinterpret_cast<const char*>(q);
            kept = h;
        }
    }
    return end;
}

// Steps S over the characters from p until a final state is live (returns
// the position after that character) or the scan end is reached (nullptr).
// NT is the number of bytes of a state set in use; the line is readable
// from lo (the search start) on.
template <int NT>
const uint8_t* CRegexProgram::ScanTo(const uint8_t* lo, const uint8_t* p, const uint8_t* stop,
                                     uint32_t& S) const {
    const uint32_t F = m_final;
    const uint32_t idle = m_start;
    const uint32_t* acc1 = m_acc1;
    const uint32_t* acc2 = m_acc2.get();
    const bool lead = m_lead.m_len > 0;
    uint32_t s = S;
    while (p < stop) {
        if (s == idle) {
            // Nothing under way: pass over characters that cannot begin a match.
            if (lead) {
                p = RegexFindLead(m_lead, lo, p, stop);
                if (!p) {
                    S = s;
                    return nullptr;
                }
            } else {
                p = SkipIdle(lo, p, stop);
                if (!p) {
                    S = s;
                    return nullptr;
                }
            }
        }
        uint32_t acc;
        const uint8_t b = p[0];
        if (RegexIsLead(b) && RegexIsTrail(p[1])) {
            acc = acc2[RegexAcc2Row(b) * kRegexAcc2Cols + (p[1] - 0x40)];
            p += 2;
        } else {
            acc = acc1[b];
            p += 1;
        }
        // s := (s << 1 & acc) | {0}, then its closure, in one set of lookups.
        const uint32_t t = (s << 1) & acc;
        s = m_stepClose[0][t & 0xFF];
        if constexpr (NT > 1) s |= m_stepClose[1][(t >> 8) & 0xFF];
        if constexpr (NT > 2) s |= m_stepClose[2][(t >> 16) & 0xFF];
        if constexpr (NT > 3) s |= m_stepClose[3][t >> 24];
        if (s & F) {
            S = s;
            return p;
        }
    }
    S = s;
    return nullptr;
}

// ScanTo for the number of state-set bytes this pattern uses.
inline const uint8_t* CRegexProgram::ScanNext(const uint8_t* lo, const uint8_t* p,
                                              const uint8_t* stop, uint32_t& S) const {
    switch (m_closeBytes) {
        case 1:
            return ScanTo<1>(lo, p, stop, S);
        case 2:
            return ScanTo<2>(lo, p, stop, S);
        case 3:
            return ScanTo<3>(lo, p, stop, S);
        default:
            return ScanTo<4>(lo, p, stop, S);
    }
}

// MatchUnanchored for a pattern that is one literal string: its first
// occurrence at a character boundary is the match with the earliest end,
// and it extends no further.
[[gnu::noinline]] bool CRegexProgram::MatchLiteral(const char* line, const char* scanEnd,
                                                   const char* from) {
    const uint8_t* lo = reinterpret_cast<const uint8_t*>(from);
    const uint8_t* x = RegexFindLead(m_lead, lo, lo, reinterpret_cast<const uint8_t*>(scanEnd));
    if (!x) return false;
    m_resultLine = line;
    m_matchStart = reinterpret_cast<const char*>(x);
    m_matchEnd = m_matchStart + m_lead.m_len;
    if (m_subMatch) ClearSubMatches();
    return true;
}

// MatchUnanchored for literal strings joined by ".*". Searched for in turn
// from the first occurrence x of the first one, each from the end of the one
// before, they give the earliest end a match can have, and x is the leftmost
// start of all: the match, when no byte '.' does not take stands between.
// Its longest end is that of the last occurrence of the last string that
// follows the string before it and ends before the first such byte (or the
// line end). With such a byte before the earliest end, the general scan
// takes over from x.
[[gnu::noinline]] bool CRegexProgram::MatchChain(const char* line, const char* scanEnd,
                                                 const char* from) {
    const uint8_t* lo = reinterpret_cast<const uint8_t*>(from);
    const uint8_t* x = RegexFindLead(m_chain[0], lo, lo, reinterpret_cast<const uint8_t*>(scanEnd));
    if (!x) return false;
    return ChainFrom(line, scanEnd, from, x);
}

// MatchChain from x, the first occurrence of the first string.
[[gnu::noinline]] bool CRegexProgram::ChainFrom(const char* line, const char* scanEnd,
                                                const char* from, const uint8_t* x) {
    const uint8_t* lo = reinterpret_cast<const uint8_t*>(from);
    const uint8_t* stop = reinterpret_cast<const uint8_t*>(scanEnd);
    const uint8_t* end = x + m_chain[0].m_len;
    const uint8_t* last = x;
    for (size_t i = 1; i < m_chain.size(); ++i) {
        last = RegexFindLead(m_chain[i], lo, end, stop);
        if (!last) return false;
        end = last + m_chain[i].m_len;
    }
    const uint8_t* lineEnd = stop + std::strlen(scanEnd);
    const uint8_t* cut = RegexSkipTo(m_anyExits, lo, x, lineEnd);
    if (cut < end) return ScanFrom(line, scanEnd, from, x);
    const CRegexLiteral& L = m_chain.back();
    while (const uint8_t* y = RegexFindLead(L, lo, last + RegexCharLen(last), cut))
        last = y;
    m_resultLine = line;
    m_matchStart = reinterpret_cast<const char*>(x);
    m_matchEnd = reinterpret_cast<const char*>(last + L.m_len);
    if (m_subMatch) ClearSubMatches();
    return true;
}

// Reports the match whose earliest end the scan found at e, when a start
// for it exists: the leftmost start, extended to its longest end. False when
// the candidate is dropped (its start is no word start for \<, or its end no
// word end for \>).
bool CRegexProgram::TakeCandidate(const char* line, const char* from, const char* e) {
    const char* start = FindStart(from, e);
    if (!start) return false;
    if (m_wordStart && !CRegex::IsWordStart(from, start)) return false;
    return TakeStart(line, from, start);
}

// Reports the match from start, extended to its longest end, unless \>
// drops it.
bool CRegexProgram::TakeStart(const char* line, const char* from, const char* start) {
    int kept = 0;
    const char* end = Extend(start, m_hist.get(), kept);
    if (!end || !EndHolds(from, end)) return false;
    m_resultLine = line;
    m_matchStart = start;
    m_matchEnd = end;
    if (m_subMatch) ExtractFromEnd(from, start, m_hist.get(), kept);
    return true;
}

// Where the scan of MatchUnanchored begins, for a pattern that cannot match
// nothing: the first occurrence of m_lead, or without one the first
// character that can begin a match (no match begins before it); nullptr
// when there is none or no m_need follows the lead.
inline const uint8_t* CRegexProgram::ScanStart(const char* from, const char* scanEnd) const {
    const uint8_t* lo = reinterpret_cast<const uint8_t*>(from);
    const uint8_t* stop = reinterpret_cast<const uint8_t*>(scanEnd);
    const uint8_t* p = lo;
    if (m_lead.m_len) {
        p = RegexFindLead(m_lead, lo, p, stop);
        if (!p) return nullptr;
    }
    if (m_need.m_len && !RegexFindBytes(m_need, lo, p, stop)) return nullptr;
    return m_lead.m_len ? p : SkipIdle(lo, p, stop);
}

// Most lines hold no match, and most of those are told by the prefilters
// alone: each kind of pattern has a search of its own, reached from Match
// without a frame on the way, so that such a line costs little more than
// its prefilters; the scan proper is a function of its own (ScanFrom).
inline bool CRegexProgram::MatchUnanchored(const char* line, const char* scanEnd,
                                           const char* from) {
    if (scanEnd < from) scanEnd = from;  // nothing to scan; keeps the literal search in range
    if (m_literal) return MatchLiteral(line, scanEnd, from);
    if (!m_chain.empty()) return MatchChain(line, scanEnd, from);
    return MatchPrefiltered(line, scanEnd, from);
}

// MatchUnanchored for the patterns that need the automaton: the prefilters,
// then the scan.
[[gnu::noinline]] bool CRegexProgram::MatchPrefiltered(const char* line, const char* scanEnd,
                                                       const char* from) {
    const uint32_t F = m_final;
    if (F == 0) return false;  // a pattern without positions never matches here
    const uint8_t* p = reinterpret_cast<const uint8_t*>(from);
    if (!(m_start & F)) {
        p = ScanStart(from, scanEnd);
        if (!p) return false;
    }
    return ScanFrom(line, scanEnd, from, p);
}

// The unanchored search from p, where the scan begins (the search start
// for a pattern that can match nothing).
[[gnu::noinline]] bool CRegexProgram::ScanFrom(const char* line, const char* scanEnd,
                                               const char* from, const uint8_t* p) {
    uint32_t S = m_start;
    const uint8_t* lo = reinterpret_cast<const uint8_t*>(from);
    const uint8_t* stop = reinterpret_cast<const uint8_t*>(scanEnd);
    // The pattern can match nothing: the search start is the first candidate,
    // and after it every offset ends an empty match at least, so each is the
    // next candidate (when \< or \> dropped the ones before).
    if (S & m_final) {
        if (TakeStart(line, from, from)) return true;
        for (const uint8_t* q = p; q < stop;) {
            q += RegexCharLen(q);
            if (TakeCandidate(line, from, reinterpret_cast<const char*>(q))) return true;
        }
        return false;
    }
    if (m_oneThread) {
        switch (m_closeBytes) {
            case 1:
                if (ScanOneThread<1>(line, from, p, stop, S)) return true;
                break;
            case 2:
                if (ScanOneThread<2>(line, from, p, stop, S)) return true;
                break;
            case 3:
                if (ScanOneThread<3>(line, from, p, stop, S)) return true;
                break;
            default:
                if (ScanOneThread<4>(line, from, p, stop, S)) return true;
                break;
        }
        if (!p) return false;
    }
    for (;;) {
        p = ScanNext(lo, p, stop, S);
        if (!p) return false;
        if (TakeCandidate(line, from, reinterpret_cast<const char*>(p))) return true;
    }
}

// The scan of MatchUnanchored in one pass over a matching line, for a
// pattern that cannot match nothing; p is where the scan begins
// (the first occurrence of the lead, or the search start), S the idle
// state. Where a step leaves no thread of the automaton alive (t == 0),
// every match the scan can still end starts after that point: so from the
// next place x where a match can begin, T, the states reached from x alone,
// tells whether x is the start of the match at the earliest end. That start
// is then extended from where the scan stands, with T, instead of walking
// back to it and forwards again. When the thread from x dies while threads
// that began after it live on, or a candidate end is not reached from x, it
// returns false with p and S where the scan stands (p null when the scan
// reached its end), for the general scan to go on; the candidate at p, if
// any, is taken before. A candidate from x that \< or \> drops drops every
// later one from x too (they share its start and its longest end): the scan
// passes over them.
template <int NT>
bool CRegexProgram::ScanOneThread(const char* line, const char* from, const uint8_t*& pos,
                                  const uint8_t* stop, uint32_t& S) {
    const uint8_t* p = pos;  // kept in a register, pos only written back at the end
    const uint32_t F = m_final;
    const uint32_t idle = m_start;
    const uint8_t* lo = reinterpret_cast<const uint8_t*>(from);
    uint32_t s = S;
    uint32_t T = idle;
    const uint8_t* x = p;
    // The sets before the last step, the last pair found to be no loop the
    // scan can pass over, and the last loop passed over.
    uint32_t s0 = idle, T0 = 0, sNo = idle, TNo = 0;
    const CRegexLoop* loop = nullptr;
    bool xDropped = false;
    while (p < stop) {
        const uint32_t acc = AccAt(p);
        const uint32_t t = (s << 1) & acc;
        s = StepClose<NT>(t);
        const uint32_t u = (T << 1) & acc;
        T = u | FwdN<NT>(u);
        if (s == s0 && T == T0 && T != 0 && !(s & F) && p < stop && (s != sNo || T != TNo)) {
            // A character kept both sets: pass over those that keep them.
            if (!loop || loop->m_s != s || loop->m_t != T) loop = FindLoop(s, T, false);
            if (loop)
                p = RegexSkipLoop(*loop, lo, p, stop);
            else
                sNo = s, TNo = T;
            continue;
        }
        s0 = s;
        T0 = T;
        if (s & F) {
            const char* e = reinterpret_cast<const char*>(p);
            if (xDropped && (T & F)) continue;
            S = s;
            pos = p;
            if (!(T & F)) return TakeCandidate(line, from, e);
            const char* start = reinterpret_cast<const char*>(x);
            if (m_wordStart && !CRegex::IsWordStart(from, start)) {
                xDropped = true;
                continue;
            }
            if (m_subMatch) {
                if (TakeStart(line, from, start)) return true;
                xDropped = true;
                continue;
            }
            const char* end = ExtendWith<NT>(from, e, stop, T, e);
            if (!EndHolds(from, end)) {
                xDropped = true;
                continue;
            }
            m_resultLine = line;
            m_matchStart = start;
            m_matchEnd = end;
            return true;
        }
        if (T == 0) {
            // Threads that began after x live on: the general scan takes over.
            if (t != 0) break;
            // Nothing under way. A double-byte character may have ended
            // past stop.
            if (p >= stop) break;
            p = m_lead.m_len ? RegexFindLead(m_lead, lo, p, stop) : SkipIdle(lo, p, stop);
            if (!p) break;
            x = p;
            T = idle;
            xDropped = false;
        }
    }
    S = s;
    pos = p != nullptr && p >= stop ? nullptr : p;
    return false;
}

// The longest end of a match whose states T are live at e, or end (the
// longest end found so far, or nullptr) when none lies past e. Up to stop
// the line is known to be readable, and loops are passed over fast. A loop
// whose states are final ends a match at every character, so its longest
// end is where it is left: it is passed over too when stop is the line end
// (a character boundary, where the skip may end).
template <int NT>
const char* CRegexProgram::ExtendWith(const char* from, const char* e, const uint8_t* stop,
                                      uint32_t T, const char* end) const {
    const uint8_t* lo = reinterpret_cast<const uint8_t*>(from);
    const uint8_t* q = reinterpret_cast<const uint8_t*>(e);
    const bool finalLoops = *stop == 0;
    uint32_t T0 = 0, TNo = 0;
    while (*q != 0) {
        const uint32_t u = (T << 1) & AccAt(q);
        if (u == 0) break;
        T = u | FwdN<NT>(u);
        const bool final = (T & m_final) != 0;
        if (T == T0 && (!final || finalLoops) && q < stop && T != TNo) {
            if (const CRegexLoop* L = FindLoop(0, T, true)) {
                q = RegexSkipLoop(*L, lo, q, stop);
                if (final) end = reinterpret_cast<const char*>(q);
            } else {
                // No fast pass over these states: this character is stepped
                // as any other, and it may end a match.
                if (final) end = reinterpret_cast<const char*>(q);
                TNo = T;
            }
            continue;
        }
        T0 = T;
        if (T & m_final) end = reinterpret_cast<const char*>(q);
    }
    return end;
}

// True when TakeStart from start would report a match: a match from start
// exists and, with \>, its longest end is a word end. The tables of MatchLast
// give the longest end when they are filled for this line; otherwise the
// extension runs, without \> only up to the first end.
bool CRegexProgram::HasEnd(const char* from, const char* start) const {
    if (m_tablesLine) {
        const int e = m_longestEnds[size_t(start - m_tablesLine)];
        return e >= 0 && EndHolds(from, m_tablesLine + e);
    }
    if (m_wordEnd) {
        int kept = 0;
        const char* end = Extend(start, nullptr, kept);
        return end && EndHolds(from, end);
    }
    uint32_t S = m_start;
    if (S & m_final) return true;
    const uint8_t* q = reinterpret_cast<const uint8_t*>(start);
    while (*q != 0) {
        S = (S << 1) & AccAt(q);
        if (S == 0) return false;
        S |= Fwd(S);
        if (S & m_final) return true;
    }
    return false;
}

// The candidate search of MatchUnanchored step for step, with the extension
// replaced by the test that it succeeds: the start does not depend on how far
// the match extends, and the test stops at the first end, so repeated
// searches along a line (MatchLast) do not each run to the line end.
const char* CRegexProgram::UnanchoredStart(const char* scanEnd, const char* from) const {
    const uint32_t F = m_final;
    if (F == 0) return nullptr;
    if (scanEnd < from) scanEnd = from;
    const uint8_t* lo = reinterpret_cast<const uint8_t*>(from);
    if (m_literal)
        return reinterpret_cast<const char*>(
            RegexFindLead(m_lead, lo, lo, reinterpret_cast<const uint8_t*>(scanEnd)));
    uint32_t S = m_start;
    const uint8_t* stop = reinterpret_cast<const uint8_t*>(scanEnd);
    // As in ScanFrom, a pattern that can match nothing has a candidate at the
    // search start and at every offset after it.
    if (S & F) {
        if (HasEnd(from, from)) return from;
        for (const uint8_t* q = lo; q < stop;) {
            q += RegexCharLen(q);
            if (const char* start = TestedStart(from, reinterpret_cast<const char*>(q)))
                return start;
        }
        return nullptr;
    }
    const uint8_t* p = ScanStart(from, scanEnd);
    if (!p) return nullptr;
    for (;;) {
        p = ScanNext(lo, p, stop, S);
        if (!p) return nullptr;
        if (const char* start = TestedStart(from, reinterpret_cast<const char*>(p))) return start;
    }
}

// The start of the candidate whose end the scan found at e, when it is not
// dropped; nullptr otherwise.
const char* CRegexProgram::TestedStart(const char* from, const char* e) const {
    const char* start = FindStart(from, e);
    if (!start || (m_wordStart && !CRegex::IsWordStart(from, start))) return nullptr;
    return HasEnd(from, start) ? start : nullptr;
}

namespace {

// The end of the line that p (at most the line end) lies in.
const char* LineEndFrom(const char* p) {
    return *p ? p + std::strlen(p) : p;
}

}  // namespace

// The match from the line start. Without sub-matches its longest end is
// found as ExtendWith finds it, loops passed over fast and no history of
// the sets kept; with them, through Extend and its history.
bool CRegexProgram::MatchAtLineStart(const char* line, const char* scanEnd, const char* from) {
    if (from != line) return false;
    if (m_final == 0) {
        if (m_anchorEnd && *line != '\0') return false;
        m_resultLine = line;
        m_matchStart = m_matchEnd = from;
        ClearSubMatches();
        return true;
    }
    // A pattern that cannot match nothing needs a first character that
    // takes a position: most lines are told at their first byte.
    if (!(m_start & m_final) && m_skip[static_cast<uint8_t>(*from)]) return false;
    if (m_subMatch) return MatchAtLineStartKeeping(line, from);
    const uint8_t* stop =
        reinterpret_cast<const uint8_t*>(LineEndFrom(scanEnd > from ? scanEnd : from));
    const uint32_t S = m_start;
    const char* end = (S & m_final) ? from : nullptr;
    switch (m_closeBytes) {
        case 1:
            end = ExtendWith<1>(from, from, stop, S, end);
            break;
        case 2:
            end = ExtendWith<2>(from, from, stop, S, end);
            break;
        case 3:
            end = ExtendWith<3>(from, from, stop, S, end);
            break;
        default:
            end = ExtendWith<4>(from, from, stop, S, end);
            break;
    }
    if (!end || (m_anchorEnd && *end != '\0') || !EndHolds(from, end)) return false;
    m_resultLine = line;
    m_matchStart = from;
    m_matchEnd = end;
    return true;
}

// MatchAtLineStart with the sub-matches, which need the forward sets of the
// characters of the match.
[[gnu::noinline]] bool CRegexProgram::MatchAtLineStartKeeping(const char* line, const char* from) {
    uint32_t hist[kHistory];
    int kept = 0;
    const char* end = Extend(from, hist, kept);
    if (!end) return false;
    if (m_anchorEnd && *end != '\0') return false;
    if (!EndHolds(from, end)) return false;
    m_resultLine = line;
    m_matchStart = from;
    m_matchEnd = end;
    ExtractFromEnd(from, from, hist, kept);
    return true;
}

// MatchUnanchored for a pattern of one character (m_oneChar): the first
// character beginning before scanEnd that its position takes, passing over
// those that cannot begin a match as the idle scan does.
inline bool CRegexProgram::MatchOneChar(const char* line, const char* scanEnd, const char* from) {
    const uint8_t* lo = reinterpret_cast<const uint8_t*>(from);
    const uint8_t* stop = reinterpret_cast<const uint8_t*>(scanEnd);
    const uint32_t taken = (m_start << 1) & m_final;  // the position, after the start
    const uint8_t* p = lo;
    while (p < stop) {
        const uint8_t* q = p;
        if (AccAt(q) & taken) {
            m_resultLine = line;
            m_matchStart = reinterpret_cast<const char*>(p);
            m_matchEnd = reinterpret_cast<const char*>(q);
            return true;
        }
        if (q >= stop) break;
        p = SkipIdle(lo, q, stop);
        if (!p) break;
    }
    return false;
}

// False when the bytes from `from` to the line end do not end with those of
// m_tail, so that no match ends at the line end.
inline bool CRegexProgram::EndsWithTail(const char* from, const char* lineEnd) const {
    const int n = m_tail.m_len;
    return n == 0 ||
           (lineEnd - from >= n && RegexSameBytes(reinterpret_cast<const uint8_t*>(lineEnd - n),
                                                  m_tail.m_bytes, size_t(n)));
}

// The match that ends at lineEnd, the end of the line, from the search
// start on.
bool CRegexProgram::MatchAtLineEnd(const char* line, const char* from, const char* lineEnd) {
    if (m_posCount == 0) {
        m_resultLine = line;
        m_matchStart = m_matchEnd = lineEnd;
        ClearSubMatches();
        return true;
    }
    if (from == lineEnd) return false;
    if (!EndsWithTail(from, lineEnd)) return false;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(from);
    uint32_t hist[kHistory];
    uint32_t B = m_bwdFinal;
    const char* start = nullptr;
    int startHist = 0;
    if ((B & 1) && (!m_wordStart || CRegex::IsWordStart(from, lineEnd))) start = lineEnd;
    int k = int(lineEnd - from);
    int h = 0;
    CRegexBackReader rd(base);
    while (k > 0) {
        const int len = rd.CharLenBefore(k);
        k -= len;
        const uint32_t acc =
            len == 2 ? m_acc2[size_t(RegexAcc2Row(base[k]) * kRegexAcc2Cols + (base[k + 1] - 0x40))]
                     : m_acc1[base[k]];
        const uint32_t E = B & acc;
        if (h < kHistory) hist[h] = E;
        ++h;
        B = E >> 1;
        B |= Bwd(B);
        if ((B & 1) && (!m_wordStart || CRegex::IsWordStart(from, from + k))) {
            start = from + k;
            startHist = h;  // the characters from this start to the line end
        }
        if (!(B & ~uint32_t(1))) break;
    }
    if (!start) return false;
    m_resultLine = line;
    m_matchStart = start;
    m_matchEnd = lineEnd;
    if (m_subMatch) ExtractFromStart(start, hist, startHist);
    return true;
}

inline bool CRegexProgram::Match(const char* line, const char* scanEnd, const char* from) {
    if (m_oneChar) return MatchOneChar(line, scanEnd, from);
    switch (m_variant) {
        case MvUnanchored:
            return MatchUnanchored(line, scanEnd, from);
        case MvLineStart:
            return MatchAtLineStart(line, scanEnd, from);
        case MvLineEnd:
            // The scan end is the line end as a rule: strlen only when not.
            return MatchAtLineEnd(line, from, LineEndFrom(scanEnd > from ? scanEnd : from));
        default:
            return false;
    }
}

// A search costs a few nanoseconds on a line that holds its match at once:
// this entry of the interface sits here so that the program's Match, with
// the dispatch on its kind of pattern, is inlined into it (one call a line,
// not two).
bool CRegex::Match(const char* line, const char* scanEnd, const char* from) {
    return m_prog->Match(line, scanEnd, from);
}

// MatchLast as the chain of attempts it is defined by: the first match from
// the line start, then one attempt from one character after each start found,
// as long as that lies before the limit. Each attempt may scan far ahead, so
// this costs time quadratic in the line length where every start leads to a
// distant end; it serves the patterns for which an attempt costs constant
// time, and those with a word test, whose candidates an attempt drops
// (MatchLast below chooses; for those it fills the tables of
// FillAttemptTables, from which an attempt takes its first candidate at
// once).
bool CRegexProgram::MatchLastByAttempts(const char* line, const char* limit) {
    const bool unanchored = m_variant == MvUnanchored;
    // The unanchored attempts only look for starts; the one that found the
    // last start is run in full at the end for its match end and sub-matches.
    const char* q = unanchored ? AttemptStart(limit, line)
                               : (Match(line, limit, line) ? m_matchStart : nullptr);
    if (!q) return false;
    const char* lastFrom = line;
    const char* end = unanchored ? nullptr : m_matchEnd;
    for (;;) {
        if (*q == '\0') break;
        // One character on, read as the matcher reads: a lead byte without a
        // valid trail byte is a character of its own.
        const char* next = q + RegexCharLen(reinterpret_cast<const uint8_t*>(q));
        if (next >= limit) break;
        if (unanchored) {
            const char* s = AttemptStart(limit, next);
            if (!s) break;
            q = s;
        } else {
            if (!Match(line, limit, next)) break;
            q = m_matchStart;
            end = m_matchEnd;
        }
        lastFrom = next;
    }
    if (unanchored) {
        MatchUnanchored(line, limit, lastFrom);
        end = m_matchEnd;
    }
    // A failed attempt leaves the results of the last success in place.
    m_resultLine = line;
    m_matchStart = q;
    m_matchEnd = end;
    return true;
}

// The acceptance entry of the character that ends at offset k of base, read
// with rd; moves k to the character's start.
uint32_t CRegexProgram::AccBefore(const uint8_t* base, CRegexBackReader& rd, int& k) const {
    const int len = rd.CharLenBefore(k);
    k -= len;
    return len == 2 ? m_acc2[size_t(RegexAcc2Row(base[k]) * kRegexAcc2Cols + (base[k + 1] - 0x40))]
                    : m_acc1[base[k]];
}

// The chain of attempts for an unanchored pattern that cannot match nothing
// and has no word test. An attempt from f starts its match at the leftmost
// start (at or after f) of a match with the earliest end, so the chain
// reaches m, the last start of a match that ends by the limit, and stops
// there. One walk backwards from the limit finds m: B holds the states from
// which a match ending at or before the current offset can be completed.
bool CRegexProgram::LastUnanchored(const char* line, const char* limit) {
    const char* first = UnanchoredStart(limit, line);
    if (!first) return false;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(line);
    CRegexBackReader rd(base);
    const int lo = int(first - line);
    int k = int(limit - line);
    int last = lo;
    uint32_t B = 0;
    for (;;) {
        B |= m_bwdFinal;
        if (B & 1) {
            last = k;
            break;
        }
        if (k <= lo) break;
        const uint32_t acc = AccBefore(base, rd, k);
        B = (B >> 1) & (acc >> 1);
        B |= Bwd(B);
    }
    // The attempt from that start finds it again, with its end and sub-matches.
    if (!MatchUnanchored(line, limit, line + last)) return false;
    m_resultLine = line;
    return true;
}

// The tables the attempts of MatchLast read for a pattern with a word test,
// filled in one walk backwards over the line. For every start: the longest
// end of a match from it (-1: none; for \>, HasEnd), and the start of the
// first candidate an attempt from there meets (-1: none), the leftmost of
// the starts whose earliest end by the limit is the earliest of all at or
// after it. The walk keeps, per state, the furthest and the nearest end
// reachable from it at the current offset: a state that is final reaches the
// offset itself (the nearest only up to the first offset at or past the
// limit, where the scan of an attempt stops), and one whose next position
// takes the character there reaches what the closure of that position
// reaches after it.
void CRegexProgram::FillAttemptTables(const char* line, const char* limit) {
    const uint8_t* base = reinterpret_cast<const uint8_t*>(line);
    const int n = int(std::strlen(line));
    m_longestEnds.assign(size_t(n) + 1, -1);
    m_firstStarts.assign(size_t(n) + 1, -1);
    m_charStarts.clear();
    for (int q = 0; q < n; q += RegexCharLen(base + q))
        m_charStarts.push_back(q);
    // The scan of an attempt reads characters that begin before the limit.
    const int lim = int(limit - line);
    int scanStop = n;
    for (int q : m_charStarts)
        if (q >= lim) {
            scanStop = q;
            break;
        }
    constexpr int kNone = INT_MAX;
    const int P = m_posCount;
    uint32_t close[kMaxPositions + 1] = {};
    for (int j = 1; j <= P; ++j)
        close[j] = (uint32_t(1) << j) | Fwd(uint32_t(1) << j);
    int far[kMaxPositions + 1], farH[kMaxPositions + 1];    // furthest ends
    int near[kMaxPositions + 1], nearH[kMaxPositions + 1];  // nearest ends
    int bestEnd = kNone, bestStart = -1;
    auto fromStart = [&](int x) {
        int longest = -1, earliest = kNone;
        for (int k = 0; k <= P; ++k)
            if ((m_start >> k) & 1) {
                longest = std::max(longest, far[k]);
                earliest = std::min(earliest, near[k]);
            }
        m_longestEnds[size_t(x)] = longest;
        if (earliest != kNone && earliest <= bestEnd) {
            bestEnd = earliest;
            bestStart = x;
        }
        m_firstStarts[size_t(x)] = bestStart;
    };
    for (int k = 0; k <= P; ++k) {
        const bool fin = (m_final >> k) & 1;
        far[k] = fin ? n : -1;
        near[k] = fin && n <= scanStop ? n : kNone;
    }
    fromStart(n);
    for (size_t i = m_charStarts.size(); i-- > 0;) {
        const int x = m_charStarts[i];
        const uint8_t* q = base + x;
        const uint32_t acc = AccAt(q);
        for (int j = 1; j <= P; ++j) {
            int f = -1, e = kNone;
            for (uint32_t b = close[j]; b != 0; b &= b - 1) {
                f = std::max(f, far[std::countr_zero(b)]);
                e = std::min(e, near[std::countr_zero(b)]);
            }
            farH[j] = f;
            nearH[j] = e;
        }
        for (int k = 0; k <= P; ++k) {
            const bool fin = (m_final >> k) & 1;
            int f = fin ? x : -1;
            int e = fin && x <= scanStop ? x : kNone;
            if (k < P && ((acc >> (k + 1)) & 1)) {
                f = std::max(f, farH[k + 1]);
                e = std::min(e, nearH[k + 1]);
            }
            far[k] = f;
            near[k] = e;
        }
        fromStart(x);
    }
}

// The start an attempt of MatchLast from `from` finds: its first candidate
// from the tables when no word test drops it, otherwise the attempt in full
// (the search itself, whose scan passes over the candidates of a dropped
// start).
const char* CRegexProgram::AttemptStart(const char* scanEnd, const char* from) {
    if (!m_tablesLine) return UnanchoredStart(scanEnd, from);
    const int s = m_firstStarts[size_t(from - m_tablesLine)];
    if (s < 0) return nullptr;
    const char* start = m_tablesLine + s;
    if ((start == from || !m_wordStart || CRegex::IsWordStart(from, start)) && HasEnd(from, start))
        return start;
    return MatchUnanchored(m_tablesLine, scanEnd, from) ? m_matchStart : nullptr;
}

// The chain of attempts for a pattern anchored at the line end. Every match
// ends at the line end, so an attempt from f finds the first start at or
// after f (f itself, or a word start when the pattern asks for one); the
// chain stops at the first start whose next character reaches the limit.
// One walk backwards from the line end marks every start; the chain then
// runs over the marks.
bool CRegexProgram::LastAtLineEnd(const char* line, const char* limit) {
    const int n = int(std::strlen(line));
    if (n == 0 || !EndsWithTail(line, line + n)) return false;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(line);
    std::vector<uint64_t>& marks = m_lastStarts;
    marks.assign(size_t(n / 64 + 1), 0);
    auto mark = [&](int k) { marks[size_t(k >> 6)] |= uint64_t(1) << (k & 63); };
    auto marked = [&](int k) { return (marks[size_t(k >> 6)] >> (k & 63)) & 1; };
    CRegexBackReader rd(base);
    uint32_t B = m_bwdFinal;
    if (B & 1) mark(n);
    for (int k = n; k > 0 && (B & ~uint32_t(1));) {
        B = (B & AccBefore(base, rd, k)) >> 1;
        B |= Bwd(B);
        if (B & 1) mark(k);
    }
    const int end = int(limit - line);
    int q = -1;
    for (int f = 0, s = 0; s <= n;) {
        if (marked(s) && (s == f || !m_wordStart || CRegex::IsWordStart(line, line + s))) {
            q = s;
            if (s == n) break;
            f = s = s + RegexCharLen(base + s);
            if (f >= end) break;
        } else {
            s += s < n ? RegexCharLen(base + s) : 1;
        }
    }
    if (q < 0) return false;
    if (q < n) return MatchAtLineEnd(line, line + q, line + n);
    m_resultLine = line;
    m_matchStart = m_matchEnd = line + n;
    if (m_subMatch) ClearSubMatches();
    return true;
}

// The chain of attempts for an unanchored pattern that matches the empty
// string, without word tests: every attempt finds a match where it begins,
// so the chain steps over every character before the limit and its last
// start is the last character that begins before the limit. One walk finds
// it, not one attempt a character (a counted N over such a pattern made a
// search of each line cost the square of its length).
bool CRegexProgram::LastMatchingEmpty(const char* line, const char* limit) {
    if (!UnanchoredStart(limit, line)) return false;
    const char* q = line;
    while (*q != '\0') {
        const char* next = q + RegexCharLen(reinterpret_cast<const uint8_t*>(q));
        if (next >= limit) break;
        q = next;
    }
    return MatchUnanchored(line, limit, q);
}

bool CRegexProgram::MatchLast(const char* line, const char* limit) {
    const bool wordTest = m_wordStart || m_wordEnd;
    if (m_variant == MvUnanchored && !(m_start & m_final) && !wordTest)
        return LastUnanchored(line, limit);
    if (m_variant == MvLineEnd && m_posCount > 0) return LastAtLineEnd(line, limit);
    if (m_variant == MvUnanchored && (m_start & m_final) && !wordTest)
        return LastMatchingEmpty(line, limit);
    if (m_variant == MvUnanchored && wordTest) {
        FillAttemptTables(line, limit);
        m_tablesLine = line;
    }
    const bool found = MatchLastByAttempts(line, limit);
    m_tablesLine = nullptr;
    return found;
}

void CRegexProgram::ClearSubMatches() {
    for (std::string& t : m_subText)
        t.clear();
}

namespace {

bool IsWordChar(uint8_t b) {
    return b < 0x80 &&
           ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_');
}

// Classes of the double-byte characters starting and ending at p (0 when
// there is none); p lies after base.
void DbcsAround(const char* base, const char* p, int& here, int& before) {
    const std::string_view t(base, size_t(p - base) + 1);
    const int i = int(p - base);
    const uint8_t* u = reinterpret_cast<const uint8_t*>(p);
    here = before = 0;
    if (GetCharKind(t, i) == 1 && IsTrailByte(u[1])) here = GetDbcsClass(u[0] << 8 | u[1]);
    if (GetCharKind(t, i - 1) == 2) before = GetDbcsClass(u[-2] << 8 | u[-1]);
}

}  // namespace

bool CRegex::IsWordStart(const char* base, const char* p) {
    if (p <= base) return true;
    int here, before;
    DbcsAround(base, p, here, before);
    if (here) return !before || here != before;
    if (before) return true;
    return !IsWordChar(uint8_t(p[-1]));
}

bool CRegex::IsWordEnd(const char* base, const char* p) {
    if (p <= base) return true;
    int here, before;
    DbcsAround(base, p, here, before);
    if (here) return !before || here != before;
    if (before) return true;
    return !IsWordChar(uint8_t(p[0]));
}
