// :g/pat/s//rep/ in one walk: each line of the range is tested with the
// substitute's own compiled pattern and, when it matches, replaced, the
// test's match serving as the substitute's first. The first matching line
// runs the whole :substitute command (it reads the argument and may fail as
// any :s fails); every further line only finds and applies its replacements,
// and goes the whole way again whenever a per-line :s could do anything but
// replace (nothing to replace, the growth limit to check).
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>

#include "regex/Regex.h"
#include "vi/ExRange.h"
#include "vi/SubstLine.h"
#include "vi/ViEditView.h"

bool CViEditView::PrepareSubstituteRun(const CExPrepared& prepared, const std::string& pattern) {
    // ":s//..." or ":s/pat/...": the substitute's pattern is the one just
    // remembered, the :global pattern, or the same text again. Any other
    // argument (another pattern, the remembered replacement) takes the
    // marking pass.
    const std::string& arg = prepared.m_arg;
    if (prepared.m_command->m_handler != &CViEditView::exSubstitute || arg.size() < 2 ||
        std::isalpha(static_cast<unsigned char>(arg[0])) != 0)
        return false;
    const char* p = arg.c_str() + 1;
    std::string own;
    if (!ReadDelimited(p, arg[0], own) || (!own.empty() && own != pattern)) return false;
    auto re = std::unique_ptr<CRegex, CRegexDeleter>(new CRegex);
    if (!re->Compile(pattern, true)) return false;
    m_globalSubRegex = std::move(re);
    m_globalSubPattern = pattern;
    return true;
}

void CViEditView::SubstituteMatchingLines(int first, int last, const CExPrepared& prepared) {
    CTextBuffer& text = Text();
    const int count = text.GetLineCount();
    if (first < 0 || first >= count) return;
    // The substitute changes only its own line (and the lines it splits it
    // into), so a line below is tested as the marking pass would have seen
    // it, and the lines above keep the text the cursor rule reads.
    int end = std::min(last, count - 1) + 1;
    CSubstLine change;
    bool ready = false;  // further lines may take ReplaceHeldLine
    // The line the cursor goes to (PlaceAfterSubstitute), set only when a
    // whole command is to run or the walk ends: nothing else reads it.
    int placeOn = -1;
    for (int i = first; i < end && m_globalSubRegex;) {
        if (!m_globalSubRegex->Match(text.GetLine(i), 0)) {
            ++i;
            continue;
        }
        const int before = text.GetLineCount();
        const int endLine = ready ? ReplaceHeldLine(i, change) : -1;
        if (endLine >= 0) {
            placeOn = endLine;
        } else {
            if (placeOn >= 0) PlaceAfterSubstitute(placeOn);
            placeOn = -1;
            // A line ReplaceHeldLine has tried no longer holds its first match.
            SubstituteOnLine(i, prepared, !ready);
            ready = HeldLinesReady(prepared);
        }
        const int added = text.GetLineCount() - before;
        end += added;
        i += 1 + added;
        if (m_growthRefused) break;
        // Escape or Space typed meanwhile stops the run after this line.
        if (Host().PollInterruptKey()) break;
    }
    if (placeOn >= 0) PlaceAfterSubstitute(placeOn);
}

void CViEditView::SubstituteOnLine(int i, const CExPrepared& prepared, bool held) {
    m_globalMatchedLine = held ? i : -1;
    InvalidateCursor();
    m_curPos.m_line = i;
    FitToLine(m_curPos);
    ExecPrepared(prepared);
    m_globalMatchedLine = -1;
}

bool CViEditView::HeldLinesReady(const CExPrepared& prepared) const {
    // What ExecPrepared would check again on every line: the text may be
    // changed, the argument is the one read and kept for the run, and its
    // pattern is the compiled one the walk tests with.
    const CSubArgs& args = m_subArgs;
    return m_ctx.m_editable && m_globalSubRegex && args.m_valid && args.m_arg == prepared.m_arg &&
           args.m_pattern == m_globalSubPattern;
}

int CViEditView::ReplaceHeldLine(int i, CSubstLine& change) {
    const CSubArgs& args = m_subArgs;
    CRegex& re = *m_globalSubRegex;
    const int64_t t0 = Host().ClockMs();
    const std::string_view line = Text().GetLine(i);
    if (GrowthBoundOf(re, args, static_cast<int64_t>(line.size()), 1) > int64_t(GrowthLeft()))
        return -1;
    const bool anchored = re.HasAnchorStart() || re.HasAnchorEnd();
    FindLineReplacements(re, line, args.m_replacement, args.m_flags, anchored, change, true);
    if (change.m_count == 0) return -1;
    const int endLine = ApplyLineReplacements(i, change);
    ReportReplaced(change.m_count, Host().ClockMs() - t0);
    return endLine;
}
