// The record chart: positions of the games against par, empty slots, the
// command shares, the empty state and the window's refresh.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "DialogTestSupport.h"
#include "RecordWorld.h"
#include "app/dialogs/RecordChart.h"

// Plays games into a CRecordWorld, turns the records into chart data, and checks what becomes of
// them in the layout, in a painted image and in the real window. The first step is
// CollectRecordChartData, whose result feeds both LayoutRecordChart and PaintRecordChart. Layout
// and painting share kSize and the application font, so a coordinate from the geometry can be
// looked up as a pixel in the image. Collected data is a snapshot: after another game it has to be
// collected again, and an open window needs RefreshRecordChart. Every test builds its own world,
// so no records carry over between tests.
class TestRecordChart : public QObject {
    Q_OBJECT
private slots:
    void knownHistoryPositions();
    void emptySlotsAreLeftOut();
    void averageLineCoversLastTenGames();
    void sharesMatchTheStatistics();
    void emptyStateShowsNoRecordText();
    void paintedLinesFollowTheGeometry();
    void paintsWithPixelSizedFont();
    void windowRefreshesAfterGameAndCourseChange();
    void windowFitsTheScreen();
    void escapeClosesTheWindow();
    void screenshot();
};

namespace {

// Used for the layout and for the rendered image alike; with different sizes the pixel checks
// would sample the wrong places.
const QSizeF kSize(800, 900);

// Built on each call rather than kept as a constant, because font metrics need a running
// QApplication.
QFontMetricsF Metrics() {
    return QFontMetricsF(QApplication::font());
}

// Oldest first: 40 s / 100 keys, 20 s / 60 keys, 30 s / 80 keys (par).
void PlayThree(CRecordWorld& w) {
    // The means are (40 + 20 + 30) / 3 = 30 s and (100 + 60 + 80) / 3 = 80 keys, exactly par.
    // knownHistoryPositions relies on this, so changing one game means adjusting the others.
    w.Play(40, 100);
    w.Play(20, 60);
    w.Play(30, 80);
}

// Counts the pixels that differ from pure white. The rectangle is rounded outward and clipped to
// the image, so pixelColor is not asked for a position outside it. QRect edges are inclusive,
// hence the <= in both loops; an empty intersection gives 0.
int NonWhitePixels(const QImage& img, const QRectF& r) {
    int n = 0;
    const QRect area = r.toAlignedRect().intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (img.pixelColor(x, y) != Qt::white) ++n;
        }
    }
    return n;
}

QImage Render(const CRecordChartData& d) {
    QImage img(kSize.toSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and NonWhitePixels needs a white ground to count
    // against.
    img.fill(Qt::white);
    QPainter p(&img);
    PaintRecordChart(p, d, kSize, QApplication::font());
    return img;
}

}  // namespace

