// Conversion between the core's Shift-JIS bytes and the strings of the user
// interface.
#pragma once

#include <QString>
#include <string>

// Shift-JIS bytes to a displayable string; a byte that does not convert
// becomes U+FFFD.
QString SjisToUi(const std::string& sjis);

// A string of the interface to Shift-JIS bytes; characters without a
// Shift-JIS form become '?'.
std::string UiToSjis(const QString& text);
