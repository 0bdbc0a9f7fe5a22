// Painting of the edit pane and the repaint requests the engine and the game
// make; the line painter shared with the target pane.
#include <cstdio>
#include <string>

#include "game/Draw.h"
#include "game/QorvexApp.h"
#include "game/QorvexDoc.h"
#include "text/Dbcs.h"
#include "text/TextBuffer.h"
#include "vi/ViEditView.h"

void ExpandTabs(std::string_view line, std::string& out) {
    out.clear();
    for (const char c : line) {
        if (static_cast<int>(out.size()) >= kDrawLineMax) break;
        if (c == '\t') {
            const size_t next = (out.size() & ~size_t{3}) + 4;
            const size_t stop = next < size_t{kDrawLineMax} ? next : size_t{kDrawLineMax};
            out.append(stop - out.size(), ' ');
        } else {
            out.push_back(c);
        }
    }
}

void DrawTextLine(CDrawSurface& surface, int x, int y, std::string_view line, bool last) {
    std::string expanded;
    ExpandTabs(line, expanded);
    if (!expanded.empty()) surface.DrawText(x, y, expanded, kTextColor);
    if (last)
        surface.DrawText(x + g_charWidth * static_cast<int>(expanded.size()), y, "[EOF]",
                         kEofColor);
}

void DrawTextBody(CDrawSurface& surface, const CTextBuffer& text, bool lineNumbers) {
    const int n = text.GetLineCount();
    if (lineNumbers) {
        char label[32];
        for (int i = 1; i <= n; ++i) {
            std::snprintf(label, sizeof label, "%*d: ", 6, i);
            surface.DrawText(0, LineToY(i - 1), label, kTextColor);
        }
    }
    const int x = ColumnToX(0, lineNumbers);
    for (int i = 0; i < n; ++i)
        DrawTextLine(surface, x, LineToY(i), text.GetLine(i), i == n - 1);
}

namespace {

// Width of the cell(s) of the character at byte column c: two cells for a
// lead byte, one for anything else (a tab or the end of the line included).
int CellWidthAt(std::string_view line, int c) {
    return IsLeadByte(ByteAt(line, c)) ? 2 * g_charWidth : g_charWidth;
}

}  // namespace

void CViEditView::OnDraw(CDrawSurface& surface) {
    const bool lineNumbers = m_app.m_lineNumber;
    const CTextBuffer& text = m_doc.m_text;
    DrawTextBody(surface, text, lineNumbers);
    if (!m_playing) return;

    // The cursor: a bar in insert mode, the full cell in replace mode, the
    // lower half of the cell otherwise.
    if (m_curPos.m_line >= 0 && m_curPos.m_line < text.GetLineCount()) {
        const int x = ColumnToX(m_curColumn, lineNumbers);
        const int y = LineToY(m_curPos.m_line);
        const int w = CellWidthAt(text.GetLine(m_curPos.m_line), m_curPos.m_column);
        CPixelRect r;
        switch (m_vi.m_mode) {
            case kModeInsert:
                r = {x, y, x + 2, y + g_charHeight};
                break;
            case kModeReplace:
                r = {x, y, x + w, y + g_charHeight};
                break;
            default:
                r = {x, y + g_charHeight / 2, x + w, y + g_charHeight};
                break;
        }
        surface.InvertRect(r);
    }

    // The target of a cursor-movement question: a red frame one pixel outside
    // the target cell(s).
    if (!m_doc.m_editQuestion) {
        const CTextPos t = m_doc.m_targetPos;
        if (t.m_line >= 0 && t.m_line < text.GetLineCount()) {
            const std::string& line = text.GetLine(t.m_line);
            const int x = ColumnToX(GetDisplayColumn(line, t.m_column), lineNumbers);
            const int y = LineToY(t.m_line);
            const int w = CellWidthAt(line, t.m_column);
            surface.FrameRect({x - 1, y - 1, x + w + 1, y + g_charHeight + 1}, kTargetColor);
        }
    }
}

void CViEditView::InvalidateCursor() {
    const int x = ColumnToX(m_curColumn, m_app.m_lineNumber);
    const int y = LineToY(m_curPos.m_line);
    m_host.InvalidateRect(EPane::Edit, {x, y, x + 2 * g_charWidth, y + g_charHeight});
}

void CViEditView::InvalidateLine(int line) {
    m_host.InvalidateBand(EPane::Edit, LineToY(line), LineToY(line + 1));
}

void CViEditView::InvalidateAllText() {
    m_host.InvalidateAll(EPane::Edit);
}

void CViEditView::UpdateWindowNow() {
    m_host.UpdateNow(EPane::Edit);
}
