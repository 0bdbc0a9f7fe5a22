// The main window: menus, shortcuts, swallowed keys, splitter, status panes
// during a game, the line-number setting, opening courses and recent files.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <QWindow>

#include <QAudioFormat>
#include <cstring>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>

#include "ShellTestSupport.h"
#include "app/Beeper.h"
#include "app/HelpWindow.h"
#include "app/KeyInput.h"
#include "app/UiSetup.h"
#include "app/dialogs/ReviewWnd.h"
#include "app/tone/TonePlayer.h"
#include "game/GameReview.h"
#include "store/RecordStore.h"
#include "text/Dbcs.h"

class TestShell : public QObject {
    Q_OBJECT
private slots:
    void menusHoldTheirEntriesInOrder();
    void commandsHaveTheirShortcutsAndStrings();
    void toolBarHoldsOpenStartAbortAbout();
    void swallowedKeysNeverReachTheEngine();
    void keysBecomeEngineBytes();
    void splitterGivesTheEditPane400Pixels();
    void statusPanesStartWithTheirInitialTexts();
    void aLongCommandLineShowsAsTheWholeLineWould();
    void statusPanesFollowAGame();
    void modePaneShowsInsertAndReplace();
    void startAndAbortOnlyFromTheEditPane();
    void builtInGamePlaysToItsResult();
    void f3PlaysTheSolvedQuestionAgain();
    void recordsOfAnotherInstanceShowInTheRecordsAndTheResult();
    void lineNumberSettingSurvivesARestart();
    void openByArgument();
    void anUnreadableCourseByArgumentSaysWhyAndTheBuiltInCourseFollows();
    void openByDrop();
    void openDuringAGameAsksFirst();
    void theCaptionCountersAndHelpSayWhatTheyAre();
    void aLoneAltDuringAGameLeavesTheKeysToTheEditPane();
    void theWindowAndTheLastCourseComeBackAtTheNextStart();
    void openOfAFileWithoutQuestionsIsRefused();
    void recentFilesListTheLastFourOpened();
    void fileNewLoadsTheBuiltInCourse();
    void interruptPollSeesEscapeOrSpaceOnly();
    void inputMethodIsOffAfterInsertModeUntilItBeginsAgain();
    void beepToneIs2000HzFor100Ms();
    void exitEndsTheProgramWhateverWindowsAreOpen();
    void clearRecordQuestionAnswersNoOnEnter();
    void standardDialogsSpeakJapanese();
    void openDialogColumnsFitTheirContents();
    void backslashReadsAsABackslashInMessages();
    void drillStartsOnF2WithItsCategoryShown();
};

