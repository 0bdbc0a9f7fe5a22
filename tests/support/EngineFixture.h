// A whole engine on a recording host: application, document and edit view.
// Load a text, place the cursor, feed keys in notation, read the result.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/QorvexSession.h"
#include "vi/RecordingHost.h"

// The session of a recording host, with short names for the tests.
class CEngine {
public:
    explicit CEngine(uint32_t seed = 1);

    // Loads lines as the document loads a text: each line in front of the
    // last line, so the text ends with one extra empty line. With edit true
    // the question is an editing question (target = target lines, or a
    // target that is never reached when none are given). The game is marked
    // as running without drawing a target or a cursor.
    void Load(const std::vector<std::string>& lines, bool edit = true,
              const std::vector<std::string>& target = {});
    void SetCursor(int line, int column) { session.SetCursor(CTextPos(line, column)); }
    // Feeds keys given in key notation through ProcessKey, one at a time.
    void Keys(const std::string& notation) { session.Type(notation); }

    // Lines of the edit text without the final empty line the document adds
    // (when that line is empty).
    std::vector<std::string> Lines() const { return session.Lines(); }
    CTextPos Cursor() const { return view->m_curPos; }
    int Beeps() const { return host.m_beeps; }

    CRecordingHost host;
    CQorvexSession session;
    CQorvexApp& app;
    CQorvexDoc& doc;
    CViEditView* const view;
    CGameController* const game;
};

// Builds a text buffer the way the document builds texts.
void FillBuffer(CTextBuffer& buf, const std::vector<std::string>& lines);
// All lines of a buffer, the final one included.
std::vector<std::string> BufferLines(const CTextBuffer& buf);
