// Both panes rendered to images: the pixels that matter of the grid, the
// end mark, the cursor, the target frame and double-byte characters.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QTest>

#include "ShellTestSupport.h"
#include "game/Draw.h"

class TestPanePixels : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void textStartsAt56WithLineNumbersAnd7Without();
    void eofMarkIsBlue();
    void commandCursorInvertsTheLowerHalfOfItsCell();
    void insertCursorIsATwoPixelBar();
    void targetFrameLiesOnePixelOutsideTheCell();
    void doubleByteCharacterTakesTwoCells();
    void targetPaneLinesUpWithTheEditPane();
    void undecodableBytesKeepTheirCells();
    void lineNumberCommandTwiceRestoresBothPanes();
    void backslashIsDrawnAsABackslash();
    void aRefusedKeyFlashesTheEditPaneFrame();
    void aLargeCourseScrollsToItsTarget();
    void bothPanesScrollLineForLine();
    void aLongLineIsDrawnUnderItsTargetPastColumn1024();
    void aTargetOutOfSightShowsInTheTargetPane();
    void aBurstOfKeysIsPaintedOnce();

private:
    void Show(const std::vector<std::string>& lines, bool playing, bool edit);
    QImage Grab(QWidget* w);
    std::unique_ptr<CShellWorld> m_w;
};

namespace {

bool IsInk(QRgb p) {
    return (p & 0xFFFFFF) != 0xFFFFFF;
}

// Leftmost x with ink in the rows [top, bottom) between x0 and x1; -1 if none.
int FirstInk(const QImage& img, int x0, int x1, int top, int bottom) {
    for (int x = x0; x < x1; ++x)
        for (int y = top; y < bottom; ++y)
            if (IsInk(img.pixel(x, y))) return x;
    return -1;
}

int InkCount(const QImage& img, int x0, int x1, int top, int bottom) {
    int n = 0;
    for (int x = x0; x < x1; ++x)
        for (int y = top; y < bottom; ++y)
            n += IsInk(img.pixel(x, y));
    return n;
}

bool IsPureRed(QRgb p) {
    return qRed(p) == 255 && qGreen(p) == 0 && qBlue(p) == 0;
}

void Fill(CTextBuffer& buf, const std::vector<std::string>& lines) {
    buf.Reset();
    for (const std::string& l : lines)
        buf.InsertLine(buf.GetLineCount() - 1, l);
}

}  // namespace

void TestPanePixels::init() {
    m_w = std::make_unique<CShellWorld>();
    QVERIFY(m_w->Start());
    QVERIFY(QTest::qWaitForWindowExposed(&m_w->Frame()));
}

void TestPanePixels::cleanup() {
    m_w.reset();
}

void TestPanePixels::Show(const std::vector<std::string>& lines, bool playing, bool edit) {
    CQorvexDoc& doc = m_w->Shell().Doc();
    Fill(doc.m_text, lines);
    Fill(doc.m_target, lines);
    doc.m_editQuestion = edit;
    CViEditView& v = m_w->View();
    m_w->Game().m_playing = playing;
    v.m_vi.m_mode = kModeCommand;
    v.m_curPos = CTextPos(0, 0);
    v.m_curColumn = v.m_svCurColumn = 0;
    doc.m_targetPos = CTextPos(0, 0);
    // The focus frame is not part of the text drawing measured here.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
}

