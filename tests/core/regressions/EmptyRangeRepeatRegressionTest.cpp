// `.` after an operator whose motion ran and stayed where it was (`d0` at the
// start of a line): the empty range beeped and was dropped as if no change
// had been typed, so `.` repeated the change before it. A motion that finds
// nothing (`b` at the start of the text, a find without its character) is
// still no change.
#include <gtest/gtest.h>

#include "KeyCase.h"

namespace {

// clang-format off
TEST(EmptyRangeRepeatRegression, RepeatAfterAnOperatorThatStayedRepeatsIt) {
    const std::vector<SKeyCase> cases = {
        {"d0 at the line start", "|xy\nab", "xd0.", "|y\nab", {.beeps = 2, .undoSteps = 1}},
        {"dh at the line start", "x|y\nab", "xdh.", "|x\nab", {.beeps = 2, .undoSteps = 1}},
        {"d^ at the first non-blank", "|xy\nab", "xd^.", "|y\nab", {.beeps = 2, .undoSteps = 1}},
        {"<0 at the line start", "|xy\nab", "x<0.", "|y\nab", {.beeps = 2, .undoSteps = 1}},
        {"d$ on an empty line", "|abc\n\nd", "xjd$k0.", "|\n\nd", {.reg = "bc", .beeps = 1, .undoSteps = 2}},
        {"a find without its character is no change", "|xyz\nab", "xdfq.", "|z\nab", {.beeps = 1, .undoSteps = 2}},
    };
    RunKeyCases(cases, UndoBackToStart);
}
// clang-format on

}  // namespace