namespace {

// The entries of a menu: texts, "-" for a separator, invisible ones left out.
QStringList Entries(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (!a->isVisible()) continue;
        out.push_back(a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return out;
}

QMenu* MenuOf(CMainFrame& frame, int index) {
    const QList<QAction*> top = frame.menuBar()->actions();
    return index < top.size() ? top[index]->menu() : nullptr;
}

const QByteArray kEditCourse = "time=40\nstroke=25\n\n<int a=1;\n>int a = 1;\n return a;\n";

}  // namespace

void TestShell::menusHoldTheirEntriesInOrder() {
    CShellWorld w;
    QVERIFY(w.Start());
    const QList<QAction*> top = w.Frame().menuBar()->actions();
    QCOMPARE(top.size(), 3);
    QCOMPARE(top[0]->text(), QStringLiteral("ﾌｧｲﾙ(&F)"));
    QCOMPARE(top[1]->text(), QStringLiteral("表示(&V)"));
    QCOMPARE(top[2]->text(), QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    QCOMPARE(Entries(MenuOf(w.Frame(), 0)),
             (QStringList{QStringLiteral("開く(&O)...\tCtrl+O"), QStringLiteral("コース集(&L)"),
                          QStringLiteral("-"), QStringLiteral("スタート(&G)\tg, F5"),
                          QStringLiteral("中断(&A)\tF4"), QStringLiteral("もう一度(&R)\tF3"),
                          QStringLiteral("-"), QStringLiteral("統計(&S)\tF8"), QStringLiteral("-"),
                          QStringLiteral("最新のﾌｧｲﾙ"), QStringLiteral("-"),
                          QStringLiteral("Qorvex の終了(&X)")}));
    QCOMPARE(
        Entries(MenuOf(w.Frame(), 1)),
        (QStringList{QStringLiteral("ﾂｰﾙ ﾊﾞｰ(&T)"), QStringLiteral("ｽﾃｰﾀｽ ﾊﾞｰ(&S)"),
                     QStringLiteral("行番号(&N)"), QStringLiteral("ビジュアルベル(&B)"),
                     QStringLiteral("最短モード(&M)"), QStringLiteral("成績グラフ(&R)...\tF9"),
                     QStringLiteral("ドリル(&D)...\tF2"), QStringLiteral("振り返り(&W)...\tF7")}));
    QCOMPARE(Entries(MenuOf(w.Frame(), 2)),
             (QStringList{QStringLiteral("vi ｺﾏﾝﾄﾞ一覧(&V)"), QStringLiteral("ﾄﾋﾟｯｸの検索(&H)"),
                          QStringLiteral("-"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(qorvex) (&A)...")}));
    // With no file opened yet the recent-file entry is grayed.
    QVERIFY(!w.Frame().Action(QStringLiteral("recentFiles"))->isEnabled());
    QCOMPARE(w.Frame().windowTitle(), QStringLiteral("curMove - qorvex"));
}

void TestShell::commandsHaveTheirShortcutsAndStrings() {
    CShellWorld w;
    QVERIFY(w.Start());
    struct {
        const char* name;
        QKeySequence keys;
        QString statusTip;
        QString toolTip;
    } const cases[] = {
        {"fileOpen", QKeySequence(Qt::CTRL | Qt::Key_O), QStringLiteral("既存のﾌｧｲﾙを開く"),
         QStringLiteral("開く")},
        {"gameStart", QKeySequence(Qt::Key_F5), QStringLiteral("スタート"),
         QStringLiteral("ｽﾀｰﾄ g")},
        {"gameAbort", QKeySequence(Qt::Key_F4), QStringLiteral("中断"), QStringLiteral("中断 F4")},
        {"gameAgain", QKeySequence(Qt::Key_F3),
         QStringLiteral("解いた問題を同じ始まりからもう一度 (記録なし)"),
         QStringLiteral("もう一度 F3")},
        {"record", QKeySequence(Qt::Key_F8), QStringLiteral("ハイスコア"), QStringLiteral("ﾊｲｽｺｱ")},
        {"lineNumber", QKeySequence(), QStringLiteral("行番号表示・非表示"),
         QStringLiteral("行番号")},
        {"viCmdList", QKeySequence(), QStringLiteral("vi ｺﾏﾝﾄﾞ一覧"), QStringLiteral("vi ｺﾏﾝﾄﾞ")},
        {"appAbout", QKeySequence(), QStringLiteral("ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示"),
         QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報")},
        {"appExit", QKeySequence(), QStringLiteral("Qorvex を終了"), QStringLiteral("終了")},
        {"fileNew", QKeySequence(Qt::CTRL | Qt::Key_N), {}, {}},
        {"help", QKeySequence(Qt::Key_F1), {}, {}},
        {"contextHelp", QKeySequence(Qt::SHIFT | Qt::Key_F1), {}, {}},
        {"nextPane", QKeySequence(Qt::Key_F6), {}, {}},
        {"prevPane", QKeySequence(Qt::SHIFT | Qt::Key_F6), {}, {}},
    };
    for (const auto& c : cases) {
        QAction* a = w.Frame().Action(QString::fromLatin1(c.name));
        QVERIFY2(a, c.name);
        QCOMPARE(a->shortcut(), c.keys);
        if (!c.statusTip.isEmpty()) {
            QCOMPARE(a->statusTip(), c.statusTip);
            QCOMPARE(a->toolTip(), c.toolTip);
        }
    }
    QVERIFY(w.WaitActive());
    // F6 moves to the target pane and back; F1 opens the help window.
    QTest::keyClick(&w.Frame(), Qt::Key_F6);
    QCOMPARE(w.Frame().ActivePane(), EPane::Target);
    QVERIFY(w.Frame().TargetPane()->hasFocus());
    QTest::keyClick(&w.Frame(), Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(w.Frame().ActivePane(), EPane::Edit);
    QTest::keyClick(&w.Frame(), Qt::Key_F1);
    QVERIFY(w.Frame().HelpWindow() && w.Frame().HelpWindow()->isVisible());
}

void TestShell::toolBarHoldsOpenStartAbortAbout() {
    CShellWorld w;
    QVERIFY(w.Start());
    QToolBar* bar = w.Frame().ToolBar();
    QStringList names;
    for (QAction* a : bar->actions())
        names.push_back(a->isSeparator() ? "-" : a->objectName());
    QCOMPARE(names, (QStringList{"fileOpen", "-", "gameStart", "gameAbort", "-", "appAbout"}));
    QVERIFY(bar->isMovable());
    QCOMPARE(bar->allowedAreas(), Qt::AllToolBarAreas);
    QCOMPARE(w.Frame().toolBarArea(bar), Qt::TopToolBarArea);
    // Every icon renders: an SVG icon without Qt's SVG plugin is a QIcon
    // that is not null but draws nothing.
    auto renders = [](const QIcon& icon) {
        const QImage img = icon.pixmap(QSize(16, 15)).toImage();
        if (img.isNull()) return false;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(img.pixel(x, y)) > 0) return true;
        return false;
    };
    for (QAction* a : bar->actions())
        if (!a->isSeparator()) QVERIFY2(renders(a->icon()), qPrintable(a->objectName()));
    QVERIFY(renders(w.Frame().windowIcon()));
    // The menu entry hides and shows it.
    w.Frame().Action(QStringLiteral("viewToolBar"))->trigger();
    QVERIFY(bar->isHidden());
    w.Frame().Action(QStringLiteral("viewToolBar"))->trigger();
    QVERIFY(!bar->isHidden());
}

void TestShell::swallowedKeysNeverReachTheEngine() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(w.WaitActive());
    QVERIFY(w.Edit().hasFocus());
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } swallowed[] = {
        {Qt::Key_C, Qt::ControlModifier},     {Qt::Key_Insert, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier},     {Qt::Key_Delete, Qt::ShiftModifier},
        {Qt::Key_Insert, Qt::ShiftModifier},  {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_Backspace, Qt::AltModifier}, {Qt::Key_S, Qt::ControlModifier},
    };
    for (const auto& k : swallowed) {
        QTest::keyClick(&w.Edit(), k.key, k.mods);
        QCOMPARE(w.Edit().KeysToEngine(), 0);
    }
    QCOMPARE(static_cast<int>(w.Frame().SwallowedKeys().size()), 8);
    // Control keys the window does not take reach the engine as their bytes.
    QTest::keyClick(&w.Edit(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&w.Edit(), Qt::Key_A);
    QCOMPARE(w.Edit().KeysToEngine(), 2);
}

void TestShell::keysBecomeEngineBytes() {
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        std::string bytes;
    } cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), "\x1b"},
        {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), "\r"},
        {Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), "\r"},
        {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), "\b"},
        {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), "\t"},
        {Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), "\x01"},
        {Qt::Key_V, Qt::ControlModifier, QString(), "\x16"},
        {Qt::Key_BracketLeft, Qt::ControlModifier, QString(), "\x1b"},
        {Qt::Key_W, Qt::NoModifier, QStringLiteral("w"), "w"},
        {Qt::Key_W, Qt::ShiftModifier, QStringLiteral("W"), "W"},
        {Qt::Key_Dollar, Qt::ShiftModifier, QStringLiteral("$"), "$"},
        {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), " "},
        // A kana typed directly becomes its two Shift-JIS bytes.
        {0, Qt::NoModifier, QStringLiteral("あ"), "\x82\xA0"},
        {0, Qt::NoModifier, QStringLiteral("ｱ"), "\xB1"},
        // Keys that type no character.
        {Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), ""},
        {Qt::Key_Left, Qt::NoModifier, QString(), ""},
        {Qt::Key_F, Qt::AltModifier, QStringLiteral("f"), ""},
        {Qt::Key_F2, Qt::NoModifier, QString(), ""},
    };
    for (const auto& c : cases)
        QCOMPARE(KeyToEngineBytes(c.key, c.mods, c.text), c.bytes);
    bool missing = false;
    QCOMPARE(CommitToEngineBytes(QStringLiteral("漢字"), &missing),
             std::string("\x8A\xBF\x8E\x9A"));
    QVERIFY(!missing);
    QCOMPARE(CommitToEngineBytes(QStringLiteral("a😀b"), &missing), std::string("ab"));
    QVERIFY(missing);
}

