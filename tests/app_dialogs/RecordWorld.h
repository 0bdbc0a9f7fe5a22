// The core objects of one course for the dialog tests: a recording host with
// an in-memory settings store, the application with its records, the
// document of the built-in course and its edit view.
#pragma once

#include <string>

#include "game/CmdStat.h"
#include "game/QorvexSession.h"
#include "vi/RecordingHost.h"

class CRecordWorld {
public:
    // A fresh store.
    CRecordWorld();
    // Another run of the program on the store of an earlier one: loads the
    // records saved there.
    explicit CRecordWorld(const CRecordingHost& earlier);

    // One finished game with the given result.
    void Play(double seconds, int strokes, const CCmdStat& stat = {});
    // One whole game played through the engine: keys (key notation) typed
    // in command mode from the first line, then dd, which ends the game;
    // seconds pass on the clock meanwhile. The game is played on a course
    // "drill.qvx" of one editing question, which stays loaded (with its own
    // records) afterwards. False when the game did not end.
    bool PlayKeys(const std::string& keys, double seconds = 30.0);

    CRecordingHost host;
    CQorvexSession session{host};
    CQorvexApp& app = session.App();
    CQorvexDoc& doc = session.Doc();
    CViEditView* const view = &session.View();
    CGameController* const game = &session.Game();

private:
    void Init();
};
