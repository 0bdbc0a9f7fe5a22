// The record dialog and the command statistics dialog, filled from records
// of games played on a recording host.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include "DialogTestSupport.h"
#include "RecordWorld.h"
#include "app/dialogs/Dialogs.h"
#include "sys/Cp932.h"

// Plays games on a recording host, fills the record dialog or the command statistics dialog from
// them, and compares the text of the fields with figures worked out by hand. The host stands
// between the dialogs and the system: it holds the saved profile and the clipboard bytes, logs
// message boxes and gives the prepared yes/no answer or clipboard result, which a test sets before
// the click that needs it. Modal dialogs block their caller, so a handler is registered with
// OnNextModal first, and it must close the dialog for the test to go on. Each test works on a
// world of its own.
class TestRecordDialog : public QObject {
    Q_OBJECT
private slots:
    void noGameShowsEmptyFiguresAndLowestRank();
    void fiveGamesLeaveOldAveragesEmpty();
    void twelveGamesFillOldAverages();
    void gamesPlayedThroughTheEngine();
    void figureFormats_data();
    void figureFormats();
    void withoutDocumentRankAndTitleStayEmpty();
    void clearAnsweredNoChangesNothing();
    void clearAnsweredYesEmptiesAndSaves();
    void clearRefreshesAnOpenChart();
    void focusStartsOnCloseButton();
    void copyPutsReportOnClipboard();
    void copyAfterClearCarriesEmptyFigures();
    void copyFailuresShowTheirMessages_data();
    void copyFailuresShowTheirMessages();
    void detailsOpensCommandStatistics();
    void commandStatisticsEdgeCases_data();
    void commandStatisticsEdgeCases();
    void commandStatisticsCountOnlyLastTenGames();
    void commandStatisticsLayout();
    void categoryLabelsNameTheKeysCounted();
    void screenshots_data();
    void screenshots();
};

namespace {

using F = CRecordDlg::EField;
// The loops over the dialog run through this list, so a field missing here escapes the checks for
// dashes, read-only state and width.
constexpr F kAllFields[] = {F::kBestTime,   F::kBestStroke,   F::kAvgTime, F::kAvgStroke,
                            F::kAvgTimeOld, F::kAvgStrokeOld, F::kRank,    F::kStrokePerSec};

QString Text(const CRecordDlg& dlg, F id) {
    return dlg.Field(id)->text();
}

// The report as the player should find it, for the given figures.
QString ExpectedReport(const QString& title, const QString& rank, const QString& avgTime,
                       const QString& avgStroke, const QString& perSec, const QString& bestTime,
                       const QString& bestStroke) {
    // The lines for name, address and comment stay blank for the player to fill in. Passing all
    // seven strings to one arg() call replaces the markers in a single pass, so a percent sign in
    // a title is not taken for a marker.
    return QString::fromUtf8(
               "【    名  前    】\r\n"
               "【 mail or URL  】\r\n"
               "【    種  別    】%1\r\n"
               "【    段級位    】%2\r\n"
               "【  平均タイム  】%3\r\n"
               "【平均ストローク】%4\r\n"
               "【  Stroke/Sec  】%5\r\n"
               "【 ベストタイム 】%6\r\n"
               "【最小ストローク】%7\r\n"
               "【   コメント   】\r\n")
        .arg(title, rank, avgTime, avgStroke, perSec, bestTime, bestStroke);
}

// Five games: best time 20 s with 90 keys, fewest keys 70 in 40 s, averages
// 30 s and 80 keys, exactly par.
void PlayFiveGames(CRecordWorld& w) {
    // Times rise while keys fall, so the best time (first game) and the fewest keys (last game)
    // come from different games and a mix-up shows. The last game, 40 s with 70 keys, ends up in
    // slot 0.
    const double times[] = {20, 25, 30, 35, 40};
    const int strokes[] = {90, 85, 80, 75, 70};
    for (int i = 0; i < 5; ++i)
        w.Play(times[i], strokes[i]);
}

}  // namespace

