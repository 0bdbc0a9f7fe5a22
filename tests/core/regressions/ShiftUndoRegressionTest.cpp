// `>>` and `<<` on the final empty line (which is never shifted) left no
// undo step, so the `u` after them took back the change before.
#include <gtest/gtest.h>

#include "KeyCase.h"

namespace {

// clang-format off
TEST(ShiftUndoRegression, AShiftThatChangesNoLineIsStillOneUndoStep) {
    const std::vector<SKeyCase> cases = {
        {">> on the final empty line", "|a\nb", "xGj>>u", "\n|b", {.undoSteps = 1}},
        {"<< on the final empty line", "|a\nb", "xGj<<u", "\n|b", {.undoSteps = 1}},
        {"<< on a line without indent", "|a\nb", "xj<<u", "\n|b", {.undoSteps = 1}},
        {">> on an empty line", "|ab\n\nc", "xj>>u", "b\n|\nc", {.undoSteps = 1}},
        {">> on the final line, then redo", "|a\nb", "xGj>>uU", "\n|b", {.undoSteps = 2}},
    };
    RunKeyCases(cases, UndoBackToStart);
}
// clang-format on

}  // namespace
