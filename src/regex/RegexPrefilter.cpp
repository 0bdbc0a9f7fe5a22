// Prefilters of the unanchored scan: literal bytes that every match begins
// with or contains, found with memchr instead of stepping the automaton over
// every character. They only pass over text in which no match can start or
// lie, so the matches found are the same as without them.
#include <bit>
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

// A rough rank of how often a byte occurs in program text and Japanese
// text (higher: more often), to search a literal by its rarest byte.
int ByteRank(uint8_t b) {
    if (b == ' ') return 250;
    if (b >= 'a' && b <= 'z') return std::strchr("etaoinsrlcdhu", b) ? 230 : 200;
    if (b >= 0x80) return 170;
    if (b >= '0' && b <= '9') return 150;
    if (b == '(' || b == ')' || b == ';' || b == ',' || b == '.' || b == '=' || b == '_')
        return 130;
    if (b >= 'A' && b <= 'Z') return 100;
    if (b < 0x20) return b == '\t' ? 140 : 10;
    return 80;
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
    for (int b = 0; b < 256; ++b)
        m_skipFlags[b] = (m_skip[b] ? 0u : 1u) | (RegexIsLead(uint8_t(b)) ? 1u << 16 : 0u) |
                         (RegexIsTrail(uint8_t(b)) ? uint64_t(1) << 32 : 0u);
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
    if (!elems.empty() && elems[0]->m_kind == RnString)
        m_leadLen = EncodeCodes(elems[0]->m_codes, m_lead);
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
        if (n > 1 && std::memcmp(x, m_lead, n) != 0) continue;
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
        if (std::memcmp(x, m_need, n) == 0) return false;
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
    const uint64_t* flags = m_skipFlags;
    const uint8_t* b = p + n - 16;
    uint64_t v = 0;
    for (int k = 0; k < 16; ++k)
        v |= flags[b[k]] << k;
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