void TestRecordDialog::noGameShowsEmptyFiguresAndLowestRank() {
    CRecordWorld w;
    CRecordDlg dlg(w.app, w.host);
    dlg.Fill(&w.doc);
    for (F id : kAllFields) {
        // The rank is the exception: without a game it shows the lowest rank, not dashes.
        if (id != F::kRank) QCOMPARE(Text(dlg, id), QStringLiteral("-----"));
    }
    QCOMPARE(Text(dlg, F::kRank), QString::fromUtf8("十級"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("record dialog (curMove)"));
    for (F id : kAllFields) {
        QVERIFY(dlg.Field(id)->isReadOnly());
        QVERIFY(dlg.Field(id)->alignment() & Qt::AlignRight);
    }
}

void TestRecordDialog::fiveGamesLeaveOldAveragesEmpty() {
    CRecordWorld w;
    PlayFiveGames(w);
    CRecordDlg dlg(w.app, w.host);
    dlg.Fill(&w.doc);
    // The keys in brackets are padded to six places. In the best stroke field the key count stands
    // unpadded and the time in brackets is padded to six places.
    QCOMPARE(Text(dlg, F::kBestTime), QStringLiteral("20.00 (    90)"));
    QCOMPARE(Text(dlg, F::kBestStroke), QStringLiteral("70 ( 40.00)"));
    QCOMPARE(Text(dlg, F::kAvgTime), QStringLiteral("30.00"));
    QCOMPARE(Text(dlg, F::kAvgStroke), QStringLiteral("80.00"));
    // 80 keys / 30 s = 2.67, padded to five places, hence the leading blank.
    QCOMPARE(Text(dlg, F::kStrokePerSec), QStringLiteral(" 2.67"));
    QCOMPARE(Text(dlg, F::kRank), QString::fromUtf8("初段"));
    // The old averages cover the games from the eleventh back, and five games do not reach that
    // far.
    QCOMPARE(Text(dlg, F::kAvgTimeOld), QStringLiteral("-----"));
    QCOMPARE(Text(dlg, F::kAvgStrokeOld), QStringLiteral("-----"));
}

void TestRecordDialog::twelveGamesFillOldAverages() {
    CRecordWorld w;
    // The two oldest games (slots 10 and 11) are slow; the ten newest take
    // 60 s and 160 keys: seven steps of ten percent over par, "七級".
    w.Play(100, 300);
    w.Play(120, 400);
    for (int i = 0; i < 10; ++i)
        w.Play(60, 160);
    CRecordDlg dlg(w.app, w.host);
    dlg.Fill(&w.doc);
    QCOMPARE(Text(dlg, F::kAvgTime), QStringLiteral("60.00"));
    QCOMPARE(Text(dlg, F::kAvgStroke), QStringLiteral("160.00"));
    // 160 / 60 = 2.67, from the ten newest games alone.
    QCOMPARE(Text(dlg, F::kStrokePerSec), QStringLiteral(" 2.67"));
    QCOMPARE(Text(dlg, F::kRank), QString::fromUtf8("七級"));
    // The two older games have their own averages: (100 + 120) / 2 = 110 s and (300 + 400) / 2 =
    // 350 keys. They must not touch the figures above.
    QCOMPARE(Text(dlg, F::kAvgTimeOld), QStringLiteral("110.00"));
    QCOMPARE(Text(dlg, F::kAvgStrokeOld), QStringLiteral("350.00"));
    QCOMPARE(Text(dlg, F::kBestTime), QStringLiteral("60.00 (   160)"));
    QCOMPARE(Text(dlg, F::kBestStroke), QStringLiteral("160 ( 60.00)"));
}

void TestRecordDialog::gamesPlayedThroughTheEngine() {
    CRecordWorld w;
    // 3 + 4 keys in 12.34 s, then 2 keys in 20 s: each game holds one best.
    QVERIFY(w.PlayKeys("jj3jj", 12.34));
    // The engine counts two keys on top of the string given: five characters make 7 keys in the
    // first game, and an empty string still makes 2.
    QVERIFY(w.PlayKeys("", 20.0));
    CRecordDlg dlg(w.app, w.host);
    dlg.Fill(&w.doc);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("record dialog (drill.qvx)"));
    QCOMPARE(Text(dlg, F::kBestTime), QStringLiteral("12.34 (     7)"));
    QCOMPARE(Text(dlg, F::kBestStroke), QStringLiteral("2 ( 20.00)"));
    // (12.34 + 20) / 2 = 16.17 s and (7 + 2) / 2 = 4.50 keys.
    QCOMPARE(Text(dlg, F::kAvgTime), QStringLiteral("16.17"));
    QCOMPARE(Text(dlg, F::kAvgStroke), QStringLiteral(" 4.50"));
    // This is average keys over average time, 4.50 / 16.17 = 0.28. The mean of the two games' own
    // rates, 0.57 and 0.10, would be 0.33.
    QCOMPARE(Text(dlg, F::kStrokePerSec), QStringLiteral(" 0.28"));
    // Far under par (30 s, 80 keys): the highest rank.
    QCOMPARE(Text(dlg, F::kRank), QString::fromUtf8("名人"));
    QCOMPARE(Text(dlg, F::kAvgTimeOld), QStringLiteral("-----"));
}