QImage TestPanePixels::Grab(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void TestPanePixels::textStartsAt56WithLineNumbersAnd7Without() {
    Show({"WW", "W"}, false, false);
    QWidget* pane = m_w->Frame().EditPane();
    m_w->Shell().App().m_lineNumber = true;
    QImage img = Grab(pane);
    // The label "     1: " ends with a blank cell, so the first ink right of
    // the colon is the text's.
    const int withNumbers = FirstInk(img, 49, 80, 4, 18);
    QVERIFY2(withNumbers >= 56 && withNumbers < 56 + 3, qPrintable(QString::number(withNumbers)));
    QVERIFY(InkCount(img, 42, 49, 4, 18) > 0);  // the colon of the label
    QVERIFY(InkCount(img, 0, 35, 4, 18) == 0);  // five blank cells
    QVERIFY(InkCount(img, 35, 42, 4, 18) > 0);  // the digit 1

    m_w->Shell().App().m_lineNumber = false;
    img = Grab(pane);
    const int without = FirstInk(img, 0, 40, 4, 18);
    QVERIFY2(without >= 7 && without < 7 + 3, qPrintable(QString::number(without)));
    // Line 1 (y = 19) starts at the same x.
    QCOMPARE(FirstInk(img, 0, 40, 19, 33), without);
}

void TestPanePixels::eofMarkIsBlue() {
    Show({"ab"}, false, false);
    const QImage img = Grab(m_w->Frame().EditPane());
    // "[EOF]" alone on the last line (line 1), five cells from x = 7.
    int blue = 0;
    for (int x = 7; x < 7 + 5 * 7; ++x)
        for (int y = 19; y < 33; ++y) {
            const QRgb p = img.pixel(x, y);
            if (!IsInk(p)) continue;
            QVERIFY2(qBlue(p) == 255 && qRed(p) == qGreen(p), qPrintable(QString::number(p, 16)));
            if (p == qRgb(0, 0, 255)) ++blue;
        }
    QVERIFY(blue > 5);
    // The text of line 0 is black.
    bool black = false;
    for (int x = 7; x < 21; ++x)
        for (int y = 4; y < 18; ++y)
            black |= img.pixel(x, y) == qRgb(0, 0, 0);
    QVERIFY(black);
}

void TestPanePixels::commandCursorInvertsTheLowerHalfOfItsCell() {
    Show({"W\x82\xA0z"}, false, true);
    QWidget* pane = m_w->Frame().EditPane();
    const QImage idle = Grab(pane);
    CViEditView& v = m_w->View();
    m_w->Game().m_playing = true;
    struct {
        int column;
        int displayColumn;
        int width;
    } const cases[] = {{0, 0, 7}, {1, 1, 14}};  // on "W", then on the kana
    for (const auto& c : cases) {
        v.m_curPos = CTextPos(0, c.column);
        v.m_curColumn = c.displayColumn;
        const QImage img = Grab(pane);
        const int x0 = ColumnToX(c.displayColumn, false);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                const bool inside = x >= x0 && x < x0 + c.width && y >= 11 && y < 18;
                const QRgb want = inside ? (~idle.pixel(x, y) | 0xFF000000u) : idle.pixel(x, y);
                if (img.pixel(x, y) != want)
                    QFAIL(qPrintable(
                        QStringLiteral("pixel %1,%2 column %3").arg(x).arg(y).arg(c.column)));
            }
    }
}

