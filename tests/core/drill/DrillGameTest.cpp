// A drill game played through the engine: its targets, the question pane's
// category, the routes in the result, and records of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "EngineFixture.h"
#include "GameTestUtil.h"
#include "SjisText.h"
#include "game/Drill.h"
#include "game/DrillGame.h"
#include "vi/KeyNotation.h"

namespace {

class DrillGameTest : public ::testing::Test {
protected:
    DrillGameTest() {
        UseConverter(e.doc);
        e.doc.OnNewDocument();
        e.game->m_playing = false;
    }
    std::string QuestionPane() {
        return e.host.m_indicators[static_cast<int>(EIndicator::Question)];
    }
    CEngine e;
};

TEST_F(DrillGameTest, TenTargetsOfTheCategoryRecordedUnderTheDrillsTitle) {
    ASSERT_TRUE(StartDrillGame(*e.game, kCatFind));
    EXPECT_TRUE(e.game->m_playing);
    EXPECT_EQ(e.doc.m_title, "drill: f F t T ; ,");
    EXPECT_EQ(e.host.m_statusMessage, Sjis("ドリル: f F t T ; , で 10 問"));  // not the idle prompt
    const std::vector<CTextPos> targets = e.game->m_drill.m_targets;
    ASSERT_EQ(static_cast<int>(targets.size()), kDrillTargets);
    EXPECT_FALSE(StartDrillGame(*e.game, kCatWord));  // not while a game runs
    std::string routes;  // the result lines the routes typed should give
    CCmdStat typedUse;
    for (int q = 1; q <= kDrillTargets; ++q) {
        ASSERT_TRUE(e.game->m_playing) << q;
        EXPECT_EQ(QuestionPane(), "f/t ; ,  " + std::to_string(q) + "/10");
        ASSERT_EQ(e.doc.m_targetPos, targets[q - 1]) << q;
        // The planned route from here solves it; among routes of one length
        // the drill's own keys come first, as in the review.
        const CRouteStart start = e.view->RouteStart();
        CRouteLimits limits;
        limits.m_groups = 1u << kCatFind;
        limits.m_time = std::chrono::milliseconds(1000);
        const CRoute r = SolveRoute(e.doc.m_text, start, e.doc.m_targetPos, limits);
        e.session.TypeBytes(r.m_keys);
        routes += "\n" + std::to_string(q) + ": " + FormatKeyNotation(r.m_keys);
        const CCmdStat use = RouteCategoryUse(r.m_keys);
        for (int c = kFirstDrillCategory; c <= kLastDrillCategory; ++c)
            typedUse.m_count[c] += use.m_count[c];
    }
    EXPECT_FALSE(e.game->m_playing);
    EXPECT_EQ(e.Beeps(), 0);
    // The result names the best route of every question: the routes typed.
    const std::string& result = e.game->m_lastResult;
    ASSERT_GE(result.size(), routes.size());
    EXPECT_EQ(result.substr(result.size() - routes.size()), routes) << result;
    // The drill's records hold the game; the course's stay clean and are
    // those on screen again.
    auto& profile = e.host.m_profile;
    EXPECT_EQ(profile[CQorvexApp::RecordSection("drill: f F t T ; ,")].count("histStroke1"), 1u);
    EXPECT_EQ(profile["record"].count("histStroke1"), 0u);
    // The player typed the shortest routes: both uses are the routes' own.
    const auto& drill = profile[CQorvexApp::RecordSection("drill: f F t T ; ,")];
    EXPECT_GT(typedUse.m_count[kCatFind], 0);
    EXPECT_EQ(drill.at("histPlayerUse1"), typedUse.ToText());
    EXPECT_EQ(drill.at("histRouteUse1"), typedUse.ToText());
    EXPECT_EQ(e.doc.m_title, "curMove");
    EXPECT_FALSE(e.app.HasBestStroke());
    EXPECT_EQ(QuestionPane(), "0/10");
}

TEST_F(DrillGameTest, AbortGivesTheCourseBackAndEditingQuestionsRefuse) {
    ASSERT_TRUE(StartDrillGame(*e.game));  // the records' choice: none yet, words first
    EXPECT_EQ(e.doc.m_title, "drill: w W b B e E");
    e.game->OnGameAbort();
    EXPECT_EQ(e.doc.m_title, "curMove");
    EXPECT_FALSE(e.game->Drilling());

    e.Load({"abc"}, true, {"ab"});
    e.game->m_playing = false;
    EXPECT_FALSE(StartDrillGame(*e.game, kCatWord));
    EXPECT_EQ(e.host.m_boxes.size(), 1u);
}

TEST_F(DrillGameTest, ADrillOfACourseFileKeepsRecordsOfItsOwn) {
    const CTempDir dir;
    std::string course = "title=words\n\n";
    for (int i = 0; i < 12; ++i)
        course += " alpha beta gamma delta epsilon zeta eta theta\n";
    ASSERT_TRUE(e.doc.OnOpenDocument(dir.Write("words.qvx", course)));
    const std::string courseRecords = e.doc.m_recordTitle;
    ASSERT_TRUE(StartDrillGame(*e.game, kCatWord));
    EXPECT_EQ(e.doc.m_title, "drill: w W b B e E");
    // Not the built-in course's drill records, nor the course's own.
    EXPECT_EQ(e.doc.m_recordTitle, DrillRecordTitle(courseRecords, "drill: w W b B e E"));
    EXPECT_NE(e.doc.m_recordTitle, "drill: w W b B e E");
    EXPECT_NE(e.doc.m_recordTitle, courseRecords);
    e.game->OnGameAbort();
    EXPECT_EQ(e.doc.m_recordTitle, courseRecords);
    EXPECT_EQ(DrillRecordTitle("curMove", "drill: w W b B e E"), "drill: w W b B e E");
}

}  // namespace
