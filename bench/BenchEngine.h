// An application, a document and an edit view on a host (CRecordingHost, or
// a quieter one for timing the engine alone), for the benchmark programs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/QorvexApp.h"
#include "game/QorvexDoc.h"
#include "vi/RecordingHost.h"
#include "vi/ViEditView.h"

// A host that drops what the desktop would show: the engine's own work is
// what is measured.
class CQuietHost : public CRecordingHost {
public:
    void SetStatusMessage(const std::string&) override {}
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
    CQorvexApp app{host};
    CQorvexDoc doc{app, host};
    std::unique_ptr<CViEditView> view;

    TBenchEngine() {
        app.m_pDoc = &doc;
        view = std::make_unique<CViEditView>(app, doc, host);
    }
    // An editing question on lines (the text gets the final empty line a
    // loaded text has) whose target is never reached, with the game running.
    explicit TBenchEngine(const std::vector<std::string>& lines) : TBenchEngine() {
        std::vector<std::string> text = lines;
        text.emplace_back();
        doc.m_text.SetLines(text);
        doc.m_target.SetLines({"\x01never reached", ""});
        doc.m_undo.Clear();
        doc.m_editQuestion = true;
        view->m_lineCount = doc.m_text.GetLineCount();
        Play();
    }
    // Marks the game as running on the first question, without drawing a
    // target or a cursor.
    void Play() {
        view->m_playing = true;
        view->m_questionNo = 1;
        view->ResetCmdState();
        view->m_curPos = CTextPos(0, 0);
    }
    void Key(char c) { view->ProcessKey(static_cast<uint8_t>(c), 1); }
    void Type(const std::string& keys) {
        for (char c : keys)
            Key(c);
    }
};
