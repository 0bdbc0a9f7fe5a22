// A whole engine on a recording host for the fuzz targets: the session the
// shell uses, plus the checks the
// targets make after every step. A failed check prints what broke and aborts,
// which libFuzzer reports as a finding with the input that caused it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/Draw.h"
#include "game/PaneScroll.h"
#include "game/QorvexSession.h"
#include "vi/RecordingHost.h"

// Prints the message and aborts when cond is false.
#define FUZZ_CHECK(cond, ...)                                            \
    do {                                                                 \
        if (!(cond)) ::FuzzFail(__FILE__, __LINE__, #cond, __VA_ARGS__); \
    } while (0)

[[noreturn]] void FuzzFail(const char* file, int line, const char* cond, const char* fmt, ...)
    __attribute__((format(printf, 4, 5)));

// A drawing surface that only checks what it is given lies inside the pane
// the text could occupy and inside the window it shows, and counts the calls.
class CCheckingSurface : public CDrawSurface {
public:
    explicit CCheckingSurface(const CGridWindow& window) : m_window(window) {}
    CGridWindow Window() const override { return m_window; }
    void DrawText(int x, int y, std::string_view sjis, CColor color) override;
    void InvertRect(const CPixelRect& rect) override;
    void FrameRect(const CPixelRect& rect, CColor color) override;
    int m_calls = 0;
    CGridWindow m_window;
};

class CFuzzEngine {
public:
    explicit CFuzzEngine(uint32_t seed = 1);
    ~CFuzzEngine();
    CFuzzEngine(const CFuzzEngine&) = delete;
    CFuzzEngine& operator=(const CFuzzEngine&) = delete;

    // The built-in course, its first game started.
    void StartBuiltin();
    // An editing question made of the given start and target lines (no
    // target: one that is never reached), loaded as the document loads texts
    // and marked as running.
    void LoadEditing(const std::vector<std::string>& lines,
                     const std::vector<std::string>& target = {});

    // Feeds one key and checks the engine's invariants afterwards.
    void Key(uint8_t ch);
    void Keys(std::string_view bytes);
    // Leaves insert, replace and command-line mode and closes an open undo
    // group, so that the history holds only finished changes.
    void Settle();
    // Paints both panes on a checking surface.
    void Draw();

    // The invariants after every key: at least one line, the cursor on a line
    // and inside it (on a character's first byte in command mode), the view's
    // line count equal to the buffer's.
    void CheckInvariants() const;

    std::string Text() const { return doc.m_text.ToString(); }

    std::string m_fed;       // every key fed so far, for the report of a failure
    CPaneScrolls m_scrolls;  // the scrolls Draw() follows, kept as a front end keeps them

    CRecordingHost host;
    CQorvexSession session;
    CQorvexApp& app;
    CQorvexDoc& doc;
    CViEditView* const view;
    CGameController* const game;
    CTargetView& target;
};

// A temporary file of this process, removed when the object goes.
class CTempFile {
public:
    explicit CTempFile(const char* suffix);
    ~CTempFile();
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;
    bool Write(const uint8_t* data, size_t size) const;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
