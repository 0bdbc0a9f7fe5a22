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
#include <QSet>
#include <QString>
#include <QVariant>
#include <vector>

// Values of one group to set; an invalid QVariant removes the value.
using CIniChanges = QMap<QString, QVariant>;

enum class EIniResult {
    Done,
    Refused,  // QSettings refuses a line of the text
    Failed,   // the text could not be passed through QSettings (no memory, no room)
    Unread,   // a change of a group whose last read failed
};

// Every value of an INI text as QSettings reads it, by its full key ("group/name"). The
// text goes to QSettings through a file that lives in memory only, so that a full disk
// or a full temporary folder cannot make it read as empty.
EIniResult ReadIniText(const QByteArray& text, QMap<QString, QVariant>& values);

// The name line QSettings writes for a group ("[rec_a%20b]").
QByteArray IniSectionLine(const QString& group);

class CIniText {
public:
    // Reads the file at path unless it is the one last read or written
    // (same size, time and inode); a missing file is an empty text. The
    // changes are passed through QSettings in a scratch file beside it.
    void Load(const QString& path);
    // Forgets the text, so that the next Load reads the file.
    void Invalidate() { m_stamp = {}; }

    const QByteArray& Bytes() const { return m_text; }

    // The value as QSettings reads it; invalid when missing, when its
    // section holds a line that QSettings refuses, or when the section could
    // not be read (then the group is marked unread until a read of it works).
    QVariant Value(const QString& group, const QString& name);

    // Applies changes to the section of group (every copy of it, should a
    // hand-edited store hold the section twice, becomes one at the place of
    // the first; a missing section is added at the end). The text is
    // unchanged unless Done: Refused when the section holds a line that
    // QSettings refuses, Failed (Error() says why) when it could not be
    // passed through QSettings, Unread when the last read of the group
    // failed, so that values the game took for missing are never written
    // over the stored ones.
    EIniResult Change(const QString& group, const CIniChanges& changes);

    // Writes the text through a temporary file that replaces the file at
    // path whole, so that a crash never leaves it half-written; every write
    // is checked, so that a full disk leaves the old file as it was. On
    // failure, Error() says why.
    bool Save(const QString& path);
    const QString& Error() const { return m_error; }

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
    const std::vector<CRange>& Ranges(const QByteArray& header);
    QByteArray SectionBytes(const QString& group);

    QByteArray m_text;
    CStamp m_stamp;
    QString m_scratch;  // the file last loaded: scratch files are made beside it
    QString m_error;
    QSet<QString> m_unread;  // groups whose last read failed
    bool m_indexed = false;
    QHash<QByteArray, std::vector<CRange>> m_sections;  // name line -> ranges
    QHash<QString, QByteArray> m_headers;               // group -> name line
    QHash<QString, QMap<QString, QVariant>> m_parsed;   // group -> values
};
