// The shortest key route of a cursor-movement question: from the cursor
// where the question started to the target, the fewest keystrokes as the
// game counts them (a count's digits, the argument of f, the characters of
// a search and its Enter, the submitting ESC), found by a uniform-cost
// search over engine states with the engine's own motion steps.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "text/TextBuffer.h"
#include "vi/RouteStart.h"

struct CRoute {
    std::string m_keys;     // the bytes to type, the submitting ESC last
    int m_keystrokes = 0;   // the game's count of those keys
    bool m_proven = false;  // no route over the solver's keys is shorter
    bool m_found = false;   // false: the target is no place the cursor can take
    // The counts of the route above 9 on a motion other than G, which a
    // player cannot read off the screen; where there are any, the shortest
    // route without such a count (empty: none found).
    int m_hardCounts = 0;
    std::string m_countFreeKeys;
    int m_countFreeKeystrokes = 0;
    // The engine state the route leaves: its cursor, remembered column
    // (the line end after $, kept by j and k), last find and last search.
    CRouteStart m_after;
};

struct CRouteLimits {
    // The most engine states the search settles, and the longest it runs,
    // before it gives up and reports the best route it knows, not proven
    // minimal (0 ms: no time limit).
    int m_maxStates = 400000;
    // Set from another thread (a job's stop flag): the search stops as at
    // the limit of states.
    const std::atomic<bool>* m_cancel = nullptr;
    std::chrono::milliseconds m_time{150};
    // Among routes of one length, those whose motions are of these command
    // categories (bit c for category c; 0: no preference) come first.
    uint32_t m_groups = 0;
    // No count above 9 on a motion other than G.
    bool m_countFree = false;
    // No motion of these command categories (bit c for category c): the
    // route a drill's target must beat.
    uint32_t m_excluded = 0;
};

// The keys searched: every row of the motion table (vi/MotionTable.h), that
// is h j k l 0 ^ $ + - G H M L w b e W B E { } [[ ]] % ; , n
// N with the counts that change their result, f F t T with every character
// of the cursor's line, / and ? with the literal substrings that begin at
// the target (special bytes escaped) and Enter. Space, Backspace, Enter and
// Ctrl-J as motions do what l, h and + do, and :N Enter what NG does with
// one key more, so routes use the shorter or plainer keys. Among routes of
// one length the search prefers fewer counts above 9 on a motion other than
// G (a player cannot read them off the screen), then fewer motions outside
// the limits' groups, then fewer searches, then fewer commands.
CRoute SolveRoute(const CTextBuffer& text, const CRouteStart& start, CTextPos target,
                  const CRouteLimits& limits = {});

// One edge of the search: the keys of one motion and the state they leave.
struct CRouteEdge {
    std::string m_keys;
    CRouteStart m_after;
};
// Every edge the search offers from start with at most maxKeys keystrokes
// (the search patterns those of target): for tests that hold the solver's
// edges to what the engine does with the same keys.
std::vector<CRouteEdge> RouteEdges(const CTextBuffer& text, const CRouteStart& start,
                                   CTextPos target, int maxKeys);

// True when p is a position a cursor-movement target may take: a line
// before the final empty line (or the only line), a column on the first
// byte of a character of it (0 on an empty line).
bool IsValidTarget(const CTextBuffer& text, CTextPos p);
