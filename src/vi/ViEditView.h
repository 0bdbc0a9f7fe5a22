// The edit pane's engine: a vi emulator over the document's edit text, and
// the game controller that runs a play of a course on it. The member
// functions are spread over files by concern; each section below names the
// file that holds its definitions.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/CmdStat.h"
#include "text/TextBuffer.h"
#include "text/Undo.h"
#include "vi/Host.h"
#include "vi/KeyMapTable.h"
#include "vi/RouteStart.h"
#include "vi/TextMotions.h"

class CQorvexApp;
class CQorvexDoc;
class CDrawSurface;
class CRegex;
struct CSubstLine;
class CGameReview;

// Key flags of the key table.
constexpr uint32_t KF_CATEGORY = 0xFF;  // the key's ECmdCategory (vi/CmdCategory.h); 0 none
constexpr uint32_t KF_MODIFY = 0x100;
constexpr uint32_t KF_CHANGE = 0x200;
constexpr uint32_t KF_MOTION = 0x400;
constexpr uint32_t KF_LINEWISE = 0x800;
constexpr uint32_t KF_DOUBLE = 0x1000;

// Count and result bits of the command in progress.
constexpr uint32_t CF_COUNT1 = 0x1;
constexpr uint32_t CF_COUNT2 = 0x2;
constexpr uint32_t CF_MOVE = 0x10000;
constexpr uint32_t CF_SETCOLUMN = 0x20000;
constexpr uint32_t CF_MODIFIED = 0x40000;
constexpr uint32_t CF_LINEONLY = 0x80000;
constexpr uint32_t CF_CONTINUE = 0x80000000u;

enum EViMode { kModeCommand = 0, kModeInsert = 1, kModeReplace = 2, kModeCmdLine = 3 };

struct CViState {
    int m_mode = kModeCommand;
    uint32_t m_flags = 0;
    char m_key = 0;
    char m_operator = 0;
    char m_replacePending = 0;
    char m_motionKey = 0;
    int m_count1 = 0;
    int m_count2 = 0;
    bool m_literalNext = false;
    bool m_recording = false;
    bool m_replaying = false;
    bool m_inGlobal = false;
    bool m_linewise = false;
    bool m_registerLinewise = false;
    bool m_inMapping = false;
    std::string m_globalMsg;
};

class CViEditView {
public:
    CViEditView(CQorvexApp& app, CQorvexDoc& doc, CHost& host);
    ~CViEditView();
    CViEditView(const CViEditView&) = delete;
    CViEditView& operator=(const CViEditView&) = delete;

    CQorvexApp& App() { return m_app; }
    CQorvexDoc& Doc() { return m_doc; }
    CHost& Host() { return m_host; }
    CTextBuffer& Text();  // the document's edit text
    // The state a cursor route from here starts from: the cursor, its
    // remembered column, the last find and the last search.
    CRouteStart RouteStart() const {
        return {m_curPos,       m_svCurColumn,   m_lastFindCmd,
                m_lastFindChar, m_searchPattern, m_searchForward};
    }

    // ---------------------------------------------------------------------
    // Key machine: src/vi/ViKeyMachine.cpp, src/vi/ViKeyTable.cpp; the
    // character and line motions: src/vi/ViMotionsLine.cpp
public:
    using Handler = void (CViEditView::*)(int cnt);
    struct CKeyEntry {
        uint32_t m_flags;
        Handler m_handler;
    };
    // Indexed by character code 0 to 126; built in src/vi/ViKeyTable.cpp
    // from the list of the keys that have a row.
    static const std::array<CKeyEntry, 127> s_keyTable;

    void ProcessKey(uint8_t ch, int repeat = 1);
    void ResetCmdState();
    int GetCount() const;
    void FinishCommand();
    void ApplyOperator();
    void ExecAwaitedChar(uint8_t ch, int cnt);
    void UpdateCursorColumn(const CTextPos& p);
    void Dispatch(uint8_t ch, int cnt);
    // Beeps and resets the command state; a change whose recording had begun
    // is dropped and the one before it is kept for `.`.
    void Refuse();
    // Ends the recording of the change in progress without keeping it: the
    // change recorded before it is given back to `.`.
    void DropRecording();

    // Simple motions and their handlers.
    void doCurLeft(int cnt);
    void doCurRight(int cnt);
    void doCurUp(int cnt);
    void doCurDown(int cnt);
    void doCurPrevLine(int cnt);
    void doCurNextLine(int cnt);
    void doCurLineTop(int cnt);
    void doCurFirstNonBlank(int cnt);
    void doCurLineEnd(int cnt);
    void doCurGotoLine(int cnt);
    void doCount(int cnt);
    void doAwaitChar(int cnt);
    void doCmdLine(int cnt);

