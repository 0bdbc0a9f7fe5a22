// The store's INI text as it was last read from or written to its file,
// with where each section lies. A section is parsed by QSettings itself, in
// its own format, when it is first read or changed; a change replaces that
// section alone and keeps every other byte, so reading one course's records
// and entering a game cost the course's own section plus one scan and copy
// of the text, whatever else the store holds.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVariant>
#include <vector>

// Values of one group to set; an invalid QVariant removes the value.
using CIniChanges = QMap<QString, QVariant>;

class CIniText {
public:
    // Reads the file at path unless it is the one last read or written
    // (same size, time and inode); a missing file is an empty text.
    void Load(const QString& path);
    // Forgets the text, so that the next Load reads the file.
    void Invalidate() { m_stamp = {}; }

    const QByteArray& Bytes() const { return m_text; }

    // The value as QSettings reads it; invalid when missing, or when its
    // section holds a line that QSettings refuses.
    QVariant Value(const QString& group, const QString& name);

    // Applies changes to the section of group (every copy of it, should a
    // hand-edited store hold the section twice, becomes one at the place of
    // the first; a missing section is added at the end). False, the text
    // unchanged, when the section holds a line that QSettings refuses.
    bool Change(const QString& group, const CIniChanges& changes);

    // Writes the text through a temporary file that replaces the file at
    // path whole, so that a crash never leaves it half-written.
    bool Save(const QString& path);

private:
    struct CRange {
        qsizetype begin;
        qsizetype end;
    };
    struct CStamp {
        qint64 size = -1;
        qint64 mtimeNs = 0;
        ino_t inode = 0;
        bool operator==(const CStamp&) const = default;
    };
    static CStamp StampOf(const QString& path);

    void Reset(QByteArray text);
    QByteArray Header(const QString& group);
    const std::vector<CRange>& Ranges(const QByteArray& header);
    QByteArray SectionBytes(const QString& group);

    QByteArray m_text;
    CStamp m_stamp;
    bool m_indexed = false;
    QHash<QByteArray, std::vector<CRange>> m_sections;  // name line -> ranges
    QHash<QString, QByteArray> m_headers;               // group -> name line
    QHash<QString, QMap<QString, QVariant>> m_parsed;   // group -> values
};