// Qt Test calls the slot ending in _data first and then runs the slot of the same name once for
// each row.
void TestRecordDialog::figureFormats_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("strokes");
    QTest::addColumn<QString>("bestTime");
    QTest::addColumn<QString>("bestStroke");
    QTest::addColumn<QString>("average");
    QTest::addColumn<QString>("perSec");
    // A game of no measurable time has no keys per second rather than an
    // infinite or undefined figure.
    QTest::newRow("zero time") << 0.0 << 12 << QStringLiteral(" 0.00 (    12)")
                               << QStringLiteral("12 (  0.00)") << QStringLiteral(" 0.00")
                               << QStringLiteral("-----");
    // Here the rate would be 0 / 0, which is undefined rather than infinite; it must end in dashes
    // too.
    QTest::newRow("zero time, no keys")
        << 0.0 << 0 << QStringLiteral(" 0.00 (     0)") << QStringLiteral("0 (  0.00)")
        << QStringLiteral(" 0.00") << QStringLiteral("-----");
    // The time rounds to 1234.56, the key count fills all six places in the brackets, and 123456 /
    // 1234.564 = 99.9997 rounds to 100.00.
    QTest::newRow("wide") << 1234.564 << 123456 << QStringLiteral("1234.56 (123456)")
                          << QStringLiteral("123456 (1234.56)") << QStringLiteral("1234.56")
                          << QStringLiteral("100.00");
}

void TestRecordDialog::figureFormats() {
    QFETCH(double, seconds);
    QFETCH(int, strokes);
    QFETCH(QString, bestTime);
    QFETCH(QString, bestStroke);
    QFETCH(QString, average);
    QFETCH(QString, perSec);
    CRecordWorld w;
    // With a single game, the best figures and the averages all come from the same record.
    w.Play(seconds, strokes);
    CRecordDlg dlg(w.app, w.host);
    dlg.Fill(&w.doc);
    // The fields have their final width only once the dialog has been laid out and shown; the
    // measurements below need that.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(Text(dlg, F::kBestTime), bestTime);
    QCOMPARE(Text(dlg, F::kBestStroke), bestStroke);
    QCOMPARE(Text(dlg, F::kAvgTime), average);
    QCOMPARE(Text(dlg, F::kStrokePerSec), perSec);
    // Even the widest figures are shown whole.
    for (F id : kAllFields) {
        QLineEdit* e = dlg.Field(id);
        QStyleOptionFrame opt;
        opt.initFrom(e);
        // Measures the area inside the frame, as the style reports it, rather than the whole
        // widget; four more pixels are kept in reserve below.
        const QRect inner = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
        QVERIFY2(e->fontMetrics().horizontalAdvance(e->text()) <= inner.width() - 4,
                 qPrintable(e->text()));
    }
}

