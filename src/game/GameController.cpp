// The game controller of the edit pane: start, abort, keystroke and category
// counting, submissions and goal tests, the next question, and the result.
#include "game/GameController.h"

#include <string>

#include "game/Drill.h"
#include "game/GameReview.h"
#include "game/NumText.h"
#include "game/QorvexApp.h"
#include "game/QorvexDoc.h"
#include "game/Rank.h"
#include "text/Dbcs.h"
#include "vi/CmdCategory.h"
#include "vi/Messages.h"
#include "vi/ViEditView.h"

// Hooks itself into the view and the document, which from then on hold a pointer to this
// controller. Both are used again in the destructor, so they must outlive it.
CGameController::CGameController(CQorvexApp& app, CQorvexDoc& doc, CViEditView& view, CHost& host)
    : m_app(app), m_doc(doc), m_view(view), m_host(host) {
    m_view.SetGameHooks(this);
    m_doc.m_pGame = this;
}

// The document's pointer is cleared only if it still names this controller, so one that has taken
// the document over since stays attached.
CGameController::~CGameController() {
    m_view.SetGameHooks(nullptr);
    if (m_doc.m_pGame == this) m_doc.m_pGame = nullptr;
}

// Does nothing while a game runs. The question, the record title and the counters are set first,
// then the view is reset, and only then does the review take its first question, because that
// reads the engine state the player starts from.
void CGameController::OnGameStart() {
    if (m_playing) return;
    if (m_doc.m_editQuestion) {
        m_doc.FirstQuestion();
        SetRandomCursor();
    } else {
        m_doc.ChooseTarget();
        // A drill plays its own list of targets: the first replaces the one ChooseTarget just
        // picked, and SubmitPos takes the later ones.
        if (Drilling()) m_doc.m_targetPos = m_drill.m_targets.front();
    }
    m_playing = true;
    m_bestOnly = BestOnlySetting(m_host);
    if (m_bestOnly) {
        // The title is kept before it is changed, since EndBestOnly has to put it back. In a drill
        // this is the drill's title, not the course's.
        m_bestOnlyCourseRecordTitle = m_doc.m_recordTitle;
        m_doc.m_recordTitle = DrillRecordTitle(m_doc.m_recordTitle, kBestOnlyTitle);
        m_app.LoadRecord(m_doc.m_recordTitle);
    }
    m_questionNo = 1;
    m_blockTargets = 0;
    m_strokes = 0;
    m_startClock = m_host.ClockMs();
    m_lastResult.clear();
    // Forgets the question solved in the game before, so that OnAgain cannot bring it back in this
    // one.
    m_lastSolved = CQuestionStart();
    m_host.InvalidateAll(EPane::Edit);
    m_host.UpdateNow(EPane::Edit);

    m_view.ResetForNewGame();

    // The review is created at the first game and used again by later ones. A negative m_routeWait
    // leaves the review's own wait as it is.
    if (!m_review) m_review.reset(new CGameReview);
    if (m_routeWait.count() >= 0) m_review->SetRouteWait(m_routeWait);
    m_review->Start(m_doc.m_title);
    m_review->SetPreferredGroups(Drilling() ? m_drill.m_groups : m_doc.m_motionGroups);
    BeginReviewQuestion();
    m_cmdStat.Clear();
    BeginQuestionUse();
    m_host.StartTimer(10);
    m_timerId = 1;
    ShowQuestionNo();
    m_host.SetIndicator(EIndicator::Strokes, "0");
}

// While a question is played again, an abort ends only that and returns to the paused state; it
// takes another abort to end the game itself.
void CGameController::OnGameAbort() {
    if (Practising()) {
        EndPractice({});
        return;
    }
    if (!m_playing) return;
    m_playing = false;
    m_view.ResetCmdState();
    m_host.StopTimer();
    m_timerId = 0;
    m_doc.m_undo.Clear();
    // OnGameStart does not shuffle, so the order for the next game is drawn here, as AdvanceBlock
    // does when the questions run out.
    m_doc.ShuffleOrder();
    m_doc.FirstQuestion();
    m_doc.ChooseTarget();
    m_view.SetCursor(CTextPos(0, 0));
    m_host.InvalidateAll(EPane::Edit);
    m_host.UpdateNow(EPane::Edit);
    // The reverse of the order in which the titles were changed: EndBestOnly may put back a
    // drill's title, which EndDrill then replaces with the course's. The other way round the
    // drill's title would remain.
    EndBestOnly();
    EndDrill();
    ShowIdlePanes(kAborted);
}

