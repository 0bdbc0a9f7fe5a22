// A desktop shell on a settings file of the test's choosing, with message
// boxes recorded instead of shown, and helpers to read the store back the
// way another program would.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "app/MainFrame.h"
#include "app/Shell.h"

class CHardenWorld {
public:
    CHardenWorld();
    ~CHardenWorld();

    // Starts a shell on settingsFile (empty: Dir()/qorvex.conf).
    bool Start(const QStringList& args = {}, const QString& settingsFile = {});
    void Stop();

    QString Dir() const { return m_dir.path(); }
    QString SettingsFile() const { return m_settingsFile; }
    QString Write(const QString& name, const QByteArray& content) const;

    // Ends a game of the course on screen as the game controller does: the
    // result box, then the records.
    void FinishGame(int strokes, double seconds);

    CQorvexShell& Shell() { return *m_shell; }

    QStringList m_boxes;

private:
    QTemporaryDir m_dir;
    QString m_settingsFile;
    std::unique_ptr<CQorvexShell> m_shell;
};

// The value of a records entry as a fresh reader of the file sees it.
QString StoredValue(const QString& settingsFile, const QString& section, const QString& entry);
// The keystrokes of the 20 history slots of a section, as stored.
QList<int> StoredStrokes(const QString& settingsFile, const QString& section);
