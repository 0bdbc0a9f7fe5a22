// The ex command line: typing and showing it, the command table with its
// abbreviation rule, and running one command line. Its addresses and ranges
// are read by the free functions of ExRange.cpp.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "text/Dbcs.h"
#include "vi/CmdCategory.h"
#include "vi/CmdList.h"
#include "vi/ExRange.h"
#include "vi/Messages.h"
#include "vi/TextMotions.h"
#include "vi/ViEditView.h"

namespace {

constexpr uint32_t kExRangeMask = 0xFF;
constexpr uint32_t kExRangeNone = 0;
constexpr uint32_t kExRangeCurrent = 1;
constexpr uint32_t kExRangeAll = 2;
constexpr uint32_t kExModify = 0x100;

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
void SkipSpaces(const char*& p) {
    while (*p == ' ')
        ++p;
}

// A typed byte of the command line as shown: a control byte with a caret (a
// tab is ^I), a byte from 0x7F up left out, since it cannot be shown alone.
void ShowCmdLineByte(std::string& shown, uint8_t b) {
    if (b < 0x20) {
        shown.push_back('^');
        shown.push_back(static_cast<char>(b + 64));
    } else if (b < 0x7F) {
        shown.push_back(static_cast<char>(b));
    }
}

// A typed text as shown, byte by byte.
std::string ShowableCommandLine(std::string_view line) {
    std::string out;
    for (char c : line)
        ShowCmdLineByte(out, static_cast<uint8_t>(c));
    return out;
}

// How many bytes ShowCmdLineByte shows for b.
size_t ShownCmdLineBytes(uint8_t b) {
    return b < 0x20 ? 2 : b < 0x7F ? 1 : 0;
}

}  // namespace

// clang-format off
const CViEditView::CExCommand CViEditView::s_exCommands[8] = {
    {"delete",     kExModify | kExRangeCurrent, &CViEditView::exDelete,     "delete lines"},
    {"global",     kExRangeAll,                 &CViEditView::exGlobal,     "run a command on the lines that match"},
    {"map",        kExRangeNone,                &CViEditView::exMap,        "map a key to keys"},
    {"put",        kExModify | kExRangeCurrent, &CViEditView::exPut,        "put the register after a line"},
    {"substitute", kExModify | kExRangeCurrent, &CViEditView::exSubstitute, "substitute a pattern"},
    {"unmap",      kExRangeNone,                &CViEditView::exUnmap,      "remove a mapping"},
    {"vglobal",    kExRangeAll,                 &CViEditView::exVglobal,    "run a command on the lines that do not match"},
    {"yank",       kExRangeCurrent,             &CViEditView::exYank,       "yank lines"},
};
// clang-format on

namespace {

// The first command of the table that a name abbreviates, as
// ParseCommandName reads it.
const CViEditView::CExCommand* FindExCommand(std::string_view name) {
    for (const CViEditView::CExCommand& e : CViEditView::s_exCommands) {
        const std::string_view full(e.m_name);
        if (!name.empty() && full.starts_with(name)) return &e;
    }
    return nullptr;
}

}  // namespace

std::vector<CCmdListRow> ExCmdList() {
    std::vector<CCmdListRow> rows;
    for (const CViEditView::CExCommand& e : CViEditView::s_exCommands) {
        const std::string_view full(e.m_name);
        size_t len = 1;
        while (len < full.size() && FindExCommand(full.substr(0, len)) != &e)
            ++len;
        std::string keys = ":" + std::string(full.substr(0, len));
        if (len < full.size()) keys += "[" + std::string(full.substr(len)) + "]";
        rows.push_back({keys, e.m_what});
    }
    return rows;
}

void CViEditView::OpenCmdLine(char key) {
    m_vi.m_mode = kModeCmdLine;
    m_cmdLine.assign(1, key);
    m_cmdShown.clear();
    ShowCmdLineByte(m_cmdShown, static_cast<uint8_t>(key));
    Host().EchoCommandLine(m_cmdShown, 0);
}

bool CViEditView::CmdLineKey(uint8_t ch, int /*cnt*/) {
    bool result = false;
    std::string message;
    const size_t shownBefore = m_cmdShown.size();
    if (m_vi.m_literalNext) {
        // One key is taken literally; the one after it is typed normally.
        TypeCmdLineByte(ch);
        m_vi.m_literalNext = false;
    } else {
        switch (ch) {
            case 8:
                if (m_cmdLine.empty()) return false;
                m_cmdShown.resize(m_cmdShown.size() -
                                  ShownCmdLineBytes(static_cast<uint8_t>(m_cmdLine.back())));
                m_cmdLine.pop_back();
                break;
            case 10:
            case 13:
                if (!m_cmdLine.empty() && m_cmdLine[0] != ':') {
                    result = ExecSearchLine(message);
                } else {
                    m_exMessage.clear();
                    ExecCommandLine(m_cmdLine.empty() ? std::string() : m_cmdLine.substr(1));
                    message = m_exMessage;
                    m_exMessage.clear();
                }
                m_vi.m_mode = kModeCommand;
                CloseCmdLine();
                break;
            case 27:
                m_vi.m_mode = kModeCommand;
                CloseCmdLine();
                break;
            case 22:
                m_vi.m_literalNext = true;
                return false;
            default:
                if (ch == 9 || (ch >= 0x20 && ch <= 0x7E)) TypeCmdLineByte(ch);
                break;
        }
    }
    // A message is shown as it is (it may hold double-byte text); only the
    // typed line gets the caret form. An open line is echoed as its change.
    if (!message.empty() || m_cmdLine.empty())
        Host().SetStatusMessage(message.empty() ? m_cmdShown : message);
    else
        Host().EchoCommandLine(m_cmdShown, std::min(shownBefore, m_cmdShown.size()));
    if (!result && m_cmdLine.empty()) ResetCmdState();
    return result;
}