void TestRecordDialog::withoutDocumentRankAndTitleStayEmpty() {
    CRecordWorld w;
    PlayFiveGames(w);
    CRecordDlg dlg(w.app, w.host);
    // The averages come from the application's records, so they appear even without a document.
    // Title and rank depend on the course, so they have nothing to go by.
    dlg.Fill(nullptr);
    QCOMPARE(Text(dlg, F::kRank), QString());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("record dialog ()"));
    QCOMPARE(Text(dlg, F::kAvgTime), QStringLiteral("30.00"));
}

void TestRecordDialog::clearAnsweredNoChangesNothing() {
    CRecordWorld w;
    PlayFiveGames(w);
    // A copy taken after the games, so it includes what playing them has saved.
    const auto savedBefore = w.host.m_profile;
    CRecordDlg dlg(w.app, w.host);
    dlg.Fill(&w.doc);
    // Set before the click, because the question is asked and answered while the click is handled.
    w.host.m_yesNoAnswer = false;
    dlg.clearButton()->click();
    QCOMPARE(int(w.host.m_boxes.size()), 1);
    QCOMPARE(Sjis(w.host.m_boxes[0].c_str()), QString::fromUtf8("記録をクリアしていいですか？"));
    QCOMPARE(Text(dlg, F::kBestTime), QStringLiteral("20.00 (    90)"));
    QCOMPARE(Text(dlg, F::kRank), QString::fromUtf8("初段"));
    QCOMPARE(w.app.m_bestTime, 20.0);
    // Slot 0 is the newest game, the last of the five with 40 s.
    QCOMPARE(w.app.m_histTime[0], 40.0);
    // Comparing the whole profile also catches a save that would change an entry not shown in the
    // dialog.
    QVERIFY(w.host.m_profile == savedBefore);
}

