// The edit pane's engine: a vi emulator over an edit context (the text, its
// undo history and the editing settings). It reaches the desktop through
// CHost and the game played on it through CGameHooks. The member functions
// are spread over files by concern; each section below names the file that
// holds its definitions.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextBuffer.h"
#include "text/Undo.h"
#include "vi/EditContext.h"
#include "vi/GameHooks.h"
#include "vi/Host.h"
#include "vi/KeyMapTable.h"
#include "vi/RouteStart.h"
#include "vi/TextMotions.h"

class CRegex;
struct CMotionRow;
struct CSubstLine;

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
};

class CViEditView {
public:
    CViEditView(const CEditContext& context, CHost& host);
    CViEditView(const CViEditView&) = delete;
    CViEditView& operator=(const CViEditView&) = delete;

    const CEditContext& Context() const { return m_ctx; }
    CHost& Host() { return m_host; }
    CTextBuffer& Text() { return m_ctx.m_text; }
    const CTextBuffer& Text() const { return m_ctx.m_text; }
    // The game played on this view; nullptr: none, a plain editor.
    void SetGameHooks(CGameHooks* hooks) { m_game = hooks ? hooks : &m_noGame; }
    // Puts the cursor on pos, a place in the text, and keeps its display
    // column as the column vertical moves return to.
    void SetCursor(CTextPos pos);
    // The same with a column of its own for vertical moves (kColumnEnd: the
    // end of the line).
    void SetCursor(CTextPos pos, int svColumn);
    // A fresh engine for a new game: no search or substitute pattern, last
    // insert, change to repeat, register or mapping, and no command in
    // progress; the search direction and the text replace mode saved stay.
    void ResetForNewGame();
    // Forgets what a command left half done for the next key: the change
    // kept back for `.`, what replace mode overwrote, a lead byte waiting
    // for its second byte, a pending mapping and the command line.
    void ClearPendingInput();
    // The state a cursor route from here starts from: the cursor, its
    // remembered column, the last find and the last search.
    CRouteStart RouteStart() const {
        return {m_curPos,       m_svCurColumn,   m_lastFindCmd,
                m_lastFindChar, m_searchPattern, m_searchForward};
    }

    // ---------------------------------------------------------------------
    // Key machine: src/vi/ViKeyMachine.cpp, src/vi/ViKeyTable.cpp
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

    // The key handler of every motion key: the runner of its row of the
    // motion table (src/vi/MotionTable.h), in src/vi/ViMotionRun.cpp.
    void doMotion(int cnt);
    // 0: a count digit once a count has begun, else the motion.
    void doCurLineTop(int cnt);
    // Runs a row's step from m_finalPos with the count and the awaited
    // character (pattern: the compiled pattern of / and ?; null: the last
    // search's) and reports the move as the row says. True when it moved.
    bool RunMotion(const CMotionRow& row, int cnt, uint8_t ch, CRegex* pattern = nullptr);
    void doCount(int cnt);
    void doCmdLine(int cnt);
    // ESC and g in command mode: the player submits the cursor position.
    void doCheckPos(int cnt);

    CTextPos m_curPos;
    int m_curColumn = 0;
    int m_svCurColumn = 0;
    CTextPos m_finalPos;
    CViState m_vi;
    char m_lastFindCmd = 0;
    char m_lastFindChar = 0;
    std::string m_dotKeys;
    int m_dotCount = 0;
    std::string m_insertText;
    std::string m_replacedText;
    std::string m_register;
    std::string m_cmdLine;
    // m_cmdLine as the message pane shows it (ShowCmdLineByte), kept in step
    // with every key so that a key costs the change, not the whole line.
    std::string m_cmdShown;

private:
    // The change recorded before the one being recorded now: a command that
    // a refused key cancels gives it back, so that `.` still repeats it.
    std::string m_prevDotKeys;
    int m_prevDotCount = 0;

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
    // more is refused with a beep before it changes anything. A :global
    // counts as one command with everything it runs: what its commands add
    // is summed (m_globalGrowth), each may add only what is left, and a run
    // that goes past the limit is taken back whole.
    static constexpr size_t kMaxAddedText = size_t{16} << 20;
    // What the command running now may still add.
    size_t GrowthLeft() const;
    // Counts, inside a :global, what a change added (bytes, and the line
    // cost of each line break) and took away.
    void CountGrowth(std::string_view added, std::string_view removed);
    // True (after a beep) when unit bytes repeated count times is too much.
    bool RefuseGrowth(size_t unit, int64_t count);
    // The same for a text repeated count times: each of its line breaks
    // also costs what the buffer spends on a line besides its bytes.
    bool RefuseGrowth(std::string_view unit, int64_t count);

private:
    // Set by RefuseGrowth, so that `.` can take back what its replay began.
    bool m_growthRefused = false;
    int64_t m_globalGrowth = 0;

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

private:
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
    // Opens the command line with its first character (`:`, `/` or `?`).
    void OpenCmdLine(char key);
    void TypeCmdLineByte(uint8_t ch);
    void CloseCmdLine();
    // Runs one ex command line (without its leading ':').
    void ExecCommandLine(const std::string& text);

