#include "store/IniText.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>
#include <atomic>
#include <cctype>
#include <cstring>

namespace {

// A file in memory only (memfd), named through /proc/self/fd for QSettings
// to read. Each gets a modification time of its own: QSettings keeps what it
// read of a file by name, size and time, and a later file may reuse the
// number of an earlier one.
class CMemoryFile {
public:
    explicit CMemoryFile(const QByteArray& text) : m_fd(::memfd_create("qorvex-ini", MFD_CLOEXEC)) {
        if (m_fd < 0) return;
        for (qsizetype done = 0; done < text.size();) {
            const ssize_t n = ::write(m_fd, text.constData() + done, size_t(text.size() - done));
            if (n <= 0) {
                Close();
                return;
            }
            done += n;
        }
        static std::atomic<qint64> stamp{1};
        const timespec times[2] = {{stamp++, 0}, {stamp++, 0}};
        if (::futimens(m_fd, times) != 0) Close();
    }
    ~CMemoryFile() { Close(); }
    CMemoryFile(const CMemoryFile&) = delete;
    CMemoryFile& operator=(const CMemoryFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    QString Name() const { return QStringLiteral("/proc/self/fd/%1").arg(m_fd); }

private:
    void Close() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    int m_fd;
};

bool IsPlainKeyChar(char16_t ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '_' || ch == '-' || ch == '.';
}

// values with changes applied to group, as a read of the changed text must
// give them.
bool HoldsChanges(const QMap<QString, QVariant>& before, const QMap<QString, QVariant>& after,
                  const QString& group, const CIniChanges& changes) {
    QMap<QString, QVariant> want = before;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        const QString key = group + QLatin1Char('/') + it.key();
        if (it.value().isValid())
            want.insert(key, it.value());
        else
            want.remove(key);
    }
    if (want.keys() != after.keys()) return false;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        const QString key = group + QLatin1Char('/') + it.key();
        if (it.value().isValid() && after.value(key).toString() != it.value().toString())
            return false;
    }
    return true;
}

// text (a section as QSettings wrote it) with changes applied to group,
// passed through a QSettings of its own in a scratch file named from
// scratch: the writer of QSettings needs a file on disk. The text read back
// is checked to hold every value, as QSettings does not report every failed
// write.
EIniResult WriteThroughSettings(QByteArray& text, const QString& group, const CIniChanges& changes,
                                const QString& scratch, QString& error) {
    QMap<QString, QVariant> before;
    const EIniResult read = ReadIniText(text, before);
    if (read != EIniResult::Done) {
        error = QStringLiteral("a section could not be read");
        return read;
    }
    QTemporaryFile file(scratch + QStringLiteral(".section-XXXXXX"));
    if (!file.open() || file.write(text) != text.size() || !file.flush()) {
        error = file.errorString();
        return EIniResult::Failed;
    }
    file.close();
    {
        QSettings settings(file.fileName(), QSettings::IniFormat);
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            const QString key = group + QLatin1Char('/') + it.key();
            if (it.value().isValid())
                settings.setValue(key, it.value());
            else
                settings.remove(key);
        }
        settings.sync();
    }
    // By name: QSettings replaced the file, which the temporary file's own
    // handle would still see as it was.
    QFile written(file.fileName());
    QByteArray out;
    if (written.open(QIODevice::ReadOnly)) out = written.readAll();
    QMap<QString, QVariant> after;
    if (!written.isOpen() || written.error() != QFileDevice::NoError ||
        ReadIniText(out, after) != EIniResult::Done ||
        !HoldsChanges(before, after, group, changes)) {
        error = QStringLiteral("a scratch file beside it could not be written");
        return EIniResult::Failed;
    }
    text = std::move(out);
    return EIniResult::Done;
}

}  // namespace

EIniResult ReadIniText(const QByteArray& text, QMap<QString, QVariant>& values) {
    values.clear();
    if (text.isEmpty()) return EIniResult::Done;
    const CMemoryFile file(text);
    // QSettings reads a file it cannot open as an empty one.
    if (!file.IsOpen() || !QFile::exists(file.Name())) return EIniResult::Failed;
    const QSettings settings(file.Name(), QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    if (settings.status() != QSettings::NoError) return EIniResult::Refused;
    for (const QString& key : keys)
        values.insert(key, settings.value(key));
    return EIniResult::Done;
}

// As QSettings escapes a group name for its name line: plain characters
// kept, '/' written as '\\', other Latin-1 ones as %XX and the rest as
// %UXXXX; the group "General" is written "[%General]", as "[General]" holds
// the values outside any group.
QByteArray IniSectionLine(const QString& group) {
    static const char kHex[] = "0123456789ABCDEF";
    QByteArray name;
    for (const QChar c : group) {
        const char16_t ch = c.unicode();
        if (ch == '/') {
            name += '\\';
        } else if (IsPlainKeyChar(ch)) {
            name += char(ch);
        } else if (ch <= 0xFF) {
            name += '%';
            name += kHex[ch / 16];
            name += kHex[ch % 16];
        } else {
            name += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                name += kHex[(ch >> shift) & 0xF];
        }
    }
    if (name.isEmpty()) return "[General]";
    if (name.compare("general", Qt::CaseInsensitive) == 0) return "[%General]";
    return '[' + name + ']';
}

CIniText::CStamp CIniText::StampOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {st.st_size, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, st.st_ino};
}

