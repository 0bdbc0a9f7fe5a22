// The desktop application: the core's application object, document and both
// views on a Qt host, the main window, start-up, opening courses, the recent
// files and the line-number setting.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/QtHost.h"
#include "game/QorvexSession.h"

class CMainFrame;

class CQorvexShell : public QObject {
    Q_OBJECT
public:
    static constexpr int kRecentFiles = CRecordStore::kRecentFiles;

    // settingsFile empty: the user's settings store.
    explicit CQorvexShell(const QString& settingsFile = {});
    ~CQorvexShell() override;

    // Start-up: reads the settings, builds the window, loads the built-in
    // course or the course file of the arguments (the first argument that is
    // not an option), and shows the window. False when the file cannot be
    // opened: the program then ends without a window.
    bool InitInstance(const QStringList& args, bool show = true);

    // Every way of opening a course goes through here: the Open dialog, the
    // recent files, a drop, the course library. While a game runs the
    // player is asked first (No, the answer of Enter, goes on with the game);
    // a game that runs is aborted once the file has been opened.
    bool OpenDocumentFile(const QString& path);
    // File New: the built-in course, asked first as an open is.
    void OnFileNew();
    // The Open command: asks for a file, then opens it.
    void OnFileOpen();
    void OpenRecentFile(int index);

    void OnLineNumber();
    // The visible bell setting ("Settings", "visualBell", on by default).
    void OnVisualBell();

    const QStringList& RecentFiles() const { return m_recent; }
    QString Caption() const;

    CQtHost& Host() { return *m_host; }
    CQorvexApp& App() { return m_session->App(); }
    CQorvexDoc& Doc() { return m_session->Doc(); }
    CViEditView& View() { return m_session->View(); }
    CGameController& Game() { return m_session->Game(); }
    CTargetView& TargetView() { return m_session->TargetView(); }
    CMainFrame* Frame() { return m_frame.get(); }

    // Tests choose the file of the Open dialog here instead of showing it.
    std::function<QString()> m_openDialogHook;

signals:
    void documentChanged();

private:
    void LoadRecentFiles();
    void SaveRecentFiles();
    void AddRecentFile(const QString& path);
    void AfterCourseLoaded();
    // True when no game runs or the player agrees to abort it.
    bool MayLeaveGame();
    // Opens a course file without asking.
    bool LoadCourseFile(const QString& path);
    // A course of the library names the one after it for the end of a game.
    void NameNextCourse(const QString& path);
    void PostAbort();
    std::string m_loadedPath;  // the last course file opened, as the file system names it
    std::string m_lastCourse;  // the course file on screen; empty for the built-in course

    std::unique_ptr<CQtHost> m_host;
    std::unique_ptr<CQorvexSession> m_session;
    std::unique_ptr<CMainFrame> m_frame;
    QStringList m_recent;
};
