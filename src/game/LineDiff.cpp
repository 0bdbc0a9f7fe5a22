#include "game/LineDiff.h"

#include <algorithm>
#include <string_view>

#include "text/TextBuffer.h"

namespace {

// Beyond this many cells the middle part, between the equal lines at both
// ends, is compared at equal indices instead of aligned.
constexpr long long kAlignCells = 250000;

// The longest common subsequence of text lines [a0, a1) and target lines
// [b0, b1); marks what it leaves out.
void AlignMiddle(const CTextBuffer& a, int a0, int a1, const CTextBuffer& b, int b0, int b1,
                 CLineDiff& d) {
    const int n = a1 - a0, m = b1 - b0;
    // len[i][j]: the common lines of a[a0 + i, a1) and b[b0 + j, b1).
    std::vector<int> len(static_cast<size_t>(n + 1) * static_cast<size_t>(m + 1), 0);
    auto at = [m, &len](int i, int j) -> int& {
        return len[static_cast<size_t>(i) * static_cast<size_t>(m + 1) + static_cast<size_t>(j)];
    };
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            at(i, j) = a.GetLine(a0 + i) == b.GetLine(b0 + j)
                           ? at(i + 1, j + 1) + 1
                           : std::max(at(i + 1, j), at(i, j + 1));
    int i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a.GetLine(a0 + i) == b.GetLine(b0 + j)) {
            ++i;
            ++j;
        } else if (i < n && j < m && at(i + 1, j + 1) == at(i, j)) {
            // A line in place of another: the line itself is marked, no
            // place of a missing one beside it.
            d.m_changed[static_cast<size_t>(a0 + i)] = true;
            ++i;
            ++j;
        } else if (j < m && (i == n || at(i, j + 1) >= at(i + 1, j))) {
            d.m_missingBefore[static_cast<size_t>(a0 + i)] = true;
            ++j;
        } else {
            d.m_changed[static_cast<size_t>(a0 + i)] = true;
            ++i;
        }
    }
}

}  // namespace

CLineDiff DiffLines(const CTextBuffer& text, const CTextBuffer& target) {
    const int n = text.GetLineCount(), m = target.GetLineCount();
    CLineDiff d;
    if (n > kLineDiffMaxLines || m > kLineDiffMaxLines) return d;
    d.m_aligned = true;
    d.m_changed.assign(static_cast<size_t>(n), false);
    d.m_missingBefore.assign(static_cast<size_t>(n) + 1, false);
    // The equal lines at the start and at the end are aligned as they are.
    int head = 0;
    while (head < n && head < m && text.GetLine(head) == target.GetLine(head))
        ++head;
    int tail = 0;
    while (tail < n - head && tail < m - head &&
           text.GetLine(n - 1 - tail) == target.GetLine(m - 1 - tail))
        ++tail;
    const int a1 = n - tail, b1 = m - tail;
    if (static_cast<long long>(a1 - head + 1) * (b1 - head + 1) <= kAlignCells) {
        AlignMiddle(text, head, a1, target, head, b1, d);
        return d;
    }
    for (int i = head; i < a1; ++i)
        d.m_changed[static_cast<size_t>(i)] = i >= b1 || text.GetLine(i) != target.GetLine(i);
    if (b1 - head > a1 - head) d.m_missingBefore[static_cast<size_t>(a1)] = true;
    return d;
}
