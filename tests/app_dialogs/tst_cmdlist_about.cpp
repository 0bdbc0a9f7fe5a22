// The vi command list card (a top-level window toggled by the menu command,
// hidden and reused when closed) and the about box.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "DialogTestSupport.h"
#include "app/dialogs/AboutDlg.h"
#include "app/dialogs/ViCmdListDlg.h"
#include "version/QorvexVersion.h"
#include "vi/CmdList.h"

// Qt Test cases for two windows: the vi command list card, mostly driven through a menu action,
// and the about box, built directly. A trigger of the action runs the toggle, which shows or hides
// the card, and the toggle's signal then sets the action's check mark. Several cases keep the
// card's pointer across hiding and showing to prove that one object is reused. Each case builds
// its own windows, so none depends on what another left behind.
class TestCmdListAbout : public QObject {
    Q_OBJECT
private slots:
    void toggleShowsAndHidesWithCheckMark();
    void closeButtonAndEscHideAndReuse();
    void cardIsItsOwnTopLevelWindow();
    void cardTexts();
    void commandListReadsTheTables();
    void escGivesTheKeyboardBackToTheEditPane();
    void aboutBoxTexts();
    void aboutBoxShowsTheMainWindowsIcon();
};

namespace {

// The frame's wiring: a checkable action driven by the toggle.
struct CFrameLike {
    // The window comes first because the two members below take its address. It is also destroyed
    // last: the action, its child, has by then removed itself, so the window never tries to delete
    // a member.
    QMainWindow window;
    CViCmdListToggle toggle{&window};
    QAction action{QString::fromUtf8("vi ｺﾏﾝﾄﾞ一覧(&V)"), &window};
    CFrameLike() {
        action.setCheckable(true);
        // A checkable action flips its own mark before it emits triggered; shownChanged then sets
        // the mark to the card's real state. setChecked does not emit triggered, so the two
        // connections cannot loop.
        QObject::connect(&action, &QAction::triggered, &toggle, &CViCmdListToggle::toggle);
        QObject::connect(&toggle, &CViCmdListToggle::shownChanged, &action, &QAction::setChecked);
        window.show();
    }
};

}  // namespace

void TestCmdListAbout::toggleShowsAndHidesWithCheckMark() {
    CFrameLike f;
    // The card is created on demand: there is no dialog until the first trigger.
    QVERIFY(!f.toggle.dialog());
    QVERIFY(!f.action.isChecked());

    f.action.trigger();
    QVERIFY(f.toggle.isShown());
    QVERIFY(f.action.isChecked());
    CViCmdListDlg* card = f.toggle.dialog();
    QVERIFY(card);
    QVERIFY(card->isVisible());

    f.action.trigger();
    QVERIFY(!f.toggle.isShown());
    QVERIFY(!f.action.isChecked());
    QVERIFY(!card->isVisible());
    QCOMPARE(f.toggle.dialog(), card);  // hidden, not destroyed

    f.action.trigger();
    QVERIFY(f.action.isChecked());
    QVERIFY(card->isVisible());
    QCOMPARE(f.toggle.dialog(), card);
}

// The button, Esc and the close box hide the card without going through the action. The toggle has
// to notice each of them and clear the check mark, or the menu would show a card that is gone.
void TestCmdListAbout::closeButtonAndEscHideAndReuse() {
    CFrameLike f;
    f.action.trigger();
    CViCmdListDlg* card = f.toggle.dialog();
    QVERIFY(QTest::qWaitForWindowExposed(card));

    // Found by object name, so the widget must keep the name "close" whatever its caption says.
    auto* close = card->findChild<QPushButton*>(QStringLiteral("close"));
    QVERIFY(close);
    QCOMPARE(close->text(), QString::fromUtf8("閉じる"));
    close->click();
    QVERIFY(!card->isVisible());
    QVERIFY(!f.toggle.isShown());
    QVERIFY(!f.action.isChecked());

    // The next command shows the same card again.
    f.action.trigger();
    QVERIFY(card->isVisible());
    QCOMPARE(f.toggle.dialog(), card);
    QVERIFY(f.action.isChecked());

    QVERIFY(QTest::qWaitForWindowExposed(card));
    QTest::keyClick(card, Qt::Key_Escape);
    QVERIFY(!card->isVisible());
    QVERIFY(!f.action.isChecked());

    // The window's close box hides it as well.
    f.action.trigger();
    // close() returns true only when the widget accepted the close. The pointer comparison below
    // then shows that the card outlived it.
    QVERIFY(card->close());
    QVERIFY(!f.action.isChecked());
    QCOMPARE(f.toggle.dialog(), card);
}