    CTextPos m_curPos;
    int m_curColumn = 0;
    int m_svCurColumn = 0;
    CTextPos m_finalPos;
    int m_lineCount = 1;
    CViState m_vi;
    char m_lastFindCmd = 0;
    char m_lastFindChar = 0;
    std::string m_dotKeys;
    int m_dotCount = 0;
    // The change recorded before the one being recorded now: a command that
    // a refused key cancels gives it back, so that `.` still repeats it.
    std::string m_prevDotKeys;
    int m_prevDotCount = 0;
    std::string m_insertText;
    std::string m_replacedText;
    std::string m_register;
    std::string m_cmdLine;

    // ---------------------------------------------------------------------
    // Word, paragraph, section, bracket, screen and find motions:
    // src/vi/ViMotions.cpp (words), src/vi/ViMotionsFind.cpp (the others).
    // The steps they run are free functions of src/vi/TextMotions.h.
public:
    void doCurWord(int cnt);
    void doCurBackWord(int cnt);
    void doCurWordEnd(int cnt);
    void doCurBigWord(int cnt);
    void doCurBackBigWord(int cnt);
    void doCurBigWordEnd(int cnt);
    void doCurPrevParagraph(int cnt);
    void doCurNextParagraph(int cnt);
    void doCurMatchBracket(int cnt);
    void doCurScreenTop(int cnt);
    void doCurScreenMiddle(int cnt);
    void doCurScreenBottom(int cnt);
    void doCurRepeatFind(int cnt);
    void doCurRepeatFindBack(int cnt);
    // f, F, t, T (cmd) for ch from m_finalPos; move + remember when found.
    void FindInLine(char cmd, uint8_t ch, int cnt);

    // ---------------------------------------------------------------------
    // Editing commands and the register: src/vi/ViEditing.cpp,
    // src/vi/ViOperators.cpp
public:
    void doDeleteChar(int cnt);
    void doDeleteCharBefore(int cnt);
    void doDeleteLineEnd(int cnt);
    void doChangeLineEnd(int cnt);
    void doSubstChar(int cnt);
    void doSubstLine(int cnt);
    void doYankLines(int cnt);
    void doDelete(int cnt);
    void doChange(int cnt);
    void doYank(int cnt);
    void doShiftLeft(int cnt);
    void doShiftRight(int cnt);
    void doPutAfter(int cnt);
    void doPutBefore(int cnt);
    void doUndo(int cnt);
    void doRedo(int cnt);
    void doRepeat(int cnt);
    void doReplaceChar(int cnt);
    // The effect of a pending operator on an ordered range (from ApplyOperator).
    void OperatorEffect(char op, CTextPos from, CTextPos to);
    // The effect of `r` once its character has arrived.
    void ReplaceCharEffect(uint8_t ch, int cnt);

    // Editing primitives: every change of the edit text goes through these,
    // and each enters its undo record into the document's history.
    // Deletes [from, to) into the register; from becomes the cursor's place.
    void DeleteRange(CTextPos& from, CTextPos& to, bool linewise);
    // Inserts text at pos; pos becomes the end of the inserted text.
    void InsertAt(CTextPos& pos, std::string_view text);
    // Replaces nchars characters (at most the rest of the line) at pos.
    void ReplaceAt(CTextPos& pos, std::string_view text, int nchars, bool keepReplaced);
    // An empty line after line `after` (-1: before line 0), cursor on it.
    void OpenLine(int after);
    // One level of indent or outdent over lines first to end - 1.
    void ShiftLines(int first, int end, bool left);
    void DeleteChars(int n, bool noClamp);
    void DeleteCharsBefore(int n);
    void DeleteLines(int n);
    void ChangeLines(int n);
    void YankLines(int n);
    void YankRange(CTextPos from, CTextPos to, bool linewise);
    void PutAfter(int count);
    void PutBefore(int count);

    // The most text one command may add. A command whose result would add
    // more is refused with a beep before it changes anything.
    static constexpr size_t kMaxAddedText = size_t{16} << 20;
    // True (after a beep) when unit bytes repeated count times is too much.
    bool RefuseGrowth(size_t unit, int64_t count);
    // The same for a text repeated count times: each of its line breaks
    // also costs what the buffer spends on a line besides its bytes.
    bool RefuseGrowth(std::string_view unit, int64_t count);
    // Set by RefuseGrowth, so that `.` can take back what its replay began.
    bool m_growthRefused = false;