void TestShell::splitterGivesTheEditPane400Pixels() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(QTest::qWaitForWindowExposed(&w.Frame()));
    QSplitter* s = w.Frame().Splitter();
    QCOMPARE(s->count(), 2);
    // Each pane sits under its title, 編集 and 目標.
    QVERIFY(s->widget(0)->isAncestorOf(w.Frame().EditPane()));
    QVERIFY(s->widget(1)->isAncestorOf(w.Frame().TargetPane()));
    const QStringList titles = {QStringLiteral("編集"), QStringLiteral("目標")};
    for (int i = 0; i < 2; ++i) {
        QLabel* title = s->widget(i)->findChild<QLabel*>();
        QVERIFY(title);
        QCOMPARE(title->text(), titles[i]);
        QWidget* pane =
            i == 0 ? static_cast<QWidget*>(w.Frame().EditPane()) : w.Frame().TargetPane();
        QVERIFY(title->mapTo(s, QPoint(0, title->height())).y() <=
                pane->mapTo(s, QPoint(0, 0)).y());
    }
    QCOMPARE(s->sizes()[0], 400);
    QCOMPARE(s->sizes()[1], s->width() - 400 - s->handleWidth());
    // A resize of the window keeps both panes' shares: shrunk to half, each
    // pane is about half as wide, and neither becomes a sliver.
    const double share = 400.0 / (s->width() - s->handleWidth());
    for (int width : {w.Frame().width() / 2, w.Frame().width() * 2, 300}) {
        w.Frame().resize(width, w.Frame().height());
        QTRY_COMPARE(w.Frame().width(), width);
        const int room = s->width() - s->handleWidth();
        QTRY_VERIFY2(std::abs(s->sizes()[0] - share * room) <= 2,
                     qPrintable(QStringLiteral("%1 of %2").arg(s->sizes()[0]).arg(room)));
        QCOMPARE(s->sizes()[0] + s->sizes()[1], room);
    }
}

// The message pane lays out only what fits of a long command line: the
// status bar must look as it would with the whole line in the pane, after
// typing, after a backspace and after the window grows.
void TestShell::aLongCommandLineShowsAsTheWholeLineWould() {
    CShellWorld w;
    QVERIFY(w.Start());
    CMainFrame& f = w.Frame();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // Narrow first, so that growing shows more of the line than was laid out.
    f.resize(320, f.height());
    QTest::keyClick(&w.Edit(), Qt::Key_G);
    w.Shell().Host().StopTimer();
    CViEditView& v = w.View();
    QString line;
    auto type = [&](char c) {
        v.ProcessKey(static_cast<uint8_t>(c), 1);
        if (c == '\b')
            line.chop(1);
        else
            line += QLatin1Char(c);
    };
    auto bar = [&] {
        CShellWorld::Settle();
        return f.statusBar()->grab().toImage();
    };
    auto asWhole = [&] {
        const QString cut = f.MessagePane()->text();
        f.MessagePane()->QLabel::setText(line);
        const QImage whole = bar();
        f.MessagePane()->QLabel::setText(cut);
        return whole;
    };
    for (char c : std::string(":s/a/"))
        type(c);
    for (int i = 0; i < 3000; ++i)
        type(static_cast<char>('b' + i % 20));
    QCOMPARE(bar(), asWhole());
    type('\b');
    QCOMPARE(bar(), asWhole());
    f.resize(1800, f.height());
    QCOMPARE(bar(), asWhole());
    QVERIFY(f.MessagePane()->text().startsWith(line.left(40)));
}

void TestShell::statusPanesStartWithTheirInitialTexts() {
    CShellWorld w;
    QVERIFY(w.Start());
    CMainFrame& f = w.Frame();
    // Before any game the panes read as for a new course and the message
    // pane says how to start.
    const QString pressG = QStringLiteral("g でスタートします。");
    QCOMPARE(f.MessagePane()->text(), pressG);
    QCOMPARE(f.Indicator(EIndicator::Strokes)->text(), QStringLiteral("0"));
    QCOMPARE(f.Indicator(EIndicator::Time)->text(), QStringLiteral(" 0.00"));
    QCOMPARE(f.Indicator(EIndicator::Question)->text(), QStringLiteral("0/10"));
    // Each indicator is at least as wide as the text it was sized by ("   1",
    // "00.00", "#0/10"); the message pane takes the rest of the bar.
    const QString sizing[] = {QStringLiteral("   1"), QStringLiteral("00.00"),
                              QStringLiteral("#0/10")};
    for (EIndicator p : {EIndicator::Strokes, EIndicator::Time, EIndicator::Question}) {
        QLabel* l = f.Indicator(p);
        QVERIFY(l->width() >= l->fontMetrics().horizontalAdvance(sizing[static_cast<int>(p)]));
    }
    // Loading a course, with a game running or not, shows the same.
    const QString path = w.WriteCourse(QStringLiteral("two.qvx"), kEditCourse + "\n<b\n>c\n");
    QTest::keyClick(&w.Edit(), Qt::Key_G);
    QTest::keyClick(&w.Edit(), Qt::Key_J);
    QVERIFY(w.Shell().OpenDocumentFile(path));
    QCOMPARE(f.Indicator(EIndicator::Strokes)->text(), QStringLiteral("0"));
    QCOMPARE(f.Indicator(EIndicator::Time)->text(), QStringLiteral(" 0.00"));
    QCOMPARE(f.Indicator(EIndicator::Question)->text(), QStringLiteral("0/2"));
    QTRY_VERIFY(!w.Game().m_playing);
    QVERIFY(f.MessagePane()->text().endsWith(pressG));
    QVERIFY(f.MessagePane()->width() > f.Indicator(EIndicator::Time)->width() * 3);
    // Longer figures than the initial texts (a game past 100 seconds, five
    // digits of keystrokes) widen their pane instead of being clipped.
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    w.Shell().Host().SetIndicator(EIndicator::Strokes, "12345");
    w.Shell().Host().SetIndicator(EIndicator::Time, "123.45");
    w.Shell().Host().SetIndicator(EIndicator::Question, "100/100");
    for (EIndicator p : {EIndicator::Strokes, EIndicator::Time, EIndicator::Question}) {
        QLabel* l = f.Indicator(p);
        QTRY_VERIFY2(l->contentsRect().width() >= l->fontMetrics().horizontalAdvance(l->text()),
                     qPrintable(l->text()));
    }
}

