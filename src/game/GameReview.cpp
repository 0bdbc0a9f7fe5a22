// The review of a game and the message after each solved question.
#include "game/GameReview.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>

#include "vi/KeyNotation.h"
#include "vi/Messages.h"

namespace {

// "打" (keystrokes)
const char kStrokes[] = "\x91\xC5";
// "あなた" (you)
const char kYou[] = "\x82\xA0\x82\xC8\x82\xBD";
// "問" (question)
const char kQuestion[] = "\x96\xE2";
// "打数" (keystrokes, as a column title)
const char kStrokeCount[] = "\x91\xC5\x90\x94";
// "差" (difference)
const char kDifference[] = "\x8D\xB7";
// "合計" (total)
const char kTotal[] = "\x8D\x87\x8C\x76";

// A route that is still being solved when its question is solved is waited
// for this long at most: the message shows without it after that.
constexpr auto kMessageWait = std::chrono::milliseconds(50);

// A copy of the text for a solve that runs beside the game: the lines of a
// course's question are shown from the course's own read-only list, not
// copied. The job holds it until its solve ends.
std::unique_ptr<CTextBuffer> CopyOf(const CTextBuffer& text) {
    auto copy = std::make_unique<CTextBuffer>();
    copy->CopyFrom(text);
    return copy;
}

}  // namespace

// The search result is taken first, then each reference is played against it and replaces it only
// when strictly shorter, so a tie keeps the searched route and its proven mark. SolvesIn's count
// is where the reference is cut: with a searched route of 7 keys, a reference of 8 bytes that
// solves at count 5 is stored as its first 5 bytes with 5 keystrokes. A count of 0 or less drops
// the reference.
CRoute ShortestEdit(const CTextBuffer& text, const CEditStart& start, const CTextBuffer& target,
                    const std::vector<std::string>& references, const CEditLimits& limits) {
    CRoute best = SolveEdit(text, start, target, limits);
    for (const std::string& r : references) {
        const int n = SolvesIn(text, start, target, r);
        if (n <= 0 || (best.m_found && n >= best.m_keystrokes)) continue;
        best.m_keys = r.substr(0, static_cast<size_t>(n));
        best.m_keystrokes = n;
        // A reference is merely a known solution, so its length proves nothing about the minimum.
        best.m_proven = false;
        best.m_found = true;
    }
    return best;
}

// Both sums skip the same rows, which keeps their difference meaningful: a question that does not
// count adds to neither side. With no such rows both come out as 0.
void ReviewTotals(const std::vector<CReviewRow>& rows, int& yours, int& best) {
    yours = best = 0;
    for (const CReviewRow& r : rows)
        if (r.Counted()) {
            yours += r.Strokes();
            best += r.m_bestStrokes;
        }
}

void CGameReview::Start(const std::string& title) {
    m_title = title;
    // The last game's solves are not wanted any more; they end on their
    // own threads.
    m_runner.CancelAll();
    // Rows and solves are parallel lists, entry i of one belonging to entry i of the other, so
    // they are emptied together.
    m_rows.clear();
    m_solves.clear();
    m_open = false;
}

// Appends one solve, so the caller must already have a row at the same index. The job owns its
// text copy and shares the result route with the list entry, which lets a cancelled job finish
// writing after its entry is gone.
void CGameReview::StartSolve(const CTextBuffer& text, const CRouteStart& start, CTextPos target,
                             std::shared_ptr<const CBackgroundJob> after) {
    auto route = std::make_shared<CRoute>();
    std::shared_ptr<const CTextBuffer> copy = CopyOf(text);
    // The groups are copied when the solve starts, so the worker does not read the review object
    // while the game goes on changing it.
    auto work = [copy, start, target, route, groups = m_groups](const std::atomic<bool>& stop) {
        CRouteLimits limits;
        limits.m_cancel = &stop;
        limits.m_groups = groups;
        // Beside the game there is time to prove more routes than the
        // checker's default allows.
        limits.m_time = std::chrono::milliseconds(1000);
        *route = SolveRoute(*copy, start, target, limits);
    };
    m_solves.push_back({m_runner.Start(std::move(work), kSolveTimeLimit, std::move(after)), route});
}

