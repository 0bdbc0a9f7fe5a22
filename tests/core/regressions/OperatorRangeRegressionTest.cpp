// Operator ranges that came out against their own rule: `t` onto the next
// character, `dw` and `cw` on empty lines.
#include <gtest/gtest.h>

#include "EditCase.h"

namespace {

// clang-format off
TEST(OperatorRangeRegression, TillTheNextCharacterTakesTheCharacterUnderTheCursor) {
    // The end of `t` is inclusive: with x right after the cursor, `tx` does
    // not move, and the operator still acts on the character under it. It
    // beeped instead.
    const SEditCase cases[] = {
        {"dtx", {"abxc"}, {0, 1}, "dtx", {"axc"}, {0, 1}, {.reg = "b", .undoSteps = 1}},
        {"ctx", {"abxc"}, {0, 1}, "ctxZ<Esc>", {"aZxc"}, {0, 1}, {.reg = "b", .undoSteps = 1}},
        {"ytx", {"abxc"}, {0, 1}, "ytx", {"abxc"}, {0, 1}, {.reg = "b", .undoSteps = 0}},
        {"d; after tx", {"abxcx"}, {0, 0}, "txd;", {"axcx"}, {0, 1}, {.reg = "b"}},
        {"dtx then . at the next x", {"abxbxc"}, {0, 1}, "dtxl.", {"axxc"}, {0, 2}, {.reg = "b"}},
        {"dtx with no x beeps", {"abc"}, {0, 1}, "dtx", {"abc"}, {0, 1}, {.beeps = 1, .undoSteps = 0}},
        {"dTx with x just before is empty", {"axbc"}, {0, 2}, "dTx", {"axbc"}, {0, 2}, {.beeps = 1}},
    };
    for (const SEditCase& c : cases)
        CheckCase(c);
}

TEST(OperatorRangeRegression, WordOperatorsOnAnEmptyLineTakeExactlyThatLine) {
    // `dw` on an empty line under another empty line walked back over both
    // and took two line breaks; on the first line it beeped. `cw` on an empty
    // line beeped and its typed text ran as commands.
    const SEditCase cases[] = {
        {"dw under an empty line", {"a", "", "", "b"}, {2, 0}, "dw", {"a", "", "b"}, {1, 0}, {.reg = "\n"}},
        {"dw on the first line", {"", "b"}, {0, 0}, "dw", {"b"}, {0, 0}, {.reg = "\n", .undoSteps = 1}},
        {"dw on the first of two empty lines", {"", "", "b"}, {0, 0}, "dw", {"", "b"}, {0, 0}, {.reg = "\n"}},
        {"dw then . over empty lines", {"a", "", "", "", "b"}, {3, 0}, "dw.", {"a", "", "b"}, {1, 0}},
        {"cw on the first line", {"", "b"}, {0, 0}, "cwx<Esc>", {"x", "b"}, {0, 0}, {.undoSteps = 1}},
        {"cw between lines", {"a", "", "b"}, {1, 0}, "cwxy<Esc>", {"a", "xy", "b"}, {1, 1}},
        {"cW on an empty line", {"a", "", "b"}, {1, 0}, "cWx<Esc>", {"a", "x", "b"}, {1, 0}},
        {"cw then . on the next empty line", {"", "", "b"}, {0, 0}, "cwx<Esc>j.", {"x", "x", "b"}, {1, 0}},
    };
    for (const SEditCase& c : cases)
        CheckCase(c);
}
// clang-format on

}  // namespace
