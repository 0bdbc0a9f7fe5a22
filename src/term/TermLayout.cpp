/*
 * Splits the terminal's rows and columns between panes, labels and status line; a small size is
 * only flagged.
 */
#include "term/TermLayout.h"

CTermLayout ComputeLayout(int width, int height) {
    CTermLayout l;
    l.m_tooSmall = width < kMinTermWidth || height < kMinTermHeight;
    l.m_statusRow = height - 1;
    l.m_sideBySide = width >= kSideBySideWidth;
    if (l.m_sideBySide) {
        // One column stays free between the panes: width 80 gives 39 and 40 columns.
        const int left = (width - 1) / 2;
        l.m_edit = {0, 1, left, height - 2};
        l.m_target = {left + 1, 1, width - left - 1, height - 2};
        l.m_targetLabelRow = 0;
        l.m_targetLabelCol = left + 1;
    } else {
        const int panes = height - 3;  // two label rows and the status line
        // The upper pane takes an odd row: 21 rows split 11 and 10.
        const int top = (panes + 1) / 2;
        l.m_edit = {0, 1, width, top};
        l.m_targetLabelRow = 1 + top;
        l.m_targetLabelCol = 0;
        l.m_target = {0, l.m_targetLabelRow + 1, width, panes - top};
    }
    return l;
}