void CGameController::GameTimerProc() {
    if (m_playing && !Practising()) ShowElapsedTime();
}

void CGameController::OnUpdate() {
    // Another course (AdvanceBlock keeps it): its blocks are other questions.
    m_lastSolved = CQuestionStart();
    if (m_doc.m_editQuestion) {
        SetRandomCursor();
    } else {
        m_view.SetCursor(CTextPos(0, 0));
    }
    m_view.ResetCmdState();
    m_host.InvalidateAll(EPane::Edit);
    m_host.UpdateNow(EPane::Edit);
}

// Returns false whenever no game was running on entry, even for the `g` that starts one, so that
// key is not counted as a stroke. While a question is played again, strokes go to a counter of
// their own and the game's total stays untouched.
bool CGameController::GameKeyEntry(uint8_t ch) {
    if (Practising()) {
        // Keys that come from a replay or a mapping add no stroke; the same test guards the game's
        // own count below.
        if (!m_view.m_vi.m_replaying && !m_view.m_vi.m_inMapping) {
            ++m_practice.m_strokes;
            m_host.SetIndicator(EIndicator::Strokes, std::to_string(m_practice.m_strokes));
        }
        return true;
    }
    if (!m_playing) {
        if (ch == 'g') {
            OnGameStart();
            m_host.SetStatusMessage("");
        } else {
            m_host.Beep();
            m_host.SetStatusMessage(kPressG);
        }
        return false;
    }
    if (!m_view.m_vi.m_replaying && !m_view.m_vi.m_inMapping) {
        ++m_strokes;
        if (m_review) m_review->Key(ch);
        m_host.SetIndicator(EIndicator::Strokes, std::to_string(m_strokes));
        RefreshQuestionNo();
    }
    return true;
}

// The range test drops other categories and also keeps the index inside the counted part of
// m_count. Questions played again leave the statistics alone.
void CGameController::GameCountCategory(int category) {
    if (m_playing && !Practising() && category >= kCatFirstKey && category <= kCatExJump)
        ++m_cmdStat.m_count[category];
}

void CGameController::GameCountedMotion() {
    if (m_playing && !Practising()) ++m_cmdStat.m_count[kCatCountPrefix];
}

// Only editing questions end here; a cursor question needs SubmitPos. RetryLongerSolution comes
// last in the test because it has an effect: when it returns true it has already set the question
// up again.
void CGameController::GoalTest() {
    if (Practising()) {
        if (m_doc.m_editQuestion && m_doc.IsGoalReached()) FinishPractice();
        return;
    }
    if (!m_playing || !m_doc.m_editQuestion) return;
    if (m_doc.IsGoalReached() && !RetryLongerSolution()) GoNextQuestion();
}

// Ends a cursor question when the cursor is exactly on the target; otherwise, or in an editing
// question, it only beeps.
void CGameController::SubmitPos() {
    if (m_doc.m_editQuestion || m_view.m_curPos != m_doc.m_targetPos) {
        m_host.Beep();
        return;
    }
    if (Practising()) {
        FinishPractice();
        return;
    }
    // Must come before anything that treats the question as solved: a retried question keeps its
    // number, is not offered by OnAgain and does not count towards the block's targets.
    if (RetryLongerSolution()) return;
    if (m_solvedHook) m_solvedHook(m_solvedHookContext);
    m_lastSolved = m_questionStart;
    // The category use is taken now, before BeginQuestionUse is called for the next question.
    const std::string route = m_review ? m_review->Solved(QuestionPlayerUse()) : std::string();
    ++m_questionNo;
    // A block of a course file plays its number of targets, then the game
    // moves on to the next block of the order.
    if (!Drilling() && m_doc.GetQuestionCount() > 0 && ++m_blockTargets >= m_doc.m_targets) {
        AdvanceBlock();
        // If AdvanceBlock ended the game, the status line already holds the result message, which
        // the route must not overwrite.
        if (m_playing) m_host.SetStatusMessage(route);
        return;
    }
    // m_questionNo has already moved on: in a game of 10 the tenth solution makes it 11, which
    // ends the game.
    if (m_questionNo > GameLength()) {
        EndGame();
    } else {
        ShowQuestionNo();  // the pane shows the new question now, not at the next key
        m_host.SetStatusMessage(route);
    }
    m_doc.ChooseTarget();
    // Question numbers start at 1 and the list at 0, so question 3 takes m_targets[2]. The
    // m_playing test matters because after the last question the number is past the end of the
    // list.
    if (m_playing && Drilling()) m_doc.m_targetPos = m_drill.m_targets[m_questionNo - 1];
    if (m_playing) BeginReviewQuestion();
    BeginQuestionUse();
    m_host.InvalidateAll(EPane::Edit);
    m_host.UpdateNow(EPane::Edit);
}

