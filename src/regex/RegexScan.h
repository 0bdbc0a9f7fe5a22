// Byte-level helpers of the matcher's inner loops (internal to src/regex).
#pragma once

#include <cstdint>

#include "text/Dbcs.h"

inline bool RegexIsLead(uint8_t b) {
    return IsLeadByte(b);
}
inline bool RegexIsTrail(uint8_t b) {
    return IsTrailByte(b);
}
// Length of the character at p read forwards (p[1] is readable: a line ends
// with NUL, which is no trail byte).
inline int RegexCharLen(const uint8_t* p) {
    return RegexIsLead(p[0]) && RegexIsTrail(p[1]) ? 2 : 1;
}

// True when the byte at x is the second byte of a double-byte character;
// known is a character boundary at or before x. A character always begins
// right after a byte that is no lead byte (it ends a character of either
// length), so an odd run of lead bytes right before x, counted back to known
// or to such a byte, makes x the second byte of a pair when it is a valid
// trail byte.
inline bool RegexIsSecondByte(const uint8_t* known, const uint8_t* x) {
    const uint8_t* r = x;
    while (r > known && RegexIsLead(r[-1]))
        --r;
    return ((x - r) & 1) != 0 && RegexIsTrail(x[0]);
}

// Reads characters backwards from an offset relative to a base, with the
// pairing rule of GetCharKind: a run of lead bytes is read in pairs from its
// beginning. The start of the current run of lead bytes is remembered, so a
// walk towards the base costs linear time even over long runs.
class CRegexBackReader {
public:
    explicit CRegexBackReader(const uint8_t* base) : m_base(base) {}

    // Length (1 or 2) of the character that ends at offset k > 0.
    int CharLenBefore(int k) {
        if (k >= 2 && RegexIsTrail(m_base[k - 1]) && IsLeadAt(k - 2)) return 2;
        return 1;
    }

private:
    bool IsLeadAt(int i) {
        if (!RegexIsLead(m_base[i])) return false;
        if (i < m_runLo || i > m_runHi) {
            int j = i;
            while (j > 0 && RegexIsLead(m_base[j - 1]))
                --j;
            m_runLo = j;
            m_runHi = i;
        }
        return ((i - m_runLo) & 1) == 0;
    }

    const uint8_t* m_base;
    int m_runLo = 1;  // bytes m_runLo..m_runHi are lead bytes, m_runLo - 1 is not
    int m_runHi = 0;
};
