#include "app/GridSurface.h"

#include <algorithm>

#include <QGlyphRun>
#include <QPainter>
#include <cmath>
#include <string>

#include "app/dialogs/DialogUtil.h"
#include "sys/Cp932.h"
#include "text/Dbcs.h"

namespace {

// Marks a code not looked up yet. It differs from kNoForm, which is a remembered result: looked
// up, and no single code point found.
constexpr uint32_t kUnknown = 0xFFFFFFFFu;

QFont MakePaneFont(int pixelSize) {
    QFont f;
    f.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                   QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("VL Gothic"),
                   QStringLiteral("TakaoGothic"), QStringLiteral("Noto Sans CJK JP"),
                   QStringLiteral("monospace")});
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setWeight(QFont::Normal);
    f.setPixelSize(pixelSize);
    return f;
}

}  // namespace

CGridFont& CGridFont::Get() {
    static CGridFont font;
    return font;
}

CGridFont::CGridFont() : m_codeCache(65536, kUnknown), m_glyphCache(65536) {
    m_font = MakePaneFont(g_charHeight);
    m_raw = QRawFont::fromFont(m_font);
    // A font whose line is taller than the cell is scaled down to fit it.
    const qreal height = m_raw.ascent() + m_raw.descent();
    if (height > g_charHeight + 0.5) {
        // Shrinks the pixel size by the ratio of cell to line height: with a 14 pixel cell and a
        // line of 16, 14 * 14 / 16 gives 12. The size never goes below 8, even if the line then
        // stays too tall.
        const int size = std::max(8, static_cast<int>(g_charHeight * g_charHeight / height));
        m_font = MakePaneFont(size);
        m_raw = QRawFont::fromFont(m_font);
    }
    // Taken after any scaling, since DrawCells puts the baseline this far below the top of the
    // cell.
    m_ascent = static_cast<int>(std::lround(m_raw.ascent()));
    m_backslash = m_font;
    if (!BackslashFace().isEmpty()) m_backslash.setFamilies({BackslashFace()});
}

uint32_t CGridFont::CodePoint(uint32_t code) {
    uint32_t& slot = m_codeCache[code & 0xFFFF];
    if (slot != kUnknown) return slot;
    char bytes[2];
    std::string_view ch;
    if (code > 0xFF) {
        bytes[0] = static_cast<char>(code >> 8);
        bytes[1] = static_cast<char>(code & 0xFF);
        ch = std::string_view(bytes, 2);
    } else {
        bytes[0] = static_cast<char>(code);
        ch = std::string_view(bytes, 1);
    }
    std::string utf8;
    // Stored before the conversion is tried, so a code that fails, or that yields more than one
    // code point, is remembered as having no form and not converted again.
    slot = kNoForm;
    if (Cp932CharToUtf8(ch, utf8)) {
        const QList<uint> ucs4 = QString::fromStdString(utf8).toUcs4();
        if (ucs4.size() == 1) slot = ucs4[0];
    }
    return slot;
}

const CGridFont::CGlyph& CGridFont::Glyph(uint32_t cp) {
    // Code points past the table share m_scratch, which is worked out anew on each call. A
    // reference to it holds only until the next such call, so callers copy what they need at once.
    CGlyph* g = cp < m_glyphCache.size() ? &m_glyphCache[cp] : &m_scratch;
    if (g->m_known && g != &m_scratch) return *g;
    *g = CGlyph{};
    g->m_known = true;
    const char32_t c = cp;
    const QList<quint32> idx = m_raw.glyphIndexesForString(QString::fromUcs4(&c, 1));
    // Glyph index 0 stands for a missing glyph. m_index then stays 0, which sends DrawCells to
    // Qt's font fallback.
    if (idx.size() == 1 && idx[0] != 0) {
        g->m_index = idx[0];
        const QList<QPointF> adv = m_raw.advancesForGlyphIndexes(idx);
        g->m_advance = adv.isEmpty() ? 0.0f : static_cast<float>(adv[0].x());
    }
    return *g;
}

namespace {

int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The text lines and display columns whose cells meet the widget rectangle
// visible, one more on every side: a glyph may reach a pixel past its cell,
// and a frame lies one pixel outside it.
CGridWindow WindowOf(const QRect& visible, CScrollPos scroll, bool lineNumbers) {
    CGridWindow w;
    w.m_firstLine =
        scroll.m_line + std::max(0, FloorDiv(visible.top() - LineToY(0), g_lineStep) - 1);
    w.m_endLine =
        scroll.m_line + std::max(0, FloorDiv(visible.bottom() - LineToY(0), g_lineStep) + 2);
    const int x0 = ColumnToX(0, lineNumbers);
    w.m_firstColumn = scroll.m_column + std::max(0, FloorDiv(visible.left() - x0, g_charWidth) - 1);
    w.m_endColumn = scroll.m_column + std::max(0, FloorDiv(visible.right() - x0, g_charWidth) + 2);
    return w;
}

}  // namespace

CGridSurface::CGridSurface(QPainter& painter, CScrollPos scroll, bool lineNumbers,
                           const QRect& visible)
    : m_painter(painter),
      m_font(CGridFont::Get()),
      m_scroll(scroll),
      m_lineNumbers(lineNumbers),
      m_window(WindowOf(visible, scroll, lineNumbers)) {
    m_run.setRawFont(m_font.RawFont());
}

CGridWindow CGridSurface::Window() const {
    return m_window;
}