void TestRecordChart::knownHistoryPositions() {
    CRecordWorld w;
    PlayThree(w);
    const CRecordChartData d = CollectRecordChartData(w.app, &w.doc);
    QCOMPARE(d.m_title, QStringLiteral("curMove"));
    QCOMPARE(int(d.m_games.size()), 3);
    // Oldest first.
    QCOMPARE(d.m_games[0].m_slot, 2);
    QCOMPARE(d.m_games[0].m_time, 40.0);
    // Slots count back from the newest game, while the list runs from the oldest: entry 0 is slot
    // 2 and entry 2 is slot 0.
    QCOMPARE(d.m_games[2].m_slot, 0);
    // 40 s and 100 keys are three steps of ten percent over par.
    QCOMPARE(d.m_games[0].m_rank, QString::fromUtf8("三級"));
    QCOMPARE(d.m_games[2].m_rank, QString::fromUtf8("初段"));

    const CRecordChartGeometry g = LayoutRecordChart(d, kSize, Metrics());
    for (const CLineChartGeometry* c : {&g.m_time, &g.m_stroke}) {
        QCOMPARE(int(c->m_points.size()), 3);
        // The plot is divided into twenty equal columns, with a point in the middle of its column,
        // hence the half column at the right edge.
        const double column = c->m_plot.width() / 20;
        // The newest game sits in the rightmost column, the others one
        // column apart to its left.
        QCOMPARE(c->m_points[2].x(), c->m_plot.right() - column / 2);
        QCOMPARE(c->m_points[1].x(), c->m_points[2].x() - column);
        QCOMPARE(c->m_points[0].x(), c->m_points[2].x() - 2 * column);
        // Higher values higher up; the par game lies on the par line.
        QVERIFY(c->m_points[0].y() < c->m_points[2].y());
        // y grows downward, so 40 s > 30 s > 20 s must give y0 < y2 < y1. The keystrokes 100 > 80
        // > 60 have the same order, which lets one loop check both charts.
        QVERIFY(c->m_points[2].y() < c->m_points[1].y());
        QCOMPARE(c->m_points[2].y(), c->m_parY);
        QVERIFY(c->m_plot.contains(c->m_points[0]));
        QVERIFY(c->m_plot.top() < c->m_points[0].y());  // room for the rank label
        QCOMPARE(c->m_ticks.front(), 0.0);
        // The small tolerance allows for floating-point rounding in the tick values.
        QVERIFY(c->m_ticks.back() <= c->m_max + 1e-9);
        // These two ends fix the scale: zero on the bottom edge, the maximum on the top edge.
        QCOMPARE(c->YOf(0), c->m_plot.bottom());
        QCOMPARE(c->YOf(c->m_max), c->m_plot.top());
    }
    QCOMPARE(g.m_time.m_parY, g.m_time.YOf(30));
    QCOMPARE(g.m_stroke.m_parY, g.m_stroke.YOf(80));
    // A game's time and keystrokes sit one above the other.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(g.m_time.m_points[i].x(), g.m_stroke.m_points[i].x());
    // The average of the three is exactly par.
    QVERIFY(g.m_time.m_hasAverage);
    QCOMPARE(g.m_time.m_avgY, g.m_time.m_parY);
    // The charts are stacked: times, keystrokes, shares.
    QVERIFY(g.m_time.m_frame.bottom() < g.m_stroke.m_frame.top());
    QVERIFY(g.m_stroke.m_frame.bottom() < g.m_shareFrame.top());
    QVERIFY(g.m_shareFrame.bottom() <= kSize.height());
}

// A slot without a time must vanish from the list, but its column has to stay free on the chart.
void TestRecordChart::emptySlotsAreLeftOut() {
    // Lives outside the block so that the saved profile outlasts the world that wrote it.
    CRecordingHost store;
    {
        CRecordWorld w;
        for (int i = 0; i < 5; ++i)
            w.Play(20 + i, 70 + i);
        store.m_profile = w.host.m_profile;
    }
    // A store whose second slot is empty.
    store.m_profile["record"]["histTime2"] = "";
    // The second world starts from the edited store. The keys count from 1 and the slots from 0,
    // so blanking histTime2 removes slot 1.
    CRecordWorld w(store);
    const CRecordChartData d = CollectRecordChartData(w.app, &w.doc);
    QCOMPARE(int(d.m_games.size()), 4);
    const CRecordChartGeometry g = LayoutRecordChart(d, kSize, Metrics());
    QCOMPARE(int(g.m_time.m_points.size()), 4);
    const int expectedSlots[] = {4, 3, 2, 0};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(d.m_games[i].m_slot, expectedSlots[i]);
        // x follows from the slot, not from the place in the list: between the third and fourth
        // point lie two columns, because slot 1 is missing.
        QCOMPARE(g.m_time.m_points[i].x(), SlotX(g.m_time.m_plot, expectedSlots[i]));
    }
    // The last point is the newest game, the one with i = 4, so its time is 20 + 4 = 24 s.
    QCOMPARE(g.m_time.m_points[3].y(), g.m_time.YOf(24));
}

