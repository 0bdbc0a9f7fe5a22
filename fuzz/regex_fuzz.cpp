// libFuzzer target of the regular-expression engine: compiles an arbitrary
// pattern of up to 128 bytes (and a few longer ones, which must be refused)
// and matches it on an arbitrary line with every entry point.
//
// Input: byte 0 pattern length, byte 1 flags (bit 0 sub-matches), byte 2
// search start, byte 3 MatchLast limit, then the pattern, then the line.
// The line is copied into a buffer of exactly its length plus the NUL, so
// AddressSanitizer reports any read past the end of the line.
//
// Build and run: FUZZ_TARGETS=regex_fuzz FUZZ_SECONDS=120 fuzz/run.sh
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "regex/Regex.h"
#include "vi/Messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    size_t patLen = data[0] % 140;
    const bool subMatch = data[1] & 1;
    const uint8_t fromByte = data[2];
    const uint8_t limitByte = data[3];
    data += 4;
    size -= 4;
    if (patLen > size) patLen = size;
    std::string pattern(reinterpret_cast<const char*>(data), patLen);
    pattern = pattern.c_str();  // the pattern ends at its first NUL
    data += patLen;
    size -= patLen;

    size_t lineLen = 0;
    while (lineLen < size && data[lineLen] != 0)
        ++lineLen;
    char* line = static_cast<char*>(std::malloc(lineLen + 1));
    std::memcpy(line, data, lineLen);
    line[lineLen] = '\0';

    CRegex re;
    const bool ok = re.Compile(pattern, subMatch);
    if (pattern.size() > 128 && ok) std::abort();
    if (!ok && (re.GetError() < 1 || re.GetError() > 7 || !RegexErrorMessage(re.GetError())))
        std::abort();
    if (ok) {
        // Search starts and limits at character boundaries.
        size_t from = 0;
        for (size_t i = 0; i < fromByte % 32 && from < lineLen; ++i)
            from += (static_cast<uint8_t>(line[from]) >= 0x81 && from + 1 < lineLen) ? 2 : 1;
        if (from > lineLen) from = lineLen;
        if (re.Match(line, line + lineLen, line + from)) {
            const char* s = re.GetMatchStart();
            const char* e = re.GetMatchEnd();
            if (s < line + from || s > e || e > line + lineLen) std::abort();
            for (int g = 1; g <= 9; ++g)
                if (re.GetSubMatch(g).size() > size_t(e - s)) std::abort();
        }
        const size_t limit = lineLen ? limitByte % (lineLen + 1) : 0;
        if (re.MatchLast(line, line + limit)) {
            const char* s = re.GetMatchStart();
            if (s < line || s > line + lineLen) std::abort();
        }
        // The pattern as the only group of itself matches the same text, but
        // without the literal prefilters (nothing inside a group is required),
        // so the prefilters must not change a result. Anchors, word tests and
        // a trailing lead byte would change meaning inside the group.
        const uint8_t last = pattern.empty() ? 0 : static_cast<uint8_t>(pattern.back());
        const bool plain = !pattern.empty() && pattern[0] != '^' &&
                           pattern.compare(0, 2, "\\<") != 0 && last != '$' && last != '>' &&
                           !(last >= 0x81 && last <= 0x9F) && !(last >= 0xE0 && last <= 0xFD);
        CRegex wrapped;
        if (plain && wrapped.Compile("\\(" + pattern + "\\)", false)) {
            const bool a = re.Match(line, line + lineLen, line + from);
            const bool b = wrapped.Match(line, line + lineLen, line + from);
            if (a != b) std::abort();
            if (a && (re.GetMatchStart() != wrapped.GetMatchStart() ||
                      re.GetMatchEnd() != wrapped.GetMatchEnd()))
                std::abort();
        }
        // With sub-matches the search from the line start takes another road
        // (Extend and the history of its sets, not the loops passed over):
        // compiled the other way, the pattern must match the same text.
        CRegex other;
        if (!other.Compile(pattern, !subMatch)) std::abort();
        const bool m1 = re.Match(line, line + lineLen, line + from);
        if (m1 != other.Match(line, line + lineLen, line + from)) std::abort();
        if (m1 && (re.GetMatchStart() != other.GetMatchStart() ||
                   re.GetMatchEnd() != other.GetMatchEnd()))
            std::abort();
        // The same object compiled again must behave like a fresh one.
        CRegex fresh;
        if (fresh.Compile(pattern, subMatch) != ok) std::abort();
        if (fresh.Match(line, line + lineLen, line) != re.Match(line, line + lineLen, line))
            std::abort();
    }
    std::free(line);
    return 0;
}
