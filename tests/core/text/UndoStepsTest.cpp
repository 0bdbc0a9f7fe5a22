/*
 * Fills a CUndoStepLog with varied steps and checks that a walk from either end returns them
 * unchanged and in order. Mixed builds the input as CStepCopy values and Read collects a walk into
 * the same type, so a single comparison covers positions, text, order and count.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "text/UndoSteps.h"

namespace {

struct CStepCopy {
    CTextPos m_from, m_oldEnd, m_newEnd;
    std::string m_text;
    friend bool operator==(const CStepCopy&, const CStepCopy&) = default;
};

std::vector<CStepCopy> Read(const CUndoStepLog& log, bool newestFirst) {
    std::vector<CStepCopy> out;
    log.ForEach(newestFirst, [&](const CUndoStep& s) {
        // The text is copied into a string of its own, so the result does not depend on the log's
        // storage after the callback returns.
        out.push_back({s.m_from, s.m_oldEnd, s.m_newEnd, std::string(s.m_text)});
    });
    return out;
}

// Steps of every shape a run holds: same-line replacements, whole-line
// deletions, ends on lines far above or below the start, extreme numbers,
// empty texts and texts longer than a chunk.
std::vector<CStepCopy> Mixed() {
    std::vector<CStepCopy> steps = {
        {{0, 0}, {0, 3}, {0, 5}, "foo"},
        {{7, 0}, {8, 0}, {7, 0}, "deleted line\r\n"},
        {{12, 4}, {12, 4}, {14, 2}, ""},
        {{INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}, {0, 0}, "x"},
        {{0, 0}, {INT_MAX, 0}, {INT_MIN, INT_MIN}, std::string(200000, 'a')},
        {{3, 1}, {3, 2}, {3, 1}, std::string(1, '\0')},
    };
    // Remainders vary the shapes: i = 52 gives start (52, 3), old end (53, 9), new end (52, 0) and
    // the text "nn". Texts run from 0 to 49 characters, so an empty one recurs every 50 steps.
    for (int i = 0; i < 20000; ++i)
        steps.push_back({{i, i % 7}, {i + (i % 3), 9}, {i, 0}, std::string(i % 50, 'b' + i % 20)});
    return steps;
}

TEST(UndoStepLog, ReadsBackWhatWasAppendedFromEitherEnd) {
    const std::vector<CStepCopy> steps = Mixed();
    CUndoStepLog log;
    for (const CStepCopy& s : steps)
        log.Append({s.m_from, s.m_oldEnd, s.m_newEnd, s.m_text});
    EXPECT_EQ(log.GetCount(), steps.size());
    EXPECT_EQ(Read(log, false), steps);
    const std::vector<CStepCopy> reversed(steps.rbegin(), steps.rend());
    EXPECT_EQ(Read(log, true), reversed);
}

TEST(UndoStepLog, EmptyLogHasNoSteps) {
    CUndoStepLog log;
    EXPECT_EQ(log.GetCount(), 0u);
    EXPECT_TRUE(Read(log, false).empty());
    EXPECT_TRUE(Read(log, true).empty());
}

}  // namespace