void CGameReview::BeginCursorQuestion(const CTextBuffer& text, const CRouteStart& start,
                                      CTextPos target) {
    CReviewRow row;
    // Numbered before the push: with two rows present the new one becomes number 3.
    row.m_number = static_cast<int>(m_rows.size()) + 1;
    m_rows.push_back(row);
    StartSolve(text, start, target, nullptr);
    m_open = true;
}

void CGameReview::RestartCursorQuestion(const CTextBuffer& text, const CRouteStart& start,
                                        CTextPos target) {
    // An open question implies at least one row, so testing m_open first is what makes back()
    // valid here.
    if (!m_open || m_rows.back().m_editing) return;
    // The new solve begins once the old one has stopped: one solve a
    // question at a time.
    std::shared_ptr<CBackgroundJob> old = std::move(m_solves.back().m_job);
    if (old) old->Cancel();
    // Popping the old entry before the new one is pushed keeps the solve at its row's index. The
    // row itself, with the keys typed so far, is left as it is.
    m_solves.pop_back();
    StartSolve(text, start, target, std::move(old));
}

void CGameReview::StartEditSolve(const CTextBuffer& text, const CEditStart& start,
                                 const CTextBuffer& target,
                                 const std::vector<std::string>& references,
                                 std::shared_ptr<const CBackgroundJob> after) {
    auto route = std::make_shared<CRoute>();
    std::shared_ptr<const CTextBuffer> copy = CopyOf(text);
    std::shared_ptr<const CTextBuffer> goal = CopyOf(target);
    // Start state and references are captured by value because the caller's objects may be gone by
    // the time the worker runs.
    auto work = [copy, goal, start, references, route](const std::atomic<bool>& stop) {
        CEditLimits limits;
        limits.m_cancel = &stop;
        *route = ShortestEdit(*copy, start, *goal, references, limits);
    };
    m_solves.push_back({m_runner.Start(std::move(work), kSolveTimeLimit, std::move(after)), route});
}

void CGameReview::BeginEditQuestion(const CTextBuffer& text, const CEditStart& start,
                                    const CTextBuffer* target,
                                    const std::vector<std::string>& references) {
    CReviewRow row;
    row.m_number = static_cast<int>(m_rows.size()) + 1;
    row.m_editing = true;
    m_rows.push_back(row);
    // Without a target an empty entry still goes into the list, otherwise later solves would land
    // on the wrong rows.
    if (target != nullptr)
        StartEditSolve(text, start, *target, references, nullptr);
    else
        m_solves.emplace_back();
    m_open = true;
}

void CGameReview::RestartEditQuestion(const CTextBuffer& text, const CEditStart& start,
                                      const CTextBuffer* target,
                                      const std::vector<std::string>& references) {
    if (!m_open || !m_rows.back().m_editing) return;
    // As for a cursor question: the new solve begins once the old one has
    // stopped.
    std::shared_ptr<CBackgroundJob> old = std::move(m_solves.back().m_job);
    if (old) old->Cancel();
    m_solves.pop_back();
    if (target != nullptr)
        StartEditSolve(text, start, *target, references, std::move(old));
    else
        m_solves.emplace_back();
}

void CGameReview::Key(uint8_t ch) {
    // Keys arriving between a solved question and the next one are dropped, as no row is open for
    // them.
    if (m_open) m_rows.back().m_keys.push_back(static_cast<char>(ch));
}

// Moves a finished solve's result into its row, once: the job is released here, so a later call
// for the same row returns at once. A job still running is left for a later call, and a cancelled
// one leaves the row unchanged.
void CGameReview::Resolve(size_t i) {
    CSolve& solve = m_solves[i];
    // The worker writes the route without a lock, so it may be read only after the job reports
    // that it is done.
    if (!solve.m_job || !solve.m_job->Done()) return;
    const bool wanted = !solve.m_job->Cancelled();
    solve.m_job.reset();
    const CRoute& r = *solve.m_route;
    if (!wanted) return;
    CReviewRow& row = m_rows[i];
    if (r.m_found) {
        row.m_bestKeys = r.m_keys;
        row.m_bestStrokes = r.m_keystrokes;
        row.m_proven = r.m_proven;
        row.m_countFreeKeys = r.m_countFreeKeys;
        row.m_countFreeStrokes = r.m_countFreeKeystrokes;
    }
    BestOfPlayer(row);
}

