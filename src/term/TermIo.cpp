/*
 * Walks typed input one UTF-8 sequence at a time, its length taken from the first byte; single
 * bytes pass straight through, and longer ones must convert by Utf8ToCp932 or count as lost.
 */
#include "term/TermIo.h"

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
