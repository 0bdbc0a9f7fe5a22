#include "store/RecordStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include "store/IniText.h"
#include "store/StoreFile.h"
#include "store/StoreSalvage.h"
#include "store/UiText.h"

QString SettingsGroupName(const std::string& section) {
    QString name = SjisToUi(section);
    name.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    name.replace(QLatin1Char('\\'), QStringLiteral("%5C"));
    return name;
}

namespace {

const QString kRecentGroup = QStringLiteral("Recent File List");

QString RecentName(int number) {
    return QStringLiteral("File%1").arg(number);
}

// A lock file is created empty and its owner's process id written into it
// at once; a process killed in between leaves an empty one, which QLockFile
// takes for a live lock until it is 30 s old, so that every save would
// hang that long. An empty lock older than a second is such a leftover.
void RemoveEmptyStaleLock(const QString& path) {
    for (int waited = 0; waited < 1500; waited += 50) {
        const QFileInfo info(path);
        if (!info.exists() || info.size() > 0) return;
        if (info.lastModified().msecsTo(QDateTime::currentDateTime()) > 1000) {
            QFile::remove(path);
            return;
        }
        QThread::msleep(50);  // a live owner fills it in a moment
    }
}

// Another instance holds a lock only while it writes or enters a game; a
// lock left by a crashed one is stale and taken over. When a lock cannot be
// had in time the write goes ahead without it rather than lose the game.
std::unique_ptr<QLockFile> TakeLock(const QString& path) {
    RemoveEmptyStaleLock(path);
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(10000);
    if (!lock->tryLock(5000)) lock.reset();
    return lock;
}

// The user's store where QSettings keeps organisation "Ostrevik",
// application "qorvex". Named here rather than left to QSettings so that the
// file can be checked before anything opens it.
QString DefaultStoreFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Ostrevik/qorvex.conf");
}

}  // namespace

CRecordStore::CRecordStore(const QString& file)
    : m_file(file.isEmpty() ? DefaultStoreFile() : file) {
    m_problem = StoreFileProblem(m_file);
    if (!m_problem.isEmpty()) {
        m_startupNotice = "the settings file '" + UiToSjis(m_file) +
                          "' is not used: " + UiToSjis(m_problem) +
                          "; the settings and records are not saved";
        return;
    }
    // Damage is looked for line by line here: QSettings would find it only
    // by parsing every section, which a large store makes slow.
    m_ini.Load(m_file);
    if (HasUnreadableLine(m_ini.Bytes())) SetDamagedStoreAside();
}

CRecordStore::~CRecordStore() {
    for (auto it = m_retryAtEnd.cbegin(); it != m_retryAtEnd.cend(); ++it)
        if (!m_pending.contains(it.key())) m_pending.insert(it.key(), it.value());
    Commit();
}

// A store with lines QSettings cannot read is not written into: it is kept
// for the player under a name of its own, and a new store begun with every
// value that could still be read from it.
void CRecordStore::SetDamagedStoreAside() {
    const QString kept = KeepDamagedCopy(m_file);
    const std::string file = "the settings file '" + UiToSjis(m_file) + "' could not be read";
    if (kept.isEmpty()) {
        m_startupNotice = file + "; the records cannot be saved";
        return;
    }
    int recovered = 0;
    {
        QSettings begun(m_file, QSettings::IniFormat);
        recovered = SalvageStore(kept, begun);
    }
    m_ini.Load(m_file);
    m_startupNotice = file + "; it was kept as '" + UiToSjis(kept) + "' and a new one begun";
    if (recovered > 0)
        m_startupNotice += " with the " + std::to_string(recovered) + " values that could be read";
}

QVariant CRecordStore::Value(const QString& group, const QString& name) {
    const auto changes = m_pending.constFind(group);
    if (changes != m_pending.cend()) {
        const auto it = changes->constFind(name);
        if (it != changes->cend()) return *it;
    }
    return m_ini.Value(group, name);
}

bool CRecordStore::SetValue(const QString& group, const QString& name, const QVariant& value) {
    m_pending[group][name] = value;
    if (m_updating) m_updateGroups.insert(group);
    return m_problem.isEmpty() && m_lastCommit == ECommit::Done;
}

int CRecordStore::GetInt(const std::string& section, const std::string& entry, int def) {
    const QVariant v = Value(SettingsGroupName(section), SettingsGroupName(entry));
    if (!v.isValid()) return def;
    bool ok = false;
    const int value = v.toInt(&ok);
    return ok ? value : def;
}