void TestShell::statusPanesFollowAGame() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(w.WaitActive());
    CMainFrame& f = w.Frame();
    // While idle a key beeps and asks for g.
    QTest::keyClick(&w.Edit(), Qt::Key_J);
    QCOMPARE(
        f.MessagePane()->text(),
        FromSjis("g \x82\xC5\x83\x58\x83\x5E\x81\x5B\x83\x67\x82\xB5\x82\xDC\x82\xB7\x81\x42"));
    QCOMPARE(w.Shell().Host().Beeper().Count(), 1);

    QTest::keyClick(&w.Edit(), Qt::Key_G);
    QVERIFY(w.Game().m_playing);
    QCOMPARE(f.MessagePane()->text(), QString());
    QCOMPARE(f.Indicator(EIndicator::Strokes)->text(), QStringLiteral("0"));
    QCOMPARE(f.Indicator(EIndicator::Question)->text(), QStringLiteral("1/10"));
    // The 10 ms timer refreshes the time pane: "%5.2f" seconds.
    QTRY_VERIFY(f.Indicator(EIndicator::Time)->text() != QStringLiteral("00.00"));
    QTRY_COMPARE(f.Indicator(EIndicator::Time)->text().size(), 5);
    QVERIFY(f.Indicator(EIndicator::Time)->text().startsWith(QStringLiteral(" 0.")));

    QTest::keyClick(&w.Edit(), Qt::Key_J);
    QTest::keyClick(&w.Edit(), Qt::Key_W);
    QCOMPARE(f.Indicator(EIndicator::Strokes)->text(), QStringLiteral("2"));
    QCOMPARE(w.View().m_curPos.m_line, 1);

    // F4 aborts: no record, cursor home, and the start command is back; the
    // message pane says so.
    QVERIFY(!f.Action(QStringLiteral("gameStart"))->isEnabled());
    QTest::keyClick(&f, Qt::Key_F4);
    QVERIFY(!w.Game().m_playing);
    QCOMPARE(f.MessagePane()->text(), QStringLiteral("中断しました。 g でスタートします。"));
    QCOMPARE(f.Indicator(EIndicator::Strokes)->text(), QStringLiteral("0"));
    QCOMPARE(w.View().m_curPos, CTextPos(0, 0));
    QVERIFY(f.Action(QStringLiteral("gameStart"))->isEnabled());
    QVERIFY(!f.Action(QStringLiteral("gameAbort"))->isEnabled());
    QVERIFY(!w.Shell().App().HasBestTime());

    // Only the key g empties the message pane; the start command leaves it.
    f.SetStatusMessage(QStringLiteral("E486"));
    QTest::keyClick(&f, Qt::Key_F5);
    QVERIFY(w.Game().m_playing);
    QCOMPARE(f.MessagePane()->text(), QStringLiteral("E486"));
}

void TestShell::modePaneShowsInsertAndReplace() {
    CShellWorld w;
    const QString path = w.WriteCourse(QStringLiteral("edit.qvx"), kEditCourse);
    QVERIFY(w.Start({path}));
    QVERIFY(w.WaitActive());
    QLabel* mode = w.Frame().ModePane();
    QTest::keyClick(&w.Edit(), Qt::Key_G);
    const struct {
        char key;
        QString shown;  // empty: the pane is hidden
    } steps[] = {
        {'i', QStringLiteral("-- INSERT --")},  {'\x1b', QString()},
        {'R', QStringLiteral("-- REPLACE --")}, {'\x1b', QString()},
        {'a', QStringLiteral("-- INSERT --")},
    };
    for (const auto& s : steps) {
        if (s.key == '\x1b')
            QTest::keyClick(&w.Edit(), Qt::Key_Escape);
        else
            QTest::keyClicks(&w.Edit(), QString(QLatin1Char(s.key)));
        QCOMPARE(mode->isVisible(), !s.shown.isEmpty());
        if (!s.shown.isEmpty()) QCOMPARE(mode->text(), s.shown);
    }
    // An abort ends insert mode with the game.
    QTest::keyClick(&w.Frame(), Qt::Key_F4);
    QVERIFY(!mode->isVisible());
}

void TestShell::startAndAbortOnlyFromTheEditPane() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(w.WaitActive());
    CMainFrame& f = w.Frame();
    QVERIFY(f.Action(QStringLiteral("gameStart"))->isEnabled());
    QTest::keyClick(&f, Qt::Key_F6);
    QVERIFY(!f.Action(QStringLiteral("gameStart"))->isEnabled());
    QTest::keyClick(&f, Qt::Key_F5);
    QVERIFY(!w.Game().m_playing);
    // Control keys typed in the target pane do nothing there.
    QTest::keyClick(f.TargetPane(), Qt::Key_Escape);
    QTest::keyClick(f.TargetPane(), Qt::Key_Return);
    QCOMPARE(w.Edit().KeysToEngine(), 0);
    QTest::keyClick(&f, Qt::Key_F6);
    QTest::keyClick(&f, Qt::Key_F5);
    QVERIFY(w.Game().m_playing);
    QVERIFY(f.Action(QStringLiteral("gameAbort"))->isEnabled());
}

void TestShell::builtInGamePlaysToItsResult() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(w.WaitActive());
    CViEditView& v = w.View();
    QTest::keyClick(&w.Edit(), Qt::Key_G);
    QVERIFY(w.Game().m_playing);
    for (int q = 1; q <= 10; ++q) {
        // Put the cursor on the target as motions would, then submit it.
        const CTextPos t = w.Shell().Doc().m_targetPos;
        v.m_curPos = t;
        v.m_curColumn = v.m_svCurColumn =
            GetDisplayColumn(w.Shell().Doc().m_text.GetLine(t.m_line), t.m_column);
        QTest::keyClick(&w.Edit(), q % 2 ? Qt::Key_Escape : Qt::Key_G);
        // The pane moves on to the next question with the solving key; after
        // the last one it reads as for a new course.
        QCOMPARE(w.Frame().Indicator(EIndicator::Question)->text(),
                 QStringLiteral("%1/10").arg(q < 10 ? q + 1 : 0));
        QCOMPARE(w.Game().m_questionNo, q + 1);
    }
    QVERIFY(!w.Game().m_playing);
    QCOMPARE(w.m_boxes.size(), 1);
    QVERIFY2(w.m_boxes[0].startsWith(QStringLiteral("Time: ")), qPrintable(w.m_boxes[0]));
    QVERIFY(w.m_boxes[0].contains(QStringLiteral("(best: -----)\nStroke: 10 (best: -----)")));
    // The result entered the records of the course, in the settings store.
    QVERIFY(w.Shell().App().HasBestTime());
    QCOMPARE(w.Shell().App().m_bestStroke, 10);
    QSettings s(w.SettingsFile(), QSettings::IniFormat);
    QCOMPARE(s.value(QStringLiteral("record/stroke")).toInt(), 10);
}

// F3 in the window: the question just solved comes back with its target;
// the question pane says so and Abort (F4) is what leaves it; the game then
// shows its own question again.
void TestShell::f3PlaysTheSolvedQuestionAgain() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(w.WaitActive());
    CViEditView& v = w.View();
    QTest::keyClick(&w.Edit(), Qt::Key_G);
    const CTextPos first = w.Shell().Doc().m_targetPos;
    v.m_curPos = first;
    v.m_curColumn = v.m_svCurColumn =
        GetDisplayColumn(w.Shell().Doc().m_text.GetLine(first.m_line), first.m_column);
    QTest::keyClick(&w.Edit(), Qt::Key_Escape);
    QCOMPARE(w.Game().m_questionNo, 2);
    QTest::keyClick(&w.Frame(), Qt::Key_F3);
    QVERIFY(w.Game().Practising());
    QCOMPARE(w.Shell().Doc().m_targetPos, first);
    QCOMPARE(v.m_curPos, CTextPos(0, 0));
    QCOMPARE(w.Frame().Indicator(EIndicator::Question)->text(), QStringLiteral("もう一度"));
    QVERIFY(w.Frame().Action(QStringLiteral("gameAbort"))->isEnabled());
    QTest::keyClick(&w.Frame(), Qt::Key_F4);
    QVERIFY(!w.Game().Practising());
    QVERIFY(w.Game().m_playing);
    QCOMPARE(w.Frame().Indicator(EIndicator::Question)->text(), QStringLiteral("2/10"));
}

