// Again (F3): a solved question played once more from the state it began in,
// to the same target. The game's clock and counts pause while it is played,
// the game then goes on where it was, no record is kept, and the message
// compares the player's keystrokes with the best route.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "GameTestUtil.h"
#include "game/GameReview.h"
#include "vi/KeyNotation.h"
#include "vi/Messages.h"

namespace {

const std::string kAgain = "\x82\xE0\x82\xA4\x88\xEA\x93\x78";  // "もう一度"
const std::string kReached =                                    // "に届きました"
    "\x82\xC9\x93\xCD\x82\xAB\x82\xDC\x82\xB5\x82\xBD";
// "あと N 打"
std::string ToGo(int n) {
    return "\x82\xA0\x82\xC6 " + std::to_string(n) + " \x91\xC5";
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Indicator(const CEngine& e, EIndicator which) {
    return e.host.m_indicators[static_cast<int>(which)];
}

// What a game counts and records: none of it may move while a question is
// played again.
struct CGameCounts {
    int strokes, questionNo, unsaved, bestStroke, histStroke;
    CCmdStat stat;
    explicit CGameCounts(const CEngine& e)
        : strokes(e.game->m_strokes),
          questionNo(e.game->m_questionNo),
          unsaved(e.app.m_unsavedGames),
          bestStroke(e.app.m_bestStroke),
          histStroke(e.app.m_histStroke[0]),
          stat(e.game->m_cmdStat) {}
    void ExpectSame(const CEngine& e) const {
        EXPECT_EQ(e.game->m_strokes, strokes);
        EXPECT_EQ(e.game->m_questionNo, questionNo);
        EXPECT_EQ(e.app.m_unsavedGames, unsaved);
        EXPECT_EQ(e.app.m_bestStroke, bestStroke);
        EXPECT_EQ(e.app.m_histStroke[0], histStroke);
        for (int c = 0; c < CCmdStat::kCount; ++c)
            EXPECT_EQ(e.game->m_cmdStat.m_count[c], stat.m_count[c]) << "category " << c;
    }
};

// Walks to the target of a one-line cursor question with 0 and l, and submits.
void Walk(CEngine& e) {
    e.Keys("0" + std::string(static_cast<size_t>(e.doc.m_targetPos.m_column), 'l') + "<Esc>");
}

class AgainCursor : public ::testing::Test {
protected:
    AgainCursor() {
        UseConverter(e.doc);
        EXPECT_TRUE(e.doc.OnOpenDocument(dir.Write("one.qvx", FileOf({"", " abc def abc def"}))));
        e.Keys("g");
        // A start with a remembered column, a last find and a last search of
        // its own, as the checker sets it up.
        e.SetCursor(0, 2);
        e.view->m_svCurColumn = 9;
        e.view->m_lastFindCmd = 'F';
        e.view->m_lastFindChar = 'b';
        e.view->m_searchPattern = "de";
        e.view->m_searchForward = false;
        e.game->RestartReviewQuestion();
        target = e.doc.m_targetPos;
    }
    CTempDir dir;
    CEngine e{3};
    CTextPos target;
};

TEST_F(AgainCursor, ReplaysTheExactStartAndTargetAndTheGameGoesOn) {
    EXPECT_FALSE(e.game->OnAgain()) << "nothing solved yet";
    EXPECT_EQ(e.host.m_statusMessage, kMsgNothingToPlayAgain);
    EXPECT_EQ(e.Beeps(), 1);

    Walk(e);
    ASSERT_EQ(e.game->m_questionNo, 2);
    e.Keys("$");  // a key of the next question, kept for when the game goes on
    const CTextPos nextTarget = e.doc.m_targetPos;
    const CRouteStart nextStart = e.view->RouteStart();
    const CGameCounts counts(e);
    e.host.m_clock = 1000;
    const int64_t startClock = e.game->m_startClock;

    ASSERT_TRUE(e.game->OnAgain());
    EXPECT_TRUE(e.game->Practising());
    EXPECT_EQ(e.view->m_curPos, CTextPos(0, 2));
    EXPECT_EQ(e.view->m_svCurColumn, 9);
    EXPECT_EQ(e.view->m_lastFindCmd, 'F');
    EXPECT_EQ(e.view->m_lastFindChar, 'b');
    EXPECT_EQ(e.view->m_searchPattern, "de");
    EXPECT_FALSE(e.view->m_searchForward);
    EXPECT_EQ(e.doc.m_targetPos, target);
    EXPECT_EQ(Indicator(e, EIndicator::Question), kAgain);

    // A longer way: the message says how many keys over the best.
    const CReviewRow row = e.game->m_review->Rows()[0];
    ASSERT_TRUE(row.HasBest());
    e.host.m_clock = 2500;
    Walk(e);
    const int walked = target.m_column + 2;
    EXPECT_FALSE(e.game->Practising());
    EXPECT_TRUE(EndsWith(e.host.m_statusMessage, ToGo(walked - row.m_bestStrokes)))
        << e.host.m_statusMessage;
    counts.ExpectSame(e);

    // The best route itself, from the same start (its ; , n N need the
    // find and the search of the start).
    e.host.m_clock = 4000;
    ASSERT_TRUE(e.game->OnAgain());
    e.host.m_clock = 7000;
    e.session.TypeBytes(row.m_bestKeys);
    EXPECT_TRUE(EndsWith(e.host.m_statusMessage, kReached)) << e.host.m_statusMessage;
    EXPECT_EQ(e.host.m_statusMessage, PracticeVerdict(&row, row.m_bestStrokes));

    // The game goes on where it was, its clock paused while replaying.
    counts.ExpectSame(e);
    EXPECT_EQ(e.doc.m_targetPos, nextTarget);
    EXPECT_EQ(e.view->m_curPos, nextStart.m_pos);
    EXPECT_EQ(e.view->m_searchPattern, nextStart.m_searchPattern);
    EXPECT_EQ(e.game->m_startClock, startClock + (2500 - 1000) + (7000 - 4000));
    EXPECT_EQ(Indicator(e, EIndicator::Question), "2/10");
    EXPECT_TRUE(e.game->m_playing);
}

TEST_F(AgainCursor, F4LeavesTheReplayAndTheGameGoesOn) {
    Walk(e);
    const CTextPos nextTarget = e.doc.m_targetPos;
    const CGameCounts counts(e);
    ASSERT_TRUE(e.game->OnAgain());
    EXPECT_TRUE(e.game->OnUpdateGameAbort());
    EXPECT_FALSE(e.game->OnUpdateGameStart());
    e.Keys("ll");
    e.game->OnGameAbort();
    EXPECT_FALSE(e.game->Practising());
    EXPECT_TRUE(e.game->m_playing);
    EXPECT_EQ(e.doc.m_targetPos, nextTarget);
    counts.ExpectSame(e);
}

TEST_F(AgainCursor, AfterTheGameTheLastQuestionIsReplayedWithoutARecord) {
    for (int i = 0; i < 10 && e.game->m_playing; ++i)
        Walk(e);
    ASSERT_FALSE(e.game->m_playing);
    const CGameCounts counts(e);
    const size_t last = e.game->m_review->RowCount() - 1;
    ASSERT_TRUE(e.game->OnAgain());
    const CTextPos lastTarget = e.doc.m_targetPos;
    e.session.TypeBytes(e.game->m_review->Rows()[last].m_bestKeys);
    EXPECT_FALSE(e.game->Practising());
    EXPECT_FALSE(e.game->m_playing);
    EXPECT_NE(e.host.m_statusMessage.find(kReached), std::string::npos);
    counts.ExpectSame(e);
    // Once more: the same question again, as often as wanted.
    ASSERT_TRUE(e.game->OnAgain());
    EXPECT_EQ(e.doc.m_targetPos, lastTarget);
    e.game->OnGameAbort();
    EXPECT_FALSE(e.game->Practising());
}

// An editing question comes back with its start text, its start cursor and
// its target text; the question the game was on, with its edits so far.
TEST(AgainEditing, ReplaysTheStartTextAndCursorAndTheGameGoesOn) {
    CTempDir dir;
    CEngine e(5);
    UseConverter(e.doc);
    ASSERT_TRUE(e.doc.OnOpenDocument(dir.Write(
        "edit.qvx", FileOf({"", "<abc def", ">abc deX", "=$rX", "", "<ghij", ">ghiX", "=$rX"}))));
    e.Keys("g");
    const std::vector<std::string> start = e.Lines();
    const std::vector<std::string> target = BufferLines(e.doc.m_target);
    const CTextPos startCursor = e.Cursor();
    e.Keys("$rX");
    ASSERT_TRUE(e.game->m_playing);
    ASSERT_EQ(e.game->m_questionNo, 2);
    e.Keys("0x");  // an edit of the next question
    const std::vector<std::string> next = e.Lines();
    const std::vector<std::string> nextTarget = BufferLines(e.doc.m_target);
    const CGameCounts counts(e);

    ASSERT_TRUE(e.game->OnAgain());
    EXPECT_EQ(e.Lines(), start);
    EXPECT_EQ(BufferLines(e.doc.m_target), target);
    EXPECT_EQ(e.Cursor(), startCursor);
    e.Keys("0$hlrX");
    EXPECT_FALSE(e.game->Practising());
    EXPECT_TRUE(EndsWith(e.host.m_statusMessage, ToGo(3))) << e.host.m_statusMessage;

    EXPECT_EQ(e.Lines(), next);
    EXPECT_EQ(BufferLines(e.doc.m_target), nextTarget);
    EXPECT_EQ(e.Cursor(), CTextPos(0, 0));
    counts.ExpectSame(e);
    e.Keys("u");  // the undo history began anew: nothing to undo, nothing changes
    EXPECT_EQ(e.Lines(), next);
}

// Best only: a question reached in more keys than its proven shortest
// begins again at once, with its row's keys forgotten; reached in the
// shortest it counts. The game's records are kept apart from the course's.
TEST(BestOnly, ALongerSolutionBeginsAgainAndTheShortestCounts) {
    CTempDir dir;
    CEngine e(3);
    UseConverter(e.doc);
    ASSERT_TRUE(e.doc.OnOpenDocument(dir.Write("one.qvx", FileOf({"", " abc def abc def"}))));
    const std::string courseTitle = e.doc.m_recordTitle;
    EXPECT_TRUE(ToggleBestOnlySetting(e.host));
    e.Keys("g");
    EXPECT_TRUE(e.game->m_bestOnly);
    EXPECT_NE(e.doc.m_recordTitle, courseTitle);
    EXPECT_NE(Indicator(e, EIndicator::Question).find(kMsgBestOnly), std::string::npos);
    int retries = 0;
    for (int q = 1; q <= 10; ++q) {
        const CTextPos start = e.view->m_curPos;
        const CTextPos target = e.doc.m_targetPos;
        const CReviewRow* row = e.game->m_review->OpenRow();
        ASSERT_TRUE(row && row->m_proven);
        const std::string best = row->m_bestKeys;
        const int shortest = row->m_bestStrokes;
        Walk(e);  // 0, then l to the target: never shorter than the shortest
        if (target.m_column + 2 > shortest) {
            EXPECT_EQ(e.game->m_questionNo, q);
            EXPECT_EQ(e.host.m_statusMessage, RetryMessage(shortest));
            EXPECT_EQ(e.view->m_curPos, start);
            EXPECT_EQ(e.doc.m_targetPos, target);
            EXPECT_EQ(e.game->m_review->OpenRow()->Strokes(), 0);
            ++retries;
            e.session.TypeBytes(best);
        }
        if (q < 10) {
            ASSERT_EQ(e.game->m_questionNo, q + 1) << FormatKeyNotation(best);
        }
    }
    ASSERT_FALSE(e.game->m_playing);
    EXPECT_GT(retries, 0);
    for (const CReviewRow& r : e.game->m_review->Rows())
        EXPECT_EQ(r.Strokes(), r.m_bestStrokes);
    // The course's own records stay empty; the game went to its own.
    EXPECT_EQ(e.doc.m_recordTitle, courseTitle);
    EXPECT_FALSE(e.app.HasBestStroke());
    e.app.LoadRecord(DrillRecordTitle(courseTitle, CGameController::kBestOnlyTitle));
    EXPECT_TRUE(e.app.HasBestStroke());
    EXPECT_FALSE(ToggleBestOnlySetting(e.host));
}

// Without a proven shortest (here an editing question whose solve does not
// run, its reference solution alone) a longer solution counts.
TEST(BestOnly, AQuestionWithoutAProvenShortestCountsAsUsual) {
    CTempDir dir;
    CEngine e(5);
    UseConverter(e.doc);
    ASSERT_TRUE(e.doc.OnOpenDocument(dir.Write("edit.qvx", FileOf({"", "<abc", ">abX", "=$rX"}))));
    ToggleBestOnlySetting(e.host);
    e.game->m_solveEditing = false;
    e.Keys("g0$hlrX");
    EXPECT_FALSE(e.game->m_playing);
}

}  // namespace