std::string CRecordStore::GetString(const std::string& section, const std::string& entry,
                                    const std::string& def) {
    const QVariant v = Value(SettingsGroupName(section), SettingsGroupName(entry));
    if (!v.isValid()) return def;
    return UiToSjis(v.toString());
}

bool CRecordStore::WriteInt(const std::string& section, const std::string& entry, int value) {
    return SetValue(SettingsGroupName(section), SettingsGroupName(entry), value);
}

bool CRecordStore::WriteString(const std::string& section, const std::string& entry,
                               const std::string& value) {
    return SetValue(SettingsGroupName(section), SettingsGroupName(entry), SjisToUi(value));
}

// Writes the changes into the file: under QSettings' own lock, the file as
// it is now on disk (with what other instances wrote) gets the changed
// sections replaced and the rest copied unchanged. On any failure the file
// is left as it was and the changes are kept for the next try.
CRecordStore::ECommit CRecordStore::Commit() {
    if (m_pending.isEmpty()) return ECommit::Done;
    m_problem = StoreFileProblem(m_file);
    if (!m_problem.isEmpty()) return ECommit::NotUsed;
    const std::unique_ptr<QLockFile> lock = TakeLock(m_file + QStringLiteral(".lock"));
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    m_ini.Load(m_file);
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        const EIniResult changed = m_ini.Change(it.key(), it.value());
        if (changed != EIniResult::Done) {
            m_ini.Invalidate();
            if (changed == EIniResult::Refused) return ECommit::Damaged;
            return changed == EIniResult::Unread ? ECommit::Unread : ECommit::Unwritable;
        }
    }
    if (!m_ini.Save(m_file)) return ECommit::Unwritable;
    m_pending.clear();
    return ECommit::Done;
}

void CRecordStore::BeginUpdate() {
    // The file may have been replaced by something that must not be read
    // since the start (reading a named pipe would block).
    m_updating = true;
    m_updateGroups.clear();
    m_retryAtEnd.clear();  // the game enters those games again
    m_problem = StoreFileProblem(m_file);
    if (!m_problem.isEmpty()) return;
    m_updateLock = TakeLock(m_file + QStringLiteral(".records-lock"));
    m_ini.Load(m_file);  // takes in what the others wrote
}

void CRecordStore::Reload() {
    m_problem = StoreFileProblem(m_file);
    if (m_problem.isEmpty()) m_ini.Load(m_file);
}

bool CRecordStore::EndUpdate(std::string& error) {
    error.clear();
    m_lastCommit = m_problem.isEmpty() ? Commit() : ECommit::NotUsed;
    m_updateLock.reset();
    m_updating = false;
    if (m_lastCommit != ECommit::Done)
        for (const QString& group : std::as_const(m_updateGroups)) {
            if (m_lastCommit != ECommit::Unread) m_retryAtEnd.insert(group, m_pending.value(group));
            m_pending.remove(group);
        }
    m_updateGroups.clear();
    const std::string file = "the settings file '" + UiToSjis(m_file) + "'";
    switch (m_lastCommit) {
        case ECommit::Done:
            return true;
        case ECommit::NotUsed:
            error = file + " is not used: " + UiToSjis(m_problem);
            break;
        case ECommit::Damaged:
            error = file + " is damaged; it was left as it is";
            break;
        case ECommit::Unread:
            error = file + " could not be read; it was left as it is";
            break;
        case ECommit::Unwritable:
            error = file + " cannot be written (" + UiToSjis(m_ini.Error()) +
                    "); it was left as it was";
            break;
    }
    return false;
}

QStringList CRecordStore::RecentFiles() {
    QStringList out;
    for (int i = 1; i <= kRecentFiles; ++i) {
        const QString p = Value(kRecentGroup, RecentName(i)).toString();
        if (!p.isEmpty() && !out.contains(p)) out.push_back(p);
    }
    return out;
}

void CRecordStore::SetRecentFiles(const QStringList& files) {
    for (int i = 1; i <= kRecentFiles; ++i)
        SetValue(kRecentGroup, RecentName(i),
                 i <= files.size() ? QVariant(files[i - 1]) : QVariant());
    Sync();
}

void CRecordStore::Sync() {
    m_lastCommit = Commit();
}
