// What the checker found out about one played question: the play stage
// fills it, the format stages print it. Texts are in Shift-JIS, as the
// engine holds them.
#pragma once

#include <array>
#include <optional>
#include <string>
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
    CLineList text;        // the final text, less the final empty line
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

// The mode's name in the report: "command", "insert", "replace", "cmdline".
const char* CheckModeName(int mode);