// A window left open while another instance enters a better game: its
// records page and the result of its next game read the store again.
void TestShell::recordsOfAnotherInstanceShowInTheRecordsAndTheResult() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(w.WaitActive());
    QVERIFY(!w.Shell().App().HasBestStroke());
    const auto otherInstanceEnters = [&w](int strokes) {
        CRecordStore other(w.SettingsFile());
        other.BeginUpdate();
        other.WriteInt("record", "stroke", strokes);
        other.WriteString("record", "bestStrokeTimeStr", "9.00");
        std::string error;
        return other.EndUpdate(error);
    };
    QVERIFY(otherInstanceEnters(3));
    CViEditView& v = w.View();
    QTest::keyClick(&w.Edit(), Qt::Key_G);
    for (int q = 1; q <= 10; ++q) {
        const CTextPos t = w.Shell().Doc().m_targetPos;
        v.m_curPos = t;
        v.m_curColumn = v.m_svCurColumn =
            GetDisplayColumn(w.Shell().Doc().m_text.GetLine(t.m_line), t.m_column);
        QTest::keyClick(&w.Edit(), Qt::Key_Escape);
    }
    QVERIFY(!w.Game().m_playing);
    QCOMPARE(w.m_boxes.size(), 1);
    QVERIFY2(w.m_boxes[0].contains(QStringLiteral("Stroke: 10 (best: 3)")),
             qPrintable(w.m_boxes[0]));
    QVERIFY(otherInstanceEnters(2));
    w.Frame().RefreshRecords();  // what F8 and F9 do before they open
    QCOMPARE(w.Shell().App().m_bestStroke, 2);
}

void TestShell::lineNumberSettingSurvivesARestart() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(!w.Shell().App().m_lineNumber);
    QAction* a = w.Frame().Action(QStringLiteral("lineNumber"));
    QVERIFY(!a->isChecked());
    a->trigger();
    QVERIFY(w.Shell().App().m_lineNumber);
    QVERIFY(a->isChecked());
    w.Stop();
    {
        QSettings s(w.SettingsFile(), QSettings::IniFormat);
        QCOMPARE(s.value(QStringLiteral("Settings/lineNumber")).toInt(), 1);
    }
    QVERIFY(w.Start());
    QVERIFY(w.Shell().App().m_lineNumber);
    QVERIFY(w.Frame().Action(QStringLiteral("lineNumber"))->isChecked());
    // Twice restores the layout.
    w.Frame().Action(QStringLiteral("lineNumber"))->trigger();
    w.Stop();
    QVERIFY(w.Start());
    QVERIFY(!w.Shell().App().m_lineNumber);
}

void TestShell::openByArgument() {
    CShellWorld w;
    const QString path = w.WriteCourse(QStringLiteral("lesson1.qvx"), kEditCourse);
    QVERIFY(w.Start({path}));
    QCOMPARE(w.Shell().Doc().m_title, std::string("lesson1.qvx"));
    QCOMPARE(w.Frame().windowTitle(), QStringLiteral("lesson1.qvx - qorvex"));
    QVERIFY(w.Shell().Doc().m_editQuestion);
    QCOMPARE(w.Shell().Doc().m_parTime, 40);
    QVERIFY(w.m_boxes.isEmpty());
}

void TestShell::anUnreadableCourseByArgumentSaysWhyAndTheBuiltInCourseFollows() {
    struct Case {
        const char* name;
        QByteArray content;  // empty: the name is a folder, or missing
        const char* reason;
    } const cases[] = {
        {"missing.qvx", {}, "missing.qvx': No such file"},
        {"folder.qvx", {}, "folder.qvx': it is a directory"},
        {"bytes.qvx", "time=1\n\n<a\x82\n", "line 3 holds a byte sequence"},
        {"empty.qvx", "time=1\n", "it holds no question"},
    };
    for (const Case& c : cases) {
        CShellWorld w;
        QString path = w.Dir() + QLatin1Char('/') + QLatin1String(c.name);
        if (!c.content.isEmpty()) path = w.WriteCourse(QLatin1String(c.name), c.content);
        if (QByteArray(c.name) == "folder.qvx") QVERIFY(QDir(w.Dir()).mkdir(QLatin1String(c.name)));
        QVERIFY2(w.Start({path}), c.name);
        QCOMPARE(w.m_boxes.size(), 1);
        QVERIFY2(w.m_boxes[0].contains(QLatin1String(c.reason)), qPrintable(w.m_boxes[0]));
        QCOMPARE(w.Shell().Doc().m_title, std::string("curMove"));
        QCOMPARE(w.Frame().windowTitle(), QStringLiteral("curMove - qorvex"));
        QVERIFY(w.Frame().isVisible());
    }
}

void TestShell::openByDrop() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(QTest::qWaitForWindowExposed(&w.Frame()));
    const QString path = w.WriteCourse(QStringLiteral("dropped.qvx"), kEditCourse);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = w.Frame().rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w.Frame(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w.Frame(), &drop);
    QCOMPARE(w.Shell().Doc().m_title, std::string("dropped.qvx"));
    QCOMPARE(w.Shell().RecentFiles().value(0), path);

    // A course file of another name is opened as well, as the Open dialog
    // would; only drops that carry no local file are refused.
    QMimeData other;
    const QString txt = w.WriteCourse(QStringLiteral("notes.txt"), kEditCourse);
    other.setUrls({QUrl::fromLocalFile(txt)});
    QDragEnterEvent take(at, Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    take.setAccepted(false);
    QApplication::sendEvent(&w.Frame(), &take);
    QVERIFY(take.isAccepted());
    QDropEvent dropTxt(at, Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w.Frame(), &dropTxt);
    QCOMPARE(w.Shell().Doc().m_title, std::string("notes.txt"));

    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.invalid/a.qvx"))});
    QDragEnterEvent refuse(at, Qt::CopyAction, &remote, Qt::LeftButton, Qt::NoModifier);
    refuse.setAccepted(false);
    QApplication::sendEvent(&w.Frame(), &refuse);
    QVERIFY(!refuse.isAccepted());
}