    // An ex command: first and last line (1-based), argument text, bang.
    using ExHandler = bool (CViEditView::*)(int first, int last, const std::string& arg, bool bang);
    struct CExCommand {
        const char* m_name;
        uint32_t m_flags;  // low byte: range rule; 0x100: changes the text
        ExHandler m_handler;
        const char* m_what;  // what it does, for the command list
    };
    static const CExCommand s_exCommands[8];
    // A command line without an address, its command name read once, as
    // :global runs it on line after line.
    struct CExPrepared {
        const CExCommand* m_command = nullptr;
        bool m_bang = false;
        std::string m_arg;
    };
    // False when the line has an address or no known command: it must then
    // go through ExecCommandLine each time.
    bool PrepareCommandLine(const std::string& text, CExPrepared& out);
    // Runs a prepared line as ExecCommandLine would run its text.
    void ExecPrepared(const CExPrepared& prep);
    // A command of the table on its range (given: the line named one).
    void RunExCommand(const CExCommand& e, bool given, int first, int last, int cur,
                      const std::string& arg, bool bang);

    // Addresses and ranges: the free functions of src/vi/ExRange.h.
    const CExCommand* ParseCommandName(const char*& p, bool& bang);
    // Shows a message of an ex command; it stays after the line closes.
    void ExMessage(const std::string& text);
    // Puts p on a character of its line after the line under it changed.
    void FitToLine(CTextPos& p);

    bool exDelete(int first, int last, const std::string& arg, bool bang);
    bool exYank(int first, int last, const std::string& arg, bool bang);
    bool exPut(int first, int last, const std::string& arg, bool bang);

private:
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
    // The :substitute argument read last and what it gave. Inside :global
    // it stays valid for the run (m_valid), so that it is read once.
    struct CSubArgs {
        bool m_valid = false;
        std::string m_arg;
        std::string m_pattern;
        std::string m_replacement;
        int m_flags = 0;
        int64_t m_fixed = 0;   // the replacement's own bytes per match
        int64_t m_copies = 0;  // matched texts it puts in per match
    };

private:
    CSubArgs m_subArgs;

public:
    bool ReplaceInLines(int f, int e, const CSubArgs& args);
    void BuildReplacement(const CRegex& re, const std::string& tmpl, std::string_view matched,
                          std::string& out);
    // held: re already holds the result of re.Match(line, 0) on this line.
    void FindLineReplacements(CRegex& re, std::string_view line, const std::string& replacement,
                              int flags, bool anchored, CSubstLine& out, bool held = false);
    int ApplyLineReplacements(int i, CSubstLine& change);
    void TemplateGrowth(const std::string& tmpl, int64_t& fixed, int64_t& copies) const;
    int64_t GrowthBound(const CRegex& re, const CSubArgs& args, int f, int e);
    // The same bound for lines of bytes bytes in all.
    static int64_t GrowthBoundOf(const CRegex& re, const CSubArgs& args, int64_t bytes,
                                 int64_t lines);
    // The cursor a :substitute leaves: on the first non-blank of the line
    // its last replacement ends on (on the last character of a line of
    // blanks).
    void PlaceAfterSubstitute(int line);
    void ReportReplaced(int count, int64_t ms);
    void GlobalCommand(int first, int last, const std::string& arg, bool bang, bool wanted);
    bool MarkMatchingLines(bool wanted, const std::string& pattern, int first, int last);
    // Runs the command on every marked line in turn.
    void RunOnMarkedLines(const std::string& command, const CExPrepared& prepared, bool isPrepared);
    void TakeBackGlobal(bool ownGroup, int doneBefore, CTextPos cursorBefore);
    // A run of ":s//..." (no address, the :global pattern): its compiled
    // pattern is made ready and true returned; the lines are then tested and
    // replaced in one walk (SubstituteMatchingLines), the test's match
    // serving as the substitute's first. False for any other command.
    bool PrepareSubstituteRun(const CExPrepared& prepared, const std::string& pattern);
    void SubstituteMatchingLines(int first, int last, const CExPrepared& prepared);
    // Runs the prepared substitute on line i the way the marking pass runs
    // a command; held: the run's pattern holds its match from column 0.
    void SubstituteOnLine(int i, const CExPrepared& prepared, bool held);
    // True once a line's substitute has read the argument, kept it for the
    // run and kept the pattern compiled: each further line then gives the
    // same result through ReplaceHeldLine.
    bool HeldLinesReady(const CExPrepared& prepared) const;
    // The substitute of the run on line i, the run's pattern holding its
    // match from column 0: returns the line its last replacement ends on,
    // or -1 when it changed nothing because the line needs the whole
    // command (nothing to replace, or growth that must be counted first).
    // The cursor is left for PlaceAfterSubstitute.
    int ReplaceHeldLine(int i, CSubstLine& change);
    std::string m_subPattern;
    std::string m_subReplace;

private:
    // The line whose match from column 0 m_globalSubRegex holds (-1: none).
    int m_globalMatchedLine = -1;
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
    // Repaint requests in the pane's cell grid (vi/PaneGrid.h):
    // src/vi/ViEditView.cpp
public:
    void InvalidateCursor();
    void InvalidateLine(int line);
    void InvalidateAllText();
    void UpdateWindowNow();

private:
    CEditContext m_ctx;
    CHost& m_host;
    CNoGame m_noGame;
    CGameHooks* m_game = &m_noGame;
};
