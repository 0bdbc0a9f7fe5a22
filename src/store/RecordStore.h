// The settings and records store that every front end of the program shares
// (the window and the terminal alike), on QtCore only.
//
// One INI file, by default ~/.config/Ostrevik/qorvex.conf (organisation
// "Ostrevik", application "qorvex"): the section "Settings" (the value
// "lineNumber"), the group "Recent File List" (File1 to File4) and one
// records section per course ("record", "rec_" + title). Section and value
// names and values come in as the core's Shift-JIS bytes.
//
// Use:
//   CRecordStore store;                     // opens the file; a damaged one
//   notice = store.TakeStartupNotice();     // is set aside: tell the player
//   store.GetInt / GetString / WriteInt / WriteString
//   store.BeginUpdate(); ...reads, writes...; store.EndUpdate(error);
//       brackets the entry of a game: other running instances are locked
//       out (a lock file beside the store), the store is re-read first so
//       their games are kept, and written through to disk at the end.
//   store.RecentFiles() / SetRecentFiles(), store.Sync() for the settings.
//   store.Reload() before records are shown: what other instances wrote.
// Writes are kept until EndUpdate, Sync or the destructor, which change only
// the sections written to and copy the rest of the file unchanged; reading
// parses only the sections read. Not thread-safe: one object per front end,
// used from its main thread.
#pragma once

#include <QMap>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <string>
#include <utility>

#include "store/IniText.h"

class QLockFile;

// The settings group of a section name: '/' and '\' are written as %2F and
// %5C, so that no name reaches into another group of the store.
QString SettingsGroupName(const std::string& section);

class CRecordStore {
public:
    static constexpr int kRecentFiles = 4;

    // file empty: the user's store.
    explicit CRecordStore(const QString& file = {});
    ~CRecordStore();
    CRecordStore(const CRecordStore&) = delete;
    CRecordStore& operator=(const CRecordStore&) = delete;

    int GetInt(const std::string& section, const std::string& entry, int def);
    std::string GetString(const std::string& section, const std::string& entry,
                          const std::string& def);
    // False when the store is known not to be writable.
    bool WriteInt(const std::string& section, const std::string& entry, int value);
    bool WriteString(const std::string& section, const std::string& entry,
                     const std::string& value);

    void BeginUpdate();
    // Reads the file again (what other instances wrote); values written here
    // and not yet committed stay as written.
    void Reload();
    // False, with the reason in error (Shift-JIS), when the store could not
    // be written; then what was written since BeginUpdate is set apart, so
    // that reads give the file's values again (the game keeps its games and
    // enters them again with the next update). Set apart, it is written at
    // the end when no later update came, unless the failure was a read
    // that failed: values made from that are never written.
    bool EndUpdate(std::string& error);

    // The recent-file list, newest first, at most kRecentFiles entries.
    QStringList RecentFiles();
    void SetRecentFiles(const QStringList& files);
    // Writes what was changed through to disk.
    void Sync();

    // What happened to the store at start that the player must be told
    // (Shift-JIS), once; empty when it opened normally.
    std::string TakeStartupNotice() { return std::exchange(m_startupNotice, std::string()); }

private:
    void SetDamagedStoreAside();
    // The value as written last, by this object or in the file.
    QVariant Value(const QString& group, const QString& name);
    // Keeps the value for the next Commit; false when the store is known not
    // to be writable.
    bool SetValue(const QString& group, const QString& name, const QVariant& value);
    enum class ECommit { Done, NotUsed, Damaged, Unread, Unwritable };
    ECommit Commit();

    QString m_file;
    // Why the file is not used (see StoreFileProblem); while it is not,
    // nothing is read or written.
    QString m_problem;
    CIniText m_ini;  // the file as last read or written
    // Values written and not yet in the file, by group and name.
    QMap<QString, CIniChanges> m_pending;
    ECommit m_lastCommit = ECommit::Done;
    std::unique_ptr<QLockFile> m_updateLock;
    bool m_updating = false;
    QSet<QString> m_updateGroups;  // the groups written since BeginUpdate
    // What the last failed update wrote, for the destructor to try again.
    QMap<QString, CIniChanges> m_retryAtEnd;
    std::string m_startupNotice;
};
