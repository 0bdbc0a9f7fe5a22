// Prefilters of the unanchored scan: literal bytes that every match begins
// with or contains, found with memchr instead of stepping the automaton over
// every character. They only pass over text in which no match can start or
// lie, so the matches found are the same as without them.
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <string_view>

#include "regex/RegexProgram.h"
#include "regex/RegexScan.h"

namespace {

// The bytes of a string node as they stand in a line: a code above 0xFF is a
// double-byte character, first its lead byte.
int EncodeCodes(const std::vector<uint16_t>& codes, uint8_t* out) {
    int n = 0;
    for (uint16_t c : codes) {
        if (c > 0xFF) out[n++] = uint8_t(c >> 8);
        out[n++] = uint8_t(c);
    }
    return n;
}

// How often each byte occurs in the text searched, on a log scale (255 + 16
// log2 of the share; 0 for bytes that do not occur): measured on C and C++
// program text for the single bytes (70% of the mix) and on a model of
// Shift-JIS Japanese prose for the rest (30%: hiragana leads 0x82 45% of
// its characters, katakana 0x83 15%, punctuation 0x81 8%, kanji leads 0x88
// to 0x9F 30%, trail bytes spread evenly; a tab taken as common as a
// digit). Line breaks never occur inside a line. A literal is searched by its
// rarest byte, so that memchr stops as seldom as possible.
constexpr uint8_t kByteFreq[256] = {
    0,   0,   0,   0,   0,   0,   0,   0,   0,   130, 0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   213, 77,  155, 85,  49,  58,
    113, 102, 152, 152, 94,  107, 156, 123, 142, 131, 134, 118, 111, 99,  92,  80,  81,  74,  107,
    93,  140, 148, 121, 134, 119, 63,  92,  118, 114, 140, 106, 138, 115, 109, 101, 109, 94,  103,
    120, 113, 109, 108, 125, 120, 123, 127, 134, 107, 105, 101, 111, 93,  91,  111, 127, 111, 92,
    145, 94,  166, 138, 159, 156, 182, 143, 141, 145, 168, 99,  130, 154, 150, 171, 168, 144, 104,
    167, 170, 179, 150, 131, 127, 142, 128, 106, 140, 104, 140, 92,  0,   90,  154, 193, 168, 90,
    90,  90,  90,  118, 118, 118, 118, 118, 118, 118, 118, 118, 118, 118, 118, 118, 118, 118, 118,
    118, 118, 118, 118, 118, 118, 118, 118, 90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,
    90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,
    90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,
    90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  97,  97,  97,  97,
    97,  97,  97,  97,  97,  97,  97,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,  90,
    90,  90,  90,  90,  90,  90,  0,   0,   0,
};

int ByteRank(uint8_t b) {
    return kByteFreq[b];
}

// True when the n bytes of a string node, read as the matcher reads a line,
// are its codes again, and its last byte cannot pair with a byte after it:
// then every occurrence of the bytes at a character boundary is a match.
bool ReadsBack(const std::vector<uint16_t>& codes, const uint8_t* bytes, int n) {
    size_t k = 0;
    for (int i = 0; i < n; ++k) {
        if (k >= codes.size() || codes[k] == 0) return false;
        const bool pair = RegexIsLead(bytes[i]) && i + 1 < n && RegexIsTrail(bytes[i + 1]);
        const uint16_t c = pair ? uint16_t(bytes[i] << 8 | bytes[i + 1]) : bytes[i];
        if (c != codes[k]) return false;
        if (!pair && RegexIsLead(bytes[i]) && i + 1 == n) return false;
        i += pair ? 2 : 1;
    }
    return k == codes.size();
}

// memcmp(a, b, n) == 0 for the short literals of a pattern, without a call
// for the usual case of a first difference within four bytes.
inline bool SameBytes(const uint8_t* a, const uint8_t* b, size_t n) {
    if (n >= 4) {
        uint32_t x, y;
        std::memcpy(&x, a, 4);
        std::memcpy(&y, b, 4);
        return x == y && std::memcmp(a + 4, b + 4, n - 4) == 0;
    }
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

int RarestByte(const uint8_t* s, int n) {
    int best = 0;
    for (int i = 1; i < n; ++i)
        if (ByteRank(s[i]) < ByteRank(s[best])) best = i;
    return best;
}

}  // namespace

void CRegexProgram::BuildPrefilter() {
    m_leadLen = m_needLen = m_leadRare = m_needRare = 0;
    m_literal = m_oneThread = false;
    for (int b = 0; b < 256; ++b)
        m_skipFlags[b] = (m_skip[b] ? 0u : 1u) | (RegexIsLead(uint8_t(b)) ? 1u << 16 : 0u) |
                         (RegexIsTrail(uint8_t(b)) ? uint64_t(1) << 32 : 0u);
    // The bytes that can begin a match as at most four ranges, or none.
    m_beginRanges = 0;
    for (int b = 1; b < 256 && m_beginRanges >= 0; ++b) {
        if (m_skip[b]) continue;
        if (m_beginRanges > 0 && m_begin[m_beginRanges - 1][1] == b - 1) {
            m_begin[m_beginRanges - 1][1] = uint8_t(b);
        } else if (m_beginRanges == 4) {
            m_beginRanges = -1;
        } else {
            m_begin[m_beginRanges][0] = m_begin[m_beginRanges][1] = uint8_t(b);
            ++m_beginRanges;
        }
    }
    if (m_beginRanges < 0 || !m_skip[0]) m_beginRanges = 0;
    if (!m_pairOk) m_pairOk = std::make_unique<uint64_t[]>(1024);
    uint64_t* pairOk = m_pairOk.get();
    for (int b0 = 0; b0 < 256; ++b0) {
        uint64_t* row = pairOk + 4 * b0;
        row[0] = row[1] = row[2] = row[3] = ~uint64_t(0);
        if (m_skip[b0] || RegexIsLead(uint8_t(b0))) continue;
        // The states of a match that begins with b0, after b0.
        const uint32_t t = (m_start << 1) & m_acc1[b0];
        const uint32_t s = t | Fwd(t);
        if (s & m_final) continue;
        for (int b1 = 0; b1 < 256; ++b1)
            if (!RegexIsLead(uint8_t(b1)) && ((s << 1) & m_acc1[b1]) == 0)
                row[b1 >> 6] &= ~(uint64_t(1) << (b1 & 63));
    }
    if (!m_tree || m_tree->m_kind != RnSequence) return;
    const auto& elems = m_tree->m_children;
    // Only elements of the top-level sequence are certain to take part in
    // every match: anything inside a group or a repetition may be left out.
    if (!elems.empty() && elems[0]->m_kind == RnString) {
        m_leadLen = EncodeCodes(elems[0]->m_codes, m_lead);
        m_literal = elems.size() == 1 && !m_anchorStart && !m_anchorEnd && !m_wordStart &&
                    !m_wordEnd && ReadsBack(elems[0]->m_codes, m_lead, m_leadLen);
        m_oneThread = !m_literal && !m_wordStart;
    }
    size_t best = 0;
    for (size_t i = 1; i < elems.size(); ++i)
        if (elems[i]->m_kind == RnString && elems[i]->m_codes.size() > best) {
            best = elems[i]->m_codes.size();
            m_needLen = EncodeCodes(elems[i]->m_codes, m_need);
        }
    m_needRare = RarestByte(m_need, m_needLen);
    m_leadRare = RarestByte(m_lead, m_leadLen);
    if (m_leadLen == 0) {
        // A single byte value that can begin a match serves as well.
        int only = -1;
        for (int b = 0; b < 256; ++b) {
            if (m_skip[b]) continue;
            if (only >= 0) return;
            only = b;
        }
        // No byte at all: nothing can match; a NUL never occurs in a line.
        m_lead[0] = uint8_t(only < 0 ? 0 : only);
        m_leadLen = 1;
    }
}

// The first character boundary at or after p (itself a boundary) where the
// bytes of m_lead begin and end before stop, or nullptr. A hit may be the
// second byte of a double-byte character: it is when an odd run of lead
// bytes comes before it (counted back to a known boundary) and it is a valid
// trail byte. The known boundary moves up with every hit, so each byte is
// counted at most once.
const uint8_t* CRegexProgram::FindLead(const uint8_t* p, const uint8_t* stop) const {
    const size_t n = size_t(m_leadLen);
    const size_t j = size_t(m_leadRare);
    const uint8_t* known = p;
    const uint8_t* q = p;
    while (size_t(stop - q) >= n) {
        const void* hit = std::memchr(q + j, m_lead[j], size_t(stop - q) - n + 1);
        if (!hit) return nullptr;
        const uint8_t* x = static_cast<const uint8_t*>(hit) - j;
        q = x + 1;
        if (n > 1 && !SameBytes(x, m_lead, n)) continue;
        const uint8_t* r = x;
        while (r > known && RegexIsLead(r[-1]))
            --r;
        if (((x - r) & 1) == 0 || !RegexIsTrail(x[0])) return x;
        known = x + 1;  // x is the second byte of a pair
    }
    return nullptr;
}

// True when the bytes from `from` to stop lack m_need, so no match lies there.
bool CRegexProgram::LacksNeed(const char* from, const char* stop) const {
    const uint8_t* q = reinterpret_cast<const uint8_t*>(from);
    const uint8_t* end = reinterpret_cast<const uint8_t*>(stop);
    const size_t n = size_t(m_needLen);
    const size_t j = size_t(m_needRare);
    while (size_t(end - q) >= n) {
        const void* hit = std::memchr(q + j, m_need[j], size_t(end - q) - n + 1);
        if (!hit) return true;
        const uint8_t* x = static_cast<const uint8_t*>(hit) - j;
        if (SameBytes(x, m_need, n)) return false;
        q = x + 1;
    }
    return true;
}

namespace {

// Second bytes of pairs in a block that starts at a character boundary, from
// the mask of its lead bytes (bit k: byte k) and the mask of its valid trail
// bytes (bit n, past the block, included). In a run of lead bytes starting at
// s the pairs begin at s, s + 2, ..., so the second bytes are the positions
// of the other parity inside the run, and the byte right after a run of odd
// length when it is a valid trail byte. Adding a run's first bit to the lead
// mask carries through the run: runs starting at even and at odd positions
// are found with one addition each.
inline uint32_t SecondBytes(uint32_t leads, uint32_t trails) {
    constexpr uint32_t kEven = 0x55555555u, kOdd = ~kEven;
    const uint32_t starts = leads & ~(leads << 1);
    const uint32_t evenSum = leads + (starts & kEven);
    const uint32_t oddSum = leads + (starts & kOdd);
    // Runs with their following position, by the parity of their start.
    const uint32_t evenRuns = (leads & ~evenSum) | (evenSum & ~leads);
    const uint32_t oddRuns = (leads & ~oddSum) | (oddSum & ~leads);
    return ((evenRuns & kOdd) | (oddRuns & kEven)) & trails;
}

}  // namespace

// The flags of m_skipFlags for the 16 bytes from b, byte k at bit k of
// each group: with SSE2, by comparing all 16 bytes with the ranges of the
// bytes that can begin a match and of the lead and trail bytes at once.
inline uint64_t CRegexProgram::BlockFlags(const uint8_t* b) const {
#if defined(__SSE2__)
    if (m_beginRanges > 0) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
        auto in = [&](uint8_t lo, uint8_t hi) {
            const __m128i t = _mm_sub_epi8(v, _mm_set1_epi8(char(lo)));
            return _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(char(hi - lo))), t);
        };
        __m128i begin = in(m_begin[0][0], m_begin[0][1]);
        for (int r = 1; r < m_beginRanges; ++r)
            begin = _mm_or_si128(begin, in(m_begin[r][0], m_begin[r][1]));
        const uint32_t leads =
            uint32_t(_mm_movemask_epi8(_mm_or_si128(in(0x81, 0x9F), in(0xE0, 0xFD))));
        const uint32_t trails =
            uint32_t(_mm_movemask_epi8(_mm_or_si128(in(0x40, 0x7E), in(0x80, 0xFD))));
        return uint64_t(uint32_t(_mm_movemask_epi8(begin))) | uint64_t(leads) << 16 |
               uint64_t(trails) << 32;
    }
