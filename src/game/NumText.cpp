#include "game/NumText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace {

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips the leading white space and one sign of a C number text; returns
// the offset of what follows and whether the sign was a minus.
size_t SkipSpaceAndSign(std::string_view text, bool& negative) {
    size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

}  // namespace

int SafeAtoi(std::string_view text) {
    bool negative = false;
    size_t i = SkipSpaceAndSign(text, negative);
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double SafeAtof(std::string_view text, bool* ok) {
    if (ok) *ok = true;
    bool negative = false;
    size_t i = SkipSpaceAndSign(text, negative);
    // from_chars takes no sign of its own after ours: a second sign is no
    // number, as for atof.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) return 0.0;
    double value = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    const std::from_chars_result r =
        std::from_chars(first, last, value, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) return 0.0;  // no number: atof gives 0
    if (r.ec != std::errc() || !std::isfinite(value)) {
        if (ok) *ok = false;
        return 0.0;
    }
    return negative ? -value : value;
}

std::string FormatFixed(double value, int width, int precision) {
    if (!std::isfinite(value)) {
        std::string s = std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
        if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
        return s;
    }
    char buf[400];  // the largest double in fixed notation has 309 digits
    const std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
    std::string s(buf, r.ec == std::errc() ? r.ptr : buf);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
    return s;
}