void TestPanePixels::insertCursorIsATwoPixelBar() {
    Show({"\x82\xA0"}, false, true);
    QWidget* pane = m_w->Frame().EditPane();
    const QImage idle = Grab(pane);
    m_w->Game().m_playing = true;
    m_w->View().m_vi.m_mode = kModeInsert;
    const QImage img = Grab(pane);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 7 && x < 9 && y >= 4 && y < 18;
            const QRgb want = inside ? (~idle.pixel(x, y) | 0xFF000000u) : idle.pixel(x, y);
            QVERIFY2(img.pixel(x, y) == want, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
}

void TestPanePixels::targetFrameLiesOnePixelOutsideTheCell() {
    Show({"ab", "x\x88\x9F"}, true, false);
    CQorvexDoc& doc = m_w->Shell().Doc();
    m_w->View().m_curPos = CTextPos(0, 0);
    struct {
        CTextPos target;
        int x, y, w;  // the target cell(s)
    } const cases[] = {{CTextPos(0, 1), 14, 4, 7}, {CTextPos(1, 1), 14, 19, 14}};
    for (const auto& c : cases) {
        doc.m_targetPos = c.target;
        const QImage img = Grab(m_w->Frame().EditPane());
        const int l = c.x - 1, t = c.y - 1, r = c.x + c.w, b = c.y + g_charHeight;
        for (int x = l; x <= r; ++x) {
            QVERIFY(IsPureRed(img.pixel(x, t)));
            QVERIFY(IsPureRed(img.pixel(x, b)));
        }
        for (int y = t; y <= b; ++y) {
            QVERIFY(IsPureRed(img.pixel(l, y)));
            QVERIFY(IsPureRed(img.pixel(r, y)));
        }
        // Nothing red just outside the frame or inside the cell.
        for (int y = t - 1; y <= b + 1; ++y) {
            QVERIFY(!IsPureRed(img.pixel(l - 1, y)));
            QVERIFY(!IsPureRed(img.pixel(r + 1, y)));
        }
        for (int y = c.y; y < c.y + g_charHeight; ++y)
            for (int x = c.x; x < c.x + c.w; ++x)
                QVERIFY(!IsPureRed(img.pixel(x, y)));
    }
}

void TestPanePixels::doubleByteCharacterTakesTwoCells() {
    // A kanji, then "x": the kanji's ink spreads over two cells and the x
    // sits in the third.
    Show({"\x8A\xBFx", "  x"}, false, false);
    const QImage img = Grab(m_w->Frame().EditPane());
    QVERIFY(InkCount(img, 7, 14, 4, 18) > 3);
    QVERIFY(InkCount(img, 14, 21, 4, 18) > 3);
    const int xInk = FirstInk(img, 21, 60, 4, 18);
    QCOMPARE(FirstInk(img, 0, 60, 19, 33), xInk);  // an x in the third cell of line 1
    QVERIFY(xInk >= 21 && xInk < 28);
    QCOMPARE(InkCount(img, 28, 60, 4, 18), 0);
}

void TestPanePixels::targetPaneLinesUpWithTheEditPane() {
    Show({"W", "W"}, false, true);
    m_w->Shell().App().m_lineNumber = true;
    QImage edit = Grab(m_w->Frame().EditPane());
    QImage target = Grab(m_w->Frame().TargetPane());
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 80; ++x)
            QCOMPARE(target.pixel(x, y), edit.pixel(x, y));
    // A cursor-movement question leaves the target pane blank.
    m_w->Shell().Doc().m_editQuestion = false;
    target = Grab(m_w->Frame().TargetPane());
    QCOMPARE(InkCount(target, 0, target.width(), 0, target.height()), 0);
}

void TestPanePixels::undecodableBytesKeepTheirCells() {
    // 0x85 0x40 has no character; its two bytes take one replacement cell
    // each, so the x after them stays in the third cell.
    Show({"\x85\x40x"}, false, false);
    const QImage img = Grab(m_w->Frame().EditPane());
    QVERIFY(InkCount(img, 7, 14, 4, 18) > 0);
    QVERIFY(InkCount(img, 14, 21, 4, 18) > 0);
    const int xInk = FirstInk(img, 21, 60, 4, 18);
    QVERIFY(xInk >= 21 && xInk < 28);
}

void TestPanePixels::lineNumberCommandTwiceRestoresBothPanes() {
    Show({"\tint a=1;", "\x93\xFA\x96\x7B x"}, true, true);
    m_w->View().m_curPos = CTextPos(1, 2);
    m_w->View().m_curColumn = 2;
    QWidget* edit = m_w->Frame().EditPane();
    QWidget* target = m_w->Frame().TargetPane();
    const QImage edit0 = Grab(edit);
    const QImage target0 = Grab(target);
    QAction* toggle = m_w->Frame().Action(QStringLiteral("lineNumber"));
    toggle->trigger();
    QVERIFY(m_w->Shell().App().m_lineNumber);
    QVERIFY(Grab(edit) != edit0);
    QVERIFY(Grab(target) != target0);
    toggle->trigger();
    QVERIFY(!m_w->Shell().App().m_lineNumber);
    QCOMPARE(Grab(edit), edit0);
    QCOMPARE(Grab(target), target0);
}

