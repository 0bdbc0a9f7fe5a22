// The one narrow interface through which the core reaches the desktop. The Qt
// shell implements it; tests and the course checker use CRecordingHost.
// All texts crossing it are Shift-JIS bytes, as everywhere in the core.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A pixel rectangle of a pane; right and bottom are exclusive.
struct CPixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const CPixelRect&, const CPixelRect&) = default;
};

enum class EPane { Edit, Target };

// The three indicator panes of the status bar, left to right after the
// message pane.
enum class EIndicator { Strokes, Time, Question };

enum class EClipboardResult { Ok, OpenFailed, SetFailed };

class CHost {
public:
    virtual ~CHost() = default;

    // A refused key or an empty operator range: 2000 Hz for 100 ms.
    virtual void Beep() = 0;

    // Status bar.
    virtual void SetStatusMessage(const std::string& text) = 0;
    virtual void SetIndicator(EIndicator pane, const std::string& text) = 0;
    // The open command line, shown in the message pane after every key typed
    // into it. line is the whole text as shown; its first kept bytes are
    // those of the engine's previous echo of the same line, the rest is new
    // (kept is 0 for a line just opened). Each echo either appends to the
    // previous one or cuts it short, never both. A host that keeps the pane's
    // text applies only the change while nothing else was shown since its
    // previous echo, so typing a long line costs its length, not its square;
    // this default shows the whole line. Closing the line (a message, or an
    // empty pane) is a SetStatusMessage.
    virtual void EchoCommandLine(const std::string& line, size_t /*kept*/) {
        SetStatusMessage(line);
    }

    // Modal message boxes titled "qorvex".
    virtual void MessageBoxOk(const std::string& text) = 0;
    virtual bool MessageBoxYesNo(const std::string& text) = 0;

    // Repaint requests. A line band spans the full client width.
    virtual void InvalidateRect(EPane pane, const CPixelRect& rect) = 0;
    virtual void InvalidateBand(EPane pane, int top, int bottom) = 0;
    virtual void InvalidateAll(EPane pane) = 0;
    virtual void UpdateNow(EPane pane) = 0;

    // The game's periodic timer; the host calls CGameController::GameTimerProc on
    // every tick. Starting it again replaces the running one.
    virtual void StartTimer(int periodMs) = 0;
    virtual void StopTimer() = 0;

    // Monotonic wall clock in milliseconds.
    virtual int64_t ClockMs() = 0;

    // Next random value, 0 to 32767.
    virtual int Rand() = 0;

    // True when an Escape or a Space is waiting in the input queue; consumes it.
    // Nothing else of the window runs while polling.
    virtual bool PollInterruptKey() = 0;

    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;

    // End any composition and switch the input method off.
    virtual void InputMethodOff() = 0;

    // Settings store: sections of named integer and string values.
    virtual int GetProfileInt(const std::string& section, const std::string& entry, int def) = 0;
    virtual std::string GetProfileString(const std::string& section, const std::string& entry,
                                         const std::string& def) = 0;
    virtual bool WriteProfileInt(const std::string& section, const std::string& entry,
                                 int value) = 0;
    virtual bool WriteProfileString(const std::string& section, const std::string& entry,
                                    const std::string& value) = 0;
    // Brackets a read-modify-write of the store (a game entering the
    // records): the begin brings the store up to date with what other
    // running instances of the program wrote and keeps them from writing
    // until the end; the end writes the store through to disk. The end is
    // false, with the reason in error (Shift-JIS), when the store could not
    // be written.
    virtual void BeginProfileUpdate() {}
    // Reads the store again: another running instance may have entered a
    // game since it was read. Called before records are compared or shown.
    virtual void RefreshProfile() {}
    virtual bool EndProfileUpdate(std::string& error) {
        error.clear();
        return true;
    }

    virtual EClipboardResult SetClipboardText(const std::string& text) = 0;
};

// Brings shown, the previous echo of a command line, to line by the change
// of an EchoCommandLine call: it keeps its first kept bytes and takes the
// rest of line. A text shorter than kept was not that echo: it takes line.
inline void ApplyCommandLineEcho(std::string& shown, const std::string& line, size_t kept) {
    if (kept > shown.size() || kept > line.size()) {
        shown = line;
        return;
    }
    shown.resize(kept);
    shown.append(line, kept, std::string::npos);
}

// The C run-time's classic generator: state := state * 214013 + 2531011
// (mod 2^32), value := (state >> 16) & 0x7FFF. Values 0 to 32767, so every
// "r mod n" draw matches across platforms.
class CCrtRandom {
public:
    explicit CCrtRandom(uint32_t seed = 1) : m_state(seed) {}
    void Seed(uint32_t seed) { m_state = seed; }
    int Next() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFF);
    }

private:
    uint32_t m_state;
};
