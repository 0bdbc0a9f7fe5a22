/*
 * Turns the game history of the application and the par values of the document into a painted
 * chart, in three separate steps. CollectRecordChartData copies the figures into a plain
 * CRecordChartData, LayoutRecordChart computes rectangles and points from it without drawing, and
 * PaintRecordChart runs that layout and draws the result. The window keeps the last collected
 * figures in m_data; Refresh replaces them and asks for a repaint, and paintEvent draws from
 * m_data without reading the records. OpenRecordChart and RefreshRecordChart find the window again
 * among the main window's children by its object name.
 */
#include "app/dialogs/RecordChart.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "app/dialogs/DialogUtil.h"
#include "game/QorvexApp.h"
#include "game/QorvexDoc.h"

namespace {

// Marks a history slot without a game. An average at or above it means that there is no average.
constexpr double kEmptyTime = 2147483647.0;
constexpr int kEmptyStroke = 2147483647;
constexpr int kSlots = 20;

const QColor kPointColor(0x1f, 0x4e, 0x9a);
const QColor kParColor(0xc0, 0x28, 0x28);
const QColor kAverageColor(0x2e, 0x8b, 0x3a);
const QColor kGridColor(0xdd, 0xdd, 0xdd);
const QColor kBarColor(0x4a, 0x7e, 0xc8);
const QColor kPrefixBarColor(0xd0, 0x8a, 0x2a);
const QColor kTrackColor(0xee, 0xee, 0xee);

// The smallest 1, 2 or 5 times a power of ten not below x.
double NiceStep(double x) {
    // Zero, negative values and NaN all fail this test; log10 below needs a positive number.
    if (!(x > 0)) return 1;
    const double p = std::pow(10.0, std::floor(std::log10(x)));
    // For x = 34.5, p is 10 and the candidates are 10, 20 and 50, so the step is 50. The factor 10
    // is needed for x above 5 * p: 70 gives 100.
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * p >= x) return m * p;
    }
    // Reached only when rounding in the logarithm leaves 10 * p just below x.
    return 10 * p;
}

QString TimeAxisTitle() {
    return QString::fromUtf8("タイム (秒)");
}
QString StrokeAxisTitle() {
    return QString::fromUtf8("ストローク (回)");
}

QString FormatValue(double v) {
    return QString::number(v, 'f', 2);
}

// Format 'g' drops trailing zeros, so ticks read 0.5 or 50 rather than 0.50 or 50.00.
QString TickText(double v) {
    return QString::number(v, 'g', 10);
}

// Scales one chart so that par, every game and the average fit, then places the plot inside the
// frame. With par 100, a highest game of 120 and a lower average, the top is 120 * 1.15 = 138, the
// step NiceStep(34.5) = 50 and m_max 150, with ticks at 0, 50, 100 and 150. minLeft is an x
// coordinate, not a width: the plot starts there or further right.
CLineChartGeometry LayoutLine(const QRectF& frame, const std::vector<CChartGame>& games, bool time,
                              double par, double average, const QFontMetricsF& fm,
                              double minLeft = 0) {
    CLineChartGeometry g;
    g.m_frame = frame;
    double top = par;
    for (const CChartGame& game : games)
        top = std::max(top, time ? game.m_time : double(game.m_stroke));
    const bool hasAverage = average < kEmptyTime;
    if (hasAverage) top = std::max(top, average);
    // Headroom for the rank labels over the highest point.
    top = std::max(top * 1.15, 1.0);
    // The top is at least 1 here, so step and m_max are positive and YOf can divide by m_max even
    // when par is 0 and there are no games.
    const double step = NiceStep(top / 4);
    // The small subtraction keeps a top that is a whole number of steps from gaining an extra step
    // through rounding error.
    g.m_max = std::ceil(top / step - 1e-9) * step;
    // Adding step repeatedly gathers rounding error; the half step of tolerance keeps the tick at
    // m_max from being lost.
    for (double v = 0; v <= g.m_max + step / 2; v += step)
        g.m_ticks.push_back(v);

    double labelWidth = 0;
    for (double v : g.m_ticks)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(TickText(v)));
    const double lh = fm.height();
    // The tick labels stand left of the axis, so the widest one decides how much room the plot
    // gives up.
    const double left = std::max(minLeft, frame.left() + labelWidth + lh * 0.6);
    const double titleBand = lh * 1.9;
    const double axisBand = lh * 1.6;
    g.m_plot = QRectF(QPointF(left, frame.top() + titleBand),
                      QPointF(frame.right() - lh * 0.5, frame.bottom() - axisBand));
    // One point per game in the same order: PaintLineChart uses the index of a point to look up
    // the rank in m_games.
    for (const CChartGame& game : games)
        g.m_points.emplace_back(SlotX(g.m_plot, game.m_slot),
                                g.YOf(time ? game.m_time : double(game.m_stroke)));
    g.m_parY = g.YOf(par);
    g.m_hasAverage = hasAverage;
    // Without an average m_avgY is just 0 and says nothing; test m_hasAverage before using it.
    g.m_avgY = hasAverage ? g.YOf(average) : 0;
    return g;
}

