// Painting of the edit pane; the line painter shared with the target pane.
#include <cstdio>
#include <string>

#include "game/Draw.h"
#include "game/GameController.h"
#include "game/LineDiff.h"
#include "game/QorvexApp.h"
#include "game/QorvexDoc.h"
#include "text/Dbcs.h"
#include "text/TextBuffer.h"
#include "vi/ViEditView.h"

namespace {

// Cells a character starting at byte i and display column col takes: a tab
// reaches the next multiple of 4, a double-byte character takes two.
int CellsAt(std::string_view line, size_t i, int col) {
    if (line[i] == '\t') return (col / 4 + 1) * 4 - col;
    return IsLeadByte(static_cast<uint8_t>(line[i])) && i + 1 < line.size() ? 2 : 1;
}

}  // namespace

CCellSpan ExpandCells(std::string_view line, int first, int end, std::string& out) {
    out.clear();
    CCellSpan span;
    size_t i = 0;
    int col = 0;
    // Up to the window: only the widths are read.
    while (i < line.size()) {
        const int cells = CellsAt(line, i, col);
        if (col + cells > first) break;
        col += cells;
        i += line[i] != '\t' && cells == 2 ? 2 : 1;
    }
    span.m_column = col;
    if (i < line.size() && line[i] == '\t' && col < first) span.m_column = col = first;
    while (i < line.size() && col < end) {
        const int cells = CellsAt(line, i, col);
        if (line[i] == '\t') {
            // A tab the window's right edge cuts fills only up to it.
            const int stop = col + cells < end ? col + cells : end;
            out.append(static_cast<size_t>(stop - col), ' ');
            col += cells;
            ++i;
            continue;
        }
        const size_t bytes = cells == 2 ? 2 : 1;
        out.append(line.substr(i, bytes));
        col += cells;
        i += bytes;
    }
    span.m_lineEnds = i >= line.size();
    span.m_endColumn = col;
    return span;
}

void ExpandTabs(std::string_view line, std::string& out) {
    ExpandCells(line, 0, INT_MAX, out);
}

void DrawTextLine(CDrawSurface& surface, int x, int y, std::string_view line, bool last,
                  std::string& scratch) {
    const CGridWindow w = surface.Window();
    const CCellSpan span = ExpandCells(line, w.m_firstColumn, w.m_endColumn, scratch);
    if (!scratch.empty()) surface.DrawText(x + g_charWidth * span.m_column, y, scratch, kTextColor);
    if (last && span.m_lineEnds)
        surface.DrawText(x + g_charWidth * span.m_endColumn, y, "[EOF]", kEofColor);
}

void DrawTextLine(CDrawSurface& surface, int x, int y, std::string_view line, bool last) {
    std::string scratch;
    DrawTextLine(surface, x, y, line, last, scratch);
}

CLineRange VisibleLines(const CDrawSurface& surface, int lineCount) {
    const CGridWindow w = surface.Window();
    CLineRange r;
    r.m_first = w.m_firstLine < 0 ? 0 : w.m_firstLine;
    r.m_end = w.m_endLine < lineCount ? w.m_endLine : lineCount;
    if (r.m_end < r.m_first) r.m_end = r.m_first;
    return r;
}

void DrawTextBody(CDrawSurface& surface, const CTextBuffer& text, bool lineNumbers) {
    const int n = text.GetLineCount();
    const CLineRange lines = VisibleLines(surface, n);
    if (lineNumbers) {
        char label[32];
        for (int i = lines.m_first; i < lines.m_end; ++i) {
            std::snprintf(label, sizeof label, "%*d: ", 6, i + 1);
            surface.DrawText(0, LineToY(i), label, kTextColor);
        }
    }
    const int x = ColumnToX(0, lineNumbers);
    std::string scratch;
    for (int i = lines.m_first; i < lines.m_end; ++i)
        DrawTextLine(surface, x, LineToY(i), text.GetLine(i), i == n - 1, scratch);
}

