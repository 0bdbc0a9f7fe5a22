#include "check/CheckVerify.h"

#include <algorithm>
#include <cmath>

#include "game/Drill.h"
#include "game/EditSolver.h"
#include "game/GameReview.h"
#include "game/QorvexSession.h"
#include "game/RouteSolver.h"
#include "vi/KeyNotation.h"
#include "vi/RecordingHost.h"

namespace {

// True when keys use a motion of the categories of groups (bit c for c).
bool UsesGroups(std::string_view keys, uint32_t groups) {
    const CCmdStat use = RouteCategoryUse(keys);
    for (int c = kFirstDrillCategory; c <= kLastDrillCategory; ++c)
        if ((groups >> c & 1u) != 0 && use.m_count[c] > 0) return true;
    return false;
}

// The options that play question q of the course read into loaded from
// line 1 column 0.
CCheckOptions FromTheStart(const CCheckOptions& o, const CQorvexDoc& loaded, int q) {
    CCheckOptions one = o;
    one.loadedCourse = &loaded;
    one.question = q + 1;
    one.hasCursor = true;
    one.cursorLine = 1;
    one.cursorColumn = 0;
    one.hasKeys = true;
    one.keysFile.clear();
    return one;
}

// One reference solution (key notation, Shift-JIS as the course's lines
// are) typed from line 1 column 0 of question q.
CVerifyPlay PlaySolution(const CCheckOptions& o, const CCheckConverters& conv,
                         const CQorvexDoc& loaded, int q, const std::string& solution) {
    CCheckOptions one = FromTheStart(o, loaded, q);
    one.keys = solution;
    std::string keys, err;
    CCheckReport r;
    CVerifyPlay play;
    play.keys = conv.m_toUtf8 ? conv.m_toUtf8(solution) : solution;
    // The course's own bytes: never taken for UTF-8 keys to convert.
    keys = ParseKeyNotation(solution);
    if (!PlayCheck(one, conv, keys, r, err)) return play;
    play.reached = r.GoalReached();
    play.keystrokes = r.keystrokes;
    return play;
}

// The solver's route to target typed from line 1 column 0 of question q: it
// reaches the target when its last key, the submitting ESC, solves. Among
// routes of one length it prefers the course's motions=, as the game's hint
// does.
CVerifyPlay PlayRoute(const CCheckOptions& o, const CCheckConverters& conv,
                      const CQorvexDoc& loaded, int q, const CTextBuffer& text, CTextPos target) {
    CRouteLimits limits;
    limits.m_groups = loaded.m_motionGroups;
    const CRoute route = SolveRoute(text, CRouteStart{}, target, limits);
    const std::string notation = FormatKeyNotation(route.m_keys);
    CVerifyPlay play{conv.m_toUtf8 ? conv.m_toUtf8(notation) : notation, false, route.m_keystrokes};
    play.usesTaught = UsesGroups(route.m_keys, loaded.m_motionGroups);
    CCheckOptions one = FromTheStart(o, loaded, q);
    one.hasTargetAt = true;
    one.targetLine = target.m_line + 1;
    one.targetColumn = target.m_column;
    std::string err;
    CCheckReport r;
    if (route.m_found && PlayCheck(one, conv, route.m_keys, r, err))
        play.reached = r.goalAt == static_cast<int>(route.m_keys.size());
    return play;
}

// The solver's routes from line 1 column 0 to each target the game draws
// for question q.
void SolveTargets(const CCheckOptions& o, const CCheckConverters& conv, CQorvexDoc& doc, int q,
                  CVerifyQuestion& out) {
    doc.LoadQuestion(q);
    for (int n = 0; n < doc.m_targets; ++n) {
        doc.ChooseTarget();
        out.plays.push_back(PlayRoute(o, conv, doc, q, doc.m_text, doc.m_targetPos));
    }
}

// The editing solver's solution of question q from line 1 column 0, as the
// references are typed.
void SolveFromTheStart(const CCheckConverters& conv, CQorvexDoc& doc, int q, CVerifyQuestion& out) {
    doc.LoadQuestion(q);
    CEditLimits limits;
    limits.m_maxMs = 10000;
    const CRoute r = SolveEdit(doc.m_text, CEditStart{}, doc.m_target, limits);
    const std::string notation = FormatKeyNotation(r.m_keys);
    out.solver =
        CVerifyPlay{conv.m_toUtf8 ? conv.m_toUtf8(notation) : notation, r.m_found, r.m_keystrokes};
    out.solverProven = r.m_found && r.m_proven;
}

int ShortestOf(const CVerifyQuestion& q) {
    if (!q.editQuestion) {
        int sum = 0;
        for (const CVerifyPlay& p : q.plays)
            sum += p.keystrokes;
        return sum;
    }
    // 0 means no solution has reached the goal yet. Plays of 7 reached, 5 missed and 6 reached
    // give 6; with none reached the question adds 0 to the par.
    int best = 0;
    for (const CVerifyPlay& p : q.plays)
        if (p.reached && (best == 0 || p.keystrokes < best)) best = p.keystrokes;
    return best;
}

}  // namespace

bool CVerifyQuestion::ShorterThanProven() const {
    if (!solver || !solverProven) return false;
    for (const CVerifyPlay& p : plays)
        if (p.reached && p.keystrokes < solver->keystrokes) return true;
    return false;
}

bool CVerifyReport::SolverFault() const {
    for (const CVerifyQuestion& q : questions)
        if (q.ShorterThanProven()) return true;
    return false;
}

bool CVerifyReport::AllReached() const {
    for (const CVerifyQuestion& q : questions) {
        // A question without plays fails, although no play missed.
        if (q.plays.empty()) return false;
        for (const CVerifyPlay& p : q.plays)
            if (!p.reached) return false;
    }
    return true;
}

bool VerifyCourse(const CCheckOptions& o, const CCheckConverters& conv, CVerifyReport& report,
                  std::string& err) {
    CRecordingHost host(o.seed);
    CQorvexSession session(host, conv.m_toSjis);
    CQorvexDoc& doc = session.Doc();
    if (!doc.OnOpenDocument(o.course)) {
        err = host.m_boxes.empty() ? "can't open the course" : host.m_boxes.back();
        if (conv.m_toUtf8) err = conv.m_toUtf8(err);
        return false;
    }
    for (int q = 0; q < doc.GetQuestionCount(); ++q) {
        CVerifyQuestion question;
        question.editQuestion = doc.IsEditBlock(q);
        if (!question.editQuestion)
            SolveTargets(o, conv, doc, q, question);
        else
            for (const std::string& s : ReferenceNotations(doc.m_questions, static_cast<size_t>(q)))
                question.plays.push_back(PlaySolution(o, conv, doc, q, s));
        if (question.editQuestion && o.solve) SolveFromTheStart(conv, doc, q, question);
        question.shortest = ShortestOf(question);
        if (!question.editQuestion)
            for (const CVerifyPlay& p : question.plays) {
                ++report.taughtTargets;
                if (p.usesTaught) ++report.usingTaught;
            }
        report.shortest += question.shortest;
        report.questions.push_back(std::move(question));
    }
    report.taughtGroups = doc.m_motionGroups;
    report.gameLength = doc.GetGameLength();
    report.parStroke = 2 * report.shortest;
    report.parTime =
        static_cast<int>(std::lround(0.85 * report.shortest + 2.0 * report.gameLength));
    return true;
}
