// Where the keys go: the menu bar gives them back, the target pane passes
// typed characters on, windows beside the main one leave it the keyboard,
// and the panes keep their shares of the window.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTest>
#include <QWindow>

#include "ShellTestSupport.h"

class TestKeysFocus : public QObject {
    Q_OBJECT
private slots:
    void escapeFromAMenuGivesTheKeysBack();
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
    QTRY_VERIFY(w.View().m_playing);
    QVERIFY(w.Edit().hasFocus());
    Type(&w.Frame(), Qt::Key_J);
    QCOMPARE(w.View().m_curPos.m_line, 1);
}

QTEST_MAIN(TestKeysFocus)
#include "tst_keys_focus.moc"