void TestCmdListAbout::cardIsItsOwnTopLevelWindow() {
    CFrameLike f;
    f.action.trigger();
    CViCmdListDlg* card = f.toggle.dialog();
    QVERIFY(card->isWindow());
    QVERIFY(!card->parentWidget());
    QVERIFY(!card->isModal());
    // With this attribute set, an open card would count as a window that keeps the program running
    // after the main window is closed.
    QVERIFY(!card->testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(card->windowTitle(), QStringLiteral("vi command list"));
    QVERIFY(QTest::qWaitForWindowExposed(card));
    // The native window is there to ask once the card has been exposed. A transient parent would
    // tie the card to the main window on the desktop even though it has no parent widget.
    QVERIFY(card->windowHandle());
    QVERIFY(!card->windowHandle()->transientParent());

    // Minimising the main window leaves the card on screen.
    f.window.showMinimized();
    // Lets the pending state change be handled before the card is checked.
    QCoreApplication::processEvents();
    QVERIFY(card->isVisible());
    QVERIFY(!card->isMinimized());
    SaveScreenshot(card, QStringLiteral("vi_command_list"));
}

void TestCmdListAbout::cardTexts() {
    CViCmdListDlg card;
    QStringList texts;
    for (QLabel* l : card.findChildren<QLabel*>())
        texts << l->text();
    // Whole label texts are compared, so full-width letters and double spaces count. Order,
    // position and repeats do not matter.
    for (const char* t : {"ｋ",
                          "↑",
                          "Backspace  h  ←  ・  →  l  Space",
                          "↓",
                          "ｊ",
                          "行頭",
                          "０",
                          "空行へ移動",
                          "｛  ｝",
                          "最初の非空白文字",
                          "＾",
                          "関数定義位置",
                          "［［  ］］",
                          "行末",
                          "＄",
                          "対応するカッコ",
                          "％",
                          "前行",
                          "－",
                          "最終行",
                          "Ｇ",
                          "次行",
                          "＋  Enter",
                          "指定行",
                          "行番号 Ｇ",
                          "単語移動",
                          "ｗ ｂ ｅ",
                          "検索",
                          "/ ? ｎ Ｎ",
                          "空白区切り単語移動",
                          "Ｗ Ｂ Ｅ",
                          "行内検索",
                          "ｆ Ｆ ｔ Ｔ ； ，",
                          "画面上・中央・下",
                          "Ｈ Ｍ Ｌ",
                          "： 行番号"})
        QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
}

void TestCmdListAbout::commandListReadsTheTables() {
    CViCmdListDlg card;
    // The keys and what they do, as the list shows them side by side.
    QStringList shown;
    const auto keys = card.findChildren<QLabel*>(QStringLiteral("cmdKeys"));
    const auto what = card.findChildren<QLabel*>(QStringLiteral("cmdWhat"));
    QCOMPARE(keys.size(), what.size());
    // The two label lists are paired by index, so the card must create its key and description
    // labels in the same order; the size check above keeps the index in range.
    for (qsizetype i = 0; i < keys.size(); ++i)
        shown << keys[i]->text() + QLatin1Char('|') + what[i]->text();

    const std::vector<CCmdListRow> edit = EditCmdList();
    const std::vector<CCmdListRow> ex = ExCmdList();
    // Containment alone would let surplus rows pass. With 2 editing and 3 ex rows, for example,
    // the card must have exactly 5 key labels.
    QCOMPARE(keys.size(), qsizetype(edit.size() + ex.size()));
    for (const auto* rows : {&edit, &ex})
        for (const CCmdListRow& r : *rows) {
            const QString line = QString::fromStdString(r.m_keys + "|" + r.m_what);
            QVERIFY2(shown.contains(line), qPrintable(line));
        }

    // An editing command, an operator with its doubled form, ex commands
    // with their shortest abbreviation, and keys merged under one text.
    auto whatOf = [&shown](const QString& k) {
        // The text before the first bar is the key; everything after it is the description, so
        // "a|b|c" gives "b|c" for "a".
        for (const QString& line : shown)
            if (line.section(QLatin1Char('|'), 0, 0) == k) return line.section(QLatin1Char('|'), 1);
        // An empty result means no row has these keys, which the checks for refused keys rely on.
        return QString();
    };
    // The loop above only compares the card with its tables and would follow a change in them;
    // these literals pin the wording itself.
    QCOMPARE(whatOf(QStringLiteral("x")), QStringLiteral("delete under the cursor"));
    QCOMPARE(whatOf(QStringLiteral("d  dd")), QStringLiteral("operator: delete"));
    QCOMPARE(whatOf(QStringLiteral(":s[ubstitute]")), QStringLiteral("substitute a pattern"));
    QCOMPARE(whatOf(QStringLiteral(":g[lobal]")),
             QStringLiteral("run a command on the lines that match"));
    QCOMPARE(whatOf(QStringLiteral(":u[nmap]")), QStringLiteral("remove a mapping"));
    QCOMPARE(whatOf(QStringLiteral("1 2 3 4 5 6 7 8 9")), QStringLiteral("digit of a count"));
    QCOMPARE(whatOf(QStringLiteral("Esc g")), QStringLiteral("submit the cursor position"));
    // Keys the game refuses are not offered.
    QVERIFY(whatOf(QStringLiteral("J")).isEmpty());
    QVERIFY(whatOf(QStringLiteral("~")).isEmpty());
}

void TestCmdListAbout::escGivesTheKeyboardBackToTheEditPane() {
    CFrameLike f;
    f.toggle.setAnchor(&f.window);
    auto* pane = new QLineEdit(&f.window);
    f.window.setCentralWidget(pane);
    f.window.activateWindow();
    // focusWidget() reports a widget only while one of the program's windows is active, so
    // activation is awaited before focus is set.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    pane->setFocus();
    f.action.trigger();
    CViCmdListDlg* card = f.toggle.dialog();
    QVERIFY(QTest::qWaitForWindowExposed(card));
    // The player clicks into the card, then leaves it with Esc.
    card->activateWindow();
    // Without this wait the card might never have held the keyboard, and the last check would
    // prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(card));
    QTest::keyClick(card, Qt::Key_Escape);
    QVERIFY(!card->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QCOMPARE(QApplication::focusWidget(), pane);
}

void TestCmdListAbout::aboutBoxTexts() {
    CAboutDlg about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Qorvex"));
    auto line = [&](int n) {
        // A missing label reads as empty text, so the comparison fails instead of a null pointer
        // being used.
        auto* l = about.findChild<QLabel*>(QStringLiteral("line%1").arg(n));
        return l ? l->text() : QString();
    };
    QCOMPARE(line(1), QStringLiteral("Qorvex build #025"));
    QCOMPARE(line(2), QStringLiteral("4-Jun-1998"));
    QCOMPARE(line(3), QStringLiteral("version ") + QLatin1String(kQorvexVersion));
    QVERIFY(!line(4).isEmpty());
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("ok"));
    QVERIFY(ok && ok->isDefault());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    SaveScreenshot(&about, QStringLiteral("about"));
    // The box was opened with show(), so no nested event loop is running and the click can be made
    // directly.
    ok->click();
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

void TestCmdListAbout::aboutBoxShowsTheMainWindowsIcon() {
    // The program sets its icon on the main window only; the about box shows
    // that icon rather than a stock one.
    QPixmap red(32, 32);
    // A new pixmap has undefined content until it is filled.
    red.fill(Qt::red);
    QMainWindow main;
    main.setWindowIcon(QIcon(red));
    // Declared after its parent, so it is destroyed first and the parent does not delete an object
    // on the stack.
    CAboutDlg about(&main);
    auto* icon = about.findChild<QLabel*>(QStringLiteral("icon"));
    QVERIFY(icon);
    const QImage shown = icon->pixmap().toImage();
    QVERIFY(!shown.isNull());
    // The centre is read, (16, 16) in a 32 by 32 image, so the check holds at whatever size the
    // icon is drawn.
    QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
}

QTEST_MAIN(TestCmdListAbout)
#include "tst_cmdlist_about.moc"