void TestRecordDialog::clearAnsweredYesEmptiesAndSaves() {
    CRecordWorld w;
    PlayFiveGames(w);
    CRecordDlg dlg(w.app, w.host);
    dlg.Fill(&w.doc);
    dlg.show();
    w.host.m_yesNoAnswer = true;
    dlg.clearButton()->click();
    QCOMPARE(int(w.host.m_boxes.size()), 1);
    QVERIFY(dlg.isVisible());  // the dialog stays open
    // Right after clearing, the rank shows dashes like the other fields. The lowest rank returns
    // only when a dialog is filled again, as the end of this test checks.
    for (F id : kAllFields)
        QCOMPARE(Text(dlg, id), QStringLiteral("-----"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("record dialog (curMove)"));

    // Saved empty: a fresh application on the same store reads empty records.
    QCOMPARE(QString::fromStdString(w.host.m_profile["record"]["timeStr"]),
             QStringLiteral("2147483647.00"));
    // Builds a new world from the same host, so its records can come only from the saved profile.
    CRecordWorld again(w.host);
    CRecordDlg reopened(again.app, again.host);
    reopened.Fill(&again.doc);
    // The store holds a huge best time instead of a blank entry; the dialog has to read it as no
    // game and not print the number.
    for (F id : kAllFields) {
        if (id != F::kRank) QCOMPARE(Text(reopened, id), QStringLiteral("-----"));
    }
    QCOMPARE(Text(reopened, F::kRank), QString::fromUtf8("十級"));
}

void TestRecordDialog::clearRefreshesAnOpenChart() {
    CRecordWorld w;
    PlayFiveGames(w);
    QWidget main;
    CRecordChartWnd* chart = OpenRecordChart(&main, w.app, &w.doc);
    QCOMPARE(int(chart->data().m_games.size()), 5);
    w.host.m_yesNoAnswer = true;
    bool seenEmpty = false;
    // Registered before ShowRecordDialog, which does not return until the dialog closes.
    OnNextModal([&](QWidget* modal) {
        auto* dlg = qobject_cast<CRecordDlg*>(modal);
        if (dlg) {
            dlg->clearButton()->click();
            // The chart beside the dialog follows at once, not only after
            // the next key in the main window.
            seenEmpty = !chart->data().HasGames();
        }
        // Closes whatever modal came up, even one of another type; otherwise the test would hang.
        modal->close();
    });
    ShowRecordDialog(&main, w.app, &w.doc, w.host);
    // Stays false if the handler did not run or met another dialog, so this also proves that the
    // record dialog was opened.
    QVERIFY(seenEmpty);
    QVERIFY(!chart->data().HasGames());
}

void TestRecordDialog::focusStartsOnCloseButton() {
    CRecordWorld w;
    QWidget main;
    main.show();
    QString focused;
    bool closedByEnter = false;
    OnNextModal([&](QWidget* modal) {
        auto* dlg = qobject_cast<CRecordDlg*>(modal);
        // An unexpected modal is closed at once; the focus name then stays empty and the
        // comparison at the end fails.
        if (!dlg) {
            modal->close();
            return;
        }
        // The name is copied out while the dialog is open, since it is compared only after
        // ShowRecordDialog has returned.
        if (QWidget* f = dlg->focusWidget()) focused = f->objectName();
        QTest::keyClick(dlg, Qt::Key_Return);
        closedByEnter = !dlg->isVisible();
        // If Return did not close the dialog, it is closed here so that the test fails instead of
        // waiting forever.
        if (!closedByEnter) dlg->close();
    });
    ShowRecordDialog(&main, w.app, &w.doc, w.host);
    QCOMPARE(focused, QStringLiteral("close"));
    QVERIFY(closedByEnter);
}

void TestRecordDialog::copyPutsReportOnClipboard() {
    CRecordWorld w;
    PlayFiveGames(w);
    CRecordDlg dlg(w.app, w.host);
    dlg.Fill(&w.doc);
    dlg.copyButton()->click();
    // A successful copy raises no message box.
    QVERIFY(w.host.m_boxes.empty());
    // These are the raw CP932 bytes, before any conversion, so line ends and encoding can be
    // checked exactly.
    const std::string& bytes = w.host.m_clipboard;
    QCOMPARE(
        QString::fromUtf8(Cp932ToUtf8(bytes).c_str()),
        ExpectedReport(QStringLiteral("curMove"), QString::fromUtf8("初段"),
                       QStringLiteral("30.00"), QStringLiteral("80.00"), QStringLiteral(" 2.67"),
                       QStringLiteral("20.00 (    90)"), QStringLiteral("70 ( 40.00)")));
    // Ten lines, each ending in CR LF, and no bare line feed.
    int crlf = 0;
    // Searching single bytes is sound here: the second byte of a double-byte CP932 character is
    // 0x40 or above, so 0x0A cannot be part of one.
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            // The test for i > 0 comes first and keeps the index from wrapping when the text
            // starts with a line feed.
            QVERIFY(i > 0 && bytes[i - 1] == '\r');
            ++crlf;
        }
    }
    QCOMPARE(crlf, 10);
    QVERIFY(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n");
    // The course sits on the kind line ("種別").
    QVERIFY(bytes.find("\x81y    \x8E\xED  \x95\xCA    \x81z"
                       "curMove\r\n") != std::string::npos);
}

void TestRecordDialog::copyAfterClearCarriesEmptyFigures() {
    CRecordWorld w;
    PlayFiveGames(w);
    CRecordDlg dlg(w.app, w.host);
    dlg.Fill(&w.doc);
    // No answer is prepared, so this relies on the host saying yes by default.
    dlg.clearButton()->click();
    // The report must follow the cleared fields: the rank becomes dashes as well, and only the
    // course title survives.
    dlg.copyButton()->click();
    const QString dash = QStringLiteral("-----");
    QCOMPARE(QString::fromUtf8(Cp932ToUtf8(w.host.m_clipboard).c_str()),
             ExpectedReport(QStringLiteral("curMove"), dash, dash, dash, dash, dash, dash));
}

