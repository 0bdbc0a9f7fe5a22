// The engine session on a host (CRecordingHost, or a quieter one for timing
// the engine alone), for the benchmark programs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/QorvexSession.h"
#include "vi/RecordingHost.h"

// A host that drops what the desktop would show: the engine's own work is
// what is measured.
class CQuietHost : public CRecordingHost {
public:
    void SetStatusMessage(const std::string&) override {}
    void EchoCommandLine(const std::string&, size_t) override {}
    void MessageBoxOk(const std::string&) override {}
    void InvalidateRect(EPane, const CPixelRect&) override {}
    void InvalidateBand(EPane, int, int) override {}
    void InvalidateAll(EPane) override {}
    void UpdateNow(EPane) override {}
    void SetIndicator(EIndicator, const std::string&) override {}
    void Beep() override {}
};

template <class Host = CRecordingHost>
struct TBenchEngine {
    Host host;
    CQorvexSession session{host};
    CQorvexDoc& doc = session.Doc();
    CViEditView* const view = &session.View();
    CGameController* const game = &session.Game();

    TBenchEngine() = default;
    // An editing question on lines (the text gets the final empty line a
    // loaded text has) whose target is never reached, with the game running.
    explicit TBenchEngine(const std::vector<std::string>& lines) { session.LoadEditing(lines, {}); }
    void Key(char c) { view->ProcessKey(static_cast<uint8_t>(c), 1); }
    void Type(const std::string& keys) { session.TypeBytes(keys); }
};