void TestShell::openDuringAGameAsksFirst() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(w.WaitActive());
    QTest::keyClick(&w.Frame(), Qt::Key_F5);
    QVERIFY(w.Game().m_playing);
    const QString path = w.WriteCourse(QStringLiteral("next.qvx"), kEditCourse);
    w.Shell().m_openDialogHook = [path] { return path; };
    // No (the answer of Enter) goes on with the game, by every way in.
    w.m_yesNoAnswer = false;
    QTest::keyClick(&w.Frame(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(&w.Frame(), Qt::Key_N, Qt::ControlModifier);
    QVERIFY(!w.Shell().OpenDocumentFile(path));
    QCOMPARE(w.m_boxes.size(), 3);
    QCOMPARE(w.m_boxes[0], QStringLiteral("ゲームの途中です。中断して別のコースを開きますか?"));
    w.Settle();
    QVERIFY(w.Game().m_playing);
    QCOMPARE(w.Shell().Doc().m_title, std::string("curMove"));
    // Yes opens it; the abort is posted and runs once the open has finished.
    w.m_yesNoAnswer = true;
    QTest::keyClick(&w.Frame(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w.Shell().Doc().m_title, std::string("next.qvx"));
    QTRY_VERIFY(!w.Game().m_playing);
    QCOMPARE(w.m_boxes.size(), 4);
    QVERIFY(!w.Shell().App().HasBestTime());
    // Without a game nothing is asked.
    w.Shell().OnFileNew();
    QCOMPARE(w.Shell().Doc().m_title, std::string("curMove"));
    QCOMPARE(w.m_boxes.size(), 4);
}

void TestShell::theCaptionCountersAndHelpSayWhatTheyAre() {
    CShellWorld w;
    QVERIFY(w.Start());
    // A course's title= names the window, with its file.
    const QString path = w.WriteCourse(
        QStringLiteral("named.qvx"),
        "title=" + QStringLiteral("九九の練習").toUtf8() + "\ntime=40\n\n<int a=1;\n>int a = 1;\n");
    QVERIFY(w.Shell().OpenDocumentFile(path));
    QCOMPARE(w.Frame().windowTitle(), QStringLiteral("九九の練習 (named.qvx) - qorvex"));
    w.Shell().OnFileNew();
    QCOMPARE(w.Frame().windowTitle(), QStringLiteral("curMove - qorvex"));
    // Each counter of the status bar says what it counts.
    for (EIndicator pane : {EIndicator::Strokes, EIndicator::Time, EIndicator::Question}) {
        QLabel* label = w.Frame().Indicator(pane);
        QVERIFY(!label->toolTip().isEmpty());
        QVERIFY(!label->accessibleName().isEmpty());
    }
    QCOMPARE(w.Frame().Indicator(EIndicator::Strokes)->accessibleName(), QStringLiteral("打鍵数"));
    // The help names the drills, the review and the course library with
    // their keys.
    w.Frame().OnHelp();
    auto* browser = w.Frame().HelpWindow()->findChild<QTextBrowser*>();
    QVERIFY(browser);
    const QString help = browser->toPlainText();
    for (const char* word : {"F2", "F7", "ドリル", "振り返り", "コース集", "目標: 87 行"})
        QVERIFY2(help.contains(QString::fromUtf8(word)), word);
}

void TestShell::aLoneAltDuringAGameLeavesTheKeysToTheEditPane() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(w.WaitActive());
    CEditPane* edit = w.Frame().EditPane();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_G);
    QVERIFY(w.Game().m_playing);
    const int line = w.View().m_curPos.m_line;
    QTest::keyPress(edit, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(edit, Qt::Key_Alt, Qt::NoModifier);
    w.Settle();
    QVERIFY(!w.Frame().menuBar()->hasFocus());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_J);
    QCOMPARE(w.View().m_curPos.m_line, line + 1);
    // Alt with a letter still opens its menu.
    QTest::keyClick(edit, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QApplication::activePopupWidget()->close();
}

void TestShell::theWindowAndTheLastCourseComeBackAtTheNextStart() {
    CShellWorld w;
    QVERIFY(w.Start());
    const QString path = w.WriteCourse(QStringLiteral("again.qvx"), kEditCourse);
    QVERIFY(w.Shell().OpenDocumentFile(path));
    w.Frame().resize(700, 450);
    QSplitter* split = w.Frame().Splitter();
    QTRY_COMPARE(w.Frame().size(), QSize(700, 450));
    split->setSizes({250, split->width() - split->handleWidth() - 250});
    emit split->splitterMoved(250, 1);  // as a drag of the handle ends
    const QList<int> sizes = split->sizes();
    w.Stop();

    QVERIFY(w.Start());
    QCOMPARE(w.Shell().Doc().m_title, std::string("again.qvx"));
    QTRY_COMPARE(w.Frame().size(), QSize(700, 450));
    QTRY_VERIFY(std::abs(w.Frame().Splitter()->sizes().value(0) - sizes.value(0)) <= 1);
    QVERIFY(w.m_boxes.isEmpty());
    w.Stop();

    // A last course that is gone: the built-in one, without a word.
    QVERIFY(QFile::remove(path));
    QVERIFY(w.Start());
    QCOMPARE(w.Shell().Doc().m_title, std::string("curMove"));
    QVERIFY(w.m_boxes.isEmpty());
}

void TestShell::openOfAFileWithoutQuestionsIsRefused() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(w.WaitActive());
    w.View().m_curPos = CTextPos(5, 3);
    const QString path = w.WriteCourse(QStringLiteral("header.qvx"), "time=12\nstroke=7\n");
    w.Shell().m_openDialogHook = [path] { return path; };
    QTest::keyClick(&w.Frame(), Qt::Key_O, Qt::ControlModifier);
    // The course on screen stays, as after any failed open, and the message
    // tells the rule.
    QCOMPARE(w.m_boxes.size(), 1);
    QVERIFY2(w.m_boxes[0].contains(QStringLiteral("header ends at the first empty line")),
             qPrintable(w.m_boxes[0]));
    QCOMPARE(w.Shell().Doc().m_title, std::string("curMove"));
    QCOMPARE(w.Frame().windowTitle(), QStringLiteral("curMove - qorvex"));
    QCOMPARE(w.Shell().Doc().m_text.GetLineCount(), 24);
    QCOMPARE(w.View().m_curPos, CTextPos(5, 3));
    QVERIFY(w.Shell().RecentFiles().isEmpty());
}

