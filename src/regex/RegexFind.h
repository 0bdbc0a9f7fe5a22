// Searches of the scan over a line (internal to src/regex): for the first
// and the required literal of the prefilters, and for the end of a loop.
#pragma once

#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "regex/Regex.h"
#include "regex/RegexScan.h"

// A byte string every match begins with or contains. It is searched for by
// two of its bytes, the rarest ones in the text searched, 16 positions at a
// time.
struct CRegexLiteral {
    int m_len = 0;
    int m_rare = 0;   // offset of the rarest byte
    int m_rare2 = 0;  // offset of the next rarest byte of another value (m_rare when none)
    uint8_t m_bytes[2 * CRegex::kMaxPattern] = {};
    // The bytes at m_rare and m_rare2, each repeated 16 times (Prepare).
    alignas(16) uint8_t m_rareVec[2][16] = {};

    void Prepare() {
        for (int k = 0; k < 16; ++k) {
            m_rareVec[0][k] = m_bytes[m_rare];
            m_rareVec[1][k] = m_bytes[m_rare2];
        }
    }
};

#if defined(__SSE2__)
// Bit k set when the bytes at the literal's two rarest offsets from b + k
// are its own (16 positions from b).
inline uint32_t RegexRareHits(const CRegexLiteral& lit, const uint8_t* b) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + lit.m_rare));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + lit.m_rare2));
    const __m128i c = _mm_load_si128(reinterpret_cast<const __m128i*>(lit.m_rareVec[0]));
    const __m128i c2 = _mm_load_si128(reinterpret_cast<const __m128i*>(lit.m_rareVec[1]));
    return uint32_t(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x, c), _mm_cmpeq_epi8(y, c2))));
}
#endif

