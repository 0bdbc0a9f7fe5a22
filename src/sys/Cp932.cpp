/*
 * Converts between UTF-8 and CP932 with one shared iconv descriptor per direction, which lives
 * until the program ends. Utf8ToCp932 converts a whole text and stops at the first failure, while
 * Cp932ToUtf8 goes character by character, so that a failure costs only that character. A
 * descriptor holds conversion state, so two threads must not convert in the same direction at
 * once.
 */
#include "sys/Cp932.h"

#include <iconv.h>

#include <cerrno>

#include "text/Dbcs.h"

namespace {

// One iconv descriptor per direction, opened on first use.
class CIconv {
public:
    CIconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~CIconv() {
        if (Ok()) iconv_close(m_cd);
    }
    // iconv_open reports failure as -1, not null. Every Convert then returns false, and
    // Cp932ToUtf8 still passes ASCII through.
    bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    // Converts all of in; false on the first sequence that does not convert,
    // with consumed set to the bytes of in taken so far.
    bool Convert(std::string_view in, std::string& out, size_t& consumed) {
        out.clear();
        consumed = 0;
        if (!Ok()) return false;
        // Resets the descriptor, since an earlier call may have stopped halfway through its input.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buf[4096];
        while (srcLeft > 0) {
            char* dst = buf;
            size_t dstLeft = sizeof buf;
            const size_t r = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buf, static_cast<size_t>(dst - buf));
            // E2BIG only means that buf is full: its content is already in out, and the loop goes
            // on with the rest. Invalid or cut-off input ends the conversion, with out holding
            // what came before it.
            if (r == static_cast<size_t>(-1) && errno != E2BIG) {
                consumed = in.size() - srcLeft;
                return false;
            }
        }
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        // With no input, iconv writes out whatever closing sequence the target encoding still
        // needs.
        iconv(m_cd, nullptr, nullptr, &dst, &dstLeft);
        out.append(buf, static_cast<size_t>(dst - buf));
        consumed = in.size();
        return true;
    }

private:
    iconv_t m_cd;
};

CIconv& ToCp932() {
    static CIconv cd("CP932", "UTF-8");
    return cd;
}

CIconv& FromCp932() {
    static CIconv cd("UTF-8", "CP932");
    return cd;
}

}  // namespace

bool Utf8ToCp932(std::string_view utf8, std::string& cp932, size_t* badOffset) {
    if (utf8.size() >= 3 && utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    size_t consumed = 0;
    if (ToCp932().Convert(utf8, cp932, consumed)) return true;
    if (badOffset) *badOffset = consumed;
    return false;
}

bool Cp932CharToUtf8(std::string_view ch, std::string& utf8) {
    size_t consumed = 0;
    return FromCp932().Convert(ch, utf8, consumed);
}

std::string Cp932ToUtf8(std::string_view s) {
    std::string out;
    std::string one;
    size_t i = 0;
    while (i < s.size()) {
        // A lead byte takes the next byte with it: 82 A0 is one character. As the last byte of the
        // text, 82 stands alone, fails to convert and becomes U+FFFD.
        const size_t n = (IsLeadByte(static_cast<uint8_t>(s[i])) && i + 1 < s.size()) ? 2 : 1;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // ASCII bytes are copied without iconv, so 5C stays a backslash.
        if (n == 1 && c < 0x80) {
            out.push_back(s[i]);
        } else if (Cp932CharToUtf8(s.substr(i, n), one)) {
            out += one;
        } else {
            out += "\xEF\xBF\xBD";
        }
        i += n;
    }
    return out;
}