void TestShell::recentFilesListTheLastFourOpened() {
    CShellWorld w;
    QVERIFY(w.Start());
    QStringList paths;
    for (int i = 1; i <= 5; ++i) {
        paths.push_back(w.WriteCourse(QStringLiteral("c%1.qvx").arg(i), kEditCourse));
        QVERIFY(w.Shell().OpenDocumentFile(paths.back()));
    }
    QCOMPARE(w.Shell().RecentFiles(), (QStringList{paths[4], paths[3], paths[2], paths[1]}));
    QVERIFY(!w.Frame().Action(QStringLiteral("recentFiles"))->isVisible());
    const auto& items = w.Frame().RecentActions();
    QVERIFY(items[0]->isVisible());
    QVERIFY(items[0]->text().startsWith(QStringLiteral("&1 ")));
    QVERIFY(items[0]->text().endsWith(QStringLiteral("c5.qvx")));
    QVERIFY(items[3]->text().endsWith(QStringLiteral("c2.qvx")));
    // Opening one again moves it to the top.
    items[2]->trigger();
    QCOMPARE(w.Shell().Doc().m_title, std::string("c3.qvx"));
    QCOMPARE(w.Shell().RecentFiles().front(), paths[2]);
    // The list is kept in the settings store across a restart.
    w.Stop();
    QVERIFY(w.Start());
    QCOMPARE(w.Shell().RecentFiles(), (QStringList{paths[2], paths[4], paths[3], paths[1]}));
    // A file that no longer opens leaves the list.
    QFile::remove(paths[4]);
    w.Frame().RecentActions()[1]->trigger();
    QCOMPARE(w.Shell().RecentFiles(), (QStringList{paths[2], paths[3], paths[1]}));
    QVERIFY(!w.Frame().RecentActions()[3]->isVisible());
}

void TestShell::fileNewLoadsTheBuiltInCourse() {
    CShellWorld w;
    const QString path = w.WriteCourse(QStringLiteral("lesson1.qvx"), kEditCourse);
    QVERIFY(w.Start({path}));
    QVERIFY(w.WaitActive());
    // The cursor the file course left (here past the built-in text's last
    // line) goes back to the start: the views get their initial update.
    w.View().m_curPos = CTextPos(30, 3);
    w.View().m_curColumn = w.View().m_svCurColumn = 9;
    QTest::keyClick(&w.Frame(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(w.Shell().Doc().m_title, std::string("curMove"));
    QCOMPARE(w.Shell().Doc().m_text.GetLineCount(), 24);
    QCOMPARE(w.Frame().windowTitle(), QStringLiteral("curMove - qorvex"));
    QCOMPARE(w.View().m_curPos, CTextPos(0, 0));
    QCOMPARE(w.View().m_curColumn, 0);
    QCOMPARE(w.View().m_svCurColumn, 0);
    // A game started now plays on the built-in text from its start.
    QTest::keyClick(&w.Edit(), Qt::Key_G);
    QVERIFY(w.Game().m_playing);
    QCOMPARE(w.View().m_curPos, CTextPos(0, 0));
}

void TestShell::interruptPollSeesEscapeOrSpaceOnly() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(w.WaitActive());
    CQtHost& host = w.Shell().Host();
    QVERIFY(!host.PollInterruptKey());
    // Any other key waiting is taken out and dropped: it neither reaches the
    // engine nor runs a command.
    QCoreApplication::postEvent(
        &w.Edit(), new QKeyEvent(QEvent::KeyPress, Qt::Key_J, Qt::NoModifier, QStringLiteral("j")));
    QCoreApplication::postEvent(&w.Edit(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier));
    QVERIFY(!host.PollInterruptKey());
    QCOMPARE(w.Edit().KeysToEngine(), 0);
    QVERIFY(!w.Game().m_playing);
    for (Qt::Key k : {Qt::Key_Escape, Qt::Key_Space}) {
        QCoreApplication::postEvent(
            &w.Edit(),
            new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier,
                          k == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\x1b")));
        QVERIFY(host.PollInterruptKey());
        QCOMPARE(w.Edit().KeysToEngine(), 0);
    }
    // After the poll keys take their normal road again.
    QTest::keyClick(&w.Edit(), Qt::Key_G);
    QVERIFY(w.Game().m_playing);
}

void TestShell::inputMethodIsOffAfterInsertModeUntilItBeginsAgain() {
    CShellWorld w;
    const QString path = w.WriteCourse(QStringLiteral("edit.qvx"), kEditCourse);
    QVERIFY(w.Start({path}));
    QVERIFY(w.WaitActive());
    QVERIFY(w.Edit().InputMethodEnabled());
    QTest::keyClick(&w.Edit(), Qt::Key_G);
    QTest::keyClick(&w.Edit(), Qt::Key_I);
    QCOMPARE(w.View().m_vi.m_mode, static_cast<int>(kModeInsert));
    QVERIFY(w.Edit().InputMethodEnabled());
    // A committed kana arrives as its two Shift-JIS bytes.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("あ"));
    const int before = w.Edit().KeysToEngine();
    QApplication::sendEvent(&w.Edit(), &commit);
    QCOMPARE(w.Edit().KeysToEngine(), before + 2);
    QTest::keyClick(&w.Edit(), Qt::Key_Escape);
    QCOMPARE(w.View().m_vi.m_mode, static_cast<int>(kModeCommand));
    QVERIFY(!w.Edit().InputMethodEnabled());
    QTest::keyClick(&w.Edit(), Qt::Key_A);
    QCOMPARE(w.View().m_vi.m_mode, static_cast<int>(kModeInsert));
    QVERIFY(w.Edit().InputMethodEnabled());
}

void TestShell::beepToneIs2000HzFor100Ms() {
    QAudioFormat f;
    f.setSampleRate(48000);
    f.setChannelCount(2);
    f.setSampleFormat(QAudioFormat::Int16);
    const QByteArray tone = RenderBeepTone(f);
    QCOMPARE(tone.size(), 4800 * 2 * 2);
    // Count sign changes of the left channel: two per period.
    int crossings = 0;
    int16_t prev = 0;
    for (int i = 0; i < 4800; ++i) {
        int16_t s;
        std::memcpy(&s, tone.constData() + i * 4, 2);
        if ((s > 0 && prev < 0) || (s < 0 && prev > 0)) ++crossings;
        if (s != 0) prev = s;
    }
    QVERIFY2(crossings >= 398 && crossings <= 400, qPrintable(QString::number(crossings)));
}

void TestShell::exitEndsTheProgramWhateverWindowsAreOpen() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(w.WaitActive());
    // The help, the vi command list and the record chart are open beside the
    // main window.
    QTest::keyClick(&w.Frame(), Qt::Key_F1);
    QVERIFY(w.Frame().HelpWindow() && w.Frame().HelpWindow()->isVisible());
    w.Frame().Action(QStringLiteral("viCmdList"))->trigger();
    w.Frame().Action(QStringLiteral("recordChart"))->trigger();
    w.Frame().Action(QStringLiteral("appExit"))->trigger();
    QVERIFY(!w.Frame().isVisible());
    // The program ends when its last window that counts for quitting has
    // closed: none of these may count.
    QStringList keepAlive;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !top->testAttribute(Qt::WA_QuitOnClose)) continue;
        const QWindow* handle = top->windowHandle();
        if (handle && handle->transientParent()) continue;
        const Qt::WindowType type = top->windowType();
        if (type != Qt::Window && type != Qt::Dialog) continue;
        keepAlive.push_back(top->objectName() + QLatin1Char(' ') + top->windowTitle());
    }
    QVERIFY2(keepAlive.isEmpty(), qPrintable(keepAlive.join(QStringLiteral(", "))));
}

