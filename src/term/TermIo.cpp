#include "term/TermIo.h"

#include <vector>

#include "sys/Cp932.h"

std::string TypedToEngineBytes(const std::string& utf8, bool* missing) {
    std::string out;
    bool lost = false;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        // A sequence cut off at the end shrinks to the bytes left.
        if (i + n > utf8.size()) n = utf8.size() - i;
        if (n == 1) {
            // Terminals send DEL for the Backspace key; the engine knows BS.
            out += b == 0x7F ? '\b' : static_cast<char>(b);
        } else {
            std::string sjis;
            if (Utf8ToCp932(std::string_view(utf8).substr(i, n), sjis))
                out += sjis;
            else
                lost = true;
        }
        i += n;
    }
    if (missing) *missing = lost;
    return out;
}

namespace {

bool IsFinalByte(char c) {
    return c >= 0x40 && c <= 0x7E;
}

// The parameters of a CSI sequence split at ';' (an empty one is 0).
std::vector<int> SequenceNumbers(std::string_view params) {
    std::vector<int> out(1, 0);
    for (const char c : params) {
        if (c == ';')
            out.push_back(0);
        else if (c >= '0' && c <= '9' && out.back() < 10000)
            out.back() = out.back() * 10 + (c - '0');
    }
    return out;
}

CTermKey Navigate(ENavKey key) {
    return CTermKey::Of(CTermKey::kNavigate, key);
}

CTermKey Typed(const char* text) {
    return CTermKey::Text(text, text);
}

// ESC [ n ~: the editing keypad and the function keys by number.
CTermKey TildeKey(int n) {
    switch (n) {
        case 1:
        case 7:
            return Navigate(kNavHome);
        case 4:
        case 8:
            return Navigate(kNavEnd);
        case 2:
            return Navigate(kNavInsert);
        case 3:
            return Navigate(kNavDelete);
        case 5:
            return Navigate(kNavPageUp);
        case 6:
            return Navigate(kNavPageDown);
        default:
            break;
    }
    static const int kFunctionCodes[12] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
    for (int f = 0; f < 12; ++f)
        if (kFunctionCodes[f] == n) return CTermKey::Function(f + 1);
    return CTermKey::Of(CTermKey::kIgnored);
}

// A final byte that means the same after CSI and SS3: the cursor keys,
// Home and End, F1 to F4.
CTermKey CommonFinal(char final) {
    switch (final) {
        case 'A':
            return Navigate(kNavUp);
        case 'B':
            return Navigate(kNavDown);
        case 'C':
            return Navigate(kNavRight);
        case 'D':
            return Navigate(kNavLeft);
        case 'H':
            return Navigate(kNavHome);
        case 'F':
            return Navigate(kNavEnd);
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return CTermKey::Function(final - 'P' + 1);
        default:
            return CTermKey::Of(CTermKey::kIgnored);
    }
}

// ESC O x: the numeric keypad in application mode types its characters.
CTermKey KeypadKey(char final) {
    if (final >= 'p' && final <= 'y') {
        const char digit[2] = {static_cast<char>('0' + (final - 'p')), '\0'};
        return CTermKey::Text(digit, digit);
    }
    switch (final) {
        case 'M':
            return Typed("\r");
        case 'j':
            return Typed("*");
        case 'k':
            return Typed("+");
        case 'l':
            return Typed(",");
        case 'm':
            return Typed("-");
        case 'n':
            return Typed(".");
        case 'o':
            return Typed("/");
        case 'X':
            return Typed("=");
        default:
            return CommonFinal(final);
    }
}

}  // namespace

ESeqState EscapeSequenceState(std::string_view seq) {
    if (seq.empty()) return ESeqState::Incomplete;
    if (seq[0] != '[' && seq[0] != 'O') return ESeqState::NotASequence;
    size_t i = 1;
    // The Linux console's F1 to F5: ESC [ [ A to E.
    if (seq[0] == '[' && seq.size() > 1 && seq[1] == '[') {
        if (seq.size() == 2) return ESeqState::Incomplete;
        return seq.size() == 3 && IsFinalByte(seq[2]) ? ESeqState::Complete
                                                      : ESeqState::NotASequence;
    }
    while (i < seq.size() && seq[i] >= 0x30 && seq[i] <= 0x3F)
        ++i;
    while (seq[0] == '[' && i < seq.size() && seq[i] >= 0x20 && seq[i] <= 0x2F)
        ++i;
    if (i == seq.size()) return ESeqState::Incomplete;
    return i + 1 == seq.size() && IsFinalByte(seq[i]) ? ESeqState::Complete
                                                      : ESeqState::NotASequence;
}

CTermKey DecodeEscapeSequence(std::string_view seq) {
    if (EscapeSequenceState(seq) != ESeqState::Complete) return CTermKey::Of(CTermKey::kIgnored);
    const char final = seq.back();
    const std::string_view params = seq.substr(1, seq.size() - 2);
    if (seq[0] == 'O') return params.empty() ? KeypadKey(final) : CTermKey::Of(CTermKey::kIgnored);
    if (seq.size() == 3 && seq[1] == '[')
        return final >= 'A' && final <= 'E' ? CTermKey::Function(final - 'A' + 1)
                                            : CTermKey::Of(CTermKey::kIgnored);
    // Private parameters ('<' of a mouse report, '?') and intermediates mark
    // reports and modes, not keys.
    for (const char c : params)
        if ((c < '0' || c > '9') && c != ';') return CTermKey::Of(CTermKey::kIgnored);
    const std::vector<int> numbers = SequenceNumbers(params);
    // A modifier (the second number, above 1) makes another key, which the
    // window types nothing for either.
    if (numbers.size() > 2 || (numbers.size() == 2 && numbers[1] > 1))
        return CTermKey::Of(CTermKey::kIgnored);
    if (final == '~') return TildeKey(numbers[0]);
    if (final == 'Z' && params.empty()) return Typed("\t");  // Shift-Tab, as the window
    if (numbers[0] > 1) return CTermKey::Of(CTermKey::kIgnored);
    return CommonFinal(final);
}
