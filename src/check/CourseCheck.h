// The course checker: loads a course, plays one question with a key
// sequence through the real engine and game on a recording host, and
// reports what happened. The stages: the arguments (CheckArgs), the keys and
// the question played through an engine session (CheckPlay), the report
// printed as JSON or text (CheckFormat). The code-page conversions come from
// the caller.
#pragma once

#include <ostream>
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
constexpr int kCheckBadUsage = 2;     // bad arguments or an unreadable course
constexpr int kCheckWriteFailed = 3;  // the report could not be written out

// args without the program name. The report (or the usage, for -h) is
// written to out as it is formed, errors go to err (both UTF-8). When out
// fails (a full disk, a closed output) the exit code says so, with a line
// in err: a cut report is never taken for a played one.
int RunCourseCheck(const std::vector<std::string>& args, const CCheckConverters& conv,
                   std::ostream& out, std::string& err);
// The same, the report collected in out.
int RunCourseCheck(const std::vector<std::string>& args, const CCheckConverters& conv,
                   std::string& out, std::string& err);