void TestShell::clearRecordQuestionAnswersNoOnEnter() {
    CShellWorld w;
    QVERIFY(w.Start());
    CQtHost& host = w.Shell().Host();
    host.m_messageBoxYesNoHook = nullptr;
    // The real box: Enter takes its default button.
    QString defaultText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (box->defaultButton()) defaultText = box->defaultButton()->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(!host.MessageBoxYesNo("clear?"));
    QVERIFY(!defaultText.isEmpty());
}

void TestShell::standardDialogsSpeakJapanese() {
    CShellWorld w;
    QVERIFY(w.Start());
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                             QDialogButtonBox::Yes | QDialogButtonBox::No);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    QCOMPARE(buttons.button(QDialogButtonBox::No)->text().left(3), QStringLiteral("いいえ"));
    std::unique_ptr<QFileDialog> dlg(MakeOpenDialog(&w.Frame(), w.Dir()));
    dlg->setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (QLabel* l : dlg->findChildren<QLabel*>())
        labels.push_back(l->text());
    QVERIFY2(!labels.contains(QStringLiteral("File &name:")), qPrintable(labels.join('|')));
    QVERIFY2(labels.contains(QStringLiteral("ファイル名(&N):")), qPrintable(labels.join('|')));
}

void TestShell::openDialogColumnsFitTheirContents() {
    CShellWorld w;
    QVERIFY(w.Start());
    w.WriteCourse(QStringLiteral("renshuu-no-kousu-ichi.qvx"), kEditCourse);
    QDir(w.Dir()).mkdir(QStringLiteral("folder"));
    std::unique_ptr<QFileDialog> dlg(MakeOpenDialog(&w.Frame(), w.Dir()));
    dlg->setOption(QFileDialog::DontUseNativeDialog);
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    auto* tree = dlg->findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(tree);
    QTRY_VERIFY(tree->model()->rowCount(tree->rootIndex()) >= 2);
    QTest::qWait(50);
    QHeaderView* header = tree->header();
    QVERIFY(header->count() >= 4);
    // Every column is at least as wide as its title and its widest cell,
    // and all of them fit in the view without a horizontal scroll.
    QAbstractItemModel* model = tree->model();
    QStyleOptionViewItem opt;
    opt.initFrom(tree);
    auto widest = [&](int column) {
        int most = 0;
        for (int r = 0; r < model->rowCount(tree->rootIndex()); ++r) {
            const QModelIndex i = model->index(r, column, tree->rootIndex());
            most = std::max(most, tree->itemDelegateForIndex(i)->sizeHint(opt, i).width());
        }
        return most;
    };
    int total = 0;
    for (int c = 0; c < 4; ++c) {
        const int need = std::max(header->sectionSizeHint(c), widest(c));
        QTRY_VERIFY2(
            header->sectionSize(c) >= need,
            qPrintable(
                QStringLiteral("column %1: %2 < %3").arg(c).arg(header->sectionSize(c)).arg(need)));
        total += header->sectionSize(c);
    }
    QVERIFY2(total <= tree->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(total).arg(tree->viewport()->width())));
}

namespace {

// Ink of a dark glyph on a light ground, as a bounding box.
QRect InkBox(const QImage& img) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

int InkIn(const QImage& img, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(img.pixel(x, y)) < 128;
    return n;
}

}  // namespace

void TestShell::backslashReadsAsABackslashInMessages() {
    // A Japanese desktop's default font is a gothic face that draws U+005C
    // as a yen sign.
    const QFont desktop = QApplication::font();
    QFont gothic = desktop;
    gothic.setFamilies({QStringLiteral("IPAGothic")});
    QApplication::setFont(gothic);
    CShellWorld w;
    QVERIFY(w.Start());
    QLabel* pane = w.Frame().MessagePane();
    w.Frame().SetStatusMessage(QStringLiteral("\\"));
    QFont big = pane->font();
    big.setPixelSize(40);
    pane->setFont(big);
    pane->resize(80, 60);
    const QImage img = pane->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QApplication::setFont(desktop);
    const QRect box = InkBox(img);
    QVERIFY(box.width() > 4 && box.height() > 8);
    // A backslash runs from top left to bottom right: the top right and the
    // bottom left corners stay blank (a yen sign has ink top right).
    const int w4 = box.width() / 3, h4 = box.height() / 3;
    const QRect topRight(box.right() - w4 + 1, box.top(), w4, h4);
    const QRect bottomLeft(box.left(), box.bottom() - h4 + 1, w4, h4);
    QCOMPARE(InkIn(img, topRight), 0);
    QCOMPARE(InkIn(img, bottomLeft), 0);
}

void TestShell::drillStartsOnF2WithItsCategoryShown() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(w.WaitActive());
    CMainFrame& f = w.Frame();
    QCOMPARE(f.Action(QStringLiteral("drill"))->shortcut(), QKeySequence(Qt::Key_F2));
    QCOMPARE(f.MessagePane()->text(), QStringLiteral("g でスタートします。"));
    QTest::keyClick(&f, Qt::Key_F2);
    QVERIFY(w.Game().m_playing);
    // No game recorded yet: words come first; the pane names them.
    QCOMPARE(f.Indicator(EIndicator::Question)->text(), QStringLiteral("w/b/e  1/10"));
    QCOMPARE(w.Shell().Doc().m_title, std::string("drill: w W b B e E"));
    QCOMPARE(f.windowTitle(), QStringLiteral("drill: w W b B e E - qorvex"));
    QCOMPARE(f.MessagePane()->text(), QStringLiteral("ドリル: w W b B e E で 10 問"));
    // A second F2 while the drill runs changes nothing.
    const CTextPos target = w.Shell().Doc().m_targetPos;
    QTest::keyClick(&f, Qt::Key_F2);
    QCOMPARE(w.Shell().Doc().m_targetPos, target);
    QTest::keyClick(&f, Qt::Key_F4);
    QVERIFY(!w.Game().m_playing);
    QCOMPARE(w.Shell().Doc().m_title, std::string("curMove"));
    QCOMPARE(f.windowTitle(), QStringLiteral("curMove - qorvex"));
    QCOMPARE(f.Indicator(EIndicator::Question)->text(), QStringLiteral("0/10"));
    // The review that opened names the drill it was, not the course now on screen.
    QCOMPARE(w.Shell().Game().m_review->Title(), std::string("drill: w W b B e E"));
    CReviewWnd* review = f.findChild<CReviewWnd*>();
    QVERIFY(review);
    QCOMPARE(review->windowTitle(), QStringLiteral("review (drill: w W b B e E)"));
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
