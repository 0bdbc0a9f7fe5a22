// Conversion between the core's Shift-JIS (code page 932) bytes and UTF-8,
// through iconv. Used by the shell (display, input, clipboard), the course
// loader's UTF-8 path and the course checker; the core itself never sees it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 to CP932. False when a character has no CP932 form or the input is
// not valid UTF-8; badOffset then receives the byte offset of the offender.
bool Utf8ToCp932(std::string_view utf8, std::string& cp932, size_t* badOffset = nullptr);

// CP932 to UTF-8. Every byte sequence that does not convert becomes one
// U+FFFD, so nothing is dropped silently.
std::string Cp932ToUtf8(std::string_view cp932);

// Converts one character (1 or 2 bytes); false when it has no Unicode form.
bool Cp932CharToUtf8(std::string_view ch, std::string& utf8);