void CViEditView::TypeCmdLineByte(uint8_t ch) {
    m_cmdLine.push_back(static_cast<char>(ch));
    ShowCmdLineByte(m_cmdShown, ch);
}

void CViEditView::CloseCmdLine() {
    m_cmdLine.clear();
    m_cmdShown.clear();
}

void CViEditView::ExMessage(const std::string& text) {
    m_replacedPending = false;  // a later message replaces a deferred one of :substitute
    Host().SetStatusMessage(text);
    m_exMessage = text;
}

void CViEditView::FitToLine(CTextPos& p) {
    CTextBuffer& text = Text();
    if (p.m_line < 0) p.m_line = 0;
    if (p.m_line >= text.GetLineCount()) p.m_line = text.GetLineCount() - 1;
    std::string_view s = text.GetLine(p.m_line);
    const int len = static_cast<int>(s.size());
    if (p.m_column > len) p.m_column = len;
    if (p.m_column < 0) p.m_column = 0;
    if (p.m_column > 0 && p.m_column < len && IsLeadByteAt(s, p.m_column - 1)) --p.m_column;
    // On the last character rather than after it (ClampToLastChar, with the
    // line and the column already in range).
    if (len > 0 && p.m_column == len) p.m_column = PrevCharPos(s, len);
}

const CViEditView::CExCommand* CViEditView::ParseCommandName(const char*& p, bool& bang) {
    SkipSpaces(p);
    std::string name;
    while (IsAsciiLetter(*p))
        name.push_back(*p++);
    bang = false;
    if (*p == '!') {
        bang = true;
        ++p;
    }
    SkipSpaces(p);
    return FindExCommand(name);
}

void CViEditView::RunExCommand(const CExCommand& e, bool given, int first, int last, int cur,
                               const std::string& arg, bool bang) {
    const uint32_t rule = e.m_flags & kExRangeMask;
    bool run = true;
    if (!given) {
        if (rule == kExRangeCurrent) {
            first = last = cur;
        } else if (rule == kExRangeAll) {
            first = 1;
            last = LastLineNumber(Text());
        } else {
            first = last = 0;
        }
    } else if (rule == kExRangeNone) {
        run = false;
    }
    if (run && (e.m_flags & kExModify) != 0 && !m_ctx.m_editable) {
        Host().Beep();
        run = false;
    }
    if (run && last >= first) {
        (this->*(e.m_handler))(first, last, arg, bang);
        // Inside :global the goal is tested once, after the whole run.
        if (!m_vi.m_inGlobal) m_game->GoalTest();
    }
}

bool CViEditView::PrepareCommandLine(const std::string& text, CExPrepared& out) {
    // Any address (a digit, one of "%$.+-,;/?") or no command at all: the
    // line is read again each time it runs.
    const char* p = text.c_str();
    const char c = *p;
    if (c == '\0' || (c >= '0' && c <= '9') || std::strchr("%$.+-,;/?", c) != nullptr) return false;
    SkipSpaces(p);
    if (*p == '\0') return false;
    out.m_command = ParseCommandName(p, out.m_bang);
    if (out.m_command == nullptr) return false;
    out.m_arg.assign(p);
    return true;
}

void CViEditView::ExecPrepared(const CExPrepared& prep) {
    RunExCommand(*prep.m_command, false, 0, 0, m_curPos.m_line + 1, prep.m_arg, prep.m_bang);
    ResetCmdState();
}

void CViEditView::ExecCommandLine(const std::string& text) {
    const int cur = m_curPos.m_line + 1;
    const int lastLine = LastLineNumber(Text());
    const char* p = text.c_str();
    CExAddressText at{Text(), m_searchPattern, {}};
    int first = cur;
    int last = cur;
    bool given = false;
    if (*p == '%') {
        first = 1;
        last = lastLine;
        given = true;
        ++p;
    } else if (!ParseRange(at, p, cur, lastLine, first, last, given)) {
        ExMessage(at.m_message);
        ResetCmdState();
        return;
    }
    SkipSpaces(p);
    if (*p == '\0') {
        if (given) {
            gotoLine(Text(), m_finalPos, last - 1);
            InvalidateCursor();
            // On a line of blanks the first non-blank is past the line's end.
            ClampToLastChar(Text(), m_finalPos);
            m_curPos = m_finalPos;
            UpdateCursorColumn(m_curPos);
            InvalidateCursor();
            UpdateWindowNow();
            m_game->GameCountCategory(kCatExJump);
        }
        ResetCmdState();
        return;
    }
    bool bang = false;
    const char* name = p;
    const CExCommand* e = ParseCommandName(p, bang);
    if (e == nullptr) {
        ExMessage(kMsgUnknownCommand + ShowableCommandLine(name));
        Host().Beep();
    } else {
        RunExCommand(*e, given, first, last, cur, std::string(p), bang);
    }
    ResetCmdState();
}
