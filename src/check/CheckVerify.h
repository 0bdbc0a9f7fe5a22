// --verify: every question of a course played by its shortest known keys:
// the reference solutions of an editing question (the block's '=' lines)
// from line 1 column 0, and the solver's routes of a cursor-movement
// question from line 1 column 0 to each target drawn from the --seed value
// (among routes of one length, those of the course's motions= come first).
// From the shortest play comes a suggested par for the course header. With
// --solve the editing solver's solution of each editing question from line
// 1 column 0 is reported beside its references.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/CheckArgs.h"
#include "check/CheckPlay.h"

struct CVerifyPlay {
    std::string keys;  // key notation; a cursor route ends with <Esc>
    bool reached = false;
    int keystrokes = 0;
    // A cursor route with a motion of the course's motions= categories.
    bool usesTaught = false;
};

struct CVerifyQuestion {
    bool editQuestion = false;
    std::vector<CVerifyPlay> plays;  // the solutions, or one route per target
    // With --solve, an editing question: the editing solver's solution from
    // line 1 column 0 (reached: it was found), and whether it is proven.
    std::optional<CVerifyPlay> solver;
    bool solverProven = false;
    // A reference solution shorter than a solution the solver calls proven:
    // a fault of the solver.
    bool ShorterThanProven() const;
    // The keystrokes of the question's shortest play: the fewest of the
    // solutions that reach the goal, or the sum of the routes.
    int shortest = 0;
};

struct CVerifyReport {
    std::vector<CVerifyQuestion> questions;  // in file order
    int gameLength = 0;                      // questions of one game
    int shortest = 0;                        // the sum of the questions' shortest plays
    int parStroke = 0;                       // twice the shortest play
    int parTime = 0;                         // 0.85 s a keystroke of it, 2 s a question
    // The course's motions= categories (0: none given), and of the drawn
    // targets of its cursor questions, how many there are and how many have
    // a route that uses one of those categories.
    uint32_t taughtGroups = 0;
    int taughtTargets = 0;
    int usingTaught = 0;

    // False when a solution or a route misses its goal, or an editing
    // question has no solution.
    bool AllReached() const;
    // True when a question's reference solution is shorter than a proven
    // solver solution.
    bool SolverFault() const;
};

// Plays the course of o.course as above. False with a reason (UTF-8) in err
// when the course can't be read.
bool VerifyCourse(const CCheckOptions& o, const CCheckConverters& conv, CVerifyReport& report,
                  std::string& err);