QRect CGridSurface::ToWidget(const CPixelRect& r) const {
    const int x = ScrolledX(m_scroll, r.left, m_lineNumbers);
    const QRect q(x, ScrolledY(m_scroll, r.top), r.right - r.left, r.bottom - r.top);
    if (x == r.left) return q;
    // Scrolled sideways: nothing of the text area may cover the gutter (a
    // target frame lies one pixel left of its cell).
    const int left = ColumnToX(0, m_lineNumbers) - 1;
    // QRect::right() is the last pixel inside, hence the + 1. With left at 99, a rectangle
    // covering 90 to 103 keeps 103 + 1 - 99 = 5 pixels; one wholly under the gutter comes out
    // empty.
    return q.intersected(QRect(left, q.top(), std::max(0, q.right() + 1 - left), q.height()));
}

void CGridSurface::DrawText(int x, int y, std::string_view sjis, CColor color) {
    const int sx = ScrolledX(m_scroll, x, m_lineNumbers);
    const int sy = ScrolledY(m_scroll, y);
    const int left = ColumnToX(0, m_lineNumbers);
    if (sx == x || sx >= left) {
        DrawCells(sx, sy, sjis, color);
        return;
    }
    // Text scrolled sideways: what moves left of its first column would lie
    // over the line numbers.
    m_painter.save();
    m_painter.setClipRect(QRect(left, sy, 1 << 20, g_charHeight), Qt::IntersectClip);
    DrawCells(sx, sy, sjis, color);
    m_painter.restore();
    m_penSet = false;  // the pen is the one before save() again
}

void CGridSurface::DrawCells(int x, int y, std::string_view sjis, CColor color) {
    // A pen is a heap object: set only when the colour changes (the painters
    // draw line after line in one colour).
    if (!m_penSet || !(color == m_pen)) {
        m_painter.setPen(QColor(color.r, color.g, color.b));
        m_pen = color;
        m_penSet = true;
    }
    m_glyphs.clear();
    m_positions.clear();
    const int baseline = y + m_font.Ascent();
    const int n = static_cast<int>(sjis.size());
    int col = 0;
    for (int i = 0; i < n;) {
        const uint8_t b = static_cast<uint8_t>(sjis[i]);
        const int len = (IsLeadByte(b) && i + 1 < n) ? 2 : 1;
        const uint32_t code = len == 2 ? (b << 8) | static_cast<uint8_t>(sjis[i + 1]) : b;
        const int cx = x + col * g_charWidth;
        const int cellWidth = len * g_charWidth;
        const uint32_t cp = m_font.CodePoint(code);
        if (cp == ' ' || cp == 0x3000) {
            // blank: nothing to draw
        } else if (cp == '\\') {
            // The grid font draws U+005C as a yen sign; a pattern such as
            // \( must read as it is typed.
            m_painter.setFont(m_font.BackslashFont());
            m_painter.drawText(QRect(cx, y, cellWidth, g_charHeight), Qt::AlignCenter,
                               QStringLiteral("\\"));
        } else if (cp == CGridFont::kNoForm || cp < 0x20 || cp == 0x7F) {
            // One replacement cell per byte that does not convert.
            for (int k = 0; k < len; ++k)
                m_painter.drawRect(cx + k * g_charWidth + 1, y + 2, g_charWidth - 3,
                                   g_charHeight - 5);
        } else {
            const CGridFont::CGlyph& g = m_font.Glyph(cp);
            if (g.m_index != 0) {
                const float offset = std::max(0.0f, (cellWidth - g.m_advance) / 2.0f);
                m_glyphs.push_back(g.m_index);
                m_positions.emplace_back(cx + std::floor(offset), baseline);
            } else {
                // Not in the grid font: let Qt find a font that has it.
                const char32_t c = cp;
                m_painter.setFont(m_font.Font());
                m_painter.drawText(QRect(cx, y, cellWidth, g_charHeight), Qt::AlignCenter,
                                   QString::fromUcs4(&c, 1));
            }
        }
        col += len;
        i += len;
    }
    if (!m_glyphs.empty()) {
        m_run.setGlyphIndexes(m_glyphs);
        m_run.setPositions(m_positions);
        m_painter.drawGlyphRun(QPointF(0, 0), m_run);
        // The run lets go of the lists, so that clearing them for the next
        // line keeps their storage.
        m_run.setGlyphIndexes({});
        m_run.setPositions({});
    }
}

void CGridSurface::InvertRect(const CPixelRect& r) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    const QPainter::CompositionMode old = m_painter.compositionMode();
    // Flips the colours already there, so inverting the same rectangle twice restores them; the
    // black given to fillRect plays no part. The old mode is put back because later drawing shares
    // the painter.
    m_painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    const QRect q = ToWidget(r);
    if (!q.isEmpty()) m_painter.fillRect(q, Qt::black);
    m_painter.setCompositionMode(old);
}

void CGridSurface::FrameRect(const CPixelRect& r, CColor color) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    const QRect q = ToWidget(r);
    // ToWidget has cut the left side off, so drawing on would put a false edge at the gutter; the
    // whole frame is left out instead.
    if (q.width() != r.right - r.left) return;  // partly under the gutter
    const QColor qc(color.r, color.g, color.b);
    m_painter.fillRect(QRect(q.left(), q.top(), q.width(), 1), qc);
    m_painter.fillRect(QRect(q.left(), q.bottom(), q.width(), 1), qc);
    m_painter.fillRect(QRect(q.left(), q.top(), 1, q.height()), qc);
    m_painter.fillRect(QRect(q.right(), q.top(), 1, q.height()), qc);
}

void CGridSurface::FillRect(const CPixelRect& r, CColor color) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    const QRect q = ToWidget(r);
    if (!q.isEmpty()) m_painter.fillRect(q, QColor(color.r, color.g, color.b));
}
