// The checker's last stage: the report as one JSON object or as text lines,
// written to a stream as it is formed (a long text is never held a second
// time as its report). toUtf8 converts the report's Shift-JIS texts for
// printing.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "check/CheckReport.h"
#include "check/CheckVerify.h"

using SjisToUtf8Fn = std::function<std::string(std::string_view)>;

// The report of a played question with its final text.
void WriteCheckJson(std::ostream& out, const CCheckReport& report, const CCheckText& text,
                    const SjisToUtf8Fn& toUtf8);
void WriteCheckText(std::ostream& out, const CCheckReport& report, const CCheckText& text,
                    const SjisToUtf8Fn& toUtf8);

// A JSON string literal of UTF-8 text: quotes, backslashes and control
// characters escaped.
void WriteJsonString(std::ostream& out, std::string_view utf8);
std::string JsonString(std::string_view utf8);

// The report of --verify as one JSON object, or as text.
void WriteVerifyJson(std::ostream& out, const CVerifyReport& r);
void WriteVerifyText(std::ostream& out, const CVerifyReport& r);
