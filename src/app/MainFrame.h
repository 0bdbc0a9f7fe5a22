// The main window: menus, accelerators, tool bar, status bar with the message
// pane and three indicators, the splitter with both panes, file drops.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <cstddef>
#include <string>
#include <vector>
#include "app/HelpWindow.h"
#include "app/MessagePane.h"

#include "vi/Host.h"

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class CEditPane;
class CTargetPane;
class CQorvexShell;
class CViCmdListToggle;
class CHost;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CQorvexShell& shell);
    ~CMainFrame() override;

    CEditPane* EditPane() const { return m_edit; }
    CTargetPane* TargetPane() const { return m_target; }
    QSplitter* Splitter() const { return m_wndSplitter; }
    QToolBar* ToolBar() const { return m_wndToolBar; }
    CMessagePane* MessagePane() const { return m_message; }
    QLabel* ModePane() const { return m_mode; }
    QLabel* Indicator(EIndicator pane) const { return m_indicators[static_cast<int>(pane)]; }

    void SetStatusMessage(const QString& text);
    void EchoCommandLine(const std::string& line, size_t kept);
    void SetIndicator(EIndicator pane, const QString& text);

    // Enables the start and abort commands (only while the edit pane is the
    // active pane), sets the check marks.
    void UpdateCommandUI();
    void UpdateRecentMenu();
    // The window's size and place and the edit pane's share of the width,
    // kept in the store's settings for the next start.
    void SaveLayout(CHost& host);
    void RestoreLayout(CHost& host);

    // The actions of the commands, by their command names (tests, tool bar).
    QAction* Action(const QString& name) const;
    const std::vector<QAction*>& SwallowedKeys() const { return m_swallowed; }
    const std::vector<QAction*>& RecentActions() const { return m_recentActions; }

    // The pane that serves the pane commands: the one that last had the focus.
    EPane ActivePane() const { return m_activePane; }
    void ActivatePane(EPane pane);

    void OnRecord();
    void RefreshRecords();
    void OnAppAbout();
    void OnRecordChart();
    // Starts a drill game of the category the player under-uses most.
    void OnDrill();
    // The course title the review window names.
    std::string ReviewTitle();
    // The review of the last game (F7).
    void OnReview();
    void OnHelp();
    CHelpWindow* HelpWindow() const { return m_help; }
    CViCmdListToggle* ViCmdList() const { return m_viCmdList; }

protected:
    // A lone Alt press or release during a game never reaches the menu bar,
    // which would take the keyboard away from the edit pane; Alt with a
    // letter and F10 open the menus as ever.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* MakeAction(const QString& name, const QString& text, const QString& commandString,
                        const QKeySequence& shortcut = {});
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateClient();
    void CreateHiddenCommands();
    void OnGameStart();
    void OnGameAbort();
    // F3: the question solved last, once more from its start (no record).
    void OnGameAgain();

    CQorvexShell& m_shell;
    QSplitter* m_wndSplitter = nullptr;
    CEditPane* m_edit = nullptr;
    CTargetPane* m_target = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    CMessagePane* m_message = nullptr;
    QLabel* m_mode = nullptr;
    QLabel* m_indicators[3] = {};
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentPlaceholder = nullptr;
    std::vector<QAction*> m_recentActions;
    std::vector<QAction*> m_swallowed;
    EPane m_activePane = EPane::Edit;
    CViCmdListToggle* m_viCmdList = nullptr;
    QPointer<CHelpWindow> m_help;
    QMetaObject::Connection m_focusConnection;
    // A game was running after the last key: its end opens the review.
    bool m_wasPlaying = false;
};
