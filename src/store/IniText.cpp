#include "store/IniText.h"

#include <sys/stat.h>

#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>
#include <cctype>
#include <cstring>

namespace {

// text through a QSettings of its own, with changes applied and written
// back in QSettings' format; values, when given, gets the values of group.
// False when QSettings refuses text.
bool ThroughSettings(QByteArray& text, const QString& group, const CIniChanges& changes,
                     QMap<QString, QVariant>* values = nullptr) {
    QTemporaryFile file;
    if (!file.open()) return false;
    file.write(text);
    file.close();
    {
        QSettings settings(file.fileName(), QSettings::IniFormat);
        const QStringList keys = settings.allKeys();
        if (settings.status() != QSettings::NoError) return false;
        if (values) {
            const QString prefix = group + QLatin1Char('/');
            for (const QString& key : keys)
                if (key.startsWith(prefix))
                    values->insert(key.mid(prefix.size()), settings.value(key));
        }
        if (changes.isEmpty()) return true;
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            const QString key = group + QLatin1Char('/') + it.key();
            if (it.value().isValid())
                settings.setValue(key, it.value());
            else
                settings.remove(key);
        }
        settings.sync();
        if (settings.status() != QSettings::NoError) return false;
    }
    // By name: QSettings replaced the file, which the temporary file's own
    // handle would still see as it was.
    QFile written(file.fileName());
    if (!written.open(QIODevice::ReadOnly)) return false;
    text = written.readAll();
    return true;
}

}  // namespace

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
    QFile in(path);
    Reset(in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray());
    m_stamp = StampOf(path);
}

// The section's name line as QSettings writes it: the first line of a store
// that holds one value of the group.
QByteArray CIniText::Header(const QString& group) {
    const auto known = m_headers.constFind(group);
    if (known != m_headers.cend()) return *known;
    QByteArray probe;
    if (!ThroughSettings(probe, group, {{QStringLiteral("probe"), 0}})) return {};
    const qsizetype eol = probe.indexOf('\n');
    return m_headers[group] = probe.left(eol < 0 ? probe.size() : eol).trimmed();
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
    for (const CRange& r : Ranges(Header(group)))
        section += QByteArrayView(m_text).sliced(r.begin, r.end - r.begin);
    return section;
}

QVariant CIniText::Value(const QString& group, const QString& name) {
    auto parsed = m_parsed.find(group);
    if (parsed == m_parsed.end()) {
        QByteArray section = SectionBytes(group);
        QMap<QString, QVariant> values;
        ThroughSettings(section, group, {}, &values);
        parsed = m_parsed.insert(group, values);
    }
    return parsed->value(name);
}

bool CIniText::Change(const QString& group, const CIniChanges& changes) {
    const QByteArray header = Header(group);
    if (header.isEmpty()) return false;
    QByteArray section = SectionBytes(group);
    if (!ThroughSettings(section, group, changes)) return false;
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
    return true;
}

bool CIniText::Save(const QString& path) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(m_text) != m_text.size() || !out.commit()) {
        Invalidate();
        return false;
    }
    m_stamp = StampOf(path);
    return true;
}