// With a best of 9 keys and a player's 7, the player's keys become the best, unproven; at 9
// against 9 the found route stays. The m_solved test keeps half-typed keys of an open question
// from being taken as a solution.
void CGameReview::BestOfPlayer(CReviewRow& row) {
    // An editing question the player solved in fewer keys than any solution
    // found: the player's own keys are the best known.
    if (row.m_editing && row.m_solved && !row.m_keys.empty() &&
        (!row.HasBest() || row.Strokes() < row.m_bestStrokes)) {
        row.m_bestKeys = row.m_keys;
        row.m_bestStrokes = row.Strokes();
        row.m_proven = false;
    }
}

// A job that has ended but was not yet moved into its row does not count as solving.
bool CGameReview::Solving() const {
    for (const CSolve& solve : m_solves)
        if (solve.m_job && !solve.m_job->Done()) return true;
    return false;
}

std::string CGameReview::Solved(const CCmdStat& playerUse) {
    if (!m_open) return std::string();
    m_open = false;
    const size_t i = m_rows.size() - 1;
    CReviewRow& row = m_rows[i];
    row.m_playerUse = playerUse;
    // Set before the result is taken over, because BestOfPlayer ignores rows that are not solved.
    row.m_solved = true;
    if (m_solves[i].m_job) {
        // If the wait runs out, Resolve does nothing and the job stays in place, so Rows can still
        // pick up the route later.
        m_solves[i].m_job->WaitFor(kMessageWait);
        Resolve(i);
    } else {
        // Reached when no solve was started, and also when OpenRow has already taken the result
        // while the question was unsolved; the player's keys are compared here instead.
        BestOfPlayer(row);
    }
    const std::string you =
        std::string(kYou) + " " + std::to_string(row.Strokes()) + " " + kStrokes;
    if (!row.HasBest()) return you;
    const char* mark = row.BestFoundOnly() ? kMsgBestRoute : kMsgShortestRoute;
    std::string out = std::string(mark) + " " + std::to_string(row.m_bestStrokes) + " " + kStrokes +
                      ": " + FormatKeyNotation(row.m_bestKeys) + "   ";
    if (!row.m_countFreeKeys.empty())
        out += std::string(kMsgWithoutCounting) + " " + std::to_string(row.m_countFreeStrokes) +
               " " + kStrokes + ": " + FormatKeyNotation(row.m_countFreeKeys) + "   ";
    return out + you;
}

const std::vector<CReviewRow>& CGameReview::Rows(bool editingToo) {
    // One deadline is shared by all rows. With a wait of 50 ms, a first solve that takes 30 leaves
    // 20 for the rest.
    const auto until = std::chrono::steady_clock::now() + m_routeWait;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // A skipped editing row keeps its job, so a later call that includes editing questions can
        // still resolve it.
        if (!m_solves[i].m_job || (!editingToo && m_rows[i].m_editing)) continue;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        // Past the deadline the wait is clamped to zero, so solves that have already finished are
        // still collected.
        m_solves[i].m_job->WaitFor(std::max(left, std::chrono::milliseconds(0)));
        Resolve(i);
    }
    return m_rows;
}