void DrawCentredText(QPainter& p, const QRectF& r, const QString& text) {
    p.drawText(r, Qt::AlignCenter, text);
}

// g must have been laid out from the same d and the same time flag, because the points are matched
// with d.m_games by index and the legend figures are read from d.
void PaintLineChart(QPainter& p, const CLineChartGeometry& g, const CRecordChartData& d, bool time,
                    const QFont& font) {
    const QFontMetricsF fm(font, p.device());
    const double lh = fm.height();
    p.setFont(font);

    // Title and legend.
    p.setPen(Qt::black);
    const QRectF titleRect(g.m_frame.left(), g.m_frame.top(), g.m_frame.width(), lh * 1.2);
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
               time ? TimeAxisTitle() : StrokeAxisTitle());
    const double par = time ? d.m_parTime : d.m_parStroke;
    const double avg = time ? d.m_avgTime : d.m_avgStroke;
    QString parText = QString::fromUtf8("基準 ") + TickText(par);
    QString avgText = QString::fromUtf8("最近10回平均 ") + FormatValue(avg);
    // The legend is built from right to left: x is the right edge of the next entry, so the entry
    // added first ends up rightmost.
    double x = g.m_frame.right() - lh * 0.5;
    auto legend = [&](const QString& text, const QColor& color, Qt::PenStyle style) {
        const double w = fm.horizontalAdvance(text);
        x -= w;
        p.setPen(Qt::black);
        p.drawText(QRectF(x, titleRect.top(), w, titleRect.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
        const double y = titleRect.center().y();
        p.setPen(QPen(color, 2, style));
        p.drawLine(QPointF(x - lh * 2.0, y), QPointF(x - lh * 0.3, y));
        // The line sample reaches 2 line heights left of the text; moving by 3 leaves one line
        // height before the next entry.
        x -= lh * 3.0;
    };
    if (g.m_hasAverage) legend(avgText, kAverageColor, Qt::DashLine);
    legend(parText, kParColor, Qt::SolidLine);

    // Grid and axes.
    for (double v : g.m_ticks) {
        const double y = g.YOf(v);
        p.setPen(QPen(kGridColor, 1));
        p.drawLine(QPointF(g.m_plot.left(), y), QPointF(g.m_plot.right(), y));
        p.setPen(Qt::black);
        p.drawText(
            QRectF(g.m_frame.left(), y - lh / 2, g.m_plot.left() - g.m_frame.left() - lh * 0.3, lh),
            Qt::AlignRight | Qt::AlignVCenter, TickText(v));
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(g.m_plot.bottomLeft(), g.m_plot.bottomRight());
    p.drawLine(g.m_plot.bottomLeft(), g.m_plot.topLeft());
    // Games back, under the columns of slots 19, 14, 9, 4 and 0.
    for (int slot : {19, 14, 9, 4, 0}) {
        const double sx = SlotX(g.m_plot, slot);
        p.drawLine(QPointF(sx, g.m_plot.bottom()), QPointF(sx, g.m_plot.bottom() + lh * 0.25));
        // Slots count from 0 but the labels from 1: slot 4 is labelled as 5 games back and slot 19
        // as 20.
        const QString label =
            slot == 0 ? QString::fromUtf8("最新") : QString::fromUtf8("%1回前").arg(slot + 1);
        p.drawText(QRectF(sx - lh * 3, g.m_plot.bottom() + lh * 0.25, lh * 6, lh),
                   Qt::AlignHCenter | Qt::AlignTop, label);
    }

    // The axes and the par line are drawn even without games; the message stands in the middle of
    // the plot.
    if (d.m_games.empty()) {
        p.setPen(Qt::darkGray);
        DrawCentredText(p, g.m_plot, NoRecordText());
    }

    // Par and average lines.
    p.setPen(QPen(kParColor, 2));
    p.drawLine(QPointF(g.m_plot.left(), g.m_parY), QPointF(g.m_plot.right(), g.m_parY));
    if (g.m_hasAverage) {
        p.setPen(QPen(kAverageColor, 2, Qt::DashLine));
        p.drawLine(QPointF(g.m_plot.left(), g.m_avgY), QPointF(g.m_plot.right(), g.m_avgY));
    }

    // The games, joined oldest to newest, each with its rank above it.
    if (g.m_points.size() > 1) {
        // Empty slots have no point, so the line runs straight across their columns.
        p.setPen(QPen(kPointColor, 1.5));
        QPainterPath path(g.m_points.front());
        for (size_t i = 1; i < g.m_points.size(); ++i)
            path.lineTo(g.m_points[i]);
        p.drawPath(path);
    }
    QFont small = font;
    // pointSizeF() is -1 for a font whose size was set in pixels. Then three quarters of the
    // resolved pixel size is used, but at least 6 pixels. A 12 point font gives ranks of 9 points.
    if (font.pointSizeF() > 0)
        small.setPointSizeF(font.pointSizeF() * 0.75);
    else
        small.setPixelSize(std::max(6, int(std::lround(QFontInfo(font).pixelSize() * 0.75))));
    const QFontMetricsF sfm(small, p.device());
    const double r = std::max(2.5, lh * 0.22);
    for (size_t i = 0; i < g.m_points.size(); ++i) {
        const QPointF pt = g.m_points[i];
        p.setPen(QPen(kPointColor, 1));
        p.setBrush(kPointColor);
        p.drawEllipse(pt, r, r);
        // The brush must not stay set: the next chart draws its line with drawPath, which would
        // fill the area between the line and its ends.
        p.setBrush(Qt::NoBrush);
        p.setFont(small);
        p.setPen(Qt::black);
        const QString& rank = d.m_games[i].m_rank;
        const double w = sfm.horizontalAdvance(rank) + 2;
        // The label is centred over the point, and its lower edge lies one unit above the dot.
        const QRectF rankRect(pt.x() - w / 2, pt.y() - r - 1 - sfm.height(), w, sfm.height());
        // A light backing keeps the label readable where the par or the
        // average line runs through it.
        p.fillRect(rankRect, QColor(255, 255, 255, 190));
        p.drawText(rankRect, Qt::AlignCenter, rank);
        // Back to the full size font, so that the small one does not carry over to later text.
        p.setFont(font);
    }
}

void PaintShares(QPainter& p, const CRecordChartGeometry& g, const CRecordChartData& d,
                 const QFont& font) {
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(g.m_shareTitle, Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("コマンドの割合 (最近の１０回)"));
    // Without shares the layout holds no bars and no position for the rule, so only the title and
    // the message are drawn.
    if (!d.HasShares()) {
        p.setPen(Qt::darkGray);
        const QRectF area(g.m_shareFrame.left(), g.m_shareTitle.bottom(), g.m_shareFrame.width(),
                          g.m_shareFrame.bottom() - g.m_shareTitle.bottom());
        DrawCentredText(p, area, NoRecordText());
        return;
    }
    for (const CShareBar& b : g.m_bars) {
        p.setPen(Qt::black);
        p.drawText(b.m_label, Qt::AlignLeft | Qt::AlignVCenter, ShareLabel(b.m_index));
        p.fillRect(b.m_track, kTrackColor);
        p.fillRect(b.m_bar, b.m_index == 0 ? kPrefixBarColor : kBarColor);
        p.drawText(b.m_value, Qt::AlignRight | Qt::AlignVCenter,
                   d.m_percentText[b.m_index].trimmed() + QStringLiteral(" %"));
    }
    p.setPen(QPen(Qt::gray, 1));
    p.drawLine(QPointF(g.m_shareFrame.left(), g.m_prefixRuleY),
               QPointF(g.m_shareFrame.right(), g.m_prefixRuleY));
}

// Nine tenths of the available area of the widget's screen, so that a
// large font does not size the window beyond the screen.
QSize ScreenRoom(const QWidget* w) {
    const QScreen* screen = w->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    // With no screen to measure, the size is left practically unlimited, and boundedTo() in the
    // callers changes nothing.
    if (!screen) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return screen->availableGeometry().size() * 0.9;
}

}  // namespace

// The text of counter 1 answers for all counters: five dashes there mean that no percentages
// exist. Ask only after CollectRecordChartData has filled the texts, since the null strings of new
// data do not equal the dashes.
bool CRecordChartData::HasShares() const {
    return m_percentText[1] != QStringLiteral("-----");
}

// Without a document the title is null, both par values are 0 and the ranks stay empty; the games,
// averages and shares are still collected from app.
CRecordChartData CollectRecordChartData(CQorvexApp& app, CQorvexDoc* doc) {
    CRecordChartData d;
    if (doc) {
        d.m_title = SjisToQString(doc->m_title);
        d.m_parTime = doc->m_parTime;
        d.m_parStroke = doc->m_parStroke;
    }
    // Slot 0 is the newest game, so counting down gives the oldest-first order that the joined
    // line needs.
    for (int slot = kSlots - 1; slot >= 0; --slot) {
        const double t = app.m_histTime[slot];
        const int s = app.m_histStroke[slot];
        // A slot counts as empty when either figure is the marker. Written as a negated
        // comparison, the test also drops a time that is NaN.
        if (!(t < kEmptyTime) || s == kEmptyStroke) continue;
        CChartGame g;
        g.m_slot = slot;
        g.m_time = t;
        g.m_stroke = s;
        if (doc) g.m_rank = SjisToQString(doc->GetRankName(t, s));
        d.m_games.push_back(g);
    }
    d.m_avgTime = app.AverageTime(0, 9);
    d.m_avgStroke = app.AverageStroke(0, 9);
    for (int i = 0; i < CCmdStat::kCount; ++i) {
        std::string text;
        app.GetCmdPercent(i, text);
        d.m_percentText[i] = SjisToQString(text);
    }
    return d;
}

// Painter coordinates grow downwards, hence the subtraction from the bottom. With the bottom at
// 200, a height of 150 and m_max 150, the value 100 lies at y = 100. A value above m_max would
// land above the plot.
double CLineChartGeometry::YOf(double value) const {
    return m_plot.bottom() - value / m_max * m_plot.height();
}

// Gives the middle of the slot's column. In a plot 400 wide a column is 20 wide, so slot 19 lies
// 10 from the left edge and slot 0 lies 390 from it.
double SlotX(const QRectF& plot, int slot) {
    const double column = plot.width() / kSlots;
    return plot.left() + (kSlots - 1 - slot + 0.5) * column;
}

QString ShareLabel(int index) {
    return CategoryLabel(index);
}

QString NoRecordText() {
    return QString::fromUtf8("記録がありません");
}

// Stacks the time chart, the stroke chart and the shares from top to bottom. All distances are
// multiples of the font's line height, so the chart scales with the font. fm must belong to the
// font used for painting, or the texts will not fit their rectangles.
CRecordChartGeometry LayoutRecordChart(const CRecordChartData& d, const QSizeF& size,
                                       const QFontMetricsF& fm) {
    CRecordChartGeometry g;
    const double lh = fm.height();
    const double margin = lh * 0.8;
    const QRectF all(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin);

    // The shares take a fixed height per row; the two line charts share the rest.
    // Rows close up (down to one text line) when the window is short.
    const double rowH = std::clamp((all.height() - margin * 2 - lh * 12) / 15.0, lh, lh * 1.3);
    // The title, twelve bars, half a row of gap and the count-prefix bar need 14.5 rows; 15 leaves
    // a little room below.
    const double shareH = rowH * 15.0;
    // Each line chart keeps at least six text lines. With a line height of 10 and a window height
    // of 580, the margin is 8, the rows are 13 high, the shares take 195 and each line chart gets
    // (564 - 195 - 16) / 2 = 176.5. In a window that is too short the shares run past the lower
    // edge.
    const double lineH = std::max(lh * 6, (all.height() - shareH - margin * 2) / 2);
    const QRectF timeFrame(all.left(), all.top(), all.width(), lineH);
    const QRectF strokeFrame(all.left(), timeFrame.bottom() + margin, all.width(), lineH);
    g.m_time = LayoutLine(timeFrame, d.m_games, true, d.m_parTime, d.m_avgTime, fm);
    g.m_stroke = LayoutLine(strokeFrame, d.m_games, false, d.m_parStroke, d.m_avgStroke, fm);
    // One left edge for both plots, so that a game's two points line up.
    const double left = std::max(g.m_time.m_plot.left(), g.m_stroke.m_plot.left());
    // Laid out again rather than shifted, because another left edge changes the plot width and
    // with it the x of every point.
    g.m_time = LayoutLine(timeFrame, d.m_games, true, d.m_parTime, d.m_avgTime, fm, left);
    g.m_stroke = LayoutLine(strokeFrame, d.m_games, false, d.m_parStroke, d.m_avgStroke, fm, left);

    g.m_shareFrame = QRectF(all.left(), strokeFrame.bottom() + margin, all.width(), shareH);
    g.m_shareTitle =
        QRectF(g.m_shareFrame.left(), g.m_shareFrame.top(), g.m_shareFrame.width(), rowH);
    // m_bars stays empty and m_prefixRuleY stays 0 here; PaintShares makes the same test before
    // using either.
    if (!d.HasShares()) return g;
    double labelW = 0;
    for (int i = 0; i < CCmdStat::kCount; ++i)
        labelW = std::max(labelW, fm.horizontalAdvance(ShareLabel(i)));
    labelW += lh;
    const double valueW = fm.horizontalAdvance(QStringLiteral("100.00 %")) + lh * 0.5;
    const double trackLeft = g.m_shareFrame.left() + labelW;
    const double trackW = std::max(lh, g.m_shareFrame.width() - labelW - valueW);
    double y = g.m_shareTitle.bottom();
    // Adds one row at y and moves y to the next row, so the order of the calls is the order on
    // screen.
    auto addBar = [&](int index) {
        CShareBar b;
        b.m_index = index;
        b.m_label = QRectF(g.m_shareFrame.left(), y, labelW, rowH);
        b.m_track = QRectF(trackLeft, y + rowH * 0.15, trackW, rowH * 0.7);
        // Text that is not a number converts to 0 and gives an empty bar; the clamp keeps the bar
        // inside its track. A share of 25 on a track 200 wide gives a bar of 50.
        const double share = std::clamp(d.m_percentText[index].trimmed().toDouble(), 0.0, 100.0);
        b.m_bar =
            QRectF(b.m_track.left(), b.m_track.top(), trackW * share / 100.0, b.m_track.height());
        b.m_value = QRectF(trackLeft + trackW, y, valueW, rowH);
        g.m_bars.push_back(b);
        y += rowH;
    };
    for (int i = kCatCharMotion; i <= kCatExJump; ++i)
        addBar(i);
    y += rowH * 0.5;
    // The rule runs through the middle of the half-row gap: with rows of 20 the gap is 10 and the
    // rule lies 5 above the last row.
    g.m_prefixRuleY = y - rowH * 0.25;
    addBar(kCatCountPrefix);
    return g;
}

// The layout is computed anew for each painting, with the font metrics of the painter's own
// device, so it follows a change of size, font or resolution. save() and restore() give the
// caller's painter back as it was.
void PaintRecordChart(QPainter& p, const CRecordChartData& data, const QSizeF& size,
                      const QFont& font) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    const QFontMetricsF fm(font, p.device());
    const CRecordChartGeometry g = LayoutRecordChart(data, size, fm);
    PaintLineChart(p, g.m_time, data, true, font);
    PaintLineChart(p, g.m_stroke, data, false, font);
    PaintShares(p, g, data, font);
    p.restore();
}

