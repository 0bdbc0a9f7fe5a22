// The review of a game: per question, the keys the player typed, and the
// shortest route (a cursor-movement question) or the shortest solution (an
// editing question: the editing solver's, or a reference solution of the
// course typed from the same start when that is shorter), each solved in
// the background from where the question really started while the player
// plays it, for the message after each question and the review window.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/BackgroundJobs.h"
#include "game/CmdStat.h"
#include "game/EditSolver.h"
#include "game/QuestionList.h"
#include "game/RouteSolver.h"
#include "text/TextBuffer.h"

struct CReviewRow {
    int m_number = 0;        // 1-based, in the order played
    bool m_editing = false;  // an editing question
    std::string m_keys;      // the bytes the player typed for it
    std::string m_bestKeys;  // the shortest route or the reference solution; empty: none
    int m_bestStrokes = 0;   // its keystrokes (0 with no best)
    bool m_proven = false;   // proven shortest over the solvers' keys
    bool m_solved = false;   // the player solved the question (not aborted)
    // Beside a route that needs a count above 9 on a motion other than G:
    // the shortest route without one, and its keystrokes (empty: none).
    std::string m_countFreeKeys;
    int m_countFreeStrokes = 0;
    CCmdStat m_playerUse;  // a solved cursor question: the categories of the player's keys
    int Strokes() const { return static_cast<int>(m_keys.size()); }
    bool HasBest() const { return !m_bestKeys.empty(); }
    // A route or solution no solver proved shortest: shown as the best
    // found (kMsgBestRoute), never as the shortest.
    bool BestFoundOnly() const { return HasBest() && !m_proven; }
    // A solved question with a best solution: it counts in the totals.
    bool Counted() const { return m_solved && HasBest(); }
};

// The totals of the counted rows: the player's keystrokes and the best.
void ReviewTotals(const std::vector<CReviewRow>& rows, int& yours, int& best);

// The best route of a row in key notation (Shift-JIS), marked as the best
// found when it is not proven shortest.
std::string BestRouteText(const CReviewRow& row);

// The message after a question played again in strokes keystrokes (row: its
// review row, nullptr when none): the row's best route and the player's
// keystrokes, then kMsgReachedShortest (kMsgReachedBest for a route not
// proven shortest) or "あと N 打" with the keys over it. Only the player's
// keystrokes when no best is known.
std::string PracticeVerdict(const CReviewRow* row, int strokes);
// Best only's message when a question begins again: "最短 N 打 ― もう一度".
std::string RetryMessage(int shortest);

class CGameReview {
public:
    // The longest a route solve runs; then its best route so far is kept,
    // not proven shortest.
    static constexpr std::chrono::milliseconds kSolveTimeLimit{10000};

    CGameReview() = default;
    CGameReview(const CGameReview&) = delete;
    CGameReview& operator=(const CGameReview&) = delete;

    // A new game, played under the course title title (a drill's own
    // title): no rows.
    void Start(const std::string& title = {});
    // The course title of the game the rows belong to.
    const std::string& Title() const { return m_title; }
    // The command categories the routes of this game prefer among routes
    // of one length (bit c for category c; 0 none): the course's taught
    // motions, a drill's group.
    void SetPreferredGroups(uint32_t groups) { m_groups = groups; }
    // A cursor-movement question begins: its route is solved on a copy of
    // the text in the background.
    void BeginCursorQuestion(const CTextBuffer& text, const CRouteStart& start, CTextPos target);
    // The cursor-movement question being played got another target or
    // start before its first key (the checker's --target-at, --cursor): its
    // row begins again, solved for these (after the first solve ends).
    void RestartCursorQuestion(const CTextBuffer& text, const CRouteStart& start, CTextPos target);
    // An editing question begins from start on text: its shortest solution
    // to target (null: a goal never reached) is searched on copies in the
    // background, and the reference solutions of its block (bytes) are
    // typed from the same start; the shortest of all is shown.
    void BeginEditQuestion(const CTextBuffer& text, const CEditStart& start,
                           const CTextBuffer* target, const std::vector<std::string>& references);
    // The editing question being played got another start before its
    // first key (the checker's --cursor): its row begins again from it.
    void RestartEditQuestion(const CTextBuffer& text, const CEditStart& start,
                             const CTextBuffer* target, const std::vector<std::string>& references);
    // A key the player typed (counted as a keystroke) for the question.
    void Key(uint8_t ch);
    // The question is solved: its row is closed with playerUse, the command
    // categories the player's keys counted for it. The text of the message
    // pane (Shift-JIS): the shortest route or solution ("最短", or "最良"
    // when it is only the best found) and the player's keystrokes, or only
    // the latter when it is not known yet.
    std::string Solved(const CCmdStat& playerUse = {});

    // The rows of the last game. Routes and solutions still being solved
    // are waited for at most RouteWait() in all (editing questions' only
    // with editingToo); a row whose solve has not ended by then shows none.
    const std::vector<CReviewRow>& Rows(bool editingToo = true);
    // The row of the question being played, its route taken over when its
    // solve has ended (waiting a moment for it); nullptr when none is open.
    const CReviewRow* OpenRow();
    // The question being played begins again: its row forgets its keys.
    void RetryOpenRow();
    // The number of rows begun, without waiting for any route.
    size_t RowCount() const { return m_rows.size(); }
    // True while a route of the rows is still being solved.
    bool Solving() const;
    // How long Rows() may wait: the time limit of a solve unless set (a
    // front end that must answer keys sets a short wait).
    void SetRouteWait(std::chrono::milliseconds wait) { m_routeWait = wait; }
    std::chrono::milliseconds RouteWait() const { return m_routeWait; }
    // The review as plain text (Shift-JIS), one row a line and the totals.
    std::string ReportText(const std::string& title);

private:
    // A row's solve: the job, and where it leaves its route.
    struct CSolve {
        std::shared_ptr<CBackgroundJob> m_job;  // null when none is pending
        std::shared_ptr<CRoute> m_route;
    };
    void StartSolve(const CTextBuffer& text, const CRouteStart& start, CTextPos target,
                    std::shared_ptr<const CBackgroundJob> after);
    void StartEditSolve(const CTextBuffer& text, const CEditStart& start, const CTextBuffer& target,
                        const std::vector<std::string>& references,
                        std::shared_ptr<const CBackgroundJob> after);
    void Resolve(size_t i);
    // The player's own keys become the best of an editing row they beat.
    static void BestOfPlayer(CReviewRow& row);
    std::vector<CReviewRow> m_rows;
    std::vector<CSolve> m_solves;  // per row
    bool m_open = false;           // the last row is the current question
    std::string m_title;
    uint32_t m_groups = 0;
    std::chrono::milliseconds m_routeWait = kSolveTimeLimit;
    // At most two solves at once, the newest question's first; declared
    // last, so that its jobs are cancelled before the rows go.
    CJobRunner m_runner{2};
};

// The shortest known solution of an editing question from start: the
// editing solver's, or the shortest of references (bytes) typed from the
// same start where that is shorter (not proven: the solver did not find it).
CRoute ShortestEdit(const CTextBuffer& text, const CEditStart& start, const CTextBuffer& target,
                    const std::vector<std::string>& references, const CEditLimits& limits = {});

// The reference solutions of question block q: the rest of every line whose
// marker byte is '=', in key notation, as bytes. Read in place: the block
// of a loaded text file is the whole text.
std::vector<std::string> ReferenceSolutions(const CQuestionList& questions, size_t q);
// The same in key notation, as the lines have them.
std::vector<std::string> ReferenceNotations(const CQuestionList& questions, size_t q);
