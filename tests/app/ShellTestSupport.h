// A whole desktop shell on a temporary settings store, for the Qt tests.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "app/MainFrame.h"
#include "app/Panes.h"
#include "app/Shell.h"

class CShellWorld {
public:
    CShellWorld();
    ~CShellWorld();

    // Starts a shell on the world's settings file; message boxes are
    // recorded and answered, never shown.
    bool Start(const QStringList& args = {});
    // Ends the shell (as an exit does) and keeps the settings file.
    void Stop();

    // Writes a course file into the temporary directory; returns its path.
    QString WriteCourse(const QString& name, const QByteArray& content);

    CQorvexShell& Shell() { return *m_shell; }
    CMainFrame& Frame() { return *m_shell->Frame(); }
    CViEditView& View() { return m_shell->View(); }
    CGameController& Game() { return m_shell->Game(); }
    CEditPane& Edit() { return *Frame().EditPane(); }

    // Waits until the window is exposed and active, so that shortcuts work.
    bool WaitActive();
    // Lets posted work (the abort after an open) run.
    static void Settle();

    QString SettingsFile() const { return m_dir.filePath(QStringLiteral("qorvex.conf")); }
    QString Dir() const { return m_dir.path(); }

    QStringList m_boxes;  // texts of the message boxes, in order
    bool m_yesNoAnswer = true;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<CQorvexShell> m_shell;
};

// The UTF-8 form of a Shift-JIS literal.
QString FromSjis(const char* sjis);