CRecordChartWnd::CRecordChartWnd(CQorvexApp& app, CQorvexDoc* doc, QWidget* parent)
    : QWidget(parent, Qt::Window), m_app(app), m_doc(doc) {
    // The font comes first: minimumSizeHint() below measures it.
    setFont(JapaneseUiFont(font()));
    // OpenRecordChart and RefreshRecordChart search for this very name; change it in all three
    // places together.
    setObjectName(QStringLiteral("recordChartWindow"));
    // An open chart must not keep the application running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Qt then does not clear the background before painting. This relies on PaintRecordChart
    // filling the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setMinimumSize(minimumSizeHint().boundedTo(ScreenRoom(this)));
    Refresh();
}

// The pointer is kept without ownership and read again at each later Refresh, so the document must
// outlive its use here or be replaced by another call, null included. The same pointer may be
// passed again to pick up new records.
void CRecordChartWnd::SetDocument(CQorvexDoc* doc) {
    m_doc = doc;
    Refresh();
}

// Measured in line heights of the window font: a line height of 16 asks for 736 by 928.
QSize CRecordChartWnd::sizeHint() const {
    const double lh = QFontMetricsF(font()).height();
    return QSize(int(lh * 46), int(lh * 58));
}

QSize CRecordChartWnd::minimumSizeHint() const {
    const double lh = QFontMetricsF(font()).height();
    return QSize(int(lh * 30), int(lh * 36));
}

