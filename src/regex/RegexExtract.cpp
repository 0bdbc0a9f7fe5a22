// Sub-match extraction. At every character of the match the lowest-numbered
// position is chosen that is reachable from the start through the characters
// before it and from which the rest of the match reaches a final state; a
// group's text is the run of consecutive characters whose chosen positions
// lie inside the group.
#include "regex/RegexProgram.h"
#include "regex/RegexScan.h"

namespace {

uint32_t LowestBit(uint32_t v) {
    return v & (~v + 1);
}

}  // namespace

// hist holds the forward sets (before closure) of the m characters from start
// to m_matchEnd in text order. Walks backwards from the end: when a group has
// several runs, the leftmost one wins.
void CRegexProgram::ExtractFromEnd(const char* base, const char* start, const uint32_t* hist,
                                   int m) {
    const int groups = m_groupCount < kMaxSubMatch ? m_groupCount : kMaxSubMatch;
    bool open[kMaxSubMatch] = {};
    int gs[kMaxSubMatch];
    int ge[kMaxSubMatch] = {};
    for (int g = 0; g < kMaxSubMatch; ++g)
        gs[g] = int(start - base);
    if (m == 0 || m > kHistory) {
        ClearSubMatches();
        return;
    }
    const uint8_t* b = reinterpret_cast<const uint8_t*>(base);
    CRegexBackReader rd(b);
    uint32_t B = m_bwdFinal;
    int k = int(m_matchEnd - base);
    int j = m - 1;
    while ((B & ~uint32_t(1)) && k > 0 && j >= 0) {
        const int k0 = k;
        const int len = rd.CharLenBefore(k);
        k -= len;
        const uint32_t acc =
            len == 2 ? m_acc2[size_t(RegexAcc2Row(b[k]) * kRegexAcc2Cols + (b[k + 1] - 0x40))]
                     : m_acc1[b[k]];
        B &= acc;
        const uint32_t P = LowestBit(B & hist[j]);
        for (int g = 0; g < groups; ++g) {
            const bool in = (P & m_groupMask[g]) != 0;
            if (open[g] && !in) {
                open[g] = false;
                gs[g] = k0;
            } else if (!open[g] && in) {
                open[g] = true;
                gs[g] = int(start - base);
                ge[g] = k0;
            }
        }
        B >>= 1;
        B |= Bwd(B);
        --j;
    }
    for (int g = 0; g < kMaxSubMatch; ++g) {
        if (g < groups && ge[g] > 0)
            m_subText[g].assign(base + gs[g], size_t(ge[g] - gs[g]));
        else
            m_subText[g].clear();
    }
}

// hist holds the backward sets of the m characters from start to the line
// end, the last character first. Walks forwards: when a group has several
// runs, the rightmost one wins.
void CRegexProgram::ExtractFromStart(const char* start, const uint32_t* hist, int m) {
    const int groups = m_groupCount < kMaxSubMatch ? m_groupCount : kMaxSubMatch;
    bool open[kMaxSubMatch] = {};
    int gs[kMaxSubMatch] = {};
    int ge[kMaxSubMatch] = {};
    if (m > kHistory) {
        ClearSubMatches();
        return;
    }
    uint32_t S = m_start;
    const uint8_t* q = reinterpret_cast<const uint8_t*>(start);
    const uint8_t* end = reinterpret_cast<const uint8_t*>(m_matchEnd);
    int j = m - 1;
    while (j >= 0 && q != end && *q != 0) {
        const int k = int(q - reinterpret_cast<const uint8_t*>(start));
        S = (S << 1) & AccAt(q);
        const uint32_t P = LowestBit(S & hist[j]);
        for (int g = 0; g < groups; ++g) {
            const bool in = (P & m_groupMask[g]) != 0;
            if (open[g] && !in) {
                open[g] = false;
                ge[g] = k;
            } else if (!open[g] && in) {
                open[g] = true;
                gs[g] = k;
            }
        }
        --j;
        S |= Fwd(S);
        if (S == 0) break;
    }
    const int last = int(q - reinterpret_cast<const uint8_t*>(start));
    for (int g = 0; g < kMaxSubMatch; ++g) {
        if (g < groups && open[g]) ge[g] = last;
        if (g < groups && ge[g] > 0)
            m_subText[g].assign(start + gs[g], size_t(ge[g] - gs[g]));
        else
            m_subText[g].clear();
    }
}
