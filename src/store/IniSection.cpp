#include "store/IniSection.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryFile>
#include <vector>

namespace {

struct CRange {
    qsizetype begin;
    qsizetype end;
};

QByteArrayView TrimmedLine(const QByteArray& text, qsizetype begin, qsizetype end) {
    QByteArrayView line = QByteArrayView(text).sliced(begin, end - begin);
    return line.trimmed();
}

// The byte ranges of the sections whose name line is header, each from its
// name line to the next section's.
std::vector<CRange> SectionRanges(const QByteArray& text, QByteArrayView header) {
    std::vector<CRange> out;
    bool inside = false;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf('\n', pos);
        end = end < 0 ? text.size() : end + 1;
        const QByteArrayView line = TrimmedLine(text, pos, end);
        if (line.startsWith('[')) {
            if (inside) out.back().end = pos;
            inside = line == header;
            if (inside) out.push_back({pos, text.size()});
        }
        pos = end;
    }
    return out;
}

// text through a QSettings of its own: changes applied, written back in
// QSettings' format. False when QSettings refuses text.
bool RewriteThroughSettings(QByteArray& text, const QString& group, const CIniChanges& changes) {
    QTemporaryFile file;
    if (!file.open()) return false;
    file.write(text);
    file.close();
    {
        QSettings settings(file.fileName(), QSettings::IniFormat);
        settings.childGroups();
        if (settings.status() != QSettings::NoError) return false;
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

bool ChangeIniSection(QByteArray& text, const QString& group, const CIniChanges& changes) {
    // The section's name line as QSettings writes it: the first line of a
    // store that holds one value of the group.
    QByteArray probe;
    if (!RewriteThroughSettings(probe, group, {{QStringLiteral("probe"), 0}})) return false;
    const qsizetype eol = probe.indexOf('\n');
    const QByteArray header = probe.left(eol < 0 ? probe.size() : eol).trimmed();

    const std::vector<CRange> ranges = SectionRanges(text, header);
    QByteArray section;
    for (const CRange& r : ranges)
        section += QByteArrayView(text).sliced(r.begin, r.end - r.begin);
    if (!RewriteThroughSettings(section, group, changes)) return false;
    if (ranges.empty()) {
        if (section.isEmpty()) return true;
        if (!text.isEmpty() && !text.endsWith('\n')) text += '\n';
        if (!text.isEmpty()) text += '\n';
        text += section;
        return true;
    }
    if (!section.isEmpty() && ranges.front().end < text.size()) section += '\n';

    QByteArray out;
    out.reserve(text.size() + section.size());
    out += QByteArrayView(text).first(ranges.front().begin);
    out += section;
    qsizetype from = ranges.front().end;
    for (size_t i = 1; i < ranges.size(); ++i) {
        out += QByteArrayView(text).sliced(from, ranges[i].begin - from);
        from = ranges[i].end;
    }
    out += QByteArrayView(text).sliced(from);
    text = std::move(out);
    return true;
}
