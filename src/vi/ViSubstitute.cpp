// :substitute: parsing its arguments, the replacement template, and the
// replacement pass over a range of lines, recorded as one undoable step.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "regex/Regex.h"
#include "text/Dbcs.h"
#include "vi/ExRange.h"
#include "vi/Messages.h"
#include "vi/SubstLine.h"
#include "vi/TextMotions.h"
#include "vi/ViEditView.h"

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void CViEditView::CRegexDeleter::operator()(CRegex* re) const {
    delete re;
}

bool CViEditView::exSubstitute(int first, int last, const std::string& arg, bool) {
    if (!SubstituteLines(arg, first, last)) return false;
    PlaceAfterSubstitute(m_curPos.m_line);
    // :global sets the display columns and repaints once, when its run ends.
    if (m_vi.m_inGlobal) return true;
    UpdateCursorColumn(m_curPos);
    InvalidateAllText();
    UpdateWindowNow();
    return true;
}

void CViEditView::PlaceAfterSubstitute(int line) {
    m_curPos = CTextPos(line, 0);
    gotoFirstNonBlank(Text(), m_curPos);
    ClampToLastChar(Text(), m_curPos);  // a line of blanks has no non-blank
}

bool CViEditView::SubstituteLines(const std::string& arg, int first, int last) {
    // Inside :global the same argument gives the same pattern, replacement
    // and flags on every line (and leaves the remembered pattern and
    // replacement as they are): it is read on the run's first line only.
    CSubArgs& args = m_subArgs;
    const bool known = m_vi.m_inGlobal && args.m_valid && args.m_arg == arg;
    if (!known) {
        args.m_valid = false;
        if (!ParseSubstituteArgs(arg, args.m_pattern, args.m_replacement, args.m_flags)) {
            Host().Beep();
            ExMessage(kMsgSubSyntax);
            return false;
        }
        TemplateGrowth(args.m_replacement, args.m_fixed, args.m_copies);
        if (m_vi.m_inGlobal) {
            args.m_arg = arg;
            args.m_valid = true;
        }
    }
    if (first < 1 || first > last || last > Text().GetLineCount()) {
        Host().Beep();
        ExMessage(kMsgBadLines);
        return false;
    }
    return ReplaceInLines(first - 1, last, args);
}

bool CViEditView::ParseSubstituteArgs(const std::string& arg, std::string& pattern,
                                      std::string& replacement, int& flags) {
    flags = 0;
    const char* p = arg.c_str();
    if (arg.empty() || IsAsciiLetter(arg[0])) {
        if (m_subPattern.empty()) return false;
        pattern = m_subPattern;
        replacement = m_subReplace;
    } else {
        const char delim = *p++;
        if (!ReadDelimited(p, delim, pattern)) return false;
        replacement.clear();
        while (*p != '\0') {
            const char c = *p++;
            if (c == delim) break;
            replacement.push_back(c);
            if ((IsLeadByte(static_cast<uint8_t>(c)) || c == '\\') && *p != '\0')
                replacement.push_back(*p++);
        }
    }
    for (; *p != '\0'; ++p) {
        if (*p == 'g') {
            flags |= SubFlagGlobal;
        } else if (*p == 'c') {
            flags |= SubFlagConfirm;
        } else if (*p >= '0' && *p <= '9') {
            if ((flags & SubFlagCount) != 0) return false;
            flags |= *p - '0';
        } else {
            return false;
        }
    }
    if (pattern.empty())
        pattern = m_subPattern;
    else
        m_subPattern = pattern;
    m_subReplace = replacement;
    return true;
}