    // ---------------------------------------------------------------------
    // Insert and replace modes: src/vi/ViInsert.cpp
public:
    void doInsert(int cnt);
    void doAppend(int cnt);
    void doInsertLineTop(int cnt);
    void doAppendLineEnd(int cnt);
    void doOpenBelow(int cnt);
    void doOpenAbove(int cnt);
    void doReplaceMode(int cnt);
    void InsertModeKey(uint8_t ch, int cnt);
    void ReplaceModeKey(uint8_t ch, int cnt);
    // Starts insert mode at the cursor, or inserts the recorded text at once
    // while `.` replays.
    void EnterInsert(bool redrawAll);
    // Clears the counts of a change command whose count chose its range
    // (s, S, cc, C, the c operator), so that leaving insert mode does not
    // repeat the typed text.
    void ClearCounts();

    // A lead byte typed in insert mode, waiting for its second byte.
    uint8_t m_pendingLead = 0;
    // For each character typed in replace mode, the number of bytes it
    // overwrote (0 when it was added at the end of a line): Backspace gives
    // those bytes back.
    std::string m_replaceOverwrote;

    // ---------------------------------------------------------------------
    // Ex command line: src/vi/ViExLine.cpp
public:
    // A key typed while the command line is open. True when a search from the
    // command line succeeded and the command must finish as a motion.
    bool CmdLineKey(uint8_t ch, int cnt);
    // Runs one ex command line (without its leading ':').
    void ExecCommandLine(const std::string& text);

    // An ex command: first and last line (1-based), argument text, bang.
    using ExHandler = bool (CViEditView::*)(int first, int last, const std::string& arg, bool bang);
    struct CExCommand {
        const char* m_name;
        uint32_t m_flags;  // low byte: range rule; 0x100: changes the text
        ExHandler m_handler;
    };
    static const CExCommand s_exCommands[8];

    // Addresses and ranges: the free functions of src/vi/ExRange.h.
    const CExCommand* ParseCommandName(const char*& p, bool& bang);
    // Shows a message of an ex command; it stays after the line closes.
    void ExMessage(const std::string& text);
    // Puts p on a character of its line after the line under it changed.
    void FitToLine(CTextPos& p);

    bool exDelete(int first, int last, const std::string& arg, bool bang);
    bool exYank(int first, int last, const std::string& arg, bool bang);
    bool exPut(int first, int last, const std::string& arg, bool bang);

    // The message of the command line being run, shown when it closes.
    std::string m_exMessage;

    // ---------------------------------------------------------------------
    // Key mapping: src/vi/ViMapping.cpp (the table: src/vi/KeyMapTable.cpp)
public:
    // The mapping check of command mode: true when the key was consumed.
    bool MapKey(uint8_t ch);
    // Deletes every mapping; a new game starts without any.
    void DeleteAllMappings();
    bool exMap(int first, int last, const std::string& arg, bool bang);
    bool exUnmap(int first, int last, const std::string& arg, bool bang);
    CKeyMapTable m_keyMap;
    std::string m_mapPending;
    // Expansions running inside one another. A chain of mappings deeper than
    // kMaxMapDepth is cut off as recursive, before it can exhaust the stack.
    int m_mapDepth = 0;
    static constexpr int kMaxMapDepth = 1000;

    // ---------------------------------------------------------------------
    // Search commands: src/vi/ViSearch.cpp
public:
    void doSearchForward(int cnt);
    void doSearchBackward(int cnt);
    void doSearchNext(int cnt);
    void doSearchPrev(int cnt);
    bool ExecSearchLine(std::string& message);
    void OpenSearchLine(char key);
    std::string m_searchPattern;
    bool m_searchForward = true;

