// Where the parts of the terminal screen go: a label row, the two panes side
// by side when the terminal is wide enough (else one above the other), and
// the status line at the bottom. Both panes scroll together, line for line,
// so that equal lines of the edit and target texts stay level.
#pragma once

#include "game/PaneScroll.h"
#include "term/TermSurface.h"

constexpr int kMinTermWidth = 40;
constexpr int kMinTermHeight = 12;
// Panes side by side from this width on.
constexpr int kSideBySideWidth = 80;

struct CTermLayout {
    bool m_tooSmall = false;
    bool m_sideBySide = true;
    CPaneRect m_edit;
    CPaneRect m_target;
    int m_editLabelRow = 0;
    int m_targetLabelRow = 0;
    int m_targetLabelCol = 0;
    int m_statusRow = 0;
};

CTermLayout ComputeLayout(int width, int height);