void CViEditView::BuildReplacement(const CRegex& re, const std::string& tmpl,
                                   std::string_view matched, std::string& out) {
    const size_t n = tmpl.size();
    for (size_t i = 0; i < n;) {
        const char c = tmpl[i];
        if (IsLeadByte(static_cast<uint8_t>(c))) {
            out.push_back(c);
            if (i + 1 < n) out.push_back(tmpl[i + 1]);
            i += 2;
            continue;
        }
        if (c == '&') {
            out += matched;
            ++i;
            continue;
        }
        if (c != '\\') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 >= n) break;  // a backslash at the end stands for nothing
        const char d = tmpl[i + 1];
        i += 2;
        switch (d) {
            case 'F':
                out += m_ctx.m_title;
                break;
            case 'P':
                out += m_ctx.m_pathName;  // empty for the built-in course
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            default:
                if (d >= '1' && d <= '9')
                    out += re.GetSubMatch(d - '0');
                else
                    out.push_back(d);  // \& gives &, \\ a backslash, \0 the digit
                break;
        }
    }
}

namespace {

// Two memchr scans: find_first_of looks every byte up in the set, which made
// this test a quarter of a :%s over short lines.
bool HasLineBreak(std::string_view text) {
    return !text.empty() && (std::memchr(text.data(), '\n', text.size()) != nullptr ||
                             std::memchr(text.data(), '\r', text.size()) != nullptr);
}

// Appends text with each of its line breaks (CR LF, CR or LF, read as
// InsertText reads them) written as one LF, so that a CR at the end of one
// replacement and an LF at the start of the next stay two breaks.
void AppendWithLfBreaks(std::string& out, const std::string& text) {
    const size_t n = text.size();
    for (size_t j = 0; j < n; ++j) {
        const char c = text[j];
        if (c == '\r') {
            out.push_back('\n');
            if (j + 1 < n && text[j + 1] == '\n') ++j;
        } else {
            out.push_back(c);
        }
    }
}

}  // namespace

// The replacements of one line, found on its text in order: the count flag
// skips the first matches, the g flag goes on after a replacement, an
// anchored pattern is replaced at most once, and an empty match is neither
// replaced twice nor, with an empty replacement, replaced at all.
void CViEditView::FindLineReplacements(CRegex& re, std::string_view line,
                                       const std::string& replacement, int flags, bool anchored,
                                       CSubstLine& out, bool held) {
    out.Reset(HasLineBreak(line));
    const bool global = (flags & SubFlagGlobal) != 0;
    const int len = static_cast<int>(line.size());
    int k = flags & SubFlagCount;
    bool found = held || re.Match(line, 0);
    while (found) {
        const int s = re.GetMatchStartColumn();
        const int t = re.GetMatchEndColumn();
        int next = t;
        bool stepped = false;
        --k;
        if (k >= 1) {
            // A skipped empty match is passed over by one character, so
            // that it is not counted again as the next match.
            if (s == t) {
                if (s >= len) break;
                next = s + GetCharBytes(ByteAt(line, s));
            }
        } else if (s == t && replacement.empty()) {
            if (s >= len) break;
            next = s + GetCharBytes(ByteAt(line, s));
        } else {
            std::string& to = out.Open(line, s, t);
            BuildReplacement(re, replacement, line.substr(size_t(s), size_t(t - s)), to);
            out.Close();
            stepped = s == t;
        }
        if (!(k >= 1 || global) || anchored) break;
        if (stepped) {
            if (next >= len) break;
            next += GetCharBytes(ByteAt(line, next));
        }
        found = re.Match(line, next);
    }
    out.Finish();
}

