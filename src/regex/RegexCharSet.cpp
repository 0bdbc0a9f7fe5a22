// CCharSet: bitmap rows keyed by the high byte of the character code.
#include <algorithm>

#include "regex/RegexProgram.h"

// Keeps a set of character codes as rows sorted by high byte, each a bitmap over just the low
// bytes it has needed. AddRange splits a range into one AddToRow call per high byte; AddToRow
// inserts or widens the row, and Contains relies on the same order for its binary search.
void CCharSet::AddToRow(uint8_t key, int lo, int hi) {
    if (key != 0 && lo < 0x40) lo = 0x40;
    if (hi < lo) return;
    auto it = std::lower_bound(m_rows.begin(), m_rows.end(), key,
                               [](const CRow& r, uint8_t k) { return r.m_key < k; });
    if (it == m_rows.end() || it->m_key != key) {
        CRow row;
        row.m_key = key;
        row.m_lo = lo & ~7;
        it = m_rows.insert(it, std::move(row));
    }
    CRow& row = *it;
    // Grow the covered range to [lo & ~7, (hi | 7)] as needed.
    const int newLo = std::min(row.m_lo, lo & ~7);
    // A new row has no bits, so its old end lies one below m_lo. Adding 0x61..0x7A gives m_lo
    // 0x60, oldHi 0x5F, newHi 0x7F and 4 bytes.
    const int oldHi = row.m_bits.empty() ? row.m_lo - 1 : row.m_lo + 8 * int(row.m_bits.size()) - 1;
    const int newHi = std::max(oldHi, hi | 7);
    if (newLo < row.m_lo) {
        // m_lo stays a multiple of 8, so whole bytes go in front and existing bits keep their
        // meaning.
        row.m_bits.insert(row.m_bits.begin(), size_t((row.m_lo - newLo) / 8), 0);
        row.m_lo = newLo;
    }
    const size_t need = size_t((newHi - row.m_lo + 1) / 8);
    if (row.m_bits.size() < need) row.m_bits.resize(need, 0);
    for (int b = lo; b <= hi; ++b) {
        const int i = b - row.m_lo;
        row.m_bits[size_t(i >> 3)] |= uint8_t(1u << (i & 7));
    }
}

void CCharSet::AddRange(uint16_t lo, uint16_t hi) {
    if (hi < lo) return;
    const int loKey = lo >> 8;
    const int hiKey = hi >> 8;
    if (loKey == hiKey) {
        AddToRow(uint8_t(loKey), lo & 0xFF, hi & 0xFF);
        return;
    }
    // For example, 0x8150..0x8345 sets 0x50..0xFF in row 0x81, 0x40..0xFF in row 0x82 and
    // 0x40..0x45 in row 0x83.
    AddToRow(uint8_t(loKey), lo & 0xFF, 0xFF);
    for (int k = loKey + 1; k < hiKey; ++k)
        AddToRow(uint8_t(k), 0x40, 0xFF);
    AddToRow(uint8_t(hiKey), 0x40, hi & 0xFF);
}

bool CCharSet::Contains(uint16_t c) const {
    const uint8_t key = uint8_t(c >> 8);
    auto it = std::lower_bound(m_rows.begin(), m_rows.end(), key,
                               [](const CRow& r, uint8_t k) { return r.m_key < k; });
    if (it == m_rows.end() || it->m_key != key) return false;
    const int i = (c & 0xFF) - it->m_lo;
    // A low byte outside the row's covered range was never added.
    if (i < 0 || i >= 8 * int(it->m_bits.size())) return false;
    return (it->m_bits[size_t(i >> 3)] >> (i & 7)) & 1;
}