void DrawBlankMarks(CDrawSurface& surface, int x, int y, std::string_view line) {
    const CGridWindow w = surface.Window();
    size_t end = line.size();
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t'))
        --end;
    int col = 0;
    for (size_t i = 0; i < line.size() && col < w.m_endColumn; ++i) {
        const int cells = CellsAt(line, i, col);
        const bool shown = col + cells > w.m_firstColumn;
        const int cx = x + col * g_charWidth;
        if (line[i] == '\t') {
            const int next = col + cells;
            if (shown) {
                const int right = x + next * g_charWidth - 2;
                const int mid = y + g_charHeight / 2;
                surface.FillRect({cx + 1, mid, right, mid + 1}, kBlankMarkColor);
                surface.FillRect({right - 1, mid - 2, right, mid + 3}, kBlankMarkColor);
            }
            col = next;
            continue;
        }
        if (shown && i >= end && line[i] == ' ') {
            const int dx = cx + g_charWidth / 2 - 1, dy = y + g_charHeight / 2;
            surface.FillRect({dx, dy, dx + 2, dy + 2}, kBlankMarkColor);
        }
        col += cells;
        if (cells == 2) ++i;
    }
}

namespace {

// Width of the cell(s) of the character at byte column c: two cells for a
// lead byte, one for anything else (a tab or the end of the line included).
int CellWidthAt(std::string_view line, int c) {
    return IsLeadByte(ByteAt(line, c)) ? 2 * g_charWidth : g_charWidth;
}

}  // namespace

void DrawBlankMarksOf(CDrawSurface& surface, const CTextBuffer& text, bool lineNumbers) {
    const int x = ColumnToX(0, lineNumbers);
    const CLineRange lines = VisibleLines(surface, text.GetLineCount());
    for (int i = lines.m_first; i < lines.m_end; ++i)
        DrawBlankMarks(surface, x, LineToY(i), text.GetLine(i));
}

void DrawDiffMarks(CDrawSurface& surface, const CTextBuffer& text, const CTextBuffer& target) {
    const CLineDiff diff = DiffLines(text, target);
    const int n = text.GetLineCount();
    const CLineRange lines = VisibleLines(surface, n);
    // The place of missing lines is marked across the gap above a line, or
    // below the last one.
    const int end = lines.m_end == n ? n + 1 : lines.m_end;
    for (int i = lines.m_first; i < end; ++i) {
        const int y = LineToY(i);
        const bool changed = i < n && (diff.m_aligned ? diff.m_changed[static_cast<size_t>(i)]
                                                      : i >= target.GetLineCount() ||
                                                            text.GetLine(i) != target.GetLine(i));
        if (changed) surface.FillRect({1, y, 4, y + g_charHeight}, kDiffMarkColor);
        if (diff.m_aligned && diff.m_missingBefore[static_cast<size_t>(i)])
            surface.FillRect({0, y - 2, 2 * g_charWidth, y + 1}, kDiffMarkColor);
    }
}

void CGameController::OnDraw(CDrawSurface& surface) {
    const bool lineNumbers = m_app.m_lineNumber;
    const CTextBuffer& text = m_doc.m_text;
    DrawTextBody(surface, text, lineNumbers);
    // An editing question: the blanks marked as the target pane marks them,
    // and a faint mark in the left margin of every line that differs from
    // the target on an alignment of the two texts (a line the target has and
    // the text lacks marks the place it is missing at); updated with each
    // change's repaint.
    if (m_doc.m_editQuestion) DrawBlankMarksOf(surface, text, lineNumbers);
    if (m_doc.m_editQuestion && !m_doc.m_noTarget) DrawDiffMarks(surface, text, m_doc.m_target);
    if (!InPlay()) return;
    const CTextPos& cur = m_view.m_curPos;

    // The cursor: a bar in insert mode, the full cell in replace mode, the
    // lower half of the cell otherwise.
    if (cur.m_line >= 0 && cur.m_line < text.GetLineCount()) {
        const int x = ColumnToX(m_view.m_curColumn, lineNumbers);
        const int y = LineToY(cur.m_line);
        const int w = CellWidthAt(text.GetLine(cur.m_line), cur.m_column);
        CPixelRect r;
        switch (m_view.m_vi.m_mode) {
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

    if (!m_doc.m_editQuestion) DrawTargetFrame(surface, text, m_doc.m_targetPos, lineNumbers);
}

void DrawTargetFrame(CDrawSurface& surface, const CTextBuffer& text, const CTextPos& pos,
                     bool lineNumbers) {
    if (pos.m_line < 0 || pos.m_line >= text.GetLineCount()) return;
    std::string_view line = text.GetLine(pos.m_line);
    const int x = ColumnToX(GetDisplayColumn(line, pos.m_column), lineNumbers);
    const int y = LineToY(pos.m_line);
    const int w = CellWidthAt(line, pos.m_column);
    surface.FrameRect({x - 1, y - 1, x + w + 1, y + g_charHeight + 1}, kTargetColor);
}