#endif
    uint64_t v = 0;
    for (int k = 0; k < 16; ++k)
        v |= m_skipFlags[b[k]] << k;
    return v;
}

// One block of n <= 16 bytes from p (a boundary; all before stop). Returns
// the first character boundary in the block whose character can begin a
// match, or nullptr and moves p to the first boundary after the block. Every
// byte is looked up in m_skipFlags independently of the others (bit 0: can
// begin a match, bit 16: lead byte, bit 32: valid trail byte); hits on second
// bytes of pairs are dropped, and so is a hit whose next byte rules out a
// match (m_pairOk). A pair whose lead byte ends the block is passed over
// (that lead byte cannot begin a match, or it would have been a hit).
inline const uint8_t* CRegexProgram::SkipBlock(const uint8_t*& p, int n) const {
    // The 16 bytes looked up end at p + n; those before p (when n < 16 they
    // are bytes of the line already passed, see SkipIdle) are shifted out.
    const uint8_t* b = p + n - 16;
    const uint64_t v = BlockFlags(b);
    const int d = 16 - n;
    const uint32_t mask = 0xFFFFu >> d;
    // p[n] is readable: stop is at most the line end.
    const uint32_t trails = (uint32_t(v >> (32 + d)) & mask) | uint32_t(RegexIsTrail(p[n])) << n;
    const uint32_t second = SecondBytes(uint32_t(v >> (16 + d)) & mask, trails);
    for (uint32_t hits = (uint32_t(v >> d) & mask) & ~second; hits != 0; hits &= hits - 1) {
        const uint8_t* h = p + std::countr_zero(hits);
        if (PairOk(h)) return h;
    }
    p += n + ((second >> n) & 1);
    return nullptr;
}

// The first character boundary at or after p (itself a boundary) whose
// character can begin a match, or nullptr when there is none before stop.
// The line is readable from lo on; the last block of a line of 16 bytes or
// more reaches back over bytes already passed instead of being cut short.
const uint8_t* CRegexProgram::SkipIdle(const uint8_t* lo, const uint8_t* p,
                                       const uint8_t* stop) const {
    while (stop - p >= 16)
        if (const uint8_t* hit = SkipBlock(p, 16)) return hit;
    if (p >= stop) return nullptr;
    if (stop - lo >= 16) return SkipBlock(p, int(stop - p));
    for (; p < stop; p += RegexCharLen(p))
        if (!m_skip[p[0]] && PairOk(p)) return p;
    return nullptr;
}