// Changes line i by the replacements found on it and records the change;
// returns the line on which the last replacement ends. A line kept apart
// (it holds a line break byte) goes in as one bulk change too when the kept
// text between its first and its second-last replacement holds none, and
// otherwise takes one change per replacement.
int CViEditView::ApplyLineReplacements(int i, CSubstLine& change) {
    CTextBuffer& text = Text();
    CUndoManager& undo = m_ctx.m_undo;
    // Column prevEnd of the original line now lies at position `at`.
    int prevEnd = 0;
    CTextPos at(i, 0);
    std::string removed;
    // A bulk text of megabytes (the replacements of one long line) is let
    // go once it is in the line, before the undo copy of what it replaced is
    // made, so that the two do not add up; a small one is kept for the next
    // line to reuse.
    constexpr size_t kKeptBulk = size_t{1} << 20;
    auto apply = [&](int start, int end, std::string_view inserted, std::string* spent = nullptr) {
        const CTextPos from(at.m_line, at.m_column + (start - prevEnd));
        const CTextPos to(at.m_line, at.m_column + (end - prevEnd));
        CTextPos stop;
        removed.clear();
        text.ReplaceText(from, to, stop, inserted, removed);
        CountGrowth(inserted, removed);
        if (spent != nullptr && spent->capacity() > kKeptBulk) std::string().swap(*spent);
        undo.AddReplace(from, to, stop, removed);
        prevEnd = end;
        at = stop;
    };
    if (!change.m_apart) {
        if (change.m_count >= 2)
            apply(change.m_bulkStart, change.m_bulkEnd, change.m_bulk, &change.m_bulk);
        apply(change.m_lastStart, change.m_lastEnd, change.m_last);
        return at.m_line;
    }
    const std::vector<CSubstLine::CEach>& reps = change.m_each;
    const size_t n = reps.size();
    size_t bulk = 0;  // replacements that go in with the first change
    if (n >= 2) {
        std::string_view line = text.GetLine(i);
        const std::string_view kept(line.data() + reps[0].m_start,
                                    static_cast<size_t>(reps[n - 2].m_end - reps[0].m_start));
        if (!HasLineBreak(kept)) bulk = n - 1;
    }
    if (bulk > 0) {
        std::string_view line = text.GetLine(i);
        std::string inserted;
        for (size_t j = 0; j < bulk; ++j) {
            if (j > 0)
                inserted.append(line, static_cast<size_t>(reps[j - 1].m_end),
                                static_cast<size_t>(reps[j].m_start - reps[j - 1].m_end));
            AppendWithLfBreaks(inserted, reps[j].m_text);
        }
        apply(reps[0].m_start, reps[bulk - 1].m_end, inserted);
    }
    for (size_t j = bulk; j < n; ++j)
        apply(reps[j].m_start, reps[j].m_end, reps[j].m_text);
    return at.m_line;
}

// What a replacement template puts in per match: its own bytes (fixed) and
// the matched or sub-matched texts (copies, each & or \1 to \9).
void CViEditView::TemplateGrowth(const std::string& tmpl, int64_t& fixed, int64_t& copies) const {
    fixed = 0;
    copies = 0;
    for (size_t i = 0; i < tmpl.size(); ++i) {
        const char c = tmpl[i];
        if (c == '&') {
            ++copies;
        } else if (c == '\\' && i + 1 < tmpl.size()) {
            const char d = tmpl[++i];
            if (d >= '1' && d <= '9')
                ++copies;
            else if (d == 'F')
                fixed += static_cast<int64_t>(m_ctx.m_title.size());
            else if (d == 'P')
                fixed += static_cast<int64_t>(m_ctx.m_pathName.size());
            else
                ++fixed;
        } else {
            ++fixed;
        }
    }
}

// An upper bound of the bytes that the replacements over lines [f, e) can
// add, from the text's size and the template's figures alone: every match
// takes at least minLength bytes out, the template's own bytes go in once a
// match, and each copy adds at most the matched bytes, which do not overlap
// from match to match.
int64_t CViEditView::GrowthBound(const CRegex& re, const CSubArgs& args, int f, int e) {
    const CTextBuffer& text = Text();
    int64_t bytes = 0;
    int64_t lines = 0;
    for (int i = f; i < e && i < text.GetLineCount(); ++i, ++lines)
        bytes += static_cast<int64_t>(text.GetLine(i).size());
    return GrowthBoundOf(re, args, bytes, lines);
}