// Builds a tab-separated table of six columns. A row that does not count shows its keys and
// keystrokes but dashes for the route, and is left out of the totals.
std::string CGameReview::ReportText(const std::string& title) {
    const std::vector<CReviewRow>& rows = Rows();
    std::string out = "review (" + title + ")\n";
    out += std::string(kQuestion) + "\t" + kYou + "\t" + kStrokeCount + "\t" + kMsgShortestRoute +
           "\t" + kStrokeCount + "\t" + kDifference + "\n";
    for (const CReviewRow& r : rows) {
        out += std::to_string(r.m_number) + "\t" + FormatKeyNotation(r.m_keys) + "\t" +
               std::to_string(r.Strokes()) + "\t";
        if (r.Counted())
            out += BestRouteText(r) + "\t" + std::to_string(r.m_bestStrokes) + "\t" +
                   std::to_string(r.Strokes() - r.m_bestStrokes) + "\n";
        else
            out += "-\t-\t-\n";
    }
    int yours = 0;
    int best = 0;
    ReviewTotals(rows, yours, best);
    char ratio[32] = "-";
    // A best of 12 against 16 typed gives 0.75; with nothing typed the dash stays and the division
    // is avoided.
    if (yours > 0) std::snprintf(ratio, sizeof ratio, "%.2f", double(best) / yours);
    // The doubled tabs leave the two key columns empty, which puts the sums under their keystroke
    // columns.
    out += std::string(kTotal) + "\t\t" + std::to_string(yours) + "\t\t" + std::to_string(best) +
           "\t" + std::to_string(yours - best) + "\n";
    out += std::string(kMsgShortestRoute) + " / " + kYou + " = " + ratio + "\n";
    return out;
}

std::string BestRouteText(const CReviewRow& row) {
    const std::string keys = FormatKeyNotation(row.m_bestKeys);
    return row.BestFoundOnly() ? std::string(kMsgBestRoute) + " " + keys : keys;
}

// Gives the row of the question being played, with its route if that is ready within the short
// wait, or null when none is open. The pointer leads into the row list, so it must not be kept
// past the next question or game start.
const CReviewRow* CGameReview::OpenRow() {
    if (!m_open) return nullptr;
    const size_t i = m_rows.size() - 1;
    if (m_solves[i].m_job) {
        m_solves[i].m_job->WaitFor(kMessageWait);
        Resolve(i);
    }
    return &m_rows[i];
}

// Only the typed keys go. The question begins again from the same start to the same target, so its
// solve and any route already found remain valid.
void CGameReview::RetryOpenRow() {
    if (m_open) m_rows.back().m_keys.clear();
}

std::string RetryMessage(int shortest) {
    return std::string(kMsgShortestRoute) + " " + std::to_string(shortest) + " " + kStrokes + " " +
           kMsgDash + " " + kMsgAgain;
}

// The keystrokes come in separately because a replay is not recorded in the row. Against a best of
// 5, 5 keys or fewer give the reached message and 8 give 3 to go. Without a row or a known route
// the text is just the player's count.
std::string PracticeVerdict(const CReviewRow* row, int strokes) {
    const std::string you = std::string(kYou) + " " + std::to_string(strokes) + " " + kStrokes;
    if (!row || !row->HasBest()) return you;
    const int best = row->m_bestStrokes;
    const std::string route = std::string(row->m_proven ? kMsgShortestRoute : kMsgBestRoute) + " " +
                              std::to_string(best) + " " + kStrokes + ": " +
                              FormatKeyNotation(row->m_bestKeys) + "   " + you + "   ";
    if (strokes <= best) return route + (row->m_proven ? kMsgReachedShortest : kMsgReachedBest);
    return route + kMsgStrokesToGo + " " + std::to_string(strokes - best) + " " + kStrokes;
}

std::vector<std::string> ReferenceNotations(const CQuestionList& questions, size_t q) {
    std::vector<std::string> out;
    // Keeps the lines of kind '=' in their order in the question; the result is empty if it has
    // none.
    for (size_t i = 0; i < questions.LineCount(q); ++i)
        if (questions.Kind(q, i) == '=') out.emplace_back(questions.Text(q, i));
    return out;
}

std::vector<std::string> ReferenceSolutions(const CQuestionList& questions, size_t q) {
    std::vector<std::string> out = ReferenceNotations(questions, q);
    // Converted in place, so entry i here is the same solution as entry i of ReferenceNotations,
    // as key bytes instead of notation.
    for (std::string& keys : out)
        keys = ParseKeyNotation(keys);
    return out;
}
