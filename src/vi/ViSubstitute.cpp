// :substitute: parsing its arguments, the replacement template, and the
// replacement pass over a range of lines, recorded as one undoable step.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/QorvexDoc.h"
#include "regex/Regex.h"
#include "text/Dbcs.h"
#include "vi/TextMotions.h"
#include "vi/ViEditView.h"

namespace {

// "構文に誤りがあります。 :[x,y]s/<pat>/<rep>/[2-9][g][c]"
const char kMsgSubSyntax[] =
    "\x8D\x5C\x95\xB6\x82\xC9\x8C\xEB\x82\xE8\x82\xAA\x82\xA0\x82\xE8\x82"
    "\xDC\x82\xB7\x81\x42 :[x,y]s/<pat>/<rep>/[2-9][g][c]";
// "行番号が不正です。"
const char kMsgBadLines[] = "\x8Ds\x94\xD4\x8D\x86\x82\xAA\x95s\x90\xB3\x82\xC5\x82\xB7\x81\x42";
// "%d箇所を置換しました (%5.2f sec.)。"
const char kMsgReplaced[] =
    "%d\x89\xD3\x8F\x8A\x82\xF0\x92u\x8A\xB7\x82\xB5\x82\xDC\x82\xB5\x82"
    "\xBD (%5.2f sec.)\x81\x42";

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void CViEditView::CRegexDeleter::operator()(CRegex* re) const {
    delete re;
}

bool CViEditView::exSubstitute(int first, int last, const std::string& arg, bool) {
    if (!SubstituteLines(arg, first, last)) return false;
    gotoFirstNonBlank(Text(), m_curPos);
    ClampToLastChar(Text(), m_curPos);  // a line of blanks has no non-blank
    UpdateCursorColumn(m_curPos);
    InvalidateAllText();
    UpdateWindowNow();
    return true;
}

bool CViEditView::SubstituteLines(const std::string& arg, int first, int last) {
    std::string pattern;
    std::string replacement;
    int flags = 0;
    if (!ParseSubstituteArgs(arg, pattern, replacement, flags)) {
        Host().Beep();
        ExMessage(kMsgSubSyntax);
        return false;
    }
    if (first < 1 || first > last || last > Text().GetLineCount()) {
        Host().Beep();
        ExMessage(kMsgBadLines);
        return false;
    }
    return ReplaceInLines(first - 1, last, pattern, replacement, flags);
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

std::string CViEditView::BuildReplacement(const CRegex& re, const std::string& tmpl,
                                          const std::string& matched) {
    std::string out;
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
                out += Doc().m_title;
                break;
            case 'P':
                out += Doc().m_pathName;  // empty for the built-in course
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
    return out;
}

// The replacements of one line, found on its text in order: the count flag
// skips the first matches, the g flag goes on after a replacement, an
// anchored pattern is replaced at most once, and an empty match is neither
// replaced twice nor, with an empty replacement, replaced at all.
void CViEditView::FindLineReplacements(CRegex& re, const std::string& line,
                                       const std::string& replacement, int flags, bool anchored,
                                       std::vector<CLineReplacement>& out) {
    out.clear();
    const bool global = (flags & SubFlagGlobal) != 0;
    const int len = static_cast<int>(line.size());
    int k = flags & SubFlagCount;
    bool found = re.Match(line, 0);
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
            out.push_back({s, t, BuildReplacement(re, replacement, line.substr(s, t - s))});
            stepped = s == t;
        }
        if (!(k >= 1 || global) || anchored) break;
        if (stepped) {
            if (next >= len) break;
            next += GetCharBytes(ByteAt(line, next));
        }
        found = re.Match(line, next);
    }
}

