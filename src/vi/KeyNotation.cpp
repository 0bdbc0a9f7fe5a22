/*
 * Converts between raw key bytes and a readable notation with names in angle brackets.
 * ParseKeyNotation passes each bracketed name to NamedKey, which tries a table and then the
 * control form; what it does not know stays as typed. FormatKeyNotation goes the other way, and
 * parsing its output gives the same bytes back.
 */
#include "vi/KeyNotation.h"

#include <cctype>

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for negative char values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The byte a name inside <...> stands for, or -1.
int NamedKey(std::string_view name) {
    struct Named {
        const char* m_name;
        int m_byte;
    };
    static const Named kNames[] = {{"Esc", 27}, {"CR", 13},       {"Enter", 13}, {"Return", 13},
                                   {"NL", 10},  {"BS", 8},        {"Tab", 9},    {"Space", 32},
                                   {"lt", '<'}, {"Bslash", '\\'}, {"Bar", '|'},  {"Del", 127},
                                   {"Nul", 0}};
    for (const Named& n : kNames)
        if (EqualsNoCase(name, n.m_name)) return n.m_byte;
    if (name.size() == 3 && (name[0] == 'C' || name[0] == 'c') && name[1] == '-') {
        const unsigned char c = static_cast<unsigned char>(name[2]);
        if (c == '@') return 0;
        // Upper-casing first makes `C-a` and `C-A` both 1.
        if (std::isalpha(c)) return std::toupper(c) - 64;
        if (c >= '[' && c <= '_') return c - 64;
        if (c == '?') return 127;
    }
    return -1;
}

}  // namespace

std::string ParseKeyNotation(std::string_view keys) {
    std::string out;
    size_t i = 0;
    while (i < keys.size()) {
        if (keys[i] == '<') {
            const size_t close = keys.find('>', i + 1);
            // An empty `<>` is plain text.
            if (close != std::string_view::npos && close > i + 1) {
                const int b = NamedKey(keys.substr(i + 1, close - i - 1));
                // 0 is a real key byte (`<Nul>`), so only a negative result means unknown.
                if (b >= 0) {
                    out.push_back(static_cast<char>(b));
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one byte is copied after a failed name, so a later `<` gets its own try: `<x<CR>`
        // becomes `<x` and byte 13.
        out.push_back(keys[i]);
        ++i;
    }
    return out;
}

std::string FormatKeyNotation(std::string_view bytes) {
    std::string out;
    for (char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case 27:
                out += "<Esc>";
                break;
            case 13:
                out += "<CR>";
                break;
            case 10:
                out += "<NL>";
                break;
            case 8:
                out += "<BS>";
                break;
            case 9:
                out += "<Tab>";
                break;
            // Left bare, a literal `<CR>` in the bytes would read back as the Enter key.
            case '<':
                out += "<lt>";
                break;
            case 127:
                out += "<Del>";
                break;
            default:
                // c is unsigned, so bytes from 128 up are copied unchanged; 1 becomes `<C-A>` and
                // 0 `<C-@>`.
                if (c < 32) {
                    out += "<C-";
                    out.push_back(static_cast<char>(c + 64));
                    out += ">";
                } else {
                    out.push_back(ch);
                }
        }
    }
    return out;
}
