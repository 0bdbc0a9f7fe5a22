// The core's host on Qt: status bar, message boxes, repaints, the game timer,
// the clock, the beep, the clipboard, the wait cursor and the input method;
// the settings and records calls go to the shared store (store/).
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/Beeper.h"
#include "store/RecordStore.h"
#include "vi/Host.h"

class QWidget;
class CMainFrame;
class CEditPane;
class CGameController;

class CQtHost : public CHost {
public:
    // settingsFile empty: the user's store of organisation "Ostrevik",
    // application "qorvex" (~/.config/Ostrevik/qorvex.conf).
    explicit CQtHost(const QString& settingsFile = {});
    ~CQtHost() override;

    void Attach(CMainFrame* frame, CEditPane* edit, QWidget* target, CGameController* game);

    void Beep() override;
    void SetStatusMessage(const std::string& text) override;
    void EchoCommandLine(const std::string& line, size_t kept) override;
    void SetIndicator(EIndicator pane, const std::string& text) override;
    void MessageBoxOk(const std::string& text) override;
    bool MessageBoxYesNo(const std::string& text) override;
    void InvalidateRect(EPane pane, const CPixelRect& rect) override;
    void InvalidateBand(EPane pane, int top, int bottom) override;
    void InvalidateAll(EPane pane) override;
    void UpdateNow(EPane pane) override;
    void StartTimer(int periodMs) override;
    void StopTimer() override;
    int64_t ClockMs() override;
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
    // The records update of the store (CRecordStore::BeginUpdate).
    void BeginProfileUpdate() override;
    void RefreshProfile() override;
    bool EndProfileUpdate(std::string& error) override;
    EClipboardResult SetClipboardText(const std::string& text) override;

    CRecordStore& Store() { return m_store; }
    CBeeper& Beeper() { return m_beeper; }
    // The visible bell: every beep also flashes the edit pane's frame.
    bool m_visualBell = true;

    // Tests answer message boxes here instead of showing them; the text is
    // in UTF-8 form.
    std::function<void(const QString&)> m_messageBoxOkHook;
    std::function<bool(const QString&)> m_messageBoxYesNoHook;

private:
    QWidget* PaneWidget(EPane pane) const;

    CRecordStore m_store;
    CMainFrame* m_frame = nullptr;
    CEditPane* m_edit = nullptr;
    QWidget* m_target = nullptr;
    CGameController* m_game = nullptr;
    QTimer m_timer;
    QElapsedTimer m_clock;
    CBeeper m_beeper;
    CCrtRandom m_random;
    int m_waitDepth = 0;
};
