/*
 * Finds character boundaries in Shift-JIS lines. Lead and trail ranges overlap, so a byte's role
 * depends on its place in the run of lead-range bytes around it; CBackStepper caches that run's
 * start for backward walks.
 */
#include "text/Dbcs.h"

bool IsLeadByteAt(std::string_view t, int i) {
    if (!IsLeadByte(ByteAt(t, i))) return false;
    // j stops just before the run: in a run from 0 to 2, byte 2 gives 3, odd, a lead; byte 1 gives
    // 2, a trail.
    int j = i - 1;
    while (j >= 0 && IsLeadByte(static_cast<uint8_t>(t[j])))
        --j;
    return ((i - j) & 1) != 0;
}

int GetCharKind(std::string_view t, int i) {
    // Tested first, because a second byte may itself lie in the lead range.
    if (i > 0 && IsLeadByteAt(t, i - 1)) return IsTrailByte(ByteAt(t, i)) ? 2 : -1;
    return IsLeadByte(ByteAt(t, i)) ? 1 : 0;
}

uint8_t GetDbcsClass(int code) {
    if (code < 0x8260) return 1;
    if (code < 0x829F) return 3;
    if (code < 0x8340) return 4;
    if (code < 0x839F) return 5;
    if (code < 0x8440) return 6;
    if (code < 0x849F) return 7;
    if (code < 0x84BF) return 8;
    if (code < 0x889F) return 1;
    return 9;
}

int GetDisplayColumn(std::string_view t, int i) {
    int d = 0;
    int p = 0;
    const int n = static_cast<int>(t.size());
    while (p < i && p < n && t[p] != '\0') {
        const uint8_t b = static_cast<uint8_t>(t[p]);
        if (b == '\t') {
            // Moves to the next multiple of 4: column 5 goes to 8, and 8 to 12.
            d = (d & ~3) + 4;
            p += 1;
        } else {
            d += GetCharBytes(b);
            p += GetCharBytes(b);
        }
    }
    return d;
}

void MakeSpaces(std::string& s, int n) {
    s.assign(n > 0 ? static_cast<size_t>(n) : 0, ' ');
}

int PrevCharPos(std::string_view t, int p) {
    if (p <= 0) return 0;
    return GetCharKind(t, p - 1) == 2 ? p - 2 : p - 1;
}

bool CBackStepper::LeadAt(int i) {
    if (!IsLeadByte(ByteAt(m_t, i))) return false;
    // Inside the known run its start still holds; elsewhere it is searched again.
    if (i < m_runStart || i > m_runEnd) {
        int j = i;
        while (j > 0 && IsLeadByte(static_cast<uint8_t>(m_t[j - 1])))
            --j;
        m_runStart = j;
        m_runEnd = i;
    }
    // The run is read in pairs from its first byte.
    return ((i - m_runStart) & 1) == 0;
}

int CBackStepper::Prev(int p) {
    if (p <= 0) return 0;
    const int q = p - 1;
    const bool second = q > 0 && LeadAt(q - 1) && IsTrailByte(ByteAt(m_t, q));
    return second ? p - 2 : p - 1;
}