void TestPanePixels::backslashIsDrawnAsABackslash() {
    // Byte 0x5C in both panes: a stroke from the top left to the bottom
    // right of its cell. The grid font's own glyph for it is a yen sign,
    // with ink in the top right and a bar across the middle.
    Show({"a\\b"}, false, true);
    for (QWidget* pane : {static_cast<QWidget*>(m_w->Frame().EditPane()),
                          static_cast<QWidget*>(m_w->Frame().TargetPane())}) {
        const QImage img = Grab(pane);
        const int x0 = 14, y0 = 4;  // the second cell of line 0
        int top = -1, bottom = -1, left = 99, right = -1;
        for (int y = y0; y < y0 + g_charHeight; ++y)
            for (int x = x0; x < x0 + g_charWidth; ++x)
                if (qGray(img.pixel(x, y)) < 160) {
                    if (top < 0) top = y;
                    bottom = y;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY2(bottom - top >= 7, "a tall stroke");
        // The ink in the upper third lies left of the ink in the lower third.
        auto meanX = [&](int y1, int y2) {
            int sum = 0, n = 0;
            for (int y = y1; y < y2; ++y)
                for (int x = x0; x < x0 + g_charWidth; ++x)
                    if (qGray(img.pixel(x, y)) < 160) sum += x, ++n;
            return n ? double(sum) / n : -1.0;
        };
        const int third = (bottom - top + 1) / 3;
        const double upper = meanX(top, top + third), lower = meanX(bottom + 1 - third, bottom + 1);
        QVERIFY2(upper >= 0 && lower >= 0 && upper + 1.5 < lower,
                 qPrintable(QStringLiteral("upper %1 lower %2").arg(upper).arg(lower)));
    }
}

void TestPanePixels::aRefusedKeyFlashesTheEditPaneFrame() {
    CShellWorld& w = *m_w;
    CEditPane* pane = w.Frame().EditPane();
    auto bellPixels = [&] {
        const QImage img = Grab(pane);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) == kBellFrameColor;
        return n;
    };
    const int frame = 2 * kBellFrameWidth * (pane->width() + pane->height() - 2 * kBellFrameWidth);
    QTest::keyClick(pane, Qt::Key_G);
    QVERIFY(w.Game().m_playing);
    QCOMPARE(bellPixels(), 0);
    // A wrong submission (the cursor is not on the target) beeps: the tone
    // and the frame.
    w.View().m_curPos = CTextPos(23, 0);
    QTest::keyClick(pane, Qt::Key_Escape);
    QCOMPARE(w.Shell().Host().Beeper().Count(), 1);
    QCOMPARE(bellPixels(), frame);
    QTRY_VERIFY(!pane->Flashing());
    QCOMPARE(bellPixels(), 0);
    // Turned off in the 表示 menu: the tone only. The setting is kept.
    QAction* setting = w.Frame().Action(QStringLiteral("visualBell"));
    QVERIFY(setting->isChecked());
    setting->trigger();
    QVERIFY(!setting->isChecked());
    QTest::keyClick(pane, Qt::Key_Escape);
    QCOMPARE(w.Shell().Host().Beeper().Count(), 2);
    QCOMPARE(bellPixels(), 0);
    w.Stop();
    QVERIFY(w.Start());
    QVERIFY(!w.Frame().Action(QStringLiteral("visualBell"))->isChecked());
    QVERIFY(!w.Shell().Host().m_visualBell);
}

namespace {

// 60 lines of 120 columns: far more than the panes show.
std::vector<std::string> LargeText() {
    std::vector<std::string> lines;
    for (int i = 0; i < 60; ++i)
        lines.push_back(std::string(120, static_cast<char>('a' + i % 26)));
    return lines;
}

int RedCount(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += IsPureRed(img.pixel(x, y));
    return n;
}

}  // namespace

