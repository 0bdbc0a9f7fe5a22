// The drawing surface of both panes on a QPainter: Shift-JIS text laid out
// one character per cell of the 7 by 14 grid, exact pixel inversion and
// frames.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QRect>
#include <cstdint>
#include <vector>

#include "game/Draw.h"
#include "game/PaneScroll.h"

class QPainter;

// The fixed-pitch Japanese font of the panes with its caches: Shift-JIS code
// to Unicode, and Unicode to glyph. One per process.
class CGridFont {
public:
    static CGridFont& Get();

    const QFont& Font() const { return m_font; }
    const QRawFont& RawFont() const { return m_raw; }
    // The font of the backslash cell: same size, a face whose U+005C is a
    // backslash.
    const QFont& BackslashFont() const { return m_backslash; }
    int Ascent() const { return m_ascent; }

    // Unicode form of one Shift-JIS character (code = byte, or lead * 256 +
    // trail); kNoForm when it has none.
    static constexpr uint32_t kNoForm = 0xFFFFFFFEu;
    uint32_t CodePoint(uint32_t code);

    struct CGlyph {
        uint32_t m_index = 0;  // 0: the font lacks it; drawn through Qt's fallback
        float m_advance = 0;
        bool m_known = false;
    };
    const CGlyph& Glyph(uint32_t cp);

private:
    CGridFont();

    QFont m_font;
    QRawFont m_raw;
    QFont m_backslash;
    int m_ascent = 12;
    std::vector<uint32_t> m_codeCache;  // 65536 entries, 0xFFFFFFFF unknown
    std::vector<CGlyph> m_glyphCache;   // basic multilingual plane
    CGlyph m_scratch;
};

class CGridSurface : public CDrawSurface {
public:
    // scroll: the first line and display column the pane shows (the gutter
    // of line numbers, if any, stays in place); visible: the widget
    // rectangle being painted (the painters walk only the lines and columns
    // inside it).
    CGridSurface(QPainter& painter, CScrollPos scroll, bool lineNumbers, const QRect& visible);

    CGridWindow Window() const override;
    void DrawText(int x, int y, std::string_view sjis, CColor color) override;
    void InvertRect(const CPixelRect& rect) override;
    void FrameRect(const CPixelRect& rect, CColor color) override;
    void FillRect(const CPixelRect& rect, CColor color) override;

private:
    // The widget rectangle of a grid rectangle.
    QRect ToWidget(const CPixelRect& r) const;
    void DrawCells(int x, int y, std::string_view sjis, CColor color);

    QPainter& m_painter;
    CGridFont& m_font;
    CScrollPos m_scroll;
    bool m_lineNumbers;
    CGridWindow m_window;
    CColor m_pen;
    bool m_penSet = false;
    // One line's glyphs, kept across the lines of a paint (cleared, not
    // freed) so that a line allocates nothing.
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
    QGlyphRun m_run;
};