    // ---------------------------------------------------------------------
    // Substitute and global: src/vi/ViSubstitute.cpp, src/vi/ViGlobal.cpp
public:
    static constexpr int SubFlagCount = 0x0F;
    static constexpr int SubFlagGlobal = 0x10;
    static constexpr int SubFlagConfirm = 0x20;
    bool exSubstitute(int first, int last, const std::string& arg, bool bang);
    bool exGlobal(int first, int last, const std::string& arg, bool bang);
    bool exVglobal(int first, int last, const std::string& arg, bool bang);
    bool SubstituteLines(const std::string& arg, int first, int last);
    bool ParseSubstituteArgs(const std::string& arg, std::string& pattern, std::string& replacement,
                             int& flags);
    bool ReplaceInLines(int f, int e, const std::string& pattern, const std::string& replacement,
                        int flags);
    void BuildReplacement(const CRegex& re, const std::string& tmpl, std::string_view matched,
                          std::string& out);
    void FindLineReplacements(CRegex& re, std::string_view line, const std::string& replacement,
                              int flags, bool anchored, CSubstLine& out);
    int ApplyLineReplacements(int i, const CSubstLine& change);
    int64_t GrowthBound(const CRegex& re, const std::string& tmpl, int flags, int f, int e);
    void ReportReplaced(int count, int64_t ms);
    void GlobalCommand(int first, int last, const std::string& arg, bool bang, bool wanted);
    bool MarkMatchingLines(bool wanted, const std::string& pattern, int first, int last);
    std::string m_subPattern;
    std::string m_subReplace;
    // While :global runs, the compiled pattern of its :substitute commands,
    // reused from line to line as long as the pattern stays the same.
    struct CRegexDeleter {
        void operator()(CRegex* re) const;
    };
    std::unique_ptr<CRegex, CRegexDeleter> m_globalSubRegex;
    std::string m_globalSubPattern;
    // While :global runs, the figures of the last :substitute message; it is
    // formatted and shown once, when the run ends, unless another message
    // came after it.
    bool m_replacedPending = false;
    int m_replacedCount = 0;
    int64_t m_replacedMs = 0;

    // ---------------------------------------------------------------------
    // Game controller: src/game/ViGame.cpp
public:
    void OnGameStart();
    void OnGameAbort();
    bool OnUpdateGameStart() const { return !m_playing; }
    bool OnUpdateGameAbort() const { return m_playing; }
    void GameTimerProc();
    void OnUpdate();
    void OnInitialUpdate() { OnUpdate(); }
    // Key entry before interpretation: false when the key is finished
    // (no game runs).
    bool GameKeyEntry(uint8_t ch);
    // At dispatch: counts the key's category (1 to 11) unless replaying.
    void GameCountCategory(uint32_t keyFlags);
    // Goal test of editing questions after a completed change.
    void GoalTest();
    void doCheckPos(int cnt);
    void GoNextQuestion();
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

    bool m_playing = false;
    int m_questionNo = 0;    // running number in the game, 1 for the first
    int m_blockTargets = 0;  // targets solved in the current cursor-movement block
    int64_t m_startClock = 0;
    int m_strokes = 0;
    // The question number and game length ShowQuestionNo last put into the
    // question pane; {-1, -1} once the idle panes replaced them.
    std::pair<int, int> m_questionShown{-1, -1};
    CCmdStat m_cmdStat;
    // The engine state where the current cursor question began (what its
    // shortest route starts from) and the counters then.
    struct CQuestionStart {
        CRouteStart m_route;
        CCmdStat m_stat;
    };
    CQuestionStart m_questionStart;
    // The category use of the player's keys and of the shortest routes over
    // the game's solved cursor questions, entered into the records.
    CCmdStat m_gamePlayerUse;
    CCmdStat m_gameRouteUse;
    void BeginQuestionUse();
    void EndQuestionUse();
    // A drill game: its targets in order, the question pane's label of the
    // drilled category, the course title its records are kept under and the
    // course's own title, given back when the drill ends; the best route of
    // each solved question for the result. Empty while no drill runs.
    struct CDrillPlan {
        std::string m_label;
        std::string m_title;
        std::string m_courseTitle;
        std::vector<CTextPos> m_targets;
        std::vector<std::string> m_routes;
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
    struct CGameReviewDeleter {
        void operator()(CGameReview* review) const;
    };
    std::unique_ptr<CGameReview, CGameReviewDeleter> m_review;
    // Begins the review row of the question now loaded.
    void BeginReviewQuestion();
    // Called the moment a question is solved, before the game moves on (the
    // edit text and cursor are still those that solved it).
    void (*m_solvedHook)(void* context) = nullptr;
    void* m_solvedHookContext = nullptr;

    // ---------------------------------------------------------------------
    // Drawing and repaint requests: src/game/ViDraw.cpp
public:
    void OnDraw(CDrawSurface& surface);
    void InvalidateCursor();
    void InvalidateLine(int line);
    void InvalidateAllText();
    void UpdateWindowNow();

private:
    CQorvexApp& m_app;
    CQorvexDoc& m_doc;
    CHost& m_host;
};
