// The checker's last stage: the report as one JSON object or as text lines.
// toUtf8 converts the report's Shift-JIS texts for printing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "check/CheckReport.h"
#include "check/CheckVerify.h"

using SjisToUtf8Fn = std::function<std::string(std::string_view)>;

std::string FormatCheckJson(const CCheckReport& report, const SjisToUtf8Fn& toUtf8);
std::string FormatCheckText(const CCheckReport& report, const SjisToUtf8Fn& toUtf8);

// A JSON string literal of UTF-8 text: quotes, backslashes and control
// characters escaped.
std::string JsonString(std::string_view utf8);

// The report of --verify as one JSON object, or as text.
std::string FormatVerifyJson(const CVerifyReport& r);
std::string FormatVerifyText(const CVerifyReport& r);
