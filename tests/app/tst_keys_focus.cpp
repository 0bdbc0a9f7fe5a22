// Where the keys go: the menu bar gives them back, the target pane passes
// typed characters on, windows beside the main one leave it the keyboard,
// and the panes keep their shares of the window.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QWindow>

#include "ShellTestSupport.h"
#include "app/dialogs/Dialogs.h"

class TestKeysFocus : public QObject {
    Q_OBJECT
private slots:
    void escapeFromAMenuGivesTheKeysBack();
    void printableKeysInTheTargetPaneGoToTheEditPane();
    void theFocusedPaneHasAVisibleFrame();
    void commandListOpensBesideWithoutTakingTheKeys();
    void recordChartOpensOverTheMainWindow();
};

namespace {

// A key as the keyboard sends it: to the window, which hands it to the
// focus widget or the open menu.
void Type(QWidget* top, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* to = popup ? popup : top;
    QTest::keyClick(to->windowHandle(), key, mods);
}

}  // namespace

void TestKeysFocus::escapeFromAMenuGivesTheKeysBack() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(w.WaitActive());
    Type(&w.Frame(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    Type(&w.Frame(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // The very next key reaches the edit pane: g starts a game.
    Type(&w.Frame(), Qt::Key_G);
    QTRY_VERIFY(w.Game().m_playing);
    QVERIFY(w.Edit().hasFocus());
    Type(&w.Frame(), Qt::Key_J);
    QCOMPARE(w.View().m_curPos.m_line, 1);
}

void TestKeysFocus::printableKeysInTheTargetPaneGoToTheEditPane() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(w.WaitActive());
    Type(&w.Frame(), Qt::Key_F6);
    QVERIFY(w.Frame().TargetPane()->hasFocus());
    // g typed in the target pane starts the game in the edit pane, which
    // takes the focus back; the keys after it reach the engine.
    Type(&w.Frame(), Qt::Key_G);
    QVERIFY(w.Game().m_playing);
    QVERIFY(w.Edit().hasFocus());
    QCOMPARE(w.Frame().ActivePane(), EPane::Edit);
    Type(&w.Frame(), Qt::Key_F6);
    Type(&w.Frame(), Qt::Key_J);
    QCOMPARE(w.View().m_curPos.m_line, 1);
    QCOMPARE(w.Game().m_strokes, 1);
}

namespace {

QImage Grab(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Every pixel of the two-pixel band along the edges has the colour.
bool FramedIn(const QImage& img, QRgb color) {
    for (int d = 0; d < kFocusFrameWidth; ++d) {
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, d) != color || img.pixel(x, img.height() - 1 - d) != color)
                return false;
        for (int y = 0; y < img.height(); ++y)
            if (img.pixel(d, y) != color || img.pixel(img.width() - 1 - d, y) != color)
                return false;
    }
    return true;
}

bool AnyIn(const QImage& img, QRgb color) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == color) return true;
    return false;
}

}  // namespace

void TestKeysFocus::theFocusedPaneHasAVisibleFrame() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(w.WaitActive());
    QWidget* edit = w.Frame().EditPane();
    QWidget* target = w.Frame().TargetPane();
    QVERIFY(FramedIn(Grab(edit), kFocusFrameColor));
    QVERIFY(!AnyIn(Grab(target), kFocusFrameColor));
    Type(&w.Frame(), Qt::Key_F6);
    QVERIFY(!AnyIn(Grab(edit), kFocusFrameColor));
    QVERIFY(FramedIn(Grab(target), kFocusFrameColor));
}

void TestKeysFocus::commandListOpensBesideWithoutTakingTheKeys() {
    CShellWorld w;
    QVERIFY(w.Start());
    w.Frame().resize(320, 300);
    w.Frame().move(0, 0);
    QVERIFY(w.WaitActive());
    Type(&w.Frame(), Qt::Key_G);
    QVERIFY(w.Game().m_playing);
    w.Frame().Action(QStringLiteral("viCmdList"))->trigger();
    QWidget* card = w.Frame().ViCmdList()->dialog();
    QVERIFY(card && card->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(card));
    // Beside the main window, not over the edit pane.
    const QRect main = w.Frame().frameGeometry();
    QVERIFY2(!card->frameGeometry().intersects(main),
             qPrintable(QStringLiteral("card at %1,%2").arg(card->x()).arg(card->y())));
    // The keyboard stays with the game.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&w.Frame()));
    QVERIFY(w.Edit().hasFocus());
    Type(&w.Frame(), Qt::Key_J);
    QCOMPARE(w.View().m_curPos.m_line, 1);
}

void TestKeysFocus::recordChartOpensOverTheMainWindow() {
    CShellWorld w;
    QVERIFY(w.Start());
    // In the middle of the screen, so that the chart has room to be centred.
    const QRect screen = w.Frame().screen()->availableGeometry();
    w.Frame().resize(500, 400);
    w.Frame().move(screen.center() - QPoint(250, 200));
    QVERIFY(w.WaitActive());
    w.Frame().Action(QStringLiteral("recordChart"))->trigger();
    QWidget* chart = w.Frame().findChild<QWidget*>(QStringLiteral("recordChartWindow"));
    QVERIFY(chart && chart->isVisible());
    const QPoint off = chart->frameGeometry().center() - w.Frame().frameGeometry().center();
    QVERIFY2(off.manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2 off the centre").arg(off.x()).arg(off.y())));
}

QTEST_MAIN(TestKeysFocus)
#include "tst_keys_focus.moc"
