// The game controller of the edit pane: start, abort, keystroke and category
// counting, submissions and goal tests, the next question, the result, and
// the painting of the pane with the target. It plays on an edit view through
// the view's game hooks.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/CmdStat.h"
#include "text/TextBuffer.h"
#include "vi/GameHooks.h"
#include "vi/RouteStart.h"

class CDrawSurface;
class CGameReview;
class CHost;
class CQorvexApp;
class CQorvexDoc;
class CViEditView;

// The best-only setting, and its toggle (returns the new setting).
bool BestOnlySetting(CHost& host);
bool ToggleBestOnlySetting(CHost& host);

class CGameController final : public CGameHooks {
public:
    // Hooks itself into the view and into the document's change notification.
    CGameController(CQorvexApp& app, CQorvexDoc& doc, CViEditView& view, CHost& host);
    ~CGameController() override;
    CGameController(const CGameController&) = delete;
    CGameController& operator=(const CGameController&) = delete;

    CQorvexApp& App() { return m_app; }
    CQorvexDoc& Doc() { return m_doc; }
    CViEditView& View() { return m_view; }
    CHost& Host() { return m_host; }

    void OnGameStart();
    // Aborts the game, or leaves a question played again (the game, if one
    // runs, goes on).
    void OnGameAbort();
    bool OnUpdateGameStart() const { return !m_playing && !Practising(); }
    bool OnUpdateGameAbort() const { return m_playing || Practising(); }
    // Again (F3): the question solved last (during a game the one just
    // solved, after a game the game's last) played once more from the state
    // it began in, to the same target; while one is played, it begins
    // again. The game's clock and counts pause; the play keeps no record
    // and ends with PracticeVerdict's message once solved, or with F4. False
    // with a message when no question was solved.
    bool OnAgain();
    bool Practising() const { return m_practice.m_active; }
    // A question is on screen to be solved: a game or a question played
    // again (the cursor, the target and the panes follow it).
    bool InPlay() const { return m_playing || Practising(); }
    void GameTimerProc();
    // The document changed: the cursor is placed for the new text.
    void OnUpdate();
    void OnInitialUpdate() { OnUpdate(); }

    // The hooks of the view.
    bool GameKeyEntry(uint8_t ch) override;
    void GameCountCategory(int category) override;
    void GameCountedMotion() override;
    void GoalTest() override;
    void SubmitPos() override;

    void GoNextQuestion();
    // Best only: the setting (Settings/bestOnly) is read at the start of
    // every game. In such a game a question whose shortest route is proven
    // counts as solved only in at most that many keystrokes; reached in more,
    // it begins again at once from its start. A question without a proven
    // shortest (an editing question, a route still being solved or only the
    // best found) counts as usual. The game keeps records of its own, under
    // the course's record title with kBestOnlyTitle.
    static constexpr const char* kBestOnlyTitle = "best only";
    bool m_bestOnly = false;
    std::string m_bestOnlyCourseRecordTitle;  // given back when the game ends
    // Gives the course its records back after a game played best only.
    void EndBestOnly();
    // Moves on to the next block of the order, or ends the game after the
    // last one (a new order is drawn and its first question shown).
    void AdvanceBlock();
    void EndGame();
    void SetRandomCursor();
    void ShowQuestionNo();
    // ShowQuestionNo unless the pane already shows this number of this
    // game's length: every counted key refreshes the pane, and only a solved
    // question or a new game changes what it shows.
    void RefreshQuestionNo();
    void ShowElapsedTime();
    // The panes of a course that is not being played: no keystrokes, no
    // time, question 0 of the game's total, and message (by default the
    // prompt to press g) in the message pane. Shown at start-up, after a
    // course was loaded and after a game ended or was aborted.
    void ShowIdlePanes(const std::string& message = {});
    // After a game of a library course that reached a dan rank: the
    // message that names the next course; empty otherwise.
    std::string NextCourseHint() const;

    // Paints the edit pane (src/game/ViDraw.cpp): the text, and while a game
    // runs the cursor and the target frame.
    void OnDraw(CDrawSurface& surface);

