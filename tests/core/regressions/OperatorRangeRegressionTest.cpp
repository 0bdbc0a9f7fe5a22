// Operator ranges that came out against their own rule: `t` onto the next
// character, `dw` and `cw` on empty lines; and the mends of those that
// reached past their case: `;` and `,` taking the rule of `t`, a count on
// `dw` from an empty line ignored.
#include <gtest/gtest.h>

#include "KeyCase.h"

namespace {

// clang-format off
TEST(OperatorRangeRegression, TillTheNextCharacterTakesTheCharacterUnderTheCursor) {
    // The end of `t` is inclusive: with x right after the cursor, `tx` does
    // not move, and the operator still acts on the character under it. It
    // beeped instead.
    const std::vector<SKeyCase> cases = {
        {"dtx", "a|bxc", "dtx", "a|xc", {.reg = "b", .undoSteps = 1}},
        {"ctx", "a|bxc", "ctxZ<Esc>", "a|Zxc", {.reg = "b", .undoSteps = 1}},
        {"ytx", "a|bxc", "ytx", "a|bxc", {.reg = "b", .undoSteps = 0}},
        {"dtx then . at the next x", "a|bxbxc", "dtxl.", "ax|xc", {.reg = "b"}},
        {"dtx with no x beeps", "a|bc", "dtx", "a|bc", {.beeps = 1, .undoSteps = 0}},
        {"dTx with x just before is empty", "ax|bc", "dTx", "ax|bc", {.beeps = 1}},
    };
    RunKeyCases(cases, UndoBackToStart);
}

TEST(OperatorRangeRegression, WordOperatorsOnAnEmptyLineTakeExactlyThatLine) {
    // `dw` on an empty line under another empty line walked back over both
    // and took two line breaks; on the first line it beeped. `cw` on an empty
    // line beeped and its typed text ran as commands.
    const std::vector<SKeyCase> cases = {
        {"dw under an empty line", "a\n\n|\nb", "dw", "a\n|\nb", {.reg = "\n"}},
        {"dw on the first line", "|\nb", "dw", "|b", {.reg = "\n", .undoSteps = 1}},
        {"dw on the first of two empty lines", "|\n\nb", "dw", "|\nb", {.reg = "\n"}},
        {"dw then . over empty lines", "a\n\n\n|\nb", "dw.", "a\n|\nb"},
        {"cw on the first line", "|\nb", "cwx<Esc>", "|x\nb", {.undoSteps = 1}},
        {"cw between lines", "a\n|\nb", "cwxy<Esc>", "a\nx|y\nb"},
        {"cW on an empty line", "a\n|\nb", "cWx<Esc>", "a\n|x\nb"},
        {"cw then . on the next empty line", "|\n\nb", "cwx<Esc>j.", "x\n|x\nb"},
    };
    RunKeyCases(cases, UndoBackToStart);
}

TEST(OperatorRangeRegression, RepeatedTillNextToTheCursorHasAnEmptyRange) {
    // `;` and `,` set the motion letter `t` as well, and took the character
    // under the cursor as `dtx` does: a `t` repeated onto a character right
    // next to the cursor does not move, and its range is empty.
    const std::vector<SKeyCase> cases = {
        {"d; after tb with b next", "|ab", "tbd;", "|ab", {.beeps = 1, .undoSteps = 0}},
        {"d; after tx that moved", "|abxcx", "txd;", "a|bxcx", {.beeps = 1, .undoSteps = 0}},
        {"d, after Tb, b next", "|bab", "$Tbd,", "b|ab", {.beeps = 1, .undoSteps = 0}},
        {"dtb with b next still takes the character", "|ab", "tbdtb", "|b", {.reg = "a", .undoSteps = 1}},
    };
    RunKeyCases(cases, UndoBackToStart);
}

TEST(OperatorRangeRegression, ACountOnAWordOperatorFromAnEmptyLineStepsTheMotion) {
    // The rule that `dw` on an empty line removes exactly that line applied
    // to any count: `d2w` there removed the line and nothing more. A count
    // steps the word motion; the end rule applies to the last step.
    const std::vector<SKeyCase> cases = {
        {"d2w", "|\nfoo bar\nbaz", "d2w", "|bar\nbaz", {.reg = "\nfoo ", .undoSteps = 1}},
        {"2dw", "|\nfoo bar\nbaz", "2dw", "|bar\nbaz", {.reg = "\nfoo ", .undoSteps = 1}},
        {"d2W", "|\nfoo bar\nbaz", "d2W", "|bar\nbaz", {.reg = "\nfoo ", .undoSteps = 1}},
        {"d3w ends at the end of the line left", "|\nfoo bar\nbaz", "d3w", "|\nbaz", {.reg = "\nfoo bar"}},
        {"d2w under a line", "a\n|\nfoo bar", "d2w", "a\n|bar"},
        {"d2w that makes one step takes the one line", "a\n\n|\n", "d2w", "a\n|\n", {.reg = "\n"}},
    };
    RunKeyCases(cases, UndoBackToStart);
}
// clang-format on

}  // namespace
