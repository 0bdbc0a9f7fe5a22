// The course checker: loads a course, plays one question with a key
// sequence through the real engine and game on a recording host, and
// reports what happened. The stages: the arguments (CheckArgs), the keys and
// the question played through an engine session (CheckPlay), the report
// printed as JSON or text (CheckFormat). The code-page conversions come from
// the caller.
#pragma once

#include <string>
#include <vector>

#include "check/CheckArgs.h"
#include "check/CheckFormat.h"
#include "check/CheckPlay.h"
#include "check/CheckVerify.h"

// Exit codes of the checker.
constexpr int kCheckPlayed = 0;
// An editing question whose goal was not reached; with --verify, a
// solution or route that missed its goal.
constexpr int kCheckGoalMissed = 1;
constexpr int kCheckBadUsage = 2;  // bad arguments or an unreadable course

// args without the program name. The report (or the usage, for -h) goes to
// out, errors to err (both UTF-8).
int RunCourseCheck(const std::vector<std::string>& args, const CCheckConverters& conv,
                   std::string& out, std::string& err);