// What the player used in this question alone: the running count less the count in m_questionStat.
// With 12 uses now and 9 there, the question gets 3. Categories outside the drill range are not
// filled in.
CCmdStat CGameController::QuestionPlayerUse() const {
    CCmdStat use;
    for (int c = kFirstDrillCategory; c <= kLastDrillCategory; ++c)
        use.m_count[c] = m_cmdStat.m_count[c] - m_questionStat.m_count[c];
    return use;
}

// The editing counterpart of SubmitPos: each solved editing question moves on to the next block at
// once, with no count of targets.
void CGameController::GoNextQuestion() {
    if (m_solvedHook) m_solvedHook(m_solvedHookContext);
    m_lastSolved = m_questionStart;
    const std::string solution = m_review ? m_review->Solved() : std::string();
    // The solving change may have left its undo group open; it is closed before the next question
    // is loaded.
    if (m_doc.m_undo.IsGroupOpen()) m_doc.m_undo.EndGroup();
    ++m_questionNo;
    AdvanceBlock();
    if (m_playing && !solution.empty()) m_host.SetStatusMessage(solution);
}

// Moves to the next block in the order, or ends the game when there is none. In that case the
// order is shuffled and its first question loaded, ready for the next start.
void CGameController::AdvanceBlock() {
    m_blockTargets = 0;
    const bool more = m_doc.NextQuestion();
    if (!more) {
        // Makes the ShowQuestionNo call further down show 0, as the idle pane does.
        m_questionNo = 0;
        EndGame();
        m_doc.ShuffleOrder();
        m_doc.FirstQuestion();
    }
    // OnUpdate clears m_lastSolved, as it would for a new course. Here the course stays the same,
    // so the value is carried across the update and OnAgain can still use it.
    const CQuestionStart solved = m_lastSolved;
    m_doc.UpdateAllViews();
    m_lastSolved = solved;
    // A cursor-movement block begins with a target in its own text.
    if (more && !m_doc.m_editQuestion) m_doc.ChooseTarget();
    BeginQuestionUse();
    m_host.InvalidateAll(EPane::Edit);
    m_host.UpdateNow(EPane::Edit);
    ShowQuestionNo();
    // Comes last, since the review needs the new text, cursor and target in place.
    if (m_playing) BeginReviewQuestion();
}

void CGameController::BeginReviewQuestion() {
    if (m_review) {
        if (m_doc.m_editQuestion)
            m_review->BeginEditQuestion(m_view.Text(), EditStartOf(m_view), EditTarget(),
                                        CurrentReferences());
        else
            m_review->BeginCursorQuestion(m_view.Text(), m_view.RouteStart(), m_doc.m_targetPos);
    }
    // Read after the review has been given the question, because the state takes its row number
    // from the review's last row.
    m_questionStart = CurrentQuestionState();
}

const CTextBuffer* CGameController::EditTarget() const {
    return m_doc.m_noTarget || !m_solveEditing ? nullptr : &m_doc.m_target;
}

// m_order maps the place in the game to a question's index. An empty order or an index out of
// range gives an empty list.
std::vector<std::string> CGameController::CurrentReferences() const {
    const int q = m_doc.m_order.empty() ? -1 : m_doc.m_order[m_doc.m_curQuestion];
    if (q < 0 || q >= m_doc.GetQuestionCount()) return {};
    return ReferenceSolutions(m_doc.m_questions, static_cast<size_t>(q));
}

void CGameController::RestartReviewQuestion() {
    if (!m_review || !m_playing) return;
    if (m_doc.m_editQuestion)
        m_review->RestartEditQuestion(m_view.Text(), EditStartOf(m_view), EditTarget(),
                                      CurrentReferences());
    else
        m_review->RestartCursorQuestion(m_view.Text(), m_view.RouteStart(), m_doc.m_targetPos);
    // A later retry or replay returns to this restarted state, not to the earlier one.
    if (m_playing) m_questionStart = CurrentQuestionState();
}