// memcmp(a, b, n) == 0 for the short literals of a pattern, without a call
// for literals of up to eight bytes.
inline bool RegexSameBytes(const uint8_t* a, const uint8_t* b, size_t n) {
    if (n >= 4) {
        uint32_t x, y, z, w;
        std::memcpy(&x, a, 4);
        std::memcpy(&y, b, 4);
        if (x != y) return false;
        if (n > 8) return std::memcmp(a + 4, b + 4, n - 4) == 0;
        // The last four bytes, overlapping the first four when n < 8.
        std::memcpy(&z, a + n - 4, 4);
        std::memcpy(&w, b + n - 4, 4);
        return z == w;
    }
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The blocks walk of the literal search and the skips: 16-byte blocks from
// p on, two a round, are tested by blocks(a) (bit k set when the byte at
// a + k is a candidate) and handed to take(p, m, known) as the mask m of the
// 32 bytes from p; known is
// a character boundary at or before the first candidate, which take moves
// up past the candidates it looks at. The first candidate take accepts is
// returned, or nullptr when none lies before stop. Near stop the blocks move
// back to the last block of the line, over bytes already passed, so the
// line needs no tail of its own: it must hold 16 readable bytes before stop.
template <class Blocks, class Take>
inline const uint8_t* RegexWalkBlocks(const uint8_t* p, const uint8_t* stop, Blocks blocks,
                                      Take take) {
    const uint8_t* known = p;
    const uint8_t* t = stop - 16;
    for (;;) {
        // Bit k of m stands for the byte at p + k.
        const uint8_t* a = p < t ? p : t;
        const uint8_t* b = p + 16 < t ? p + 16 : t;
        const uint32_t m = (blocks(a) | blocks(b) << (b - a)) >> (p - a);
        if (const uint8_t* h = take(p, m, known)) return h;
        if (stop - p <= 32) return nullptr;
        p += 32;
    }
}

// The first position q + k (bit k of m set) where the bytes of lit stand, or
// nullptr. Kept out of line, as the search below for short ranges is: the
// loop of RegexFindBytes then makes no call and keeps its values in
// registers.
[[gnu::noinline]] inline const uint8_t* RegexFirstOf(const CRegexLiteral& lit, const uint8_t* q,
                                                     uint32_t m) {
    for (; m != 0; m &= m - 1) {
        const uint8_t* h = q + std::countr_zero(m);
        if (RegexSameBytes(h, lit.m_bytes, size_t(lit.m_len))) return h;
    }
    return nullptr;
}

// RegexFindBytes by memchr of the rarest byte.
[[gnu::noinline]] inline const uint8_t* RegexFindBytesByte(const CRegexLiteral& lit,
                                                           const uint8_t* q, const uint8_t* stop) {
    const size_t n = size_t(lit.m_len);
    const size_t j = size_t(lit.m_rare);
    while (size_t(stop - q) >= n) {
        const void* hit = std::memchr(q + j, lit.m_bytes[j], size_t(stop - q) - n + 1);
        if (!hit) return nullptr;
        const uint8_t* x = static_cast<const uint8_t*>(hit) - j;
        if (RegexSameBytes(x, lit.m_bytes, n)) return x;
        q = x + 1;
    }
    return nullptr;
}

// The first occurrence of the bytes of lit that begins at or after q and
// ends before stop, or nullptr; the line is readable from lo on. With SSE2
// 32 positions are tested at a time by the literal's two rarest bytes, in
// two blocks of 16; near the end of the range the blocks move back to the
// last block that ends at the last position, so that a range of 16
// positions or more needs no tail of its own and short ranges take the
// same few branches whatever their length.
inline const uint8_t* RegexFindBytes(const CRegexLiteral& lit, const uint8_t* lo, const uint8_t* q,
                                     const uint8_t* stop) {
    if (stop - q < std::ptrdiff_t(lit.m_len)) return nullptr;
#if defined(__SSE2__)
    const uint8_t* last = stop - lit.m_len;  // the last position an occurrence can begin at
    if (last - lo >= 15)
        return RegexWalkBlocks(
            q, last + 1, [&lit](const uint8_t* a) { return RegexRareHits(lit, a); },
            [&lit](const uint8_t* b, uint32_t m, const uint8_t*&) {
                return m != 0 ? RegexFirstOf(lit, b, m) : nullptr;
            });
#else
    (void)lo;
#endif
    return RegexFindBytesByte(lit, q, stop);
}

// The first character boundary at or after p (itself a boundary) where the
// bytes of lit begin and end before stop, or nullptr; the line is readable
// from lo on. A hit may be the second byte of a double-byte character
// (RegexIsSecondByte); the known boundary moves up with every such hit, so
// each byte is counted at most once.
inline const uint8_t* RegexFindLead(const CRegexLiteral& lit, const uint8_t* lo, const uint8_t* p,
                                    const uint8_t* stop) {
    const uint8_t* known = p;
    for (;;) {
        const uint8_t* x = RegexFindBytes(lit, lo, p, stop);
        if (!x || !RegexIsSecondByte(known, x)) return x;
        known = p = x + 1;
    }
}

// A pair of state sets of a scan that every character beginning with a byte
// outside the exit ranges leaves as it is: the live states s and the states
// t of the thread followed (s not kept when only a thread is followed). The
// scan passes over such characters 16 bytes at a time (SkipLoop).
struct CRegexLoop {
    uint32_t m_s = 0;
    uint32_t m_t = 0;
    bool m_threadOnly = false;
    CRegexRanges m_exit;
};

// The first character boundary at or after p (itself a boundary) before
// stop whose first byte lies in the ranges, or stop when there is none. A
// byte in the ranges that is the second byte of a pair belongs to a
// character led by a byte outside them. The line is readable from lo on;
// 32 bytes are compared a round, as RegexFindBytes does.
inline const uint8_t* RegexSkipTo(const CRegexRanges& r, const uint8_t* lo, const uint8_t* p,
                                  const uint8_t* stop) {
    if (p >= stop) return stop;
    if (stop - lo >= 16) {
        const uint8_t* h = RegexWalkBlocks(
            p, stop, [&r](const uint8_t* a) { return RegexInRanges(a, r); },
            [](const uint8_t* b, uint32_t m, const uint8_t*& k) -> const uint8_t* {
                for (; m != 0; m &= m - 1) {
                    const uint8_t* c = b + std::countr_zero(m);
                    if (!RegexIsSecondByte(k, c)) return c;
                    k = c + 1;
                }
                return nullptr;
            });
        return h ? h : stop;
    }
    for (; p < stop; p += RegexCharLen(p))
        if (r.Has(p[0])) return p;
    return stop;
}

// The first character boundary at or after p (itself a boundary) before
// stop whose first byte is an exit of the loop, or stop when there is none.
inline const uint8_t* RegexSkipLoop(const CRegexLoop& L, const uint8_t* lo, const uint8_t* p,
                                    const uint8_t* stop) {
    return RegexSkipTo(L.m_exit, lo, p, stop);
}
