// One engine session: the application, the document, the edit view and the
// target view on a host, wired the way every front end needs them. The shell,
// the course checker, the tests, the fuzz targets and the benchmarks all
// build their engine here instead of wiring the objects by hand.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameController.h"
#include "game/QorvexApp.h"
#include "game/QorvexDoc.h"
#include "game/TargetView.h"
#include "vi/ViEditView.h"

class CHost;

class CQorvexSession {
public:
    // toSjis: the document's UTF-8 to Shift-JIS conversion (unset: UTF-8
    // files with non-ASCII text are refused).
    explicit CQorvexSession(CHost& host, Utf8ToSjisFn toSjis = {});
    CQorvexSession(const CQorvexSession&) = delete;
    CQorvexSession& operator=(const CQorvexSession&) = delete;

    // An editing question in a running game: start lines and target lines
    // (none: a goal that is never reached) loaded as the document loads
    // texts, with the final empty line; the undo history cleared, the game
    // marked as running on question 1 without drawing a target or a cursor,
    // the command state reset and the cursor at 1:0.
    void LoadEditing(const std::vector<std::string>& start,
                     const std::optional<std::vector<std::string>>& target);
    // A course of one editing question, the game not started: title shown as
    // the course name, start lines, target lines or none (never reached).
    // The lists are taken over by the course's question list, not copied,
    // and the question's texts show their lines (a block of them is copied
    // when it first changes).
    void LoadOwnQuestion(const std::string& title, CLineList&& start, CLineList* target);
    // Marks the game as running on question 1 without what a start does
    // (no drawing, timer or random cursor): the command state reset and the
    // cursor at 1:0.
    void MarkRunning();
    // Starts a game as the key g does while no game runs.
    void StartGame() { m_game.GameKeyEntry('g'); }

    // Puts the cursor at pos (line from 0, byte column) and both display
    // columns on it; pos must lie inside the text.
    void SetCursor(CTextPos pos);
    // Feeds keys given in key notation through the view, one at a time.
    void Type(std::string_view notation);
    // Feeds key bytes as they are.
    void TypeBytes(std::string_view keys);

    // The edit text as shown: every line, less the final empty line.
    std::vector<std::string> Lines() const;

    CHost& Host() const { return m_host; }
    CQorvexApp& App() { return m_app; }
    CQorvexDoc& Doc() { return m_doc; }
    const CQorvexDoc& Doc() const { return m_doc; }
    CViEditView& View() { return m_view; }
    const CViEditView& View() const { return m_view; }
    CGameController& Game() { return m_game; }
    const CGameController& Game() const { return m_game; }
    CTargetView& TargetView() { return m_targetView; }

private:
    CHost& m_host;
    CQorvexApp m_app;
    CQorvexDoc m_doc;
    CViEditView m_view;
    CGameController m_game;
    CTargetView m_targetView;
};
