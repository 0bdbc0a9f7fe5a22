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

// The bytes of a string node as the literal searched for, by its two
// rarest bytes of different values.
void SetLiteral(const std::vector<uint16_t>& codes, CRegexLiteral& lit) {
    const uint8_t* s = lit.m_bytes;
    const int n = lit.m_len = EncodeCodes(codes, lit.m_bytes);
    int best = 0;
    for (int i = 1; i < n; ++i)
        if (ByteRank(s[i]) < ByteRank(s[best])) best = i;
    int next = best;
    for (int i = 0; i < n; ++i)
        if (s[i] != s[best] && (next == best || ByteRank(s[i]) < ByteRank(s[next]))) next = i;
    lit.m_rare = best;
    lit.m_rare2 = next;
    lit.Prepare();
}

}  // namespace

// m_pairOk, and the bytes that can follow the first byte of a match.
void CRegexProgram::BuildPairs() {
    if (!m_pairOk) m_pairOk = std::make_unique<uint64_t[]>(1024);
    uint64_t* pairOk = m_pairOk.get();
    // Per lead byte the union of the entries of the characters it begins.
    uint32_t leadAcc[256] = {};
    for (int b = 0; b < 256; ++b) {
        if (!RegexIsLead(uint8_t(b))) continue;
        leadAcc[b] = m_acc1[b];
        const uint32_t* row = m_acc2.get() + RegexAcc2Row(uint8_t(b)) * kRegexAcc2Cols;
        for (int t = 0; t < kRegexAcc2Cols; ++t)
            leadAcc[b] |= row[t];
    }
    uint64_t follow[4] = {};
    for (int b0 = 0; b0 < 256; ++b0) {
        uint64_t* row = pairOk + 4 * b0;
        row[0] = row[1] = row[2] = row[3] = ~uint64_t(0);
        if (m_skip[b0]) continue;
        if (!RegexIsLead(uint8_t(b0))) {
            // The states of a match that begins with b0, after b0.
            const uint32_t t = (m_start << 1) & m_acc1[b0];
            const uint32_t s = t | Fwd(t);
            if (!(s & m_final))
                for (int b1 = 0; b1 < 256; ++b1) {
                    const uint32_t acc = RegexIsLead(uint8_t(b1)) ? leadAcc[b1] : m_acc1[b1];
                    if (((s << 1) & acc) == 0) row[b1 >> 6] &= ~(uint64_t(1) << (b1 & 63));
                }
        }
        for (int i = 0; i < 4; ++i)
            follow[i] |= row[i];
    }
    for (int b = 0; b < 256; ++b)
        m_idleFlags[b] = uint8_t((m_skip[b] ? 0 : 1) | ((follow[b >> 6] >> (b & 63)) & 1) << 1);
}

// m_chain, for a pattern of literal strings joined by ".*".
void CRegexProgram::BuildChain() {
    m_chain.clear();
    if (m_anchorStart || m_anchorEnd || m_wordStart || m_wordEnd) return;
    if (!m_tree || m_tree->m_kind != RnSequence) return;
    const auto& elems = m_tree->m_children;
    if (elems.size() < 3 || elems.size() % 2 == 0) return;
    for (size_t i = 0; i < elems.size(); ++i) {
        const CRegexNode& e = *elems[i];
        if (i % 2 == 1) {
            if (e.m_kind != RnStar || e.m_children.size() != 1 ||
                e.m_children[0]->m_kind != RnAny) {
                m_chain.clear();
                return;
            }
            continue;
        }
        CRegexLiteral lit;
        if (e.m_kind == RnString) SetLiteral(e.m_codes, lit);
        bool plain = lit.m_len > 0 && ReadsBack(e.m_codes, lit.m_bytes, lit.m_len);
        for (int k = 0; k < lit.m_len && plain; ++k)
            plain = RegexAnyAccepts(lit.m_bytes[k]);
        if (!plain) {
            m_chain.clear();
            return;
        }
        m_chain.push_back(lit);
    }
    uint8_t exits[256] = {};
    for (int b = 1; b < 256; ++b)
        exits[b] = RegexAnyAccepts(uint16_t(b)) ? 0 : 1;
    RegexByteRanges(exits, 1, m_anyExits);
}

