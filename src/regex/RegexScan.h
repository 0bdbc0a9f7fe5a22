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

// Up to four byte ranges lo..hi, with each bound repeated 16 times for the
// compares of a block of 16 bytes at once.
struct CRegexRanges {
    int m_count = 0;  // -1 when more than four ranges would be needed
    alignas(16) uint8_t m_lo[4][16] = {};
    alignas(16) uint8_t m_span[4][16] = {};  // hi - lo

    bool Has(uint8_t b) const {
        for (int i = 0; i < m_count; ++i)
            if (uint8_t(b - m_lo[i][0]) <= m_span[i][0]) return true;
        return false;
    }
    void Add(uint8_t lo, uint8_t hi) {
        for (int k = 0; k < 16; ++k) {
            m_lo[m_count][k] = lo;
            m_span[m_count][k] = uint8_t(hi - lo);
        }
        ++m_count;
    }
};

// The bytes whose flag bit is set, as at most four ranges (m_count -1 when
// more would be needed). Byte 0 never counts (a line holds no NUL before
// its end).
inline void RegexByteRanges(const uint8_t* flags, uint8_t bit, CRegexRanges& r) {
    r = CRegexRanges();
    int lo = -1;
    for (int b = 1; b <= 256; ++b) {
        const bool in = b < 256 && (flags[b] & bit);
        if (in && lo < 0) lo = b;
        if (in || lo < 0) continue;
        if (r.m_count == 4) {
            r.m_count = -1;
            return;
        }
        r.Add(uint8_t(lo), uint8_t(b - 1));
        lo = -1;
    }
}

// Bit k set when the byte b[k] lies in one of the ranges (16 bytes from b),
// with SSE2 all 16 bytes compared with each range at once.
inline uint32_t RegexInRanges(const uint8_t* b, const CRegexRanges& r) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    __m128i hits = _mm_setzero_si128();
    for (int i = 0; i < r.m_count; ++i) {
        const __m128i t =
            _mm_sub_epi8(v, _mm_load_si128(reinterpret_cast<const __m128i*>(r.m_lo[i])));
        const __m128i span = _mm_load_si128(reinterpret_cast<const __m128i*>(r.m_span[i]));
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(_mm_min_epu8(t, span), t));
    }
    return uint32_t(_mm_movemask_epi8(hits));
#else
    uint32_t hits = 0;
    for (int k = 0; k < 16; ++k)
        if (r.Has(b[k])) hits |= uint32_t(1) << k;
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