void CIniText::Reset(QByteArray text) {
    m_text = std::move(text);
    m_indexed = false;
    m_sections.clear();
    m_parsed.clear();
}

void CIniText::Load(const QString& path) {
    const CStamp stamp = StampOf(path);
    if (stamp.size >= 0 && stamp == m_stamp) return;
    m_scratch = path;
    QFile in(path);
    Reset(in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray());
    m_stamp = StampOf(path);
}

// Each section runs from its name line to the next section's. A name line
// is a '[' with only blanks before it on its line; '[' is rare elsewhere, so
// the scan runs at the speed of a byte search rather than line by line.
const std::vector<CIniText::CRange>& CIniText::Ranges(const QByteArray& header) {
    if (!m_indexed) {
        m_sections.clear();
        QByteArray current;  // the name line of the section being passed
        const char* const text = m_text.constData();
        const qsizetype size = m_text.size();
        qsizetype pos = 0;
        while (pos < size) {
            const void* bracket = std::memchr(text + pos, '[', size_t(size - pos));
            if (!bracket) break;
            const qsizetype at = static_cast<const char*>(bracket) - text;
            qsizetype begin = at;
            while (begin > 0 && text[begin - 1] != '\n' && std::isspace(uchar(text[begin - 1])))
                --begin;
            qsizetype end = m_text.indexOf('\n', at);
            end = end < 0 ? size : end + 1;
            if (begin == 0 || text[begin - 1] == '\n') {
                if (!current.isEmpty()) m_sections[current].back().end = begin;
                current = QByteArrayView(text + at, end - at).trimmed().toByteArray();
                m_sections[current].push_back({begin, size});
            }
            pos = end;
        }
        m_indexed = true;
    }
    static const std::vector<CRange> kNone;
    const auto it = m_sections.constFind(header);
    return it == m_sections.cend() ? kNone : *it;
}

QByteArray CIniText::SectionBytes(const QString& group) {
    QByteArray section;
    for (const CRange& r : Ranges(IniSectionLine(group)))
        section += QByteArrayView(m_text).sliced(r.begin, r.end - r.begin);
    return section;
}

QVariant CIniText::Value(const QString& group, const QString& name) {
    auto parsed = m_parsed.find(group);
    if (parsed == m_parsed.end()) {
        QMap<QString, QVariant> all;
        const EIniResult read = ReadIniText(SectionBytes(group), all);
        if (read == EIniResult::Failed) {
            m_unread.insert(group);
            return {};
        }
        m_unread.remove(group);
        QMap<QString, QVariant> values;
        const QString prefix = group + QLatin1Char('/');
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (it.key().startsWith(prefix)) values.insert(it.key().mid(prefix.size()), it.value());
        parsed = m_parsed.insert(group, values);
    }
    return parsed->value(name);
}

EIniResult CIniText::Change(const QString& group, const CIniChanges& changes) {
    if (m_unread.contains(group)) return EIniResult::Unread;
    const QByteArray header = IniSectionLine(group);
    QByteArray section = SectionBytes(group);
    const EIniResult through = WriteThroughSettings(section, group, changes, m_scratch, m_error);
    if (through != EIniResult::Done) return through;
    const std::vector<CRange> ranges = Ranges(header);
    QByteArray out;
    if (ranges.empty()) {
        out = m_text;
        if (!section.isEmpty()) {
            if (!out.isEmpty() && !out.endsWith('\n')) out += '\n';
            if (!out.isEmpty()) out += '\n';
            out += section;
        }
    } else {
        if (!section.isEmpty() && ranges.front().end < m_text.size()) section += '\n';
        out.reserve(m_text.size() + section.size());
        out += QByteArrayView(m_text).first(ranges.front().begin);
        out += section;
        qsizetype from = ranges.front().end;
        for (size_t i = 1; i < ranges.size(); ++i) {
            out += QByteArrayView(m_text).sliced(from, ranges[i].begin - from);
            from = ranges[i].end;
        }
        out += QByteArrayView(m_text).sliced(from);
    }
    Reset(std::move(out));
    return EIniResult::Done;
}

// Unbuffered, so that every write reaches the file at once and its failure
// is seen: a buffered QSaveFile writes its last bytes in commit(), which
// renames the file over the old one even when that write failed.
bool CIniText::Save(const QString& path) {
    QSaveFile out(path);
    const bool saved = out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                       out.write(m_text) == m_text.size() && out.error() == QFileDevice::NoError &&
                       out.commit();
    if (!saved) {
        m_error = out.errorString();
        out.cancelWriting();
        Invalidate();
        return false;
    }
    m_error.clear();
    m_stamp = StampOf(path);
    return true;
}