// Records what ApplyQuestionState needs to set the question up again. With the order 2, 0, 1 and
// m_curQuestion 1, m_block becomes 0. The text itself is not recorded, so changes made to it since
// the block was loaded must be saved separately, as OnAgain does.
CGameController::CQuestionStart CGameController::CurrentQuestionState() const {
    CQuestionStart s;
    const int n = m_doc.GetQuestionCount();
    if (n > 0 && m_doc.m_curQuestion < static_cast<int>(m_doc.m_order.size()) &&
        m_doc.m_order[m_doc.m_curQuestion] < n)
        s.m_block = m_doc.m_order[m_doc.m_curQuestion];
    s.m_edit = m_doc.m_editQuestion;
    // An editing question's start text is its block's; without a block it
    // cannot be set up again.
    s.m_valid = !s.m_edit || s.m_block >= 0;
    s.m_start = m_view.RouteStart();
    s.m_curColumn = m_view.m_curColumn;
    s.m_target = m_doc.m_targetPos;
    if (m_review && m_review->RowCount() > 0) s.m_row = m_review->RowCount() - 1;
    return s;
}

// Puts a recorded state back. Without lines the text is the block's own; with lines, they replace
// it after the block is loaded. The cursor, columns, last find and search come after the text, so
// they apply to the text they were recorded in.
void CGameController::ApplyQuestionState(const CQuestionStart& q,
                                         const std::vector<std::string>* lines) {
    CViEditView& v = m_view;
    v.ResetCmdState();
    // History from the text being replaced must not be undone into the new one, so an open group
    // is closed and everything is dropped.
    if (m_doc.m_undo.IsGroupOpen()) m_doc.m_undo.EndGroup();
    m_doc.m_undo.Clear();
    if (q.m_block >= 0) m_doc.LoadQuestion(q.m_block);
    if (lines && !lines->empty()) {
        CTextBuffer& text = m_doc.m_text;
        text.Reset();
        for (size_t i = 0; i + 1 < lines->size(); ++i)
            text.InsertLine(text.GetLineCount() - 1, (*lines)[i]);
        CTextPos end(text.GetLineCount() - 1, 0);
        if (!lines->back().empty()) text.InsertText(end, lines->back());
    }
    if (!q.m_edit) m_doc.m_targetPos = q.m_target;
    v.m_curPos = q.m_start.m_pos;
    v.m_svCurColumn = q.m_start.m_svColumn;
    v.m_curColumn = q.m_curColumn;
    v.m_lastFindCmd = q.m_start.m_lastFindCmd;
    v.m_lastFindChar = q.m_start.m_lastFindChar;
    v.m_searchPattern = q.m_start.m_searchPattern;
    v.m_searchForward = q.m_start.m_searchForward;
    m_host.InvalidateAll(EPane::Edit);
    m_host.InvalidateAll(EPane::Target);
    m_host.UpdateNow(EPane::Edit);
    m_host.UpdateNow(EPane::Target);
}

// Plays the last solved question again, or restarts the one being played again. The current state
// is saved only on the first entry; saving it on a restart would overwrite the paused game with
// the practice's state.
bool CGameController::OnAgain() {
    const CQuestionStart q = Practising() ? m_practice.m_question : m_lastSolved;
    if (!q.m_valid) {
        m_host.Beep();
        m_host.SetStatusMessage(kMsgNothingToPlayAgain);
        return false;
    }
    if (!Practising()) {
        CPractice& p = m_practice;
        p.m_back = CurrentQuestionState();
        p.m_backLines.clear();
        if (p.m_back.m_edit) {
            const CTextBuffer& text = m_view.Text();
            for (int i = 0; i < text.GetLineCount(); ++i)
                p.m_backLines.emplace_back(text.GetLine(i));
        }
        // These three are not part of CQuestionStart, so ApplyQuestionState would not bring them
        // back.
        p.m_backDotKeys = m_view.m_dotKeys;
        p.m_backInsertText = m_view.m_insertText;
        p.m_backRegister = m_view.m_register;
        p.m_pausedAt = m_host.ClockMs();
        p.m_active = true;
    }
    m_practice.m_question = q;
    m_practice.m_strokes = 0;
    ApplyQuestionState(q, nullptr);
    m_host.SetIndicator(EIndicator::Question, kMsgAgain);
    m_host.SetIndicator(EIndicator::Strokes, "0");
    m_host.SetStatusMessage(kMsgAgain);
    return true;
}

void CGameController::FinishPractice() {
    const size_t row = m_practice.m_question.m_row;
    const CReviewRow* r = nullptr;
    // Without a review row for the question, the verdict is made from a null row.
    if (m_review && row < m_review->RowCount()) r = &m_review->Rows()[row];
    EndPractice(PracticeVerdict(r, m_practice.m_strokes));
}