// Collects everything afresh but repaints only when something differs, so calling it after each
// key stays cheap on the drawing side. The window title is set in either case.
void CRecordChartWnd::Refresh() {
    CRecordChartData fresh = CollectRecordChartData(m_app, m_doc);
    setWindowTitle(QStringLiteral("record chart (%1)").arg(fresh.m_title));
    auto same = [](const CRecordChartData& a, const CRecordChartData& b) {
        if (a.m_title != b.m_title || a.m_parTime != b.m_parTime ||
            a.m_parStroke != b.m_parStroke || a.m_percentText != b.m_percentText ||
            a.m_games.size() != b.m_games.size())
            return false;
        for (size_t i = 0; i < a.m_games.size(); ++i) {
            const CChartGame& x = a.m_games[i];
            const CChartGame& y = b.m_games[i];
            if (x.m_slot != y.m_slot || x.m_time != y.m_time || x.m_stroke != y.m_stroke ||
                x.m_rank != y.m_rank)
                return false;
        }
        return true;
    };
    // A null title, as before the first fill or without a document, counts as changed, so such
    // data is replaced and repainted even when equal.
    if (same(fresh, m_data) && !m_data.m_title.isNull()) return;
    m_data = std::move(fresh);
    update();
}

void CRecordChartWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintRecordChart(p, m_data, QSizeF(size()), font());
}

