// The shortest solution of an editing question: from the engine state the
// question starts in (the text, the cursor and what the engine remembers
// from the question before) to the target text, the fewest keystrokes as
// the game counts them. An A* search over engine states; every edge is one
// complete command typed into a scratch engine, so that its effect is the
// engine's own.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "game/RouteSolver.h"
#include "text/TextBuffer.h"

class CViEditView;

// What the next command can depend on besides the text: what a cursor
// route starts from, and what an edit can take up again.
struct CEditStart : CRouteStart {
    std::string m_register;
    bool m_registerLinewise = false;
    std::string m_dotKeys;  // the change `.` repeats
    int m_dotCount = 0;
    std::string m_insertText;  // the text that change typed
    std::string m_subPattern;
    std::string m_subReplace;
};

// The view's state as an editing solve starts from it.
CEditStart EditStartOf(const CViEditView& view);

struct CEditLimits {
    // The most states the search expands, and the longest it runs, before
    // it reports the best solution it knows, not proven minimal.
    int m_maxStates = 20000;
    int m_maxMs = 2000;
    // Set from another thread: the search stops as at a limit.
    const std::atomic<bool>* m_cancel = nullptr;
};

// The searched commands are listed in the README ("The editing solver");
// m_proven says that no key string over them is shorter. The solution's
// keys end with the command that makes the texts equal (no submitting key;
// a text equal to its target at the start still needs a change that keeps
// it so, as the game tests the texts only after a change).
// m_found is false when no solution was found within the limits.
CRoute SolveEdit(const CTextBuffer& text, const CEditStart& start, const CTextBuffer& target,
                 const CEditLimits& limits = {});

// The keystrokes keys take from start to solve the question (the game ends
// it at the first completed command that leaves the texts equal), or -1
// when they do not solve it.
int SolvesIn(const CTextBuffer& text, const CEditStart& start, const CTextBuffer& target,
             std::string_view keys);
