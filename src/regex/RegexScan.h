// Byte-level helpers of the matcher's inner loops (internal to src/regex).
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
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

// The bytes whose flag bit is set as at most four ranges, into r; -1 when
// more would be needed. Byte 0 never counts (a line holds no NUL before its
// end).
inline int RegexByteRanges(const uint8_t* flags, uint8_t bit, uint8_t (*r)[2]) {
    int n = 0;
    for (int b = 1; b < 256; ++b) {
        if (!(flags[b] & bit)) continue;
        if (n > 0 && r[n - 1][1] == b - 1) {
            r[n - 1][1] = uint8_t(b);
        } else if (n == 4) {
            return -1;
        } else {
            r[n][0] = r[n][1] = uint8_t(b);
            ++n;
        }
    }
    return n;
}

// Bit k set when the byte b[k] lies in one of the n ranges r[i][0]..r[i][1]
// (16 bytes from b), with SSE2 all 16 bytes compared with each range at once.
inline uint32_t RegexInRanges(const uint8_t* b, const uint8_t (*r)[2], int n) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    __m128i hits = _mm_setzero_si128();
    for (int i = 0; i < n; ++i) {
        const __m128i t = _mm_sub_epi8(v, _mm_set1_epi8(char(r[i][0])));
        const __m128i in =
            _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(char(r[i][1] - r[i][0]))), t);
        hits = _mm_or_si128(hits, in);
    }
    return uint32_t(_mm_movemask_epi8(hits));
#else
    uint32_t hits = 0;
    for (int k = 0; k < 16; ++k)
        for (int i = 0; i < n; ++i)
            if (b[k] >= r[i][0] && b[k] <= r[i][1]) hits |= uint32_t(1) << k;
    return hits;
#endif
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