// Reads the records before the window appears, since they may have changed while it was hidden.
void CRecordChartWnd::showEvent(QShowEvent* event) {
    Refresh();
    QWidget::showEvent(event);
}

void CRecordChartWnd::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Closing only hides the window, as WA_DeleteOnClose is not set; OpenRecordChart finds the
        // same object again.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The main window owns the chart as its child and deletes it. With a null mainWindow nothing can
// be searched, so each call creates a new window without a parent, which the caller must delete.
CRecordChartWnd* OpenRecordChart(QWidget* mainWindow, CQorvexApp& app, CQorvexDoc* doc) {
    auto* wnd = mainWindow ? mainWindow->findChild<CRecordChartWnd*>(
                                 QStringLiteral("recordChartWindow"), Qt::FindDirectChildrenOnly)
                           : nullptr;
    if (!wnd) {
        wnd = new CRecordChartWnd(app, doc, mainWindow);
        // The hint is 58 text lines high, which with a large font can exceed the screen.
        wnd->resize(wnd->sizeHint().boundedTo(ScreenRoom(wnd)));
        wnd->show();
        // Over the main window, not at the screen's corner.
        if (mainWindow) CentreOn(wnd, mainWindow);
    } else {
        wnd->SetDocument(doc);
    }
    // Needed for a window that was closed and is hidden now; one just created is visible already.
    wnd->show();
    wnd->raise();
    wnd->activateWindow();
    return wnd;
}

// A closed chart is still a child and is refreshed too. Before the first opening there is none,
// and the call does nothing.
void RefreshRecordChart(QWidget* mainWindow, CQorvexDoc* doc) {
    if (!mainWindow) return;
    auto* wnd = mainWindow->findChild<CRecordChartWnd*>(QStringLiteral("recordChartWindow"),
                                                        Qt::FindDirectChildrenOnly);
    if (wnd) wnd->SetDocument(doc);
}
