// The core's host in a terminal: it keeps what the engine shows (the status
// message, the three indicators, repaint requests, the bell) for the front
// end to draw, keeps time with the steady clock, and keeps settings and
// records in the store the window uses, so that games played in either show
// in both.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "vi/Host.h"

class CRecordStore;

class CTermHost : public CHost {
public:
    // store null: settings live in memory (tests).
    explicit CTermHost(CRecordStore* store, uint32_t seed);

    void Beep() override { ++m_pendingBells; }
    void SetStatusMessage(const std::string& text) override;
    void SetIndicator(EIndicator pane, const std::string& text) override;
    void EchoCommandLine(const std::string& line, size_t kept) override;
    void MessageBoxOk(const std::string& text) override;
    bool MessageBoxYesNo(const std::string& text) override;
    void InvalidateRect(EPane, const CPixelRect&) override { m_dirty = true; }
    void InvalidateBand(EPane, int, int) override { m_dirty = true; }
    void InvalidateAll(EPane) override { m_dirty = true; }
    void UpdateNow(EPane) override {}
    void StartTimer(int periodMs) override;
    void StopTimer() override { m_timerPeriod = 0; }
    int64_t ClockMs() override;
    int Rand() override { return m_random.Next(); }
    bool PollInterruptKey() override { return m_pollInterrupt && m_pollInterrupt(); }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void InputMethodOff() override {}
    int GetProfileInt(const std::string& section, const std::string& entry, int def) override;
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& def) override;
    bool WriteProfileInt(const std::string& section, const std::string& entry, int value) override;
    bool WriteProfileString(const std::string& section, const std::string& entry,
                            const std::string& value) override;
    void BeginProfileUpdate() override;
    void RefreshProfile() override;
    bool EndProfileUpdate(std::string& error) override;
    EClipboardResult SetClipboardText(const std::string& text) override;

    // The game asks for a timer of 10 ms for its clock; a terminal ticks it
    // at a rate a person reads, so that an idle game writes little.
    static constexpr int kClockPeriodMs = 100;

    // What the front end draws (Shift-JIS).
    std::string m_status;
    std::string m_indicators[3];
    bool m_dirty = true;        // the panes or the layout changed: a whole frame
    bool m_statusDirty = true;  // only the status row changed (a message, the clock)
    int m_pendingBells = 0;     // beeps not yet rung
    int m_timerPeriod = 0;      // 0: no timer runs

    // Set by the front end: the modal boxes, the interrupt poll and the
    // clipboard. Without them a box is answered at once (OK, No).
    std::function<void(const std::string&)> m_messageBoxOk;
    std::function<bool(const std::string&)> m_messageBoxYesNo;
    std::function<bool()> m_pollInterrupt;
    std::function<EClipboardResult(const std::string&)> m_clipboard;

    // Tests set the clock by hand: when set, ClockMs counts from it.
    int64_t* m_manualClock = nullptr;

    // While the program is suspended the clock stands still: the game's time
    // counts only what the player could play.
    void PauseClock();
    void ResumeClock();

private:
    bool m_echoOpen = false;  // m_status is the latest command-line echo
    CRecordStore* m_store;
    std::map<std::string, std::map<std::string, std::string>> m_memory;
    CCrtRandom m_random;
    std::chrono::steady_clock::time_point m_start;
    int64_t m_pausedAt = -1;  // the running clock when it was paused; -1 while it runs
    int64_t m_pausedFor = 0;  // the time spent paused before
    int64_t RunningClockMs();
};
