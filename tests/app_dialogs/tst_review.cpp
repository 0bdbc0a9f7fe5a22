// The review window after a scripted game of the built-in course: one row
// per question with the keys as typed and the shortest route, the totals,
// the title, and the text that goes to the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "DialogTestSupport.h"
#include "RecordWorld.h"
#include "app/dialogs/ReviewWnd.h"
#include "game/GameReview.h"
#include "game/RouteSolver.h"
#include "vi/KeyNotation.h"

class TestReview : public QObject {
    Q_OBJECT
private slots:
    void rowsOfAScriptedGame();
    void theWindowOpensBesideTheMainWindowAndEscGoesBack();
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

QTEST_MAIN(TestReview)
#include "tst_review.moc"