void TestPanePixels::aLargeCourseScrollsToItsTarget() {
    Show(LargeText(), true, false);
    m_w->Shell().App().m_lineNumber = true;
    m_w->Shell().Doc().m_targetPos = CTextPos(57, 115);
    CEditPane* pane = m_w->Frame().EditPane();
    QVERIFY(pane->height() < LineToY(57) && pane->width() < ColumnToX(115, true));
    QCOMPARE(RedCount(Grab(pane)), 0);  // out of sight at the start
    QTest::keyClicks(pane, QStringLiteral("58G$"));
    QCOMPARE(m_w->View().m_curPos, CTextPos(57, 119));
    // The whole target frame (a cell of 7 x 14 and one pixel around it) and
    // the cursor are in view.
    const QImage img = Grab(pane);
    QCOMPARE(RedCount(img), 2 * (g_charWidth + 2) + 2 * g_charHeight);
    QCOMPARE(pane->Scroll().m_line, 57 + 2 + 1 - (pane->height() - LineToY(0)) / g_lineStep);
    QVERIFY(pane->Scroll().m_column > 0);
    // The gutter keeps its numbers; the text scrolled under it leaves the
    // blanks after the colon clean.
    const int top = LineToY(0), bottom = top + g_charHeight;
    QVERIFY(InkCount(img, 0, ColumnToX(0, true) - 2 * g_charWidth, top, bottom) > 0);
    QCOMPARE(InkCount(img, ColumnToX(0, true) - g_charWidth, ColumnToX(0, true), top, bottom), 0);
    QVERIFY(InkCount(img, ColumnToX(0, true), img.width(), top, bottom) > 0);
}

void TestPanePixels::bothPanesScrollLineForLine() {
    Show(LargeText(), true, true);
    m_w->Shell().App().m_lineNumber = true;
    CEditPane* edit = m_w->Frame().EditPane();
    QWidget* target = m_w->Frame().TargetPane();
    const QImage before = Grab(target);
    QTest::keyClicks(edit, QStringLiteral("50G$"));
    QCOMPARE(m_w->View().m_curPos, CTextPos(49, 119));
    QVERIFY(edit->Scroll().m_line > 0 && edit->Scroll().m_column > 0);
    const QImage e = Grab(edit), t = Grab(target);
    // The first two lines shown (the cursor keeps a margin below them) are
    // the same pixels in both panes, and not the start of the text.
    const int w = std::min(e.width(), t.width()), h = LineToY(2);
    bool moved = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            QCOMPARE(t.pixel(x, y), e.pixel(x, y));
            moved = moved || t.pixel(x, y) != before.pixel(x, y);
        }
    QVERIFY(moved);
}

void TestPanePixels::aLongLineIsDrawnUnderItsTargetPastColumn1024() {
    // Text used to stop at 1,024 expanded cells while the frame was drawn
    // anywhere: the frame must sit on drawn text.
    Show({std::string(3000, 'W'), "x"}, true, false);
    m_w->Shell().Doc().m_targetPos = CTextPos(0, 2500);
    CEditPane* pane = m_w->Frame().EditPane();
    QTest::keyClicks(pane, QStringLiteral("2498l"));
    QCOMPARE(m_w->View().m_curPos, CTextPos(0, 2498));
    const QImage img = Grab(pane);
    QCOMPARE(RedCount(img), 2 * (g_charWidth + 2) + 2 * g_charHeight);
    const int x = ColumnToX(2500 - pane->Scroll().m_column, false);
    const int y = LineToY(0);
    // The W in the framed cell and in the cells on either side of it.
    for (int col = -1; col <= 1; ++col)
        QVERIFY2(InkCount(img, x + col * g_charWidth + 1, x + (col + 1) * g_charWidth - 1, y,
                          y + g_charHeight) > 4,
                 qPrintable(QString::number(col)));
}

