// Shift-JIS bytes of a UTF-8 text, so that tests write the Japanese messages
// they expect as they read: Sjis("検索パターンがマッチしませんでした。").
#pragma once

#include <string>
#include <string_view>

// The text in Shift-JIS; a character without a Shift-JIS form fails the test
// that asked for it.
std::string Sjis(std::string_view utf8);
