/*
 * Converts UTF-8 test texts with Utf8ToCp932 and records a test failure when that fails.
 */
#include "SjisText.h"

#include <gtest/gtest.h>

#include "sys/Cp932.h"

std::string Sjis(std::string_view utf8) {
    std::string out;
    size_t bad = 0;
    if (!Utf8ToCp932(utf8, out, &bad))
        ADD_FAILURE() << "no Shift-JIS form at byte " << bad << " of \"" << utf8 << "\"";
    return out;
}
