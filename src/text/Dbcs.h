// Byte classification of the Shift-JIS code page and the display-column rule.
// The tables are fixed here and never taken from the locale: every part of the
// engine must agree on what a character is, whatever the machine's settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Lead bytes: 0x81..0x9F and 0xE0..0xFD. Trail bytes: 0x40..0x7E and 0x80..0xFD.
constexpr bool IsLeadByte(uint8_t b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFD);
}
constexpr bool IsTrailByte(uint8_t b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFD);
}

// Space or tab: the blanks of vi's motions and indents.
constexpr bool IsBlank(uint8_t b) {
    return b == ' ' || b == '\t';
}

// Tab, line feed and printable ASCII: the single bytes that typing in
// insert mode and replacing with r or R put into the text.
constexpr bool IsTypable(uint8_t b) {
    return b == '\t' || b == '\n' || (b >= 0x20 && b <= 0x7E);
}

// The number of blank bytes at the start of t.
inline int LeadingBlanks(std::string_view t) {
    int c = 0;
    const int len = static_cast<int>(t.size());
    while (c < len && IsBlank(static_cast<uint8_t>(t[c])))
        ++c;
    return c;
}

// 2 for a lead byte, 1 for any other byte (NUL included).
constexpr int GetCharBytes(uint8_t b) {
    return IsLeadByte(b) ? 2 : 1;
}

// Byte at i, or 0 past the end: lines behave as NUL-terminated texts.
inline uint8_t ByteAt(std::string_view t, int i) {
    return (i >= 0 && static_cast<size_t>(i) < t.size()) ? static_cast<uint8_t>(t[i]) : 0;
}

// True when t[i] is the first byte of a double-byte character. A run of bytes
// that all lie in the lead-byte range is read in pairs from its beginning.
bool IsLeadByteAt(std::string_view t, int i);

// 0 single-byte character, 1 first byte of a double-byte character, 2 second
// byte, -1 a byte after a first byte that is not a valid trail byte.
int GetCharKind(std::string_view t, int i);

// Class of a double-byte character (code = first byte * 256 + second byte):
// 1 symbols, 3 full-width Latin, 4 hiragana, 5 katakana, 6 Greek, 7 Cyrillic,
// 8 box drawing, 9 kanji and everything above. Class 2 is never produced.
uint8_t GetDbcsClass(int code);

// Display column at which byte offset i is drawn: tab stops every 4 columns,
// double-byte characters 2 columns wide.
int GetDisplayColumn(std::string_view t, int i);

// s := n spaces (empty for n <= 0).
void MakeSpaces(std::string& s, int n);

// Start of the character after the one starting at i.
inline int NextCharPos(std::string_view t, int i) {
    return i + GetCharBytes(ByteAt(t, i));
}

// Start of the character before position p (p > 0).
int PrevCharPos(std::string_view t, int p);

// Steps back over one line character by character with the result of
// PrevCharPos, remembering where the run of lead-range bytes it walks in
// begins: a run of such bytes (a katakana line is one) costs its length
// once for the whole walk, not once per step.
class CBackStepper {
public:
    explicit CBackStepper(std::string_view t) : m_t(t) {}
    // Start of the character before position p (p > 0), as PrevCharPos.
    int Prev(int p);

private:
    // IsLeadByteAt(m_t, i).
    bool LeadAt(int i);
    std::string_view m_t;
    int m_runStart = 0;  // first byte of the known run of lead-range bytes
    int m_runEnd = -1;   // its last byte known so far; empty when below m_runStart
};
