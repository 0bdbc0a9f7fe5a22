/*
 * Scrolls lines and columns separately through one clamp that starts from the previous position,
 * so during a game the view stays put while target and cursor are inside its margins.
 */
#include "game/PaneScroll.h"

#include <algorithm>

#include "game/Draw.h"
#include "game/GameController.h"
#include "game/QorvexDoc.h"
#include "text/TextBuffer.h"
#include "vi/ViEditView.h"

namespace {

void KeepAxis(int& first, int point, int size, int margin) {
    // Capped so that both tests below can hold at once: a size of 5 turns a margin of 4 into 2.
    margin = std::max(0, std::min(margin, (size - 1) / 2));
    if (point < first + margin) first = point - margin;
    // With first 0, size 10 and margin 2, point 9 exceeds 7 and first becomes 2.
    if (point > first + size - 1 - margin) first = point - size + 1 + margin;
    if (first < 0) first = 0;
}

}  // namespace

void KeepInView(CScrollPos& scroll, int line, int column, int lines, int columns) {
    KeepAxis(scroll.m_line, line, lines, 2);
    KeepAxis(scroll.m_column, column, columns, 4);
}

void FollowGame(CScrollPos& scroll, CGameController& game, int lines, int columns) {
    if (!game.m_playing) {
        scroll = {};
        return;
    }
    const CQorvexDoc& doc = game.Doc();
    const CViEditView& view = game.View();
    if (!doc.m_editQuestion) {
        const CTextPos t = doc.m_targetPos;
        // A target line outside the text is skipped, as the display column is computed from that
        // line.
        if (t.m_line >= 0 && t.m_line < doc.m_text.GetLineCount())
            KeepInView(scroll, t.m_line, GetDisplayColumn(doc.m_text.GetLine(t.m_line), t.m_column),
                       lines, columns);
    }
    // The cursor comes last: when both cannot be seen at once, it wins.
    KeepInView(scroll, view.m_curPos.m_line, view.m_curColumn, lines, columns);
}

int ScrolledY(const CScrollPos& scroll, int y) {
    return y - scroll.m_line * g_lineStep;
}

int ScrolledX(const CScrollPos& scroll, int x, bool lineNumbers) {
    return x >= ColumnToX(0, lineNumbers) - 1 ? x - scroll.m_column * g_charWidth : x;
}