    bool m_playing = false;
    int m_questionNo = 0;    // running number in the game, 1 for the first
    int m_blockTargets = 0;  // targets solved in the current cursor-movement block
    int64_t m_startClock = 0;
    int m_strokes = 0;
    // The question number and game length ShowQuestionNo last put into the
    // question pane; {-1, -1} once the idle panes replaced them.
    std::pair<int, int> m_questionShown{-1, -1};
    CCmdStat m_cmdStat;
    // The counters when the current question began; the difference at its
    // end is the player's category use, kept in the question's review row.
    CCmdStat m_questionStat;
    void BeginQuestionUse() { m_questionStat = m_cmdStat; }
    CCmdStat QuestionPlayerUse() const;
    // A drill game: its targets in order, the question pane's label of the
    // drilled category, the course title its records are kept under and the
    // course's own title, given back when the drill ends. Empty while no
    // drill runs.
    struct CDrillPlan {
        std::string m_label;
        std::string m_title;
        std::string m_courseTitle;
        std::string m_courseRecordTitle;
        std::vector<CTextPos> m_targets;
        uint32_t m_groups = 0;  // the drilled category's bit, preferred by the routes
    };
    CDrillPlan m_drill;
    bool Drilling() const { return !m_drill.m_targets.empty(); }
    // The questions of the running game: the drill's targets or the course's.
    int GameLength() const;
    // Gives the course its title and records back after a drill.
    void EndDrill();
    int m_timerId = 0;
    // The result text of the last finished game; emptied at every start.
    std::string m_lastResult;
    // Per question of the game: the keys typed and the shortest route or
    // reference solution (src/game/GameReview.h).
    std::unique_ptr<CGameReview> m_review;
    // How long the end of a game and the review wait for routes still being
    // solved (CGameReview::SetRouteWait): a front end that answers keys
    // sets a short wait; negative (the checker, the tests), every route is
    // waited for, as long as a solve may run.
    std::chrono::milliseconds m_routeWait{-1};
    // A front end's wait: short enough for the player not to notice.
    static constexpr std::chrono::milliseconds kInteractiveRouteWait{50};
    // The review searches the shortest solution of each editing question in
    // the background (the checker's --verify plays do without).
    bool m_solveEditing = true;
    // Begins the review row of the question now loaded.
    void BeginReviewQuestion();
    // The reference solutions (bytes) of the editing question now loaded.
    std::vector<std::string> CurrentReferences() const;
    // The target the review's editing solve aims at; null: none is searched.
    const CTextBuffer* EditTarget() const;
    // The target or the start cursor of the question being played was set
    // from outside before its first key: its review row is solved again for
    // them.
    void RestartReviewQuestion();
    // The state a question began in, for playing it again: which question
    // (its block in the course's list; -1 for the built-in text), the
    // engine's cursor state, the target position of a cursor question, and
    // its review row (for the best route). An editing question's start and
    // target texts are those of its block.
    struct CQuestionStart {
        bool m_valid = false;
        bool m_edit = false;
        int m_block = -1;
        CRouteStart m_start;
        int m_curColumn = 0;
        CTextPos m_target;
        size_t m_row = static_cast<size_t>(-1);
    };
    CQuestionStart m_questionStart;  // the question being played
    CQuestionStart
        m_lastSolved;  // the question solved last (invalid: none since the course loaded)
    // A question played again, and the state the panes go back to after it.
    struct CPractice {
        bool m_active = false;
        CQuestionStart m_question;
        int m_strokes = 0;
        CQuestionStart m_back;
        std::vector<std::string> m_backLines;  // the edit text to go back to (an editing question)
        std::string m_backDotKeys, m_backInsertText, m_backRegister;
        int64_t m_pausedAt = 0;
    };
    CPractice m_practice;
    // Called the moment a question is solved, before the game moves on (the
    // edit text and cursor are still those that solved it).
    void (*m_solvedHook)(void* context) = nullptr;
    void* m_solvedHookContext = nullptr;

private:
    // Best only: the question just reached in more keys than its proven
    // shortest begins again from its start; true when it did.
    bool RetryLongerSolution();
    // The question now on screen as a start state.
    CQuestionStart CurrentQuestionState() const;
    // Loads the question's text and target and puts the engine into its
    // start state; lines (not null) replace the loaded edit text.
    void ApplyQuestionState(const CQuestionStart& q, const std::vector<std::string>* lines);
    // The question played again reached its target.
    void FinishPractice();
    // Leaves the question played again: the panes, the game's question
    // and its clock come back; message goes to the message pane.
    void EndPractice(const std::string& message);

    CQorvexApp& m_app;
    CQorvexDoc& m_doc;
    CViEditView& m_view;
    CHost& m_host;
};