namespace {

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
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

// Changes line i by the replacements found on it and records the change;
// returns the line on which the last replacement ends. All replacements but
// the last go in with one change and the last with a second one, so that
// undo puts the cursor at the first replacement and redo at the last, as
// one change per replacement would. A line whose kept text holds a line
// break byte takes one change per replacement, so that undo gives back its
// bytes unchanged.
int CViEditView::ApplyLineReplacements(int i, const std::vector<CLineReplacement>& reps) {
    CTextBuffer& text = Text();
    CUndoManager& undo = Doc().m_undo;
    const size_t n = reps.size();
    // Column prevEnd of the original line now lies at position `at`.
    int prevEnd = 0;
    CTextPos at(i, 0);
    std::string removed;
    auto apply = [&](size_t first, size_t last, std::string_view inserted) {
        const CTextPos from(at.m_line, at.m_column + (reps[first].m_start - prevEnd));
        const CTextPos to(at.m_line, at.m_column + (reps[last].m_end - prevEnd));
        CTextPos end;
        removed.clear();
        text.ReplaceText(from, to, end, inserted, removed);
        undo.Add(new CReplaceRecord(0, from, to, end, std::move(removed)));
        prevEnd = reps[last].m_end;
        at = end;
    };
    size_t bulk = 0;  // replacements that go in with the first change
    if (n >= 2) {
        const std::string& line = text.GetLine(i);
        const std::string_view kept(line.data() + reps[0].m_start,
                                    static_cast<size_t>(reps[n - 2].m_end - reps[0].m_start));
        if (!HasLineBreak(kept)) bulk = n - 1;
    }
    if (bulk > 0) {
        const std::string& line = text.GetLine(i);
        std::string inserted;
        for (size_t j = 0; j < bulk; ++j) {
            if (j > 0)
                inserted.append(line, static_cast<size_t>(reps[j - 1].m_end),
                                static_cast<size_t>(reps[j].m_start - reps[j - 1].m_end));
            AppendWithLfBreaks(inserted, reps[j].m_text);
        }
        apply(0, bulk - 1, inserted);
    }
    for (size_t j = bulk; j < n; ++j)
        apply(j, j, reps[j].m_text);
    return at.m_line;
}

bool CViEditView::ReplaceInLines(int f, int e, const std::string& pattern,
                                 const std::string& replacement, int flags) {
    // A pattern compiles once per command; inside :global once per run.
    std::unique_ptr<CRegex, CRegexDeleter> owned;
    CRegex* compiled = nullptr;
    if (m_vi.m_inGlobal && m_globalSubRegex && m_globalSubPattern == pattern) {
        compiled = m_globalSubRegex.get();
    } else {
        owned.reset(new CRegex);
        if (!owned->Compile(pattern, true)) {
            const char* text = RegexErrorMessage(owned->GetError());
            ExMessage(text != nullptr ? text : "");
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
    CUndoManager& undo = Doc().m_undo;
    // Inside :global the group of the whole run takes the records.
    const bool ownGroup = !m_vi.m_inGlobal && undo.BeginGroup(0);
    const bool anchored = re.HasAnchorStart() || re.HasAnchorEnd();
    int count = 0;
    int lastLine = -1;
    std::vector<CLineReplacement> found;
    for (int i = f; i < e && i < text.GetLineCount(); ++i) {
        // Every match is found on the line as it was: the matcher reads only
        // from the search start on, and the text after a replacement is the
        // rest of the original line, so this gives the matches that a search
        // of the changed line would.
        FindLineReplacements(re, text.GetLine(i), replacement, flags, anchored, found);
        if (found.empty()) continue;
        count += static_cast<int>(found.size());
        const int endLine = ApplyLineReplacements(i, found);
        e += endLine - i;
        i = endLine;
        lastLine = i;
    }
    if (ownGroup) undo.EndGroup();
    m_lineCount = text.GetLineCount();
    if (count > 0) {
        m_curPos = CTextPos(lastLine, 0);
        UpdateCursorColumn(m_curPos);
    }
    const int64_t t1 = Host().ClockMs();
    char buf[160];
    std::snprintf(buf, sizeof buf, kMsgReplaced, count, static_cast<double>(t1 - t0) * 0.001);
    ExMessage(buf);
    return count > 0;
}