void CRegexProgram::BuildPrefilter() {
    m_lead = m_need = m_tail = CRegexLiteral();
    BuildChain();
    m_literal = false;
    // With no empty match, the scan follows the thread from the start it
    // found while idle (ScanOneThread); a literal needs no scan.
    m_oneThread = !(m_start & m_final);
    BuildPairs();
    RegexByteRanges(m_idleFlags, 1, m_begin);
    if (m_begin.m_count < 0 || !m_skip[0]) m_begin.m_count = 0;
    RegexByteRanges(m_idleFlags, 2, m_follow);
    // Byte 0 follows the last character of a line: it must be let through
    // when it may follow, and so must everything when four ranges are not
    // enough.
    if (m_follow.m_count < 0 || (m_idleFlags[0] & 2)) m_follow.m_count = 0;
    if (!m_tree || m_tree->m_kind != RnSequence) return;
    const auto& elems = m_tree->m_children;
    // Only elements of the top-level sequence are certain to take part in
    // every match: anything inside a group or a repetition may be left out.
    if (!elems.empty() && elems[0]->m_kind == RnString) {
        SetLiteral(elems[0]->m_codes, m_lead);
        m_literal = elems.size() == 1 && !m_anchorStart && !m_anchorEnd && !m_wordStart &&
                    !m_wordEnd && ReadsBack(elems[0]->m_codes, m_lead.m_bytes, m_lead.m_len);
        if (m_literal) m_oneThread = false;
    }
    if (m_anchorEnd && !elems.empty() && elems.back()->m_kind == RnString)
        SetLiteral(elems.back()->m_codes, m_tail);
    size_t best = 0;
    for (size_t i = 1; i < elems.size(); ++i)
        if (elems[i]->m_kind == RnString && elems[i]->m_codes.size() > best) {
            best = elems[i]->m_codes.size();
            SetLiteral(elems[i]->m_codes, m_need);
        }
    if (m_lead.m_len == 0) {
        // A single byte value that can begin a match serves as well.
        int only = -1;
        for (int b = 0; b < 256; ++b) {
            if (m_skip[b]) continue;
            if (only >= 0) return;
            only = b;
        }
        // No byte at all: nothing can match; a NUL never occurs in a line.
        m_lead.m_bytes[0] = uint8_t(only < 0 ? 0 : only);
        m_lead.m_len = 1;
        m_lead.Prepare();
    }
}

// Bit k set when the byte b[k] can begin a match and b[k + 1] can follow
// its first byte (16 bytes from b; b[16] is read too): by comparing the
// bytes with the ranges of both byte sets when there are such ranges.
inline uint32_t CRegexProgram::Candidates(const uint8_t* b) const {
    if (m_begin.m_count > 0) {
        const uint32_t hits = RegexInRanges(b, m_begin);
        if (m_follow.m_count == 0) return hits;
        return hits & RegexInRanges(b + 1, m_follow);
    }
    uint32_t v = 0;
    for (int k = 0; k < 16; ++k)
        v |= uint32_t(m_idleFlags[b[k]] & (m_idleFlags[b[k + 1]] >> 1) & 1) << k;
    return v;
}

// The first of the candidates (bit k: byte b + k, from Candidates) that is a
// character boundary and whose next byte does not rule out a match
// (m_pairOk), or nullptr. known is a boundary at or before the first
// candidate; it moves up past every candidate looked at.
inline const uint8_t* CRegexProgram::TakeCandidates(const uint8_t* b, uint32_t hits,
                                                    const uint8_t*& known) const {
    for (; hits != 0; hits &= hits - 1) {
        const uint8_t* h = b + std::countr_zero(hits);
        if (RegexIsSecondByte(known, h)) {
            known = h + 1;
            continue;
        }
        known = h;
        if (PairOk(h)) return h;
    }
    return nullptr;
}

// The first character boundary at or after p (itself a boundary) whose
// character can begin a match, or nullptr when there is none before stop.
// Blocks of 16 bytes are tested whatever the characters they cut
// (RegexWalkBlocks); only the few candidates are placed among the
// characters. The line is readable from lo on.
const uint8_t* CRegexProgram::SkipIdle(const uint8_t* lo, const uint8_t* p,
                                       const uint8_t* stop) const {
    if (p >= stop) return nullptr;
    if (stop - lo >= 16) {
        return RegexWalkBlocks(
            p, stop, [this](const uint8_t* a) { return Candidates(a); },
            [this](const uint8_t* b, uint32_t m, const uint8_t*& k) {
                return TakeCandidates(b, m, k);
            });
    }
    for (; p < stop; p += RegexCharLen(p))
        if (!m_skip[p[0]] && PairOk(p)) return p;
    return nullptr;
}
