// :global, :vglobal and :g!: mark the lines of a range that match (or do not
// match) a pattern, then run an ex command on each marked line in turn. A
// substitute of the same pattern (:g/pat/s//rep/) needs no marks: it runs in
// one walk (ViGlobalSubstitute.cpp).
#include <string>

#include "regex/Regex.h"
#include "vi/ExRange.h"
#include "vi/Messages.h"
#include "vi/TextMotions.h"
#include "vi/ViEditView.h"

bool CViEditView::exGlobal(int first, int last, const std::string& arg, bool bang) {
    GlobalCommand(first, last, arg, bang, !bang);
    return true;
}

bool CViEditView::exVglobal(int first, int last, const std::string& arg, bool bang) {
    GlobalCommand(first, last, arg, bang, false);
    return true;
}

bool CViEditView::MarkMatchingLines(bool wanted, const std::string& pattern, int first, int last) {
    CRegex re;
    if (!re.Compile(pattern, false)) return false;
    CTextBuffer& text = Text();
    const int count = text.GetLineCount();
    if (first < 0 || first >= count) return true;
    if (last >= count) last = count - 1;
    text.MarkLines(first, last, [&](std::string_view line) { return re.Match(line, 0) == wanted; });
    return true;
}

void CViEditView::GlobalCommand(int first, int last, const std::string& arg, bool bang,
                                bool wanted) {
    if (m_vi.m_inGlobal) {
        ExMessage(kMsgNested);
        return;
    }
    if (arg.empty()) {
        ExMessage(kMsgGlobalSyntax);
        return;
    }
    if (bang) wanted = false;
    const char* p = arg.c_str();
    const char delim = *p++;
    std::string pattern;
    if (!ReadDelimited(p, delim, pattern)) {
        ExMessage(kMsgBadRegex);
        return;
    }
    if (*p == '\0') {
        ExMessage(kMsgGlobalSyntax);
        return;
    }
    const std::string command(p);
    m_subPattern = pattern;
    CExPrepared prepared;
    const bool isPrepared = PrepareCommandLine(command, prepared);
    const bool together = wanted && isPrepared && PrepareSubstituteRun(prepared, pattern);
    if (!together && !MarkMatchingLines(wanted, pattern, first - 1, last - 1)) {
        ExMessage(kMsgBadRegex);
        return;
    }

    CTextBuffer& text = Text();
    CUndoManager& undo = m_ctx.m_undo;
    const int doneBefore = undo.GetDoneCount();
    const CTextPos cursorBefore = m_curPos;
    const bool ownGroup = undo.BeginGroup(0);
    m_vi.m_inGlobal = true;
    m_globalGrowth = 0;
    m_growthRefused = false;
    m_subArgs.m_valid = false;
    m_replacedPending = false;
    Host().BeginWaitCursor();
    if (together)
        SubstituteMatchingLines(first - 1, last - 1, prepared);
    else
        RunOnMarkedLines(command, prepared, isPrepared);
    m_vi.m_inGlobal = false;
    m_globalSubRegex.reset();
    m_globalSubPattern.clear();
    m_subArgs.m_valid = false;
    if (ownGroup) undo.EndGroup();
    if (m_growthRefused || m_globalGrowth > int64_t(kMaxAddedText)) {
        TakeBackGlobal(ownGroup, doneBefore, cursorBefore);
    } else if (m_replacedPending) {
        // The message of the last :substitute run, built once.
        ReportReplaced(m_replacedCount, m_replacedMs);
    }
    if (m_curPos.m_line >= text.GetLineCount()) {
        m_curPos = CTextPos(text.GetLineCount() - 1, 0);
        gotoFirstNonBlank(Text(), m_curPos);
    }
    FitToLine(m_curPos);
    UpdateCursorColumn(m_curPos);
    InvalidateAllText();
    UpdateWindowNow();
    Host().EndWaitCursor();
}

// A :global whose commands together add more than one command may is taken
// back whole, as a refused command changes nothing. Inside a group of an
// outer command (a replay of `.`) the flag stays set for it to take back.
void CViEditView::TakeBackGlobal(bool ownGroup, int doneBefore, CTextPos cursorBefore) {
    CUndoManager& undo = m_ctx.m_undo;
    if (!m_growthRefused) Host().Beep();  // a refused command inside has beeped
    ExMessage(kMsgGlobalTooLarge);
    m_growthRefused = !ownGroup;
    if (!ownGroup) return;
    if (undo.GetDoneCount() > doneBefore && undo.CanUndo()) {
        CTextPos p = m_curPos;
        undo.Undo(Text(), p);
        undo.RemoveFrom(undo.GetDoneCount());
    }
    m_curPos = cursorBefore;
}

void CViEditView::RunOnMarkedLines(const std::string& command, const CExPrepared& prepared,
                                   bool isPrepared) {
    CTextBuffer& text = Text();
    // The marks live on the lines themselves, so the commands may insert and
    // delete lines: the walk stays on a line index until it holds no mark.
    // Finding the next marked line costs one step a line.
    int i = 0;
    bool interrupted = false;
    while ((i = text.NextMarkedLine(i)) < text.GetLineCount()) {
        text.SetLineMarked(i, false);
        InvalidateCursor();
        m_curPos.m_line = i;
        FitToLine(m_curPos);
        if (isPrepared)
            ExecPrepared(prepared);
        else
            ExecCommandLine(command);
        // Too much added, or Escape or Space typed meanwhile: the run stops
        // after this line.
        if (m_growthRefused || m_globalGrowth > int64_t(kMaxAddedText) ||
            Host().PollInterruptKey()) {
            interrupted = true;
            break;
        }
    }
    // No line keeps a mark for the next run: a run to the end has cleared
    // them all (the commands add no marked line above the one they run on),
    // an interrupted one leaves some.
    if (interrupted) text.ClearMarks();
}
