// A host that records every call: used by the tests, the benchmarks and the
// course checker. Settings live in memory; the clock is set by hand.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "vi/Host.h"

class CRecordingHost : public CHost {
public:
    struct CCall {
        std::string m_name;  // "Beep", "SetStatusMessage", "MessageBoxOk", ...
        std::string m_text;  // text argument, or a formatted rectangle
    };

    explicit CRecordingHost(uint32_t seed = 1) : m_random(seed) {}

    void Beep() override;
    void SetStatusMessage(const std::string& text) override;
    void SetIndicator(EIndicator pane, const std::string& text) override;
    void EchoCommandLine(const std::string& line, size_t kept) override;
    void MessageBoxOk(const std::string& text) override;
    bool MessageBoxYesNo(const std::string& text) override;
    void InvalidateRect(EPane pane, const CPixelRect& rect) override;
    void InvalidateBand(EPane pane, int top, int bottom) override;
    void InvalidateAll(EPane pane) override;
    void UpdateNow(EPane pane) override;
    void StartTimer(int periodMs) override;
    void StopTimer() override;
    int64_t ClockMs() override { return m_clock; }
    int Rand() override { return m_random.Next(); }
    bool PollInterruptKey() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void InputMethodOff() override;
    int GetProfileInt(const std::string& section, const std::string& entry, int def) override;
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& def) override;
    bool WriteProfileInt(const std::string& section, const std::string& entry, int value) override;
    bool WriteProfileString(const std::string& section, const std::string& entry,
                            const std::string& value) override;
    void BeginProfileUpdate() override;
    bool EndProfileUpdate(std::string& error) override;
    EClipboardResult SetClipboardText(const std::string& text) override;

    // Every call in order; only calls whose name is in the filter when the
    // filter is not empty (repaints are noisy). SetIndicator is logged only
    // when it changes a pane, and a run of changes to one pane with no other
    // call between them is one entry holding the latest text. The echoes of
    // one command line are one entry too, where the line was opened, holding
    // its latest text, as long as no other message was shown.
    std::vector<CCall> m_calls;
    bool m_recordRepaints = false;

    int m_beeps = 0;
    std::string m_statusMessage;
    // Every message shown, in order; the echoes of one command line are one
    // entry holding its latest text.
    std::vector<std::string> m_statusMessages;
    std::string m_indicators[3];
    std::vector<std::string> m_boxes;  // every message box text, in order
    bool m_yesNoAnswer = true;         // the answer MessageBoxYesNo gives
    bool m_timerRunning = false;
    int m_timerPeriod = 0;
    int64_t m_clock = 0;
    int m_waitCursorDepth = 0;
    int m_inputMethodOffs = 0;
    int m_repaints = 0;
    // Keys the interrupt poll reports: each poll pops one entry; true = an
    // Escape or Space is waiting. Empty: nothing waiting.
    std::vector<bool> m_pollAnswers;
    int m_polls = 0;
    // Settings: section -> entry -> value (integers stored as text, as in a
    // profile file).
    std::map<std::string, std::map<std::string, std::string>> m_profile;
    bool m_profileWritable = true;
    int m_profileUpdates = 0;          // finished BeginProfileUpdate/EndProfileUpdate pairs
    bool m_profileUpdateOpen = false;  // between the two
    std::string m_clipboard;
    EClipboardResult m_clipboardResult = EClipboardResult::Ok;

    CCrtRandom m_random;

protected:
    // Whether the message pane shows the latest echo of a command line, with
    // nothing else shown since.
    bool m_echoOpen = false;

private:
    void Record(const char* name, std::string text);
    size_t m_echoCall = 0;  // the index in m_calls of the open echo's entry
};
