#include "check/CheckPlay.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "game/DrillGame.h"
#include "game/GameReview.h"
#include "game/QorvexSession.h"
#include "game/RouteSolver.h"
#include "text/Dbcs.h"
#include "vi/KeyNotation.h"
#include "vi/RecordingHost.h"

namespace {

// The recording host of the checker keeps the messages as the status bar
// showed them: a command line echoed again after each typed key replaces
// its earlier echo, and a message shown twice in a row is kept once. An echo
// that follows the line's previous one applies only its change, so a long
// typed line costs its own length, not its square.
class CCheckHost : public CRecordingHost {
public:
    using CRecordingHost::CRecordingHost;
    void SetStatusMessage(const std::string& text) override {
        m_echoOpen = false;
        Show(text);
    }
    void EchoCommandLine(const std::string& line, size_t kept) override {
        std::vector<std::string>& all = m_statusMessages;
        if (m_echoOpen && !all.empty() && (kept == line.size() || kept == all.back().size())) {
            ApplyCommandLineEcho(m_statusMessage, line, kept);
            ApplyCommandLineEcho(all.back(), line, kept);
        } else {
            Show(line);
        }
        m_echoOpen = true;
    }

private:
    void Show(const std::string& text) {
        m_statusMessage = text;
        std::vector<std::string>& all = m_statusMessages;
        if (!all.empty() && (all.back() == text || IsEchoOf(all.back(), text)))
            all.back() = text;
        else
            all.push_back(text);
    }
    static bool IsEchoOf(const std::string& before, const std::string& now) {
        if (now.empty() || (now[0] != ':' && now[0] != '/' && now[0] != '?')) return false;
        const size_t n = std::min(before.size(), now.size());
        return before.compare(0, n, now, 0, n) == 0;
    }
};

std::string ReadAll(const std::string& path, bool& ok) {
    std::error_code ec;
    ok = false;
    if (std::filesystem::is_directory(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    ok = !in.bad();
    return std::move(s).str();
}

std::string ToUtf8(const CCheckConverters& conv, std::string_view sjis) {
    return conv.m_toUtf8 ? conv.m_toUtf8(sjis) : std::string(sjis);
}

// --text FILE [--target FILE]: a course of that one editing question.
bool LoadTextQuestion(CQorvexSession& session, const CCheckOptions& o, const CCheckConverters& conv,
                      std::string& err) {
    CQorvexDoc& doc = session.Doc();
    CLineList text, target;
    std::string why;
    if (!doc.ReadTextFile(o.textFile, text, why) ||
        (!o.targetFile.empty() && !doc.ReadTextFile(o.targetFile, target, why))) {
        err = ToUtf8(conv, why);
        return false;
    }
    session.LoadOwnQuestion(std::filesystem::path(o.textFile).filename().string(), std::move(text),
                            o.targetFile.empty() ? nullptr : &target);
    return true;
}

// --question N: block N of the file goes first in the order.
bool PickQuestion(CQorvexDoc& doc, int question, std::string& err) {
    if (question > doc.GetQuestionCount()) {
        err = "--question " + std::to_string(question) + ": the course has " +
              std::to_string(doc.GetQuestionCount()) + " questions";
        return false;
    }
    auto it = std::find(doc.m_order.begin(), doc.m_order.end(), question - 1);
    std::iter_swap(doc.m_order.begin(), it);
    doc.m_curQuestion = 0;
    doc.LoadQuestion(question - 1);
    doc.UpdateAllViews();
    return true;
}

bool LoadCourseFile(CQorvexSession& session, const CRecordingHost& host, const CCheckOptions& o,
                    const CCheckConverters& conv, std::string& err) {
    CQorvexDoc& doc = session.Doc();
    if (!doc.OnOpenDocument(o.course)) {
        err = ToUtf8(conv, host.m_boxes.empty() ? "can't open the course" : host.m_boxes.back());
        return false;
    }
    if (doc.GetQuestionCount() == 0) {
        err = "the course '" + o.course + "' holds no question";
        return false;
    }
    return !o.question || PickQuestion(doc, o.question, err);
}

// --verify's play of one block of the course it has read: that block alone
// becomes the course, with the course's header values.
bool LoadLoadedQuestion(CQorvexSession& session, const CCheckOptions& o, std::string& err) {
    const CQorvexDoc& loaded = *o.loadedCourse;
    if (o.question < 1 || o.question > loaded.GetQuestionCount()) {
        err = "no question " + std::to_string(o.question);
        return false;
    }
    CQuestionList one;
    one.AddBlock();
    for (const std::string& line : loaded.m_questions[static_cast<size_t>(o.question - 1)])
        one.AddLine(line);
    CCourseHeader header;
    header.m_parTime = loaded.m_parTime;
    header.m_parStroke = loaded.m_parStroke;
    header.m_targets = loaded.m_targets;
    session.Doc().AdoptCourse(std::move(one), header, o.course);
    return true;
}

bool LoadCheckQuestion(CQorvexSession& session, const CRecordingHost& host, const CCheckOptions& o,
                       const CCheckConverters& conv, std::string& err) {
    if (o.loadedCourse) return LoadLoadedQuestion(session, o, err);
    if (!o.textFile.empty()) return LoadTextQuestion(session, o, conv, err);
    if (!o.course.empty()) return LoadCourseFile(session, host, o, conv, err);
    session.Doc().OnNewDocument();
    return true;
}

// A copy of the text in one buffer.
CLineList CopyLines(const CCheckText& text) {
    size_t bytes = 0;
    for (size_t i = 0; i < text.size(); ++i)
        bytes += text[i].size();
    CLineList lines;
    lines.Reserve(bytes, text.size());
    for (size_t i = 0; i < text.size(); ++i)
        lines.Append(text[i]);
    return lines;
}

// --cursor LINE:COL, checked against the text of the started game.
bool PlaceCursor(CQorvexSession& session, const CCheckOptions& o, std::string& err) {
    const CTextBuffer& text = session.Doc().m_text;
    const int line = o.cursorLine - 1;
    if (line >= text.GetLineCount()) {
        err = "--cursor: the text has " + std::to_string(text.GetLineCount()) + " lines";
        return false;
    }
    std::string_view t = text.GetLine(line);
    const int maxColumn = t.empty() ? 0 : static_cast<int>(t.size()) - 1;
    if (o.cursorColumn > maxColumn || GetCharKind(t, o.cursorColumn) == 2) {
        err = "--cursor: column " + std::to_string(o.cursorColumn) +
              " is not the start of a character of line " + std::to_string(o.cursorLine);
        return false;
    }
    session.SetCursor(CTextPos(line, o.cursorColumn));
    return true;
}

// --target-at LINE:COL: the target of a cursor-movement question, in place of
// the drawn one.
bool PlaceTarget(CQorvexSession& session, const CCheckOptions& o, std::string& err) {
    CQorvexDoc& doc = session.Doc();
    const CTextPos p(o.targetLine - 1, o.targetColumn);
    if (doc.m_editQuestion) {
        err = "--target-at: the question is an editing question, it has no target position";
        return false;
    }
    if (!IsValidTarget(doc.m_text, p)) {
        err = "--target-at: " + std::to_string(o.targetLine) + ":" +
              std::to_string(o.targetColumn) +
              " is no target position (a line of the text before its final empty line, a "
              "column on the first byte of a character)";
        return false;
    }
    doc.m_targetPos = p;
    doc.UpdateAllViews();
    return true;
}

// --drill N: a drill game of category N on the question's text, its targets
// drawn from the cursor (after --cursor) as F2 draws them.
bool StartDrill(CQorvexSession& session, const CRecordingHost& host, const CCheckOptions& o,
                const CCheckConverters& conv, CCheckReport& report, std::string& err) {
    if (session.Doc().m_editQuestion) {
        err =
            "--drill: the question is an editing question; a drill plays on the text of a "
            "cursor-movement question";
        return false;
    }
    if (!StartDrillGame(session.Game(), o.drill)) {
        err = "--drill " + std::to_string(o.drill) + ": " +
              ToUtf8(conv, host.m_boxes.empty() ? "the drill did not start" : host.m_boxes.back());
        return false;
    }
    const CGameController::CDrillPlan& plan = session.Game().m_drill;
    report.drill = CCheckDrill{o.drill, plan.m_title, plan.m_targets};
    return true;
}

// The course's game as g starts it, or a drill; the target and the cursor
// the options give.
bool StartCheckGame(CQorvexSession& session, const CRecordingHost& host, const CCheckOptions& o,
                    const CCheckConverters& conv, CCheckReport& report, std::string& err) {
    if (o.drill)
        return (!o.hasCursor || PlaceCursor(session, o, err)) &&
               StartDrill(session, host, o, conv, report, err);
    session.StartGame();
    // The target first: showing it again puts the cursor back at the start.
    if (o.hasTargetAt && !PlaceTarget(session, o, err)) return false;
    if (o.hasCursor && !PlaceCursor(session, o, err)) return false;
    // The shortest route the game shows after the question is the one from
    // this start to this target.
    if (o.hasTargetAt || o.hasCursor) session.Game().RestartReviewQuestion();
    return true;
}

// The shortest solution of the editing question loaded, from the start
// state: the solver's, or a reference solution typed from the same start.
CRoute SolveEditQuestion(CQorvexSession& session) {
    CQorvexDoc& doc = session.Doc();
    if (doc.m_noTarget) return CRoute();
    return ShortestEdit(doc.m_text, EditStartOf(session.View()), doc.m_target,
                        session.Game().CurrentReferences());
}

// --solve: the shortest route from the start cursor to the target, or the
// shortest solution of an editing question.
bool SolveShortest(CQorvexSession& session, CCheckReport& report, std::string&) {
    // A drill's route prefers its own keys among routes of one length, as
    // the drill chose its targets.
    CRouteLimits limits;
    if (report.drill) limits.m_groups = 1u << report.drill->category;
    const CRoute route =
        report.editQuestion
            ? SolveEditQuestion(session)
            : SolveRoute(session.Doc().m_text, session.View().RouteStart(), report.target, limits);
    report.solveAsked = true;
    if (route.m_found)
        report.shortest =
            CCheckShortest{FormatKeyNotation(route.m_keys), route.m_keystrokes, route.m_proven,
                           route.m_countFreeKeys.empty() ? std::string()
                                                         : FormatKeyNotation(route.m_countFreeKeys),
                           route.m_countFreeKeystrokes};
    return true;
}

// The text and cursor of the moment a question was solved during the last
// key, before the next question replaced them. Only the last key's solving
// can give the reported text, so no earlier one is copied.
struct CProgress {
    CQorvexSession* session = nullptr;
    int solved = 0;
    bool solvedInKey = false;
    bool lastKey = false;
    CLineList text;
    CTextPos cursor;
};

void OnSolved(void* context) {
    CProgress& p = *static_cast<CProgress*>(context);
    ++p.solved;
    p.solvedInKey = true;
    if (!p.lastKey) return;
    p.text = CopyLines(CCheckText(p.session->Doc().m_text));
    p.cursor = p.session->View().m_curPos;
}

// Plays every key and fills the report's counts of the play; true when the
// last key solved a question (progress then holds the text and cursor of
// that moment).
bool PlayKeys(CQorvexSession& session, const std::string& keys, CCheckReport& report,
              CProgress& progress) {
    CViEditView& view = session.View();
    CGameController& game = session.Game();
    progress.session = &session;
    game.m_solvedHook = &OnSolved;
    game.m_solvedHookContext = &progress;
    bool lastKeySolved = false;
    for (size_t i = 0; i < keys.size(); ++i) {
        progress.solvedInKey = false;
        progress.lastKey = i + 1 == keys.size();
        view.ProcessKey(static_cast<uint8_t>(keys[i]), 1);
        if (progress.solvedInKey && !report.goalAt) report.goalAt = static_cast<int>(i) + 1;
        lastKeySolved = progress.solvedInKey;
    }
    game.m_solvedHook = nullptr;
    report.solved = progress.solved;
    report.cursor = lastKeySolved ? progress.cursor : view.m_curPos;
    report.mode = view.m_vi.m_mode;  // the mode once the last key was done
    return lastKeySolved;
}

void TakeCounts(const CGameController& game, CRecordingHost& host, CCheckReport& report) {
    report.keystrokes = game.m_strokes;
    std::copy(std::begin(game.m_cmdStat.m_count), std::end(game.m_cmdStat.m_count),
              report.categories.begin());
    report.beeps = host.m_beeps;
    report.messages = std::move(host.m_statusMessages);
    report.boxes = std::move(host.m_boxes);
    report.result = game.m_lastResult;
}

}  // namespace

bool CheckKeyBytes(const CCheckOptions& o, const CCheckConverters& conv, std::string& keys,
                   std::string& err) {
    std::string fromFile, sjis;
    std::string_view raw = o.keys;  // read where it lies: the keys may be long
    if (!o.keysFile.empty()) {
        bool ok = false;
        fromFile = ReadAll(o.keysFile, ok);
        if (!ok) {
            err = "can't read the key file '" + o.keysFile + "'";
            return false;
        }
        // One line end at the end of the file is not a key: <CR> and <NL>
        // say so when meant.
        if (!fromFile.empty() && fromFile.back() == '\n') fromFile.pop_back();
        if (!fromFile.empty() && fromFile.back() == '\r') fromFile.pop_back();
        raw = fromFile;
    }
    const bool nonAscii =
        std::any_of(raw.begin(), raw.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; });
    if (nonAscii && CQorvexDoc::IsUtf8(raw) && conv.m_toSjis) {
        if (!conv.m_toSjis(raw, sjis, nullptr)) {
            err = "the keys hold a character that has no Shift-JIS form";
            return false;
        }
        raw = sjis;
    }
    keys = ParseKeyNotation(raw);
    return true;
}

bool PlayCheck(const CCheckOptions& o, const CCheckConverters& conv, const std::string& keys,
               CCheckReport& report, std::string& err, const CheckTextFn& played) {
    CCheckHost host(o.seed);
    CQorvexSession session(host, conv.m_toSjis);
    // A course's verification plays only its own keys: no editing solve.
    if (o.verify) session.Game().m_solveEditing = false;
    if (!LoadCheckQuestion(session, host, o, conv, err)) return false;
    if (!StartCheckGame(session, host, o, conv, report, err)) return false;
    report.editQuestion = session.Doc().m_editQuestion;
    report.startCursor = session.View().m_curPos;
    report.target = session.Doc().m_targetPos;
    if (o.solve && !SolveShortest(session, report, err)) return false;
    host.m_beeps = 0;
    host.m_statusMessages.clear();
    host.m_boxes.clear();
    host.m_calls.clear();
    CProgress progress;
    const bool lastKeySolved = PlayKeys(session, keys, report, progress);
    TakeCounts(session.Game(), host, report);
    // The final text is read where it lies, not copied: a long text would
    // otherwise be held twice while the report is written.
    if (lastKeySolved)
        played(CCheckText(progress.text));
    else
        played(CCheckText(session.Doc().m_text));
    return true;
}

bool PlayCheck(const CCheckOptions& o, const CCheckConverters& conv, const std::string& keys,
               CCheckReport& report, std::string& err) {
    return PlayCheck(o, conv, keys, report, err,
                     [&report](const CCheckText& text) { report.text = CopyLines(text); });
}