// Brings back the state OnAgain saved, which may be a running game or the idle pane. For a running
// game the start time moves on by the length of the pause: started at 1000 ms, paused at 5000 and
// resumed at 8000, it becomes 4000, so 4000 ms are still on the clock.
void CGameController::EndPractice(const std::string& message) {
    CPractice& p = m_practice;
    p.m_active = false;
    ApplyQuestionState(p.m_back, p.m_back.m_edit ? &p.m_backLines : nullptr);
    m_view.m_dotKeys = p.m_backDotKeys;
    m_view.m_insertText = p.m_backInsertText;
    m_view.m_register = p.m_backRegister;
    p.m_backLines.clear();
    if (!m_playing) {
        ShowIdlePanes(message);
        return;
    }
    // The clock did not run while the question was played again.
    m_startClock += m_host.ClockMs() - p.m_pausedAt;
    ShowQuestionNo();
    ShowElapsedTime();
    m_host.SetIndicator(EIndicator::Strokes, std::to_string(m_strokes));
    m_host.SetStatusMessage(message);
}

// The clock is read first, so neither the review nor the message box adds to the time.
void CGameController::EndGame() {
    const int64_t t = m_host.ClockMs();
    m_playing = false;
    m_host.StopTimer();
    m_timerId = 0;
    const double elapsed = static_cast<double>(t - m_startClock) * 0.001;
    // The last timer tick may be up to 10 ms old: the pane ends on the result's time.
    m_host.SetIndicator(EIndicator::Time, FormatFixed(elapsed));
    CQorvexApp& app = m_app;
    // Another running instance may have entered a better game meanwhile.
    m_host.RefreshProfile();
    app.ReloadRecord();
    const std::string bestTime = app.HasBestTime() ? FormatFixed(app.m_bestTime) : "-----";
    const std::string bestStroke =
        app.HasBestStroke() ? std::to_string(app.m_bestStroke) : std::string("-----");
    m_lastResult = "Time: " + FormatFixed(elapsed) + " sec. (best: " + bestTime +
                   ")\nStroke: " + std::to_string(m_strokes) + " (best: " + bestStroke + ")";
    // The review's routes, solved while the questions were played, give the
    // game's category use and a drill's result its best route per question.
    CCmdStat playerUse, routeUse;
    if (m_review) {
        // Editing solves may still run: they are not waited for here.
        const std::vector<CReviewRow>& rows = m_review->Rows(false);
        GameCategoryUse(rows, playerUse, routeUse);
        if (Drilling()) m_lastResult += DrillRoutesText(rows);
    }
    m_host.MessageBoxOk(m_lastResult);
    // The old bests are read before RecordGame, which may replace them.
    const bool hadTime = app.HasBestTime(), hadStroke = app.HasBestStroke();
    const double oldTime = app.m_bestTime;
    const int oldStroke = app.m_bestStroke;
    app.RecordGame(elapsed, m_strokes, m_cmdStat, playerUse, routeUse);
    // A new best must be strictly better than the old one: equalling 30 seconds with 30 seconds is
    // not reported.
    const bool newTime = app.m_bestTime == elapsed && (!hadTime || elapsed < oldTime);
    const bool newStroke = app.m_bestStroke == m_strokes && (!hadStroke || m_strokes < oldStroke);
    // Only after RecordGame, since both calls load another record and the result would go there.
    // The hint below needs them done, so that its averages are the course's.
    EndBestOnly();
    EndDrill();
    std::string message = newTime && newStroke ? kNewBestBoth
                          : newTime            ? kNewBestTime
                          : newStroke          ? kNewBestStroke
                                               : "";
    const std::string hint = NextCourseHint();
    if (!hint.empty()) message += (message.empty() ? "" : "  ") + hint;
    ShowIdlePanes(message);
}

// Empty unless there is a next course, both averages exist and the rank they give passes
// IsDanRank. An average at or above the empty mark means there is none to rank.
std::string CGameController::NextCourseHint() const {
    if (m_doc.m_nextCourseTitle.empty()) return {};
    const double time = m_app.AverageTime(0, 9);
    const double stroke = m_app.AverageStroke(0, 9);
    if (time >= CQorvexApp::kEmptyTime || stroke >= CQorvexApp::kEmptyStroke) return {};
    if (!IsDanRank(RankIndex(time, stroke, m_doc.m_parTime, m_doc.m_parStroke))) return {};
    return kNextCourse + m_doc.m_nextCourseTitle;
}