void TestRecordDialog::copyFailuresShowTheirMessages_data() {
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    // The result travels as a plain int, which needs no metatype registration for the enum; the
    // test casts it back.
    QTest::newRow("open") << int(EClipboardResult::OpenFailed)
                          << QString::fromUtf8("OpenClipboard に失敗しました。");
    QTest::newRow("set") << int(EClipboardResult::SetFailed)
                         << QString::fromUtf8("クリップボードにデータをセット出来ませんでした。");
}

void TestRecordDialog::copyFailuresShowTheirMessages() {
    QFETCH(int, result);
    QFETCH(QString, message);
    CRecordWorld w;
    // Makes the host report a failed copy, so it must be set before the button is clicked.
    w.host.m_clipboardResult = static_cast<EClipboardResult>(result);
    CRecordDlg dlg(w.app, w.host);
    dlg.Fill(&w.doc);
    dlg.copyButton()->click();
    QCOMPARE(int(w.host.m_boxes.size()), 1);
    QCOMPARE(Sjis(w.host.m_boxes[0].c_str()), message);
}

void TestRecordDialog::detailsOpensCommandStatistics() {
    CRecordWorld w;
    CCmdStat stat;
    // Three and one make a total of 4, so the shares are 75 and 25 percent.
    stat.m_count[kCatCharMotion] = 3;
    stat.m_count[kCatWord] = 1;
    w.Play(30, 80, stat);
    CRecordDlg dlg(w.app, w.host);
    dlg.Fill(&w.doc);
    dlg.show();
    QString seenTitle, seenIndex1, seenIndex4;
    // The texts are copied out while the statistics are open. They start empty, so the comparisons
    // fail if that dialog never appears.
    OnNextModal([&](QWidget* modal) {
        auto* stats = qobject_cast<CCmdStatDlg*>(modal);
        if (stats) {
            seenTitle = stats->windowTitle();
            seenIndex1 = stats->Field(kCatCharMotion)->text();
            seenIndex4 = stats->Field(kCatWord)->text();
        }
        modal->close();
    });
    dlg.detailsButton()->click();  // returns once the statistics close
    QCOMPARE(seenTitle, QStringLiteral("command Statistics"));
    QCOMPARE(seenIndex1, QStringLiteral("75.00"));
    QCOMPARE(seenIndex4, QStringLiteral("25.00"));
}

void TestRecordDialog::commandStatisticsEdgeCases_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("percent");  // by category
    const QString z = QStringLiteral(" 0.00");
    // With no game there is no total to divide by, so every category shows dashes. Once a game has
    // counted keys, an unused category shows 0.00 instead.
    QTest::newRow("no game") << QString()
                             << QStringList(kCmdCategoryCount, QStringLiteral("-----"));
    QStringList hjkl(kCmdCategoryCount, z);
    hjkl[kCatCharMotion] = QStringLiteral("100.00");
    // All five keys fall into one category: 5 / 5 = 100 percent.
    QTest::newRow("only h j k l") << QStringLiteral("jjlhk") << hjkl;
    QStringList prefixed = hjkl;
    prefixed[kCatCountPrefix] = QStringLiteral("25.00");
    // The total is the four motions, without the prefix: motions 4 / 4 = 100 percent, prefix 1 / 4
    // = 25 percent. The column may therefore add up to more than 100.
    QTest::newRow("3j then j j j") << QStringLiteral("3jjjj") << prefixed;
}