void TestRecordChart::averageLineCoversLastTenGames() {
    CRecordWorld w;
    for (int i = 0; i < 5; ++i)
        w.Play(100, 300);  // games 11 to 15 back
    // These ten push the slow games into slots 10 to 14. A mean over all fifteen would be (5 * 100
    // + 10 * 20) / 15 = 46.67 s, well away from the expected 20 s.
    for (int i = 0; i < 10; ++i)
        w.Play(20, 50);
    const CRecordChartData d = CollectRecordChartData(w.app, &w.doc);
    QCOMPARE(int(d.m_games.size()), 15);
    const CRecordChartGeometry g = LayoutRecordChart(d, kSize, Metrics());
    QCOMPARE(g.m_time.m_avgY, g.m_time.YOf(20));
    QCOMPARE(g.m_stroke.m_avgY, g.m_stroke.YOf(50));
    QCOMPARE(g.m_time.m_points.front().x(), SlotX(g.m_time.m_plot, 14));
    // The scale must still reach the old 100 s games, although they do not count for the average.
    QVERIFY(g.m_time.m_max >= 100);
}

void TestRecordChart::sharesMatchTheStatistics() {
    CRecordWorld w;
    CCmdStat stat;
    // Count prefixes are left out of the total: it is 3 + 1 = 4, so the motions get 3 / 4 = 75
    // percent, and the prefixes are set against the same 4, giving 25 percent.
    stat.m_count[kCatCountPrefix] = 1;
    stat.m_count[kCatCharMotion] = 3;
    stat.m_count[kCatSearch] = 1;
    w.Play(30, 80, stat);
    const CRecordChartData d = CollectRecordChartData(w.app, &w.doc);
    QCOMPARE(d.m_percentText[kCatCharMotion], QStringLiteral("75.00"));
    QCOMPARE(d.m_percentText[kCatCountPrefix], QStringLiteral("25.00"));
    const CRecordChartGeometry g = LayoutRecordChart(d, kSize, Metrics());
    QCOMPARE(int(g.m_bars.size()), kCmdCategoryCount);
    // Indexes 1 to 12 top-down, then the count prefixes below the rule.
    for (int i = 0; i < 12; ++i)
        QCOMPARE(g.m_bars[i].m_index, kCatCharMotion + i);
    QCOMPARE(g.m_bars[12].m_index, kCatCountPrefix);
    QVERIFY(g.m_bars[11].m_track.bottom() < g.m_prefixRuleY);
    QVERIFY(g.m_prefixRuleY < g.m_bars[12].m_track.top());
    // Measures a bar as a fraction of its own track, which keeps the expected values independent
    // of the pixel width. Rows are one behind the indexes until row 12, which holds index 0.
    auto share = [&](int row) {
        return g.m_bars[row].m_bar.width() / g.m_bars[row].m_track.width();
    };
    QCOMPARE(share(0), 0.75);   // index 1
    QCOMPARE(share(9), 0.25);   // index 10
    // A category without keys keeps its row and track; only its bar has no width.
    QCOMPARE(share(1), 0.0);    // index 2
    QCOMPARE(share(12), 0.25);  // index 0
    QVERIFY(g.m_bars[12].m_track.bottom() <= g.m_shareFrame.bottom() + 1e-9);
}

