#include "store/RecordStore.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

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

QString Key(const std::string& section, const std::string& entry) {
    return SettingsGroupName(section) + QLatin1Char('/') + SettingsGroupName(entry);
}

QString RecentKey(int number) {
    return kRecentGroup + QStringLiteral("/File%1").arg(number);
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

}  // namespace

// The user's store where QSettings keeps organisation "Ostrevik",
// application "qorvex". Named here rather than left to QSettings so that the
// file can be checked before anything opens it.
QString DefaultStoreFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Ostrevik/qorvex.conf");
}

CRecordStore::CRecordStore(const QString& file)
    : m_file(file.isEmpty() ? DefaultStoreFile() : file) {
    m_problem = StoreFileProblem(m_file);
    if (!m_problem.isEmpty()) {
        m_startupNotice = "the settings file '" + UiToSjis(m_file) +
                          "' is not used: " + UiToSjis(m_problem) +
                          "; the settings and records are not saved";
        return;
    }
    Open();
    m_settings->childGroups();  // reads the file if the constructor did not
    if (m_settings->status() == QSettings::FormatError) SetDamagedStoreAside();
}

CRecordStore::~CRecordStore() = default;

void CRecordStore::Open() {
    m_settings = std::make_unique<QSettings>(m_file, QSettings::IniFormat);
}

// QSettings never writes over a file it cannot read, so the records of every
// later game would be lost. The damaged file is kept for the player under a
// name of its own, and a new store begun with every value that could still
// be read from it.
void CRecordStore::SetDamagedStoreAside() {
    m_settings.reset();
    const QString kept = KeepDamagedCopy(m_file);
    Open();
    const std::string file = "the settings file '" + UiToSjis(m_file) + "' could not be read";
    if (kept.isEmpty()) {
        m_startupNotice = file + "; the records cannot be saved";
        return;
    }
    const int recovered = SalvageStore(kept, *m_settings);
    m_settings->sync();
    m_startupNotice = file + "; it was kept as '" + UiToSjis(kept) + "' and a new one begun";
    if (recovered > 0)
        m_startupNotice += " with the " + std::to_string(recovered) + " values that could be read";
}

QString CRecordStore::FileName() const {
    return m_file;
}

int CRecordStore::GetInt(const std::string& section, const std::string& entry, int def) {
    if (!m_settings) return def;
    const QVariant v = m_settings->value(Key(section, entry));
    if (!v.isValid()) return def;
    bool ok = false;
    const int value = v.toInt(&ok);
    return ok ? value : def;
}

std::string CRecordStore::GetString(const std::string& section, const std::string& entry,
                                    const std::string& def) {
    if (!m_settings) return def;
    const QVariant v = m_settings->value(Key(section, entry));
    if (!v.isValid()) return def;
    return UiToSjis(v.toString());
}

bool CRecordStore::WriteInt(const std::string& section, const std::string& entry, int value) {
    if (!m_settings) return false;
    m_settings->setValue(Key(section, entry), value);
    return m_settings->status() == QSettings::NoError;
}

bool CRecordStore::WriteString(const std::string& section, const std::string& entry,
                               const std::string& value) {
    if (!m_settings) return false;
    m_settings->setValue(Key(section, entry), SjisToUi(value));
    return m_settings->status() == QSettings::NoError;
}

void CRecordStore::BeginUpdate() {
    // The file may have been replaced by something that must not be read
    // since the start (reading a named pipe would block).
    m_problem = StoreFileProblem(m_file);
    if (!m_problem.isEmpty()) return;
    if (!m_settings) Open();
    RemoveEmptyStaleLock(FileName() + QStringLiteral(".records-lock"));
    RemoveEmptyStaleLock(FileName() + QStringLiteral(".lock"));
    // Another instance holds the lock only while it enters a game; a lock
    // left by a crashed one is stale and taken over. When the lock cannot
    // be had in time the update goes ahead without it rather than lose the
    // game.
    m_updateLock = std::make_unique<QLockFile>(FileName() + QStringLiteral(".records-lock"));
    m_updateLock->setStaleLockTime(10000);
    if (!m_updateLock->tryLock(5000)) m_updateLock.reset();
    // A QSettings keeps the first error it met for good: a store that failed
    // once is opened afresh, so that a later good write is seen as one (the
    // changes not yet written stay with the file, not with the object).
    if (m_settings->status() != QSettings::NoError) Open();
    m_settings->sync();  // takes in what the others wrote
}

bool CRecordStore::EndUpdate(std::string& error) {
    error.clear();
    if (!m_problem.isEmpty() || !m_settings) {
        error = "the settings file '" + UiToSjis(m_file) + "' is not used: " + UiToSjis(m_problem);
        return false;
    }
    m_settings->sync();
    const QSettings::Status status = m_settings->status();
    m_updateLock.reset();
    if (status == QSettings::NoError) return true;
    const std::string file = UiToSjis(FileName());
    if (status == QSettings::FormatError)
        error = "the settings file '" + file + "' is damaged; it was left as it is";
    else
        error = "the settings file '" + file + "' cannot be written";
    return false;
}

QStringList CRecordStore::RecentFiles() {
    QStringList out;
    if (!m_settings) return out;
    for (int i = 1; i <= kRecentFiles; ++i) {
        const QString p = m_settings->value(RecentKey(i)).toString();
        if (!p.isEmpty() && !out.contains(p)) out.push_back(p);
    }
    return out;
}

void CRecordStore::SetRecentFiles(const QStringList& files) {
    if (!m_settings || !StoreFileProblem(m_file).isEmpty()) return;
    for (int i = 1; i <= kRecentFiles; ++i) {
        if (i <= files.size())
            m_settings->setValue(RecentKey(i), files[i - 1]);
        else
            m_settings->remove(RecentKey(i));
    }
    m_settings->sync();
}

void CRecordStore::Sync() {
    if (m_settings && StoreFileProblem(m_file).isEmpty()) m_settings->sync();
}