void TestRecordDialog::commandStatisticsEdgeCases() {
    QFETCH(QString, keys);
    QFETCH(QStringList, percent);
    CRecordWorld w;
    // An empty string stands for no game at all. Passing it on would play a game, since PlayKeys
    // accepts an empty string.
    if (!keys.isEmpty()) QVERIFY(w.PlayKeys(keys.toStdString()));
    CCmdStatDlg dlg(w.app);
    for (int i = 0; i < CCmdStat::kCount; ++i) {
        QCOMPARE(dlg.Field(i)->text(), percent[i]);
        QVERIFY(dlg.Field(i)->isReadOnly());
    }
    QCOMPARE(dlg.windowTitle(), QStringLiteral("command Statistics"));
}

void TestRecordDialog::commandStatisticsCountOnlyLastTenGames() {
    CRecordWorld w;
    CCmdStat old;
    // Large enough to show up if the old game were counted: the total would be 50 + 40 = 90 and
    // this share 55.56 percent instead of zero.
    old.m_count[kCatGotoLine] = 50;  // G, in the eleventh game back
    w.Play(30, 80, old);
    CCmdStat recent;
    recent.m_count[kCatLineEdge] = 1;
    recent.m_count[kCatLineStep] = 3;
    // Ten equal games give 10 and 30 keys, a total of 40, and so 25 and 75 percent.
    for (int i = 0; i < 10; ++i)
        w.Play(30, 80, recent);
    CCmdStatDlg dlg(w.app);
    QCOMPARE(dlg.Field(kCatLineEdge)->text(), QStringLiteral("25.00"));
    QCOMPARE(dlg.Field(kCatLineStep)->text(), QStringLiteral("75.00"));
    QCOMPARE(dlg.Field(kCatGotoLine)->text(), QStringLiteral(" 0.00"));
}

void TestRecordDialog::categoryLabelsNameTheKeysCounted() {
    // Keys of one category played through the engine: the counter that gets
    // all of the share is labelled with those keys, in the dialog and in
    // the chart.
    const struct {
        const char* keys;
        const char* label;
    } cases[] = {
        {"tvTvfv", "f F t T ; ,"},
        {"jjlhk", "h j k l Spc BS"},
        {"wwbe", "w W b B e E"},
    };
    // In the first case v is the character searched for after t, T and f. It belongs to the find
    // command, so one category still gets the full share.
    for (const auto& c : cases) {
        CRecordWorld w;
        QVERIFY(w.PlayKeys(c.keys));
        CCmdStatDlg dlg(w.app);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Finds the category by its share rather than by a known index, so the test does not
        // depend on the order of the categories. It stays -1 if no field shows the full share.
        int full = -1;
        for (int i = 0; i < CCmdStat::kCount; ++i)
            if (dlg.Field(i)->text() == QStringLiteral("100.00")) full = i;
        QVERIFY2(full >= 0, c.keys);
        // The label is the one on the field's row, left of it.
        const QRect field(dlg.Field(full)->mapTo(&dlg, QPoint(0, 0)), dlg.Field(full)->size());
        QString beside;
        // Starts at the largest int, so the first label that fits is always accepted.
        int nearest = INT_MAX;
        for (QLabel* l : dlg.findChildren<QLabel*>()) {
            const QRect r(l->mapTo(&dlg, QPoint(0, 0)), l->size());
            // Skips labels that reach the field's left edge or whose centre is more than 3 pixels
            // off the row. Both rectangles are in dialog coordinates, which makes them comparable
            // whatever the parent widgets are.
            if (r.right() >= field.left() || std::abs(r.center().y() - field.center().y()) > 3)
                continue;
            // A field in the right column also has the left column's label on its row, further
            // away; taking the nearest one picks its own.
            if (field.left() - r.right() < nearest) {
                nearest = field.left() - r.right();
                beside = l->text();
            }
        }
        QCOMPARE(beside, QString::fromUtf8(c.label));
        // The chart uses the same index for its labels, so both views must name the same keys.
        QCOMPARE(ShareLabel(full), QString::fromUtf8(c.label));
    }
}