void TestRecordChart::emptyStateShowsNoRecordText() {
    CRecordWorld w;
    const CRecordChartData d = CollectRecordChartData(w.app, &w.doc);
    QVERIFY(!d.HasGames());
    QVERIFY(!d.HasShares());
    const CRecordChartGeometry g = LayoutRecordChart(d, kSize, Metrics());
    QVERIFY(g.m_time.m_points.empty());
    QVERIFY(g.m_stroke.m_points.empty());
    QVERIFY(!g.m_time.m_hasAverage);
    QVERIFY(g.m_bars.empty());
    QCOMPARE(NoRecordText(), QString::fromUtf8("記録がありません"));
    // The par line stays; the text sits in the middle of each empty area.
    QCOMPARE(g.m_time.m_parY, g.m_time.YOf(30));
    const QImage img = Render(d);
    // Takes the title strip off the top, since the text is centred in what remains of the frame.
    const QRectF mid = g.m_shareFrame.adjusted(0, g.m_shareTitle.height(), 0, 0);
    const QRectF band(mid.center().x() - 60, mid.center().y() - 8, 120, 16);
    // A rough threshold: glyph shapes depend on the installed font, so only the presence of text
    // is checked, not its exact pixels.
    QVERIFY(NonWhitePixels(img, band) > 20);

    // A game without category keys leaves the shares empty as well.
    w.Play(30, 80);
    // The earlier data does not change with the new game, so it is collected afresh.
    const CRecordChartData d2 = CollectRecordChartData(w.app, &w.doc);
    QVERIFY(d2.HasGames());
    QVERIFY(!d2.HasShares());
    QVERIFY(LayoutRecordChart(d2, kSize, Metrics()).m_bars.empty());
}

void TestRecordChart::paintedLinesFollowTheGeometry() {
    CRecordWorld w;
    w.Play(60, 160);  // far above par: the par line is clear of the point
    const CRecordChartData d = CollectRecordChartData(w.app, &w.doc);
    const CRecordChartGeometry g = LayoutRecordChart(d, kSize, Metrics());
    const QImage img = Render(d);
    // The only game sits in the rightmost column and its 60 s lie far from the par of 30 s, so the
    // middle of the plot shows the par line alone. Truncating y picks the pixel row that contains
    // it.
    const QColor par = img.pixelColor(int(g.m_time.m_plot.center().x()), int(g.m_time.m_parY));
    // Loose bounds instead of an exact colour leave room for antialiasing against the white
    // ground.
    QVERIFY2(par.red() > 150 && par.green() < 120 && par.blue() < 120, qPrintable(par.name()));
    const QPointF pt = g.m_time.m_points[0];
    const QColor point = img.pixelColor(pt.toPoint());
    QVERIFY2(point.blue() > point.red() && point.blue() > 100, qPrintable(point.name()));
}

void TestRecordChart::paintsWithPixelSizedFont() {
    // A font given in pixels (a style sheet or a platform theme may set one)
    // has no point size; the small rank labels still get a valid size.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    CRecordWorld w;
    PlayThree(w);
    const CRecordChartData d = CollectRecordChartData(w.app, &w.doc);
    QFont font = QApplication::font();
    // From here on pointSize() returns -1, so a label size derived from it would be invalid and
    // make Qt warn.
    font.setPixelSize(16);
    QImage img(kSize.toSize(), QImage::Format_RGB32);
    // The image is left unfilled because its pixels are not read; only warnings count here.
    QPainter p(&img);
    PaintRecordChart(p, d, kSize, font);
}

void TestRecordChart::windowRefreshesAfterGameAndCourseChange() {
    CRecordWorld w;
    QWidget main;
    CRecordChartWnd* wnd = OpenRecordChart(&main, w.app, &w.doc);
    QVERIFY(wnd->isWindow());
    QVERIFY(wnd->isVisible());
    QCOMPARE(wnd->windowTitle(), QStringLiteral("record chart (curMove)"));
    QVERIFY(!wnd->data().HasGames());
    QCOMPARE(OpenRecordChart(&main, w.app, &w.doc), wnd);  // one window

    w.Play(25, 70);
    // The window shows the new game after this call, which is why the count is read only
    // afterwards.
    RefreshRecordChart(&main, &w.doc);
    QCOMPARE(int(wnd->data().m_games.size()), 1);

    // Another course: its title and its own (empty) records.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("lesson1.qvx"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Header lines come first, then a blank line, then the text. The time differs from the default
    // par of 30 s, so the last check can tell that the new course was taken over.
    f.write("time=40\nstroke=50\n\n abc\n");
    // Closing flushes the buffered text to disk before the document reads the file.
    f.close();
    QVERIFY(w.doc.OnOpenDocument(path.toStdString()));
    RefreshRecordChart(&main, &w.doc);
    QCOMPARE(wnd->windowTitle(), QStringLiteral("record chart (lesson1.qvx)"));
    QVERIFY(!wnd->data().HasGames());
    QCOMPARE(wnd->data().m_parTime, 40.0);
}

