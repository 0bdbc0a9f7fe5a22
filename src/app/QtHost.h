// The core's host on Qt: status bar, message boxes, repaints, the game timer,
// the clock, the beep, the settings store, the clipboard, the wait cursor
// and the input method.
#pragma once

#include <QElapsedTimer>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/Beeper.h"
#include "vi/Host.h"

class QLockFile;
class QSettings;
class QWidget;
class CMainFrame;
class CEditPane;
class CViEditView;

// The settings group of a section name: '/' and '\' are written as %2F and
// %5C, so that no name reaches into another group of the store.
QString SettingsGroupName(const std::string& section);

class CQtHost : public CHost {
public:
    // settingsFile empty: the user's store of organisation "Ostrevik",
    // application "qorvex" (~/.config/Ostrevik/qorvex.conf).
    explicit CQtHost(const QString& settingsFile = {});
    ~CQtHost() override;

    void Attach(CMainFrame* frame, CEditPane* edit, QWidget* target, CViEditView* view);

    void Beep() override;
    void SetStatusMessage(const std::string& text) override;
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
    // The records update: a lock file beside the store keeps other running
    // instances out, the store is re-read first and written through after,
    // and its status is checked (QSettings writes through a temporary file
    // that replaces the store, so a crash never leaves it half-written).
    void BeginProfileUpdate() override;
    bool EndProfileUpdate(std::string& error) override;
    EClipboardResult SetClipboardText(const std::string& text) override;

    // A settings file that could not be read at start-up is moved aside and
    // a new one begun; this tells the player so (Shift-JIS), once, and is
    // empty otherwise.
    std::string TakeStartupNotice() { return std::exchange(m_startupNotice, std::string()); }

    QSettings& Settings() { return *m_settings; }
    CBeeper& Beeper() { return m_beeper; }
    QTimer& GameTimer() { return m_timer; }

    // Tests answer message boxes here instead of showing them; the text is
    // in UTF-8 form.
    std::function<void(const QString&)> m_messageBoxOkHook;
    std::function<bool(const QString&)> m_messageBoxYesNoHook;

private:
    QWidget* PaneWidget(EPane pane) const;
    QString Key(const std::string& section, const std::string& entry) const;

    void OpenSettings();

    QString m_settingsFile;  // empty: the user's store
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<QLockFile> m_updateLock;
    std::string m_startupNotice;
    CMainFrame* m_frame = nullptr;
    CEditPane* m_edit = nullptr;
    QWidget* m_target = nullptr;
    CViEditView* m_view = nullptr;
    QRegion m_pending[2];
    QTimer m_timer;
    QElapsedTimer m_clock;
    CBeeper m_beeper;
    CCrtRandom m_random;
    int m_waitDepth = 0;
};
