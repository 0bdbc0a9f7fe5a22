// \< and \> were applied to every start and end the matcher could choose:
// a candidate whose leftmost start was no word start gave way to a later
// start of the same end, and one whose longest end was no word end to a
// shorter end. The matcher tests only the candidate it chose (the leftmost
// start of the earliest end, extended to its longest end) and otherwise
// drops it and goes on to the next earliest end.
#include <gtest/gtest.h>

#include "KeyCase.h"

namespace {

// clang-format off
TEST(WordBoundaryCandidateRegression, OnlyTheChosenCandidateIsTested) {
    const std::vector<SKeyCase> cases = {
        {"\\> on the longest end", "|aa.", ":s/\\(aa\\)?[^ ]\\>/[&]/g<CR>", "|[aa.]"},
        {"\\> drops a candidate whose longest end is inside a word", "|a bbc a b", ":s/a[ b]*\\>/[&]/g<CR>",
         "|a bbc [a b]"},
        {"\\< drops a candidate whose leftmost start is inside a word", "|yx a", ":s/\\<\\(x a|a\\)/[&]/<CR>",
         "|yx a"},
        {"\\< in a search: the next candidate", "|zyx a x a", "/\\<\\(x a|a\\)<CR>", "zyx a |x a"},
    };
    RunKeyCases(cases, UndoBackToStart);
}
// clang-format on

}  // namespace
