// One key-sequence case of the editing engine and its checker: start text,
// cursor and keys; expected text, cursor, register, beeps and message; and
// that `u` pressed back to the start restores the start text byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"

inline void PrintTo(const CTextPos& p, std::ostream* os) {
    *os << "(" << p.m_line << ", " << p.m_column << ")";
}

// The checks beyond text and cursor, given by name: {.reg = "b", .beeps = 1}.
struct SEditExtra {
    const char* reg = nullptr;      // expected register; null: not checked
    int beeps = 0;                  // beeps the keys cause
    int undoSteps = -1;             // presses of `u` back to the start; -1: not checked
    const char* message = nullptr;  // last status message; null: not checked
};

struct SEditCase {
    const char* name;
    std::vector<std::string> start;
    CTextPos cursor;
    const char* keys;
    std::vector<std::string> expect;
    CTextPos expectCursor;
    SEditExtra x = {};
};

inline std::ostream& operator<<(std::ostream& os, const SEditCase& c) {
    return os << c.name;
}

// Presses `u` until nothing is left to undo; the text must then be the start
// text, byte for byte, final empty line included. Returns the presses.
inline int UndoToStart(CEngine& e, const std::vector<std::string>& startBuffer,
                       const std::string& name) {
    const int beeps = e.Beeps();
    int steps = 0;
    while (e.doc.m_undo.CanUndo() && steps < 10000) {
        e.Keys("u");
        ++steps;
    }
    EXPECT_EQ(BufferLines(e.doc.m_text), startBuffer) << name << ": undo back to the start";
    EXPECT_EQ(e.Beeps(), beeps) << name << ": undo beeped";
    return steps;
}

inline void CheckCase(const SEditCase& c) {
    CEngine e;
    e.Load(c.start);
    e.SetCursor(c.cursor.m_line, c.cursor.m_column);
    const std::vector<std::string> startBuffer = BufferLines(e.doc.m_text);
    e.Keys(c.keys);
    EXPECT_EQ(e.Lines(), c.expect) << c.name;
    EXPECT_EQ(e.Cursor(), c.expectCursor) << c.name;
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand) << c.name;
    if (c.x.reg) {
        EXPECT_EQ(e.view->m_register, c.x.reg) << c.name << ": register";
    }
    EXPECT_EQ(e.Beeps(), c.x.beeps) << c.name << ": beeps";
    if (c.x.message) {
        EXPECT_EQ(e.host.m_statusMessage, c.x.message) << c.name << ": message";
    }
    const int steps = UndoToStart(e, startBuffer, c.name);
    if (c.x.undoSteps >= 0) {
        EXPECT_EQ(steps, c.x.undoSteps) << c.name << ": undo steps";
    }
}