void TestRecordDialog::commandStatisticsLayout() {
    CRecordWorld w;
    CCmdStatDlg dlg(w.app);
    // Positions are meaningful only after the layout has run, so the dialog is shown before any
    // are read.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto pos = [&](int index) { return dlg.Field(index)->mapTo(&dlg, QPoint(0, 0)); };
    // Left column: h j k l down to % top-down, the count prefixes below them
    // in the same column; right column: G down to the ex line jumps beside
    // the first four.
    for (int i = kCatCharMotion + 1; i <= kCatBracket; ++i) {
        QCOMPARE(pos(i).x(), pos(kCatCharMotion).x());
        // Every row is compared with the one before it, which proves the order of the whole
        // column.
        QVERIFY(pos(i).y() > pos(i - 1).y());
    }
    // The count prefixes come first in the chart's index order but last in this column, so they
    // are checked apart from the loop.
    QCOMPARE(pos(kCatCountPrefix).x(), pos(kCatCharMotion).x());
    QVERIFY(pos(kCatCountPrefix).y() > pos(kCatBracket).y());
    for (int i = kCatGotoLine; i <= kCatExJump; ++i) {
        // Pairs the columns row by row: kCatGotoLine stands beside kCatCharMotion, the next
        // category beside the next one, and so on.
        QCOMPARE(pos(i).y(), pos(i - kCatGotoLine + kCatCharMotion).y());
        // The right field must begin beyond the right edge of the left one, so the columns cannot
        // overlap.
        QVERIFY(pos(i).x() > pos(kCatCharMotion).x() + dlg.Field(kCatCharMotion)->width());
    }
}

void TestRecordDialog::screenshots_data() {
    QTest::addColumn<int>("pointSize");
    QTest::newRow("9pt") << 9;
    QTest::newRow("18pt") << 18;
}

void TestRecordDialog::screenshots() {
    QFETCH(int, pointSize);
    const QFont saved = QApplication::font();
    QFont big = saved;
    big.setPointSize(pointSize);
    // Set before the dialogs are built, so that they are laid out with this font from the start.
    QApplication::setFont(big);

    CRecordWorld w;
    PlayFiveGames(w);
    CCmdStat stat;
    // Without the prefixes the total is 10 + 6 + 3 + 1 = 20, giving shares of 50, 30, 15 and 5
    // percent, with the prefixes at 10.
    stat.m_count[kCatCountPrefix] = 2;
    stat.m_count[kCatCharMotion] = 10;
    stat.m_count[kCatWord] = 6;
    stat.m_count[kCatSearch] = 3;
    stat.m_count[kCatExJump] = 1;
    w.Play(27.5, 77, stat);
    w.Play(1234.56, 12345, stat);  // wide figures must fit as well
    CRecordDlg dlg(w.app, w.host);
    dlg.Fill(&w.doc);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    SaveScreenshot(&dlg, QStringLiteral("record_dialog_%1pt").arg(pointSize));
    // Every field shows its whole text.
    for (F id : kAllFields) {
        QLineEdit* e = dlg.Field(id);
        // The longest text depends on the font size, so the check runs again for each row of the
        // data table.
        QVERIFY2(e->fontMetrics().horizontalAdvance(e->text()) < e->width(), qPrintable(e->text()));
    }
    CCmdStatDlg stats(w.app);
    stats.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stats));
    SaveScreenshot(&stats, QStringLiteral("command_statistics_%1pt").arg(pointSize));
    for (int i = 0; i < CCmdStat::kCount; ++i) {
        QLineEdit* e = stats.Field(i);
        // Measures a full share instead of the text now in the field, because these games reach no
        // more than 50.00.
        QVERIFY(e->fontMetrics().horizontalAdvance(QStringLiteral("100.00")) < e->width());
    }
    QApplication::setFont(saved);
}

QTEST_MAIN(TestRecordDialog)
#include "tst_record_dialog.moc"
