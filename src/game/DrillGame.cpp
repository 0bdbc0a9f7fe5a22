// Starting a drill game: the category, its targets, and the records it is
// played under.
#include "game/DrillGame.h"

#include <algorithm>

#include "game/Drill.h"
#include "game/GameController.h"
#include "game/QorvexApp.h"
#include "game/QorvexDoc.h"
#include "text/Dbcs.h"
#include "vi/Messages.h"
#include "vi/ViEditView.h"

namespace {

// The categories in the order they are drilled when the records show no
// solved cursor question yet: words, finds, line jumps, searches.
const int kFirstDrills[] = {kCatWord,     kCatFind,     kCatGotoLine,  kCatSearch,
                            kCatLineEdge, kCatLineStep, kCatParagraph, kCatBracket,
                            kCatScreen,   kCatSection,  kCatCharMotion};

std::vector<int> Candidates(const CQorvexApp& app, int category) {
    if (category != 0) return {category};
    CCmdStat player, route;
    app.SumCategoryUse(player, route);
    std::vector<int> cats = RankDrillCategories(player, route);
    for (int c : kFirstDrills)
        if (std::find(cats.begin(), cats.end(), c) == cats.end()) cats.push_back(c);
    return cats;
}

}  // namespace

bool StartDrillGame(CGameController& game, int category) {
    CQorvexDoc& doc = game.Doc();
    CHost& host = game.Host();
    if (game.m_playing) return false;
    if (doc.m_editQuestion) {
        host.MessageBoxOk(kMsgDrillNeedsCursorQuestion);
        return false;
    }
    const CRouteStart start = game.View().RouteStart();
    for (int cat : Candidates(game.App(), category)) {
        std::vector<CDrillTarget> targets = DrawDrillTargets(doc.m_text, start, cat, kDrillTargets,
                                                             [&host] { return host.Rand(); });
        if (static_cast<int>(targets.size()) < kDrillTargets) continue;
        CGameController::CDrillPlan plan;
        plan.m_label = DrillCategoryLabel(cat);
        plan.m_title = DrillCourseTitle(cat);
        plan.m_courseTitle = doc.m_title;
        plan.m_groups = 1u << cat;
        plan.m_courseRecordTitle = doc.m_recordTitle;
        for (const CDrillTarget& t : targets)
            plan.m_targets.push_back(t.m_pos);
        game.m_drill = std::move(plan);
        doc.m_title = game.m_drill.m_title;
        doc.m_recordTitle =
            DrillRecordTitle(game.m_drill.m_courseRecordTitle, game.m_drill.m_title);
        game.App().LoadRecord(doc.m_recordTitle);
        game.OnGameStart();
        // The pane said how to start a game; now it says what is drilled.
        host.SetStatusMessage(DrillStartMessage(cat));
        return true;
    }
    host.MessageBoxOk(kMsgNoDrillTargets);
    return false;
}
