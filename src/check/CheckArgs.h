// The checker's first stage: the command line, read into options. Every
// option is one row of a table (name, value, what it sets), so a new option
// is one more row and one more line of the usage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CQorvexDoc;

struct CCheckOptions {
    std::string course;  // empty: the built-in course
    int question = 0;    // 1-based; 0: the shuffled first one
    std::string textFile;
    std::string targetFile;
    bool hasCursor = false;
    int cursorLine = 0;  // 1-based
    int cursorColumn = 0;
    bool hasTargetAt = false;  // the target of a cursor-movement question, not drawn
    int targetLine = 0;        // 1-based
    int targetColumn = 0;
    uint32_t seed = 1;
    int drill = 0;  // 1 to 11: a drill game of that command category; 0: the course's questions
    bool hasKeys = false;
    std::string keys;  // as given, before the key notation
    std::string keysFile;
    bool json = false;
    bool verify = false;   // play every question's shortest known keys
    bool solve = false;    // report the shortest route of a cursor-movement question
    bool help = false;     // -h or --help: print the usage, play nothing
    bool version = false;  // --version: print the version, play nothing
    // Set by --verify for each of its plays: the course as read once, whose
    // block `question` is played alone, so that a play costs its question,
    // not the whole file.
    const CQorvexDoc* loadedCourse = nullptr;
};

// Reads args (without the program name). The word after an option that takes
// a value is always that value, even when it starts with '-'. False with a
// one-line reason in err.
bool ParseCheckArgs(const std::vector<std::string>& args, CCheckOptions& o, std::string& err);

// The usage text of the checker.
std::string CourseCheckUsage();
