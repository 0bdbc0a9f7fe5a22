// After each solved cursor-movement question the message pane shows the
// shortest route beside the player's keystrokes; the review of a game keeps
// one row per question: the keys as typed, the shortest route or the
// course's reference solution.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "GameTestUtil.h"
#include "game/Drill.h"
#include "game/GameReview.h"
#include "vi/KeyNotation.h"
#include "vi/MotionTable.h"

namespace {

// "最短 " ... " 打: " ... "   あなた " ... " 打"
std::string RouteMessage(int best, const std::string& route, int yours) {
    return "\x8D\xC5\x92\x5A " + std::to_string(best) + " \x91\xC5: " + route +
           "   \x82\xA0\x82\xC8\x82\xBD " + std::to_string(yours) + " \x91\xC5";
}

// A course of one cursor-movement question on "abc def", started with g:
// the cursor is on (0, 0), the target is drawn.
struct CCursorCourse {
    CTempDir dir;
    CEngine e;
    explicit CCursorCourse(uint32_t seed) : e(seed) {
        UseConverter(e.doc);
        EXPECT_TRUE(e.doc.OnOpenDocument(dir.Write("one.qvx", FileOf({"", " abc def"}))));
        e.Keys("g");
    }
};

// For every target of "abc def" from column 0: the route a teacher would
// show, and the message after the player walks there with l.
TEST(RouteMessage, AfterEachSolvedCursorQuestion) {
    const char* const shortest[] = {nullptr,  "l<Esc>",  "e<Esc>", "3l<Esc>",
                                    "w<Esc>", "5l<Esc>", "$<Esc>"};
    int seen = 0;
    for (uint32_t seed = 1; seed < 40 && seen != 0x7E; ++seed) {
        CCursorCourse c(seed);
        const int col = c.e.doc.m_targetPos.m_column;
        ASSERT_GE(col, 1);
        ASSERT_LE(col, 6);
        seen |= 1 << col;
        const std::string walk = std::string(static_cast<size_t>(col), 'l') + "<Esc>";
        c.e.Keys(walk);
        ASSERT_EQ(c.e.game->m_questionNo, 2) << "seed " << seed;
        const int best = static_cast<int>(ParseKeyNotation(shortest[col]).size());
        EXPECT_EQ(c.e.host.m_statusMessage, RouteMessage(best, shortest[col], col + 1))
            << "target column " << col;
    }
    EXPECT_EQ(seen, 0x7E) << "every target column was drawn";
}

// After a solved editing question the message names the shortest solution
// from where the question really started (the random cursor), proven, and
// the row keeps it; the player's keys as typed. "abc" to "abX": rX from the
// last column, three keys from anywhere else.
TEST(GameReview, EditingMessageAndRowFromTheRandomStart) {
    int seen = 0;
    for (uint32_t seed = 1; seed < 40 && seen != 7; ++seed) {
        CTempDir dir;
        CEngine e(seed);
        UseConverter(e.doc);
        // Two questions alike: the game goes on after the first, and the
        // message shows.
        ASSERT_TRUE(e.doc.OnOpenDocument(
            dir.Write("edit.qvx", FileOf({"", "<abc", ">abX", "=$rX", "", "<abc", ">abX"}))));
        e.Keys("g");
        const int col = e.view->m_curPos.m_column;
        seen |= 1 << col;
        e.Keys("$r");
        e.game->m_review->Rows();  // the solve has ended before the last key
        e.Keys("X");
        ASSERT_EQ(e.game->m_questionNo, 2);
        const CReviewRow& row = e.game->m_review->Rows()[0];
        const int best = col == 2 ? 2 : 3;
        EXPECT_EQ(row.m_bestStrokes, best) << "start column " << col;
        EXPECT_TRUE(row.m_proven);
        EXPECT_TRUE(row.m_solved);
        EXPECT_EQ(FormatKeyNotation(row.m_keys), "$rX");
        EXPECT_EQ(e.host.m_statusMessage, RouteMessage(best, FormatKeyNotation(row.m_bestKeys), 3))
            << "start column " << col;
    }
    EXPECT_EQ(seen, 7) << "every start column was drawn";
}

// An aborted game: the question being played when F4 came is not played,
// so it shows no best and counts in no total; with nothing solved the ratio
// is not a number.
TEST(GameReview, AnAbortedQuestionIsNotPlayed) {
    CTempDir dir;
    CEngine e;
    UseConverter(e.doc);
    ASSERT_TRUE(e.doc.OnOpenDocument(
        dir.Write("edit.qvx", FileOf({"", "<abc", ">abX", "=$rX", "", "<abc", ">abX"}))));
    e.Keys("g");
    e.Keys("$rX");
    e.Keys("0");
    e.game->OnGameAbort();
    const std::vector<CReviewRow>& rows = e.game->m_review->Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].Counted());
    EXPECT_FALSE(rows[1].Counted());
    const std::string text = e.game->m_review->ReportText("t");
    EXPECT_NE(text.find("\n2\t0\t1\t-\t-\t-\n"), std::string::npos) << text;
    int yours = 0;
    int best = 0;
    ReviewTotals(rows, yours, best);
    EXPECT_EQ(yours, 3);
    EXPECT_EQ(best, rows[0].m_bestStrokes);

    CEngine fresh;
    UseConverter(fresh.doc);
    ASSERT_TRUE(fresh.doc.OnOpenDocument(dir.Write("one.qvx", FileOf({"", "<abc", ">abX"}))));
    fresh.Keys("g");
    fresh.game->OnGameAbort();
    const std::string none = fresh.game->m_review->ReportText("t");
    EXPECT_NE(none.find(" = -\n"), std::string::npos) << none;
}