int64_t CViEditView::GrowthBoundOf(const CRegex& re, const CSubArgs& args, int64_t bytes,
                                   int64_t lines) {
    const int64_t minLength = re.GetMinLength();
    const bool once =
        (args.m_flags & SubFlagGlobal) == 0 || re.HasAnchorStart() || re.HasAnchorEnd();
    // An empty match is replaced at most once per character and line end.
    const int64_t matches = once ? lines : minLength > 0 ? bytes / minLength : bytes + lines;
    return matches * std::max<int64_t>(0, args.m_fixed - minLength) + args.m_copies * bytes;
}

bool CViEditView::ReplaceInLines(int f, int e, const CSubArgs& args) {
    const std::string& pattern = args.m_pattern;
    const std::string& replacement = args.m_replacement;
    const int flags = args.m_flags;
    // A pattern compiles once per command; inside :global once per run.
    std::unique_ptr<CRegex, CRegexDeleter> owned;
    CRegex* compiled = nullptr;
    const bool reused = m_vi.m_inGlobal && m_globalSubRegex && m_globalSubPattern == pattern;
    if (reused) {
        compiled = m_globalSubRegex.get();
    } else {
        owned.reset(new CRegex);
        if (!owned->Compile(pattern, true)) {
            ExMessage(RegexErrorText(owned->GetError()));
            return false;
        }
        compiled = owned.get();
        if (m_vi.m_inGlobal) {
            m_globalSubRegex = std::move(owned);
            m_globalSubPattern = pattern;
        }
    }
    CRegex& re = *compiled;
    const int64_t t0 = Host().ClockMs();
    CTextBuffer& text = Text();
    const bool anchored = re.HasAnchorStart() || re.HasAnchorEnd();
    CSubstLine change;
    // Inside a :global substitute run the pattern has just been matched on
    // the one line from column 0: that match is the line's first.
    bool held = reused && m_globalMatchedLine == f && e == f + 1;
    m_globalMatchedLine = -1;
    // The same limit as every other command: when the bound allows more,
    // the replacements are counted first and too much refuses the command
    // before it changes anything.
    const int64_t limit = static_cast<int64_t>(GrowthLeft());
    if (GrowthBound(re, args, f, e) > limit) {
        int64_t growth = 0;
        for (int i = f; i < e && i < text.GetLineCount(); ++i) {
            FindLineReplacements(re, text.GetLine(i), replacement, flags, anchored, change, held);
            held = false;
            growth += change.m_growth;
            if (growth > limit) {
                Host().Beep();
                m_growthRefused = true;
                ExMessage(kMsgTooLarge);
                return false;
            }
        }
    }
    CUndoManager& undo = m_ctx.m_undo;
    // Inside :global the group of the whole run takes the records.
    const bool ownGroup = !m_vi.m_inGlobal && undo.BeginGroup(0);
    int count = 0;
    int lastLine = -1;
    for (int i = f; i < e && i < text.GetLineCount(); ++i) {
        // Every match is found on the line as it was: the matcher reads only
        // from the search start on, and the text after a replacement is the
        // rest of the original line, so this gives the matches that a search
        // of the changed line would.
        FindLineReplacements(re, text.GetLine(i), replacement, flags, anchored, change, held);
        held = false;
        if (change.m_count == 0) continue;
        count += change.m_count;
        const int endLine = ApplyLineReplacements(i, change);
        e += endLine - i;
        i = endLine;
        lastLine = i;
    }
    if (ownGroup) undo.EndGroup();
    // exSubstitute then places the column and the display columns.
    if (count > 0) m_curPos = CTextPos(lastLine, 0);
    const int64_t t1 = Host().ClockMs();
    ReportReplaced(count, t1 - t0);
    return count > 0;
}

// "%d箇所を置換しました (%5.2f sec.)。" Inside :global only the figures are
// kept, and the message of the last :substitute is formatted once when the
// run ends (a later message of any command replaces it).
void CViEditView::ReportReplaced(int count, int64_t ms) {
    if (m_vi.m_inGlobal) {
        m_replacedPending = true;
        m_replacedCount = count;
        m_replacedMs = ms;
        return;
    }
    ExMessage(ReplacedMessage(count, static_cast<double>(ms) * 0.001));
}