void TestRecordChart::windowFitsTheScreen() {
    // A large user-interface font must not push the window off the screen.
    const QFont saved = QApplication::font();
    QFont big = saved;
    big.setPointSize(24);
    QApplication::setFont(big);
    CRecordWorld w;
    QWidget main;
    CRecordChartWnd* wnd = OpenRecordChart(&main, w.app, &w.doc);
    // Restored before the checks, because a failing QVERIFY leaves the function at once and the
    // large font would otherwise reach the following tests.
    QApplication::setFont(saved);
    const QRect avail = wnd->screen()->availableGeometry();
    QVERIFY2(wnd->width() <= avail.width() && wnd->height() <= avail.height(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(wnd->width())
                            .arg(wnd->height())
                            .arg(avail.width())
                            .arg(avail.height())));
}

void TestRecordChart::escapeClosesTheWindow() {
    CRecordWorld w;
    QWidget main;
    CRecordChartWnd* wnd = OpenRecordChart(&main, w.app, &w.doc);
    QVERIFY(QTest::qWaitForWindowExposed(wnd));
    QTest::keyClick(wnd, Qt::Key_A);  // other keys leave it open
    QVERIFY(wnd->isVisible());
    QTest::keyClick(wnd, Qt::Key_Escape);
    QVERIFY(!wnd->isVisible());
    // Escape only hides the window: the same pointer comes back, so the window must outlive its
    // closing.
    QCOMPARE(OpenRecordChart(&main, w.app, &w.doc), wnd);  // F9 shows it again
    QVERIFY(wnd->isVisible());
}

void TestRecordChart::screenshot() {
    CRecordWorld w;
    const double times[] = {58, 51, 47, 44, 46, 39, 36, 38, 33, 31, 34, 29, 30, 27, 28, 25};
    const int strokes[] = {150, 131, 120, 118, 112, 104, 99, 97, 93, 90, 88, 84, 80, 76, 79, 72};
    for (int i = 0; i < 16; ++i) {
        // The counts shift from game to game: single motions fall from 20 to 5, word motions rise
        // from 5 to 12, and searches go from 0 to 5 through integer division.
        CCmdStat stat;
        stat.m_count[kCatCountPrefix] = 2;
        stat.m_count[kCatCharMotion] = 20 - i;
        stat.m_count[kCatWord] = 5 + i / 2;
        stat.m_count[kCatGotoLine] = 1;
        stat.m_count[kCatSearch] = i / 3;
        stat.m_count[kCatExJump] = 2;
        w.Play(times[i], strokes[i], stat);
    }
    QWidget main;
    CRecordChartWnd* wnd = OpenRecordChart(&main, w.app, &w.doc);
    QVERIFY(QTest::qWaitForWindowExposed(wnd));
    SaveScreenshot(wnd, QStringLiteral("record_chart"));
    CRecordWorld empty;
    // Created directly and without a parent, so it has to be sized and shown by hand. It is
    // declared after its world and therefore destroyed before it.
    CRecordChartWnd emptyWnd(empty.app, &empty.doc);
    emptyWnd.resize(emptyWnd.sizeHint());
    emptyWnd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&emptyWnd));
    SaveScreenshot(&emptyWnd, QStringLiteral("record_chart_empty"));
}

// Creates the QApplication and runs the private slots. The generated moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestRecordChart)
#include "tst_record_chart.moc"
