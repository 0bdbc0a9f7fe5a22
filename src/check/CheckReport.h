// What the checker found out about one played question: the play stage
// fills it, the format stages print it. Texts are in Shift-JIS, as the
// engine holds them. The final text is not part of it: the format stages
// read it through a CCheckText while the engine still holds it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/CmdStat.h"
#include "text/LineList.h"
#include "text/TextBuffer.h"

// The shortest route of a cursor-movement question from its start cursor to
// its target, as --solve reports it.
struct CCheckShortest {
    std::string keys;  // key notation, the submitting <Esc> last
    int keystrokes = 0;
    bool proven = false;  // no shorter route over the solver's keys exists
    // Where the route needs a count above 9 on a motion other than G: the
    // shortest route without one (keys empty: none).
    std::string countFreeKeys;
    int countFreeKeystrokes = 0;
};

// The drill game --drill started in place of the course's questions.
struct CCheckDrill {
    int category = 0;               // 1 to 11
    std::string title;              // the course title its records are kept under
    std::vector<CTextPos> targets;  // in the order they are played
};

struct CCheckReport {
    bool editQuestion = false;
    CTextPos startCursor;  // after the game started and --cursor
    CTextPos target;       // the target position of a cursor-movement question
    CLineList text;        // the final text, only where the report is kept (see PlayCheck)
    CTextPos cursor;       // the final cursor
    int mode = 0;          // EViMode
    int keystrokes = 0;    // as the game counts them
    std::array<int, CCmdStat::kCount> categories{};
    int beeps = 0;
    std::vector<std::string> messages;       // status messages in order
    std::vector<std::string> boxes;          // message boxes in order
    std::optional<int> goalAt;               // the keystroke (from 1) that first reached a goal
    int solved = 0;                          // questions solved
    std::string result;                      // the result of an ended game; empty while it runs
    bool solveAsked = false;                 // --solve: the report carries shortest
    std::optional<CCheckShortest> shortest;  // none where the target is out of reach
    std::optional<CCheckDrill> drill;        // --drill: the drill played

    bool GoalReached() const { return goalAt.has_value(); }
};

// The final text of a played question, less the final empty line the
// document adds: the lines of the engine's buffer (valid while its session
// lives and the text does not change) or a list of lines.
class CCheckText {
public:
    explicit CCheckText(const CTextBuffer& buffer) : m_buffer(&buffer) {
        const int n = buffer.GetLineCount();
        m_count = static_cast<size_t>(n > 1 && buffer.GetLine(n - 1).empty() ? n - 1 : n);
    }
    explicit CCheckText(const CLineList& lines) : m_lines(&lines), m_count(lines.size()) {}

    size_t size() const { return m_count; }
    std::string_view operator[](size_t i) const {
        return m_buffer ? m_buffer->GetLine(static_cast<int>(i)) : (*m_lines)[i];
    }

private:
    const CTextBuffer* m_buffer = nullptr;
    const CLineList* m_lines = nullptr;
    size_t m_count = 0;
};

// The mode's name in the report: "command", "insert", "replace", "cmdline".
const char* CheckModeName(int mode);