namespace {

// The top-left pixel of the first pure red pixel, row by row; (-1, -1) if none.
QPoint FirstRed(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (IsPureRed(img.pixel(x, y))) return {x, y};
    return {-1, -1};
}

// 300 numbered lines of a course, and a long line of 200 columns.
std::vector<std::string> TallText() {
    std::vector<std::string> lines;
    char line[80];
    for (int i = 1; i <= 300; ++i) {
        std::snprintf(line, sizeof line, " line %03d: alpha beta gamma", i);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

void TestPanePixels::aTargetOutOfSightShowsInTheTargetPane() {
    struct Case {
        const char* what;
        std::vector<std::string> text;
        bool lineNumbers;
        CTextPos target;
        const char* title;
        const char* keys;  // moves the cursor onto the target
    } const cases[] = {
        {"below", TallText(), false, CTextPos(86, 10), "目標: 87 行", "87G010l"},
        {"past the right edge",
         {std::string(200, 'w'), "x"},
         true,
         CTextPos(0, 150),
         "目標: 1 行",
         "150l"},
    };
    const int frameInk = 2 * (g_charWidth + 2) + 2 * g_charHeight;
    for (const Case& c : cases) {
        Show(c.text, true, false);
        m_w->Shell().App().m_lineNumber = c.lineNumbers;
        m_w->Shell().Doc().m_targetPos = c.target;
        CEditPane* edit = m_w->Frame().EditPane();
        QWidget* target = m_w->Frame().TargetPane();
        auto* title = m_w->Frame().findChild<QLabel*>(QStringLiteral("targetTitle"));
        QVERIFY(title);
        edit->UpdateScroll();
        // The edit pane follows the cursor at the start of the text; the
        // target pane shows the target's surroundings with their numbers.
        QCOMPARE(RedCount(Grab(edit)), 0);
        const QImage t = Grab(target);
        QCOMPARE(RedCount(t), frameInk);
        const CScrollPos around = edit->Scrolls().m_target;
        const std::string_view line = m_w->Shell().Doc().m_text.GetLine(c.target.m_line);
        const QPoint at(
            ColumnToX(GetDisplayColumn(line, c.target.m_column) - around.m_column, true) - 1,
            LineToY(c.target.m_line - around.m_line) - 1);
        QCOMPARE(FirstRed(t), at);
        QVERIFY2(at.x() + g_charWidth + 2 <= t.width() && at.y() + g_charHeight + 2 <= t.height(),
                 c.what);
        const int top = LineToY(c.target.m_line - around.m_line);
        QVERIFY(InkCount(t, 0, ColumnToX(0, true) - 2 * g_charWidth, top, top + g_charHeight) > 0);
        QCOMPARE(title->text(), QString::fromUtf8(c.title));

        // On the target the edit pane shows it, the target pane is blank
        // again and its title plain.
        QTest::keyClicks(edit, QString::fromLatin1(c.keys));
        QCOMPARE(m_w->View().m_curPos, c.target);
        QCOMPARE(RedCount(Grab(edit)), frameInk);
        QCOMPARE(InkCount(Grab(target), 0, target->width(), 0, target->height()), 0);
        QCOMPARE(title->text(), QStringLiteral("目標"));
    }
}

void TestPanePixels::aBurstOfKeysIsPaintedOnce() {
    // Keys that arrive together (a paste, key repeat) move the cursor and ask
    // for repaints; the pane paints them together when the event loop runs,
    // not once a key.
    Show(LargeText(), true, false);
    CEditPane* pane = m_w->Frame().EditPane();
    QCoreApplication::processEvents();
    const int before = pane->Paints();
    for (int i = 0; i < 20; ++i)
        pane->FeedKeys(i % 2 ? "k" : "j");
    pane->FeedKeys("jl");
    QCOMPARE(pane->Paints(), before);
    QCoreApplication::processEvents();
    QCOMPARE(pane->Paints(), before + 1);
    QCOMPARE(m_w->View().m_curPos, CTextPos(1, 1));
    // What the partial repaints left on the screen (only the cells and lines
    // they touched were walked) is what a full paint shows.
    auto onScreen = [pane] {
        const QPoint at = pane->mapTo(pane->window(), QPoint(0, 0));
        return pane->screen()
            ->grabWindow(pane->window()->winId(), at.x(), at.y(), pane->width(), pane->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage shown = onScreen();
    QVERIFY(!shown.isNull());
    pane->repaint();
    QCOMPARE(onScreen(), shown);
    QCOMPARE(Grab(pane), shown);
}

QTEST_MAIN(TestPanePixels)
#include "tst_pane_pixels.moc"