void CGameController::SetRandomCursor() {
    CTextBuffer& text = m_view.Text();
    // The final empty line is only a place to append; a start there would
    // sit on the "[EOF]" mark. It is drawn only when it is the text's only
    // line.
    const int n = text.GetLineCount();
    // With 5 lines this picks from 0 to 3, leaving out the last. A text of one line skips the
    // remainder, which would divide by zero.
    const int line = n > 1 ? m_host.Rand() % (n - 1) : 0;
    std::string_view t = text.GetLine(line);
    const int len = static_cast<int>(t.size());
    int col = len > 1 ? m_host.Rand() % len : 0;
    // Steps back to the first byte when the column falls in the middle of a double-byte character.
    if (GetCharKind(t, col) == 2) --col;
    m_view.SetCursor(CTextPos(line, col));
}

int CGameController::GameLength() const {
    return Drilling() ? static_cast<int>(m_drill.m_targets.size()) : m_doc.GetGameLength();
}

bool BestOnlySetting(CHost& host) {
    return host.GetProfileInt("Settings", "bestOnly", 0) != 0;
}

// OnGameStart reads the setting once into m_bestOnly, so a change during a game takes effect at
// the next start.
bool ToggleBestOnlySetting(CHost& host) {
    const bool on = !BestOnlySetting(host);
    host.WriteProfileInt("Settings", "bestOnly", on ? 1 : 0);
    host.SetStatusMessage(std::string(kMsgBestOnly) + ": " + (on ? kMsgSettingOn : kMsgSettingOff));
    return on;
}

// Sends the player back to the question's start when the solution is longer than a proven shortest
// one: 6 strokes against 4 are retried, 4 are accepted. Without a proven best the solution counts
// as it is. The game's strokes and clock are not reset, so the failed try still costs.
bool CGameController::RetryLongerSolution() {
    if (!m_bestOnly || !m_review) return false;
    const CReviewRow* row = m_review->OpenRow();
    if (!row || !row->HasBest() || !row->m_proven || row->Strokes() <= row->m_bestStrokes)
        return false;
    // Copied before RetryOpenRow, which may change the row.
    const int shortest = row->m_bestStrokes;
    m_review->RetryOpenRow();
    ApplyQuestionState(m_questionStart, nullptr);
    BeginQuestionUse();
    m_host.SetStatusMessage(RetryMessage(shortest));
    return true;
}

void CGameController::EndBestOnly() {
    if (!m_bestOnly) return;
    m_bestOnly = false;
    m_doc.m_recordTitle = m_bestOnlyCourseRecordTitle;
    m_app.LoadRecord(m_doc.m_recordTitle);
}

void CGameController::EndDrill() {
    if (!Drilling()) return;
    m_doc.m_title = m_drill.m_courseTitle;
    m_doc.m_recordTitle = m_drill.m_courseRecordTitle;
    m_app.LoadRecord(m_doc.m_recordTitle);
    // Cleared last, because the titles above come from the plan.
    m_drill = CDrillPlan();
}

void CGameController::ShowQuestionNo() {
    std::string label = Drilling() ? m_drill.m_label + "  " : std::string();
    if (m_bestOnly) label = kMsgBestOnly + ("  " + label);
    m_host.SetIndicator(EIndicator::Question,
                        label + std::to_string(m_questionNo) + "/" + std::to_string(GameLength()));
    m_questionShown = {m_questionNo, GameLength()};
}

// Redraws the label only if the number or the length differs from what was last shown.
void CGameController::RefreshQuestionNo() {
    if (m_questionShown != std::pair(m_questionNo, GameLength())) ShowQuestionNo();
}

void CGameController::ShowIdlePanes(const std::string& message) {
    m_host.SetIndicator(EIndicator::Strokes, "0");
    m_host.SetIndicator(EIndicator::Time, FormatFixed(0.0));
    m_host.SetIndicator(EIndicator::Question, "0/" + std::to_string(m_doc.GetGameLength()));
    // Matches no real question, so the next RefreshQuestionNo is sure to redraw.
    m_questionShown = {-1, -1};
    m_host.SetStatusMessage(message.empty() ? std::string(kPressG) : message + " " + kPressG);
}

void CGameController::ShowElapsedTime() {
    m_host.SetIndicator(EIndicator::Time,
                        FormatFixed(static_cast<double>(m_host.ClockMs() - m_startClock) * 0.001));
}