// A course's motions= names what it teaches; among routes of one length
// the review's route then takes those motions: with "f F t T ; ," a find,
// where 3w is as short.
TEST(GameReview, RoutesPreferTheCourseMotions) {
    EXPECT_EQ(MotionGroups("f F t T ; ,"), 1u << kCatFind);
    EXPECT_EQ(MotionGroups("{ } [[ ]] %"),
              (1u << kCatParagraph) | (1u << kCatSection) | (1u << kCatBracket));
    EXPECT_EQ(MotionGroups("4 11"), (1u << kCatWord) | (1u << kCatFind));
    EXPECT_EQ(MotionGroups("0 x"), 1u << kCatLineEdge);  // 0 the motion, x none
    // A long word is letters, never a number that could overflow.
    EXPECT_EQ(MotionGroups(std::string(40, 'w')), 1u << kCatWord);
    const std::string line = "a+b*c-d/e%f^g&h|i<j>k=l?m:n;o,p.q[r]s(t)u{v}w~x@y#z";
    for (const bool taught : {false, true}) {
        CTempDir dir;
        CEngine e;
        UseConverter(e.doc);
        std::vector<std::string> file;
        if (taught) file.push_back("motions=f F t T ; ,");
        file.insert(file.end(), {"", " " + line, " " + line});
        ASSERT_TRUE(e.doc.OnOpenDocument(dir.Write("find.qvx", FileOf(file))));
        EXPECT_EQ(e.doc.m_motionGroups, taught ? 1u << kCatFind : 0u);
        e.Keys("g");
        e.SetCursor(0, 0);
        e.doc.m_targetPos = CTextPos(0, 3);
        e.game->RestartReviewQuestion();
        e.Keys("3l<Esc>");
        const std::vector<CReviewRow>& rows = e.game->m_review->Rows();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(FormatKeyNotation(rows.front().m_keys), "3l<Esc>");
        EXPECT_EQ(FormatKeyNotation(rows.front().m_bestKeys), taught ? "f*<Esc>" : "3w<Esc>");
    }
}

// A cursor route or an editing solution no solver proved is shown as the
// best found ("最良"), a proven one as it is.
TEST(GameReview, UnprovenRouteIsMarkedBestFound) {
    CReviewRow cursor;
    cursor.m_bestKeys = "5927G23l\x1B";
    cursor.m_bestStrokes = 9;
    EXPECT_EQ(BestRouteText(cursor), "\x8D\xC5\x97\xC7 5927G23l<Esc>");
    cursor.m_proven = true;
    EXPECT_EQ(BestRouteText(cursor), "5927G23l<Esc>");
    CReviewRow editing;
    editing.m_editing = true;
    editing.m_bestKeys = "x";
    EXPECT_EQ(BestRouteText(editing), "\x8D\xC5\x97\xC7 x");
    editing.m_proven = true;
    EXPECT_EQ(BestRouteText(editing), "x");
}

TEST(GameReview, ReferenceSolutionsOfABlock) {
    const CQuestionList questions = {{" a", "=cwhello<Esc>", "<b", "=x", ">c"}, {" a", "<b"}};
    EXPECT_EQ(ReferenceSolutions(questions, 0), (std::vector<std::string>{"cwhello\x1B", "x"}));
    EXPECT_TRUE(ReferenceSolutions(questions, 1).empty());
}

}  // namespace

// A route solve that runs long (a line of a million characters) holds up
// nothing of the game: not the message after the question, not the rows of
// a front end's review, not a new game, not the end of the review.
TEST(GameReview, ALongSolveDelaysNothing) {
    using Clock = std::chrono::steady_clock;
    CTextBuffer text;
    text.SetLines({std::string(1000000, 'a'), ""});
    const auto t0 = Clock::now();
    {
        CGameReview review;
        review.SetRouteWait(std::chrono::milliseconds(50));
        review.Start();
        review.BeginCursorQuestion(text, CRouteStart{}, CTextPos(0, 654321));
        review.Key('$');
        review.Solved();
        EXPECT_TRUE(review.Solving());
        ASSERT_EQ(review.Rows().size(), 1u);
        EXPECT_FALSE(review.Rows()[0].HasBest());
        review.Start();  // a new game while the solve runs
        review.BeginCursorQuestion(text, CRouteStart{}, CTextPos(0, 123456));
        review.RestartCursorQuestion(text, CRouteStart{}, CTextPos(0, 12345));
    }
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(2));
}
