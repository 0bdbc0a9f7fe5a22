// Line addresses and ranges of the ex command line, the pattern line
// addresses /pat/ and ?pat?, and the delimited patterns of addresses,
// :substitute and :global.
#include "vi/ExRange.h"

#include <algorithm>
#include <climits>
#include <string>

#include "regex/Regex.h"
#include "text/Dbcs.h"
#include "vi/Messages.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits at p as a number; values past 2147483647 stay there.
int ReadNumber(const char*& p) {
    long long v = 0;
    while (IsDigit(*p)) {
        if (v < 1000000000) v = v * 10 + (*p - '0');
        ++p;
    }
    return static_cast<int>(std::min<long long>(v, INT_MAX));
}

// Reads the pattern behind its opening delimiter and searches from cur, forward for `/` and
// backward for `?`. value is set only when a line was found.
int ParsePatternAddress(CExAddressText& at, const char*& p, int cur, int& value) {
    const char delim = *p++;
    std::string pattern;
    if (!ReadDelimited(p, delim, pattern)) {
        at.m_message = kMsgBadPattern;
        return kAddrError;
    }
    std::string message;
    const int line =
        SearchLineAddress(at.m_text, at.m_searchPattern, cur, delim == '/', pattern, message);
    if (line <= 0) {
        at.m_message = message;
        return kAddrError;
    }
    value = line;
    return kAddrOk;
}

}  // namespace

int LastLineNumber(const CTextBuffer& text) {
    // The last line is read directly: an index lookup would move the
    // buffer's remembered block away from the line :global is working on.
    const int count = text.GetLineCount();
    if (text.GetLastLine().empty()) return count - 1;
    return count;
}

bool ReadDelimited(const char*& p, char delim, std::string& out) {
    out.clear();
    for (;;) {
        const char c = *p++;
        if (c == delim) return true;
        if (c == '\0') {
            --p;  // stay on the NUL: nothing may be read past the text
            return false;
        }
        out.push_back(c);
        // The second byte of a Shift-JIS character can equal a backslash; taken together with its
        // lead byte it cannot start an escape. The backslash stays in out, so `a\/b/` gives
        // `a\/b`. A NUL is left for the next round, which ends there.
        if ((IsLeadByte(static_cast<uint8_t>(c)) || c == '\\') && *p != '\0') out.push_back(*p++);
    }
}

int ParseAddress(CExAddressText& at, const char*& p, int def, int cur, int last, int& value) {
    const char c = *p;
    if (IsDigit(c)) {
        value = ReadNumber(p);
        return kAddrOk;
    }
    switch (c) {
        case '\0':
        case '+':
        case ',':
        case '-':
        case ';':
            value = def;
            return kAddrOk;
        case '$':
            ++p;
            value = last;
            return kAddrOk;
        case '.':
            ++p;
            value = cur;
            return kAddrOk;
        case '/':
        case '?':
            return ParsePatternAddress(at, p, cur, value);
        default:
            value = def;
            return kAddrNone;
    }
}

int ParseAddressWithOffsets(CExAddressText& at, const char*& p, int k, int cur, int last,
                            int& value) {
    // With cur as the default, `+2` alone means two lines below cur.
    int status = ParseAddress(at, p, cur, cur, last, value);
    if (status == kAddrOk) {
        while (*p == '+' || *p == '-') {
            const bool plus = *p == '+';
            ++p;
            int amount = 1;
            // An offset is read as an address with default 1: `5+3-` goes 5, 8, 7, and `+$` adds
            // the last line number.
            const int s = ParseAddress(at, p, 1, cur, last, amount);
            if (s == kAddrError) return kAddrError;
            if (s == kAddrNone) amount = 1;
            // Saturated: an offset as large as 2147483647 is an address
            // out of range, not an overflow.
            const long long v = plus ? static_cast<long long>(value) + amount
                                     : static_cast<long long>(value) - amount;
            // The result is not checked against the text here: `1-5` gives -4, and ParseRange
            // hands that on.
            value = static_cast<int>(std::clamp<long long>(v, -INT_MAX, INT_MAX));
        }
        return kAddrOk;
    }
    // In `5,d` the `d` is no address, so the second one becomes cur. For the first address
    // kAddrNone stays, and ParseRange then counts nothing.
    if (status == kAddrNone && k > 0) {
        value = cur;
        status = kAddrOk;
    }
    return status;
}

bool ParseRange(CExAddressText& at, const char*& p, int cur, int lastLine, int& first, int& last,
                bool& given) {
    at.m_message.clear();
    int count = 0;
    int value = cur;
    int status = ParseAddressWithOffsets(at, p, 0, cur, lastLine, value);
    first = last = cur;
    if (status == kAddrOk) {
        for (;;) {
            // The pair shifts along with each address, so `1,5,9` ends with 5 and 9.
            first = last;
            last = value;
            ++count;
            if (*p != ',' && *p != ';') break;
            if (*p == ';') cur = value;
            ++p;
            status = ParseAddressWithOffsets(at, p, count, cur, lastLine, value);
            if (status == kAddrError) break;
        }
    }
    if (count > 2) count = 2;
    // After a single address first still holds the old cur; `5` has to give 5 to 5.
    if (count <= 1) first = last;
    if (count == 2 && last < first) std::swap(first, last);
    given = count > 0;
    if (status == kAddrError) {
        if (at.m_message.empty()) at.m_message = kMsgBadAddress;
        return false;
    }
    return true;
}

int SearchLineAddress(const CTextBuffer& text, std::string& searchPattern, int cur, bool forward,
                      const std::string& pattern, std::string& message) {
    // Stored before compiling and searching, so a pattern that is faulty or matches nothing is
    // remembered too.
    if (!pattern.empty()) searchPattern = pattern;
    if (searchPattern.empty()) {
        message = kMsgNoPattern;
        return 0;
    }
    CRegex re;
    if (!re.Compile(searchPattern, false)) {
        message = RegexErrorText(re.GetError());
        return 0;
    }
    const int count = text.GetLineCount();
    const int home = cur - 1;
    // A current line outside the text (after `;`) starts the walk at the
    // nearest end.
    int c = home;
    // c is the line before the first one tested, as the loop steps before it matches. With 5 lines
    // and cur 9, a backward walk starts at c = 5 and tests 4, 3, 2, 1, 0; a forward one starts at
    // 4 and wraps to 0.
    if (c >= count) c = forward ? count - 1 : count;
    if (c < 0) c = forward ? -1 : 0;
    // When home lies outside the text c never meets it, and the count of tested lines ends the
    // walk after one full round.
    for (int tested = 0; tested < count; ++tested) {
        if (forward)
            c = c + 1 >= count ? 0 : c + 1;
        else
            c = c - 1 < 0 ? count - 1 : c - 1;
        if (re.Match(text.GetLine(c), 0)) return c + 1;
        if (c == home) break;
    }
    message = kMsgNoMatch;
    return 0;
}
