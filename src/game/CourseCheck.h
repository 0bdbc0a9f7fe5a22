// The course checker: loads a course, plays one question with a key
// sequence through the real engine and game on a recording host, and
// reports what happened. The command-line program qorvex-check is a thin
// wrapper; the code-page conversions come from outside the core.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/QorvexDoc.h"

struct CCheckConverters {
    Utf8ToSjisFn m_toSjis;                                  // UTF-8 -> Shift-JIS
    std::function<std::string(std::string_view)> m_toUtf8;  // Shift-JIS -> UTF-8
};

// Exit codes of the checker.
constexpr int kCheckPlayed = 0;
constexpr int kCheckGoalMissed = 1;  // an editing question whose goal was not reached
constexpr int kCheckBadUsage = 2;    // bad arguments or an unreadable course

// args without the program name. The report goes to out, errors to err
// (both UTF-8).
int RunCourseCheck(const std::vector<std::string>& args, const CCheckConverters& conv,
                   std::string& out, std::string& err);

// The usage text of the checker.
std::string CourseCheckUsage();

// A JSON string literal of UTF-8 text: quotes, backslashes and control
// characters escaped.
std::string JsonString(std::string_view utf8);
