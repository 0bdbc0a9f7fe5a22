// Key notation of the tests and the course checker: plain bytes, and <Esc>,
// <CR>, <NL>, <BS>, <Tab>, <Space>, <lt>, <C-x> for the control keys. An
// unknown <...> stands for its own bytes.
#pragma once

#include <string>
#include <string_view>

std::string ParseKeyNotation(std::string_view keys);
// The reverse, for messages: control bytes and '<' in notation.
std::string FormatKeyNotation(std::string_view bytes);
