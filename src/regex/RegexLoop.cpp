// Loops of the scan: pairs of state sets that most characters leave as they
// are, such as the states inside ".*" or "[a-z]*". Where the scan meets one,
// it passes over the characters that keep it 16 bytes at a time and steps
// the automaton again only at a byte that may leave it.
#include "regex/RegexProgram.h"
#include "regex/RegexScan.h"

// True when the character whose entry is acc leaves the live states s (a
// step of the scan, with its new start) and the thread's states t (a plain
// step) as they are.
bool CRegexProgram::KeepsStates(uint32_t acc, uint32_t s, uint32_t t, bool threadOnly) const {
    const uint32_t u = (t << 1) & acc;
    if ((u | Fwd(u)) != t) return false;
    return threadOnly || StepClose<4>((s << 1) & acc) == s;
}

// The loop of the pair of sets (s, t), made and kept when first met;
// nullptr when the pair is no loop the scan can pass over fast, or when no
// room is left for it. A byte is no exit when every character it begins
// keeps the pair: the single byte, and for a lead byte every double-byte
// character it leads.
const CRegexLoop* CRegexProgram::FindLoop(uint32_t s, uint32_t t, bool threadOnly) const {
    for (int i = 0; i < m_loopCount; ++i) {
        const CRegexLoop& L = m_loops[i];
        if (L.m_s == s && L.m_t == t && L.m_threadOnly == threadOnly)
            return L.m_exit.m_count > 0 ? &L : nullptr;
    }
    if (m_loopCount == kLoops) return nullptr;
    CRegexLoop& L = m_loops[m_loopCount++];
    L.m_s = s;
    L.m_t = t;
    L.m_threadOnly = threadOnly;
    uint8_t exits[256] = {};
    for (int b = 1; b < 256; ++b) {
        bool keeps = KeepsStates(m_acc1[b], s, t, threadOnly);
        if (keeps && RegexIsLead(uint8_t(b))) {
            const uint32_t* row = m_acc2.get() + RegexAcc2Row(uint8_t(b)) * kRegexAcc2Cols;
            for (int c = 0x40; c <= 0xFD && keeps; ++c)
                keeps = !RegexIsTrail(uint8_t(c)) || KeepsStates(row[c - 0x40], s, t, threadOnly);
        }
        exits[b] = keeps ? 0 : 1;
    }
    RegexByteRanges(exits, 1, L.m_exit);
    // No exit at all: the loop runs to the end of the line, where the NUL
    // stops the scan; one range that holds no byte of a line stands for it.
    if (L.m_exit.m_count == 0) L.m_exit.Add(0, 0);
    return L.m_exit.m_count > 0 ? &L : nullptr;
}
