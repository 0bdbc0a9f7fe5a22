#include "term/TermLayout.h"

#include <algorithm>

CTermLayout ComputeLayout(int width, int height) {
    CTermLayout l;
    l.m_tooSmall = width < kMinTermWidth || height < kMinTermHeight;
    l.m_statusRow = height - 1;
    l.m_sideBySide = width >= kSideBySideWidth;
    if (l.m_sideBySide) {
        const int left = (width - 1) / 2;
        l.m_edit = {0, 1, left, height - 2};
        l.m_target = {left + 1, 1, width - left - 1, height - 2};
        l.m_targetLabelRow = 0;
        l.m_targetLabelCol = left + 1;
    } else {
        const int panes = height - 3;  // two label rows and the status line
        const int top = (panes + 1) / 2;
        l.m_edit = {0, 1, width, top};
        l.m_targetLabelRow = 1 + top;
        l.m_targetLabelCol = 0;
        l.m_target = {0, l.m_targetLabelRow + 1, width, panes - top};
    }
    return l;
}

namespace {

void KeepAxis(int& first, int point, int size, int margin) {
    margin = std::min(margin, (size - 1) / 2);
    if (margin < 0) margin = 0;
    if (point < first + margin) first = point - margin;
    if (point > first + size - 1 - margin) first = point - size + 1 + margin;
    if (first < 0) first = 0;
}

}  // namespace

void KeepInView(CScrollPos& scroll, int line, int column, int lines, int columns) {
    KeepAxis(scroll.m_line, line, lines, 2);
    KeepAxis(scroll.m_column, column, columns, 4);
}
