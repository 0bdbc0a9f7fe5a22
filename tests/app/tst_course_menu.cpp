// The course library in the window: the ファイル menu lists the installed
// courses by title in curriculum order with the rank the records give each,
// choosing one opens it as Open does, and a game of a library course that
// reaches a dan rank names the next course in the message pane.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include "ShellTestSupport.h"
#include "app/CourseMenu.h"

class TestCourseMenu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void listsTheLibraryInOrderWithRanks();
    void choosingACourseOpensItAndRemembersIt();
    void aDanRankGameNamesTheNextCourse();
    void aLargeLibraryIsReadOnlyWhenShownAndSplitToFitTheScreen();

private:
    QTemporaryDir m_library;
    QString WriteLibraryCourse(const QString& name, const QByteArray& content);
};

namespace {

CCourseMenu* CourseMenuOf(CMainFrame& frame) {
    return static_cast<CCourseMenu*>(frame.findChild<QMenu*>(QStringLiteral("courseMenu")));
}

const QByteArray kFirst = "title=1. First & easy\ntime=30\nstroke=10\n\n<abc\n>bc\n=x\n";
const QByteArray kSecond = "title=2. Second\ntime=30\nstroke=10\n\n<xy\n>y\n=x\n";

}  // namespace

QString TestCourseMenu::WriteLibraryCourse(const QString& name, const QByteArray& content) {
    QFile f(m_library.filePath(name));
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(content);
    return f.fileName();
}

void TestCourseMenu::init() {
    qputenv("QORVEX_COURSE_DIR", m_library.path().toUtf8());
    WriteLibraryCourse(QStringLiteral("02-second.qvx"), kSecond);
    WriteLibraryCourse(QStringLiteral("01-first.qvx"), kFirst);
}

void TestCourseMenu::listsTheLibraryInOrderWithRanks() {
    CShellWorld w;
    QVERIFY(w.Start());
    CCourseMenu* menu = CourseMenuOf(w.Frame());
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("コース集(&L)"));
    menu->Rebuild();
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text();
    QCOMPARE(texts, (QStringList{QStringLiteral("1. First && easy\t-----"),
                                 QStringLiteral("2. Second\t-----")}));

    // A played course shows its rank.
    {
        QSettings s(w.SettingsFile(), QSettings::IniFormat);
        s.setValue(QStringLiteral("rec_01-first.qvx/histTime1"), QStringLiteral("30.00"));
        s.setValue(QStringLiteral("rec_01-first.qvx/histStroke1"), 10);  // at par
    }
    w.Stop();
    QVERIFY(w.Start());
    menu = CourseMenuOf(w.Frame());
    menu->Rebuild();
    const QString first = menu->actions().at(0)->text();
    QVERIFY2(!first.endsWith(QStringLiteral("-----")), qPrintable(first));
    QVERIFY2(first.endsWith(QStringLiteral("初段")), qPrintable(first));
}

void TestCourseMenu::choosingACourseOpensItAndRemembersIt() {
    CShellWorld w;
    QVERIFY(w.Start());
    CCourseMenu* menu = CourseMenuOf(w.Frame());
    menu->Rebuild();
    menu->actions().at(1)->trigger();
    CShellWorld::Settle();
    QCOMPARE(QString::fromStdString(w.Shell().Doc().m_title), QStringLiteral("02-second.qvx"));
    QVERIFY(w.Shell().Doc().m_editQuestion);
    QCOMPARE(w.Shell().RecentFiles().value(0), m_library.filePath(QStringLiteral("02-second.qvx")));
    QVERIFY(w.Shell().Doc().m_nextCourseTitle.empty());  // the last course has no next
}

void TestCourseMenu::aDanRankGameNamesTheNextCourse() {
    CShellWorld w;
    QVERIFY(w.Start());
    QVERIFY(w.Shell().OpenDocumentFile(m_library.filePath(QStringLiteral("01-first.qvx"))));
    CShellWorld::Settle();
    QCOMPARE(QString::fromStdString(w.Shell().Doc().m_nextCourseTitle),
             QStringLiteral("2. Second"));
    w.Edit().FeedKeys("g");
    w.View().m_curPos = CTextPos(0, 0);
    w.Edit().FeedKeys("x");  // one keystroke in no time against a par of ten
    QVERIFY(!w.Game().m_playing);
    const QLabel* message =
        w.Frame().statusBar()->findChild<QLabel*>(QStringLiteral("messagePane"));
    QVERIFY(message);
    QVERIFY2(message->text().contains(QStringLiteral("次のコース: 2. Second")),
             qPrintable(message->text()));
}

void TestCourseMenu::aLargeLibraryIsReadOnlyWhenShownAndSplitToFitTheScreen() {
    for (int i = 3; i <= 3000; ++i)
        WriteLibraryCourse(QStringLiteral("c%1.qvx").arg(i, 4, 10, QLatin1Char('0')),
                           "title=Course " + QByteArray::number(i) + "\n\n<ab\n>b\n");
    CShellWorld w;
    QVERIFY(w.Start());
    CCourseMenu* menu = CourseMenuOf(w.Frame());
    QVERIFY(menu->actions().isEmpty());  // nothing read at start
    menu->Rebuild();
    // 3000 courses: five submenus of 625, each of 25 submenus of 25.
    QList<QAction*> top = menu->actions();
    QCOMPARE(top.size(), 5);
    QVERIFY2(top[0]->text().startsWith(QStringLiteral("1-625  1. First")),
             qPrintable(top[0]->text()));
    QMenu* second = top[1]->menu();
    QVERIFY(second && second->isEmpty());  // filled when it opens
    emit second->aboutToShow();
    QCOMPARE(second->actions().size(), 25);
    QMenu* leaf = second->actions().at(2)->menu();
    QVERIFY(leaf);
    emit leaf->aboutToShow();
    QCOMPARE(leaf->actions().size(), 25);
    // Course 625 + 2 * 25 + 1 is the first of that leaf.
    QCOMPARE(leaf->actions().at(0)->text(), QStringLiteral("Course 676\t-----"));
    leaf->actions().at(0)->trigger();
    CShellWorld::Settle();
    QCOMPARE(QString::fromStdString(w.Shell().Doc().m_title), QStringLiteral("c0676.qvx"));
}

QTEST_MAIN(TestCourseMenu)
#include "tst_course_menu.moc"
