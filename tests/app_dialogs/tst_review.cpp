// The review window after a scripted game of the built-in course: one row
// per question with the keys as typed and the shortest route, the totals,
// the title, and the text that goes to the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <map>

#include "DialogTestSupport.h"
#include "RecordWorld.h"
#include "app/dialogs/ReviewWnd.h"
#include "game/EditSolver.h"
#include "game/GameReview.h"
#include "game/RouteSolver.h"
#include "vi/KeyNotation.h"

class TestReview : public QObject {
    Q_OBJECT
private slots:
    void rowsOfAScriptedGame();
    void theWindowOpensBesideTheMainWindowAndEscGoesBack();
    void rowsOfAnEditingGameFromARandomCursor();
};

namespace {

void Type(CViEditView& view, const std::string& bytes) {
    for (char c : bytes)
        view.ProcessKey(static_cast<uint8_t>(c), 1);
}

}  // namespace

// Each question is played by the shortest route, the first one with a
// wrong submission first (one keystroke more than the shortest).
void TestReview::rowsOfAScriptedGame() {
    CRecordWorld world;
    CViEditView& view = *world.view;
    Type(view, "g");
    std::vector<std::string> routes;
    for (int q = 0; q < 10; ++q) {
        const CRouteStart start = view.RouteStart();
        const CRoute r = SolveRoute(world.doc.m_text, start, world.doc.m_targetPos);
        QVERIFY(r.m_found);
        routes.push_back(r.m_keys);
        const bool onTarget = view.m_curPos == world.doc.m_targetPos;
        if (q == 0 && !onTarget) Type(view, "\x1B");  // beeps: not on the target
        Type(view, r.m_keys);
    }
    QVERIFY(!world.game->m_playing);
    QVERIFY(world.game->m_review != nullptr);

    CReviewWnd wnd;
    wnd.Fill(CollectReview(world.game->m_review.get(), world.doc.m_title));
    QCOMPARE(wnd.windowTitle(), QStringLiteral("review (curMove)"));
    QTableWidget* grid = wnd.Grid();
    QCOMPARE(grid->rowCount(), 10);
    int extra = 0;
    for (int q = 0; q < 10; ++q) {
        const QString route = QString::fromLatin1(FormatKeyNotation(routes[q]).c_str());
        const QString yours = grid->item(q, 1)->text();
        QCOMPARE(grid->item(q, 0)->text(), QString::number(q + 1));
        QCOMPARE(grid->item(q, 3)->text(), route);
        QVERIFY2(yours == route || yours == "<Esc>" + route, qPrintable(yours));
        const int diff = yours == route ? 0 : 1;
        extra += diff;
        QCOMPARE(grid->item(q, 5)->text(), QString::number(diff));
        QCOMPARE(grid->item(q, 2)->text().toInt(), grid->item(q, 4)->text().toInt() + diff);
    }
    QVERIFY(extra <= 1);
    const QString totals = wnd.findChild<QLabel*>(QStringLiteral("reviewTotals"))->text();
    QVERIFY2(totals.contains(QStringLiteral("差 %1").arg(extra)), qPrintable(totals));

    wnd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wnd));
    SaveScreenshot(&wnd, QStringLiteral("review_window"));

    wnd.Copy();
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, wnd.table().m_text);
    QVERIFY(copied.startsWith(QStringLiteral("review (curMove)\n")));
    QCOMPARE(copied.count(QLatin1Char('\n')), 1 + 1 + 10 + 2);
}

void TestReview::theWindowOpensBesideTheMainWindowAndEscGoesBack() {
    // A main window at the left of the screen, with room beside it.
    QWidget main;
    QLineEdit* pane = new QLineEdit(&main);
    main.resize(300, 200);
    main.move(0, 0);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    pane->setFocus();
    CReviewWnd* wnd = OpenReviewWindow(&main, nullptr, "curMove", true);
    QVERIFY(QTest::qWaitForWindowExposed(wnd));
    const auto rect = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QVERIFY2(!wnd->frameGeometry().intersects(main.frameGeometry()),
             qPrintable(rect(wnd->frameGeometry()) + QStringLiteral(" / ") +
                        rect(main.frameGeometry())));
    QVERIFY(wnd->x() >= main.frameGeometry().right());
    // Esc closes it and gives the keys back to the main window's pane.
    QTRY_VERIFY(wnd->isActiveWindow());
    QTest::keyClick(wnd, Qt::Key_Escape);
    QVERIFY(!wnd->isVisible());
    QTRY_VERIFY(main.isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(pane));
}

// An editing course played from the cursor the game drew: each row's best
// is the shortest solution from that cursor (the solver's, proven, or a
// reference typed from there), and no difference is negative.
void TestReview::rowsOfAnEditingGameFromARandomCursor() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("edit.qvx")).toStdString();
    std::ofstream(path) << "title=edit\n\n<one two three\n>one three\n=wdw\n\n"
                           "<ab\n>ba\n=xp\n\n<x = 1\n>x = 2\n=$r2\n";
    CRecordWorld world;
    QVERIFY(world.doc.OnOpenDocument(path));
    CViEditView& view = *world.view;
    Type(view, "g");
    const std::map<std::string, std::string> authors = {
        {"one two three", "wdw"}, {"ab", "xp"}, {"x = 1", "$r2"}};
    std::vector<CRoute> expected;
    for (int q = 0; q < 3; ++q) {
        CEditLimits limits;
        limits.m_maxMs = 60000;
        const CRoute r = SolveEdit(world.doc.m_text, EditStartOf(view), world.doc.m_target, limits);
        QVERIFY(r.m_found && r.m_proven);
        expected.push_back(r);
        // The player goes to column 0 first, then types the author's solution.
        Type(view, "0" + authors.at(std::string(world.doc.m_text.GetLine(0))));
    }
    QVERIFY(!world.game->m_playing);
    CReviewWnd wnd;
    wnd.Fill(CollectReview(world.game->m_review.get(), world.doc.m_title));
    QTableWidget* grid = wnd.Grid();
    QCOMPARE(grid->rowCount(), 3);
    for (int q = 0; q < 3; ++q) {
        const CReviewRow& row = world.game->m_review->Rows()[static_cast<size_t>(q)];
        QVERIFY(row.m_proven);
        QCOMPARE(grid->item(q, 4)->text().toInt(), expected[static_cast<size_t>(q)].m_keystrokes);
        QCOMPARE(grid->item(q, 3)->text(), QString::fromLatin1(FormatKeyNotation(row.m_bestKeys)));
        const int diff = grid->item(q, 5)->text().toInt();
        QVERIFY2(diff >= 0, qPrintable(grid->item(q, 5)->text()));
        QCOMPARE(diff, grid->item(q, 2)->text().toInt() - grid->item(q, 4)->text().toInt());
    }
    wnd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wnd));
    SaveScreenshot(&wnd, QStringLiteral("review_window_editing"));
}

QTEST_MAIN(TestReview)
#include "tst_review.moc"
