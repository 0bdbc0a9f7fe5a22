// One key-sequence case of the engine, the one row type of every key table:
// a start text with the cursor marked in it, keys in key notation (<Esc>,
// <CR>, <BS>, <C-v> ...), the text expected afterwards with the expected
// cursor marked in it, and the beeps, status message, message boxes and
// register the keys leave.
//
// Marked texts. The lines are joined with "\n"; a `|` stands in front of the
// byte the cursor is on: "ab|c\nd" is line 0, column 2 of the lines "abc",
// "d", and "|" an empty line with the cursor on it. The document's final
// empty line is not written, with two exceptions that keep every text
// writable:
//   - a lone `|` after the last newline puts the cursor on that final line:
//     "a\nb\n|" is the text "a", "b" with the cursor on line 2;
//   - a text that ends with a newline shows the final line as the nothing
//     after it: "a\n|\n" is the text "a", "" with the cursor on the empty
//     line 1, and "a\n\n" the text "a", "" without a cursor.
// Double-byte characters are read whole, so a `|` is never taken for the
// second byte of one; no text of the tests holds a `|` of its own, and a
// lone lead byte right before the cursor cannot be written. A start text
// without `|` starts at line 0, column 0; an expected text without `|`
// leaves the cursor unchecked.
//
// Messages and message boxes are written as UTF-8 and compared through
// Sjis(); texts and registers are the engine's own bytes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"

inline void PrintTo(const CTextPos& p, std::ostream* os) {
    *os << "(" << p.m_line << ", " << p.m_column << ")";
}

// The checks beyond text and cursor, given by name: {.reg = "b", .beeps = 1}.
struct SKeyExpect {
    const char* reg = nullptr;  // expected register; null: not checked
    int beeps = 0;              // beeps the keys cause
    int undoSteps = -1;  // presses of `u` back to the start (UndoBackToStart); -1: not checked
    // Last status message (UTF-8); none: not checked.
    std::optional<std::string> message = std::nullopt;
    // Message boxes shown (UTF-8); none: not checked, kNoBoxes: no box.
    std::optional<std::vector<std::string>> boxes = std::nullopt;
    bool edit = true;          // an editing question; false: a cursor-movement question
    bool noFinalLine = false;  // the buffer is exactly the start text, no empty line after it
};

// The boxes of a case that must show none: {.boxes = kNoBoxes}.
inline const std::vector<std::string> kNoBoxes = {};

struct SKeyCase {
    std::string name;    // empty: the keys name the case
    std::string start;   // marked start text
    std::string keys;    // in key notation
    std::string expect;  // marked text afterwards
    SKeyExpect x = {};
};

inline std::ostream& operator<<(std::ostream& os, const SKeyCase& c) {
    return os << (c.name.empty() ? c.keys : c.name);
}

// A marked text read into lines and a cursor (none when no `|` is written).
struct SMarkedText {
    std::vector<std::string> lines;
    std::optional<CTextPos> cursor;
};
SMarkedText ParseMarked(const std::string& text);
// Lines and a cursor written as a marked text (the inverse of ParseMarked).
std::string FormatMarked(const std::vector<std::string>& lines,
                         const std::optional<CTextPos>& cursor);

// A shared text with the cursor on one of its lines: the line of text that
// reads as markedLine without its `|` gets the `|`. That line must be there
// exactly once.
std::string CursorIn(const std::string& text, const std::string& markedLine);

// Checks of a table of its own, run after the case's own checks.
using KeyCaseCheck = std::function<void(CEngine&, const SKeyCase&)>;

// Loads the start text, places the cursor, types the keys and checks the
// text, cursor, command mode, that no operator is left pending, the beeps,
// and the message, boxes and register where the case gives them; then runs
// `also`.
void RunKeyCase(const SKeyCase& c, const KeyCaseCheck& also = {});
void RunKeyCases(const std::vector<SKeyCase>& cases, const KeyCaseCheck& also = {});

// A table check: presses `u` until nothing is left to undo; the text must
// then be the start text byte for byte, final empty line included, without
// a beep; the presses must be x.undoSteps when the case gives them.
void UndoBackToStart(CEngine& e, const SKeyCase& c);
