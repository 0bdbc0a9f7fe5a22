// Which lines of an edit text differ from a target text, on an alignment of
// the two: a line the target lacks, or holds otherwise, is marked itself; a
// line of the target the edit text lacks marks the place it is missing at,
// not every line after it. Read by the edit pane's painter.
#pragma once

#include <vector>

class CTextBuffer;

struct CLineDiff {
    // False for texts too long to align: the painter compares its lines at
    // equal indices, and the vectors are empty.
    bool m_aligned = false;
    // Per line of the edit text: it has no equal line in the alignment.
    std::vector<bool> m_changed;
    // Per line of the edit text (and one past the last): target lines are
    // missing right before it.
    std::vector<bool> m_missingBefore;
};

// Texts of more lines than this are not aligned: the alignment is for the
// short texts of editing questions, and a paint must not cost the length of
// a huge one.
constexpr int kLineDiffMaxLines = 20000;

CLineDiff DiffLines(const CTextBuffer& text, const CTextBuffer& target);
