/*
 * Sorts the lines of an INI text into readable and unreadable ones by their form alone, without
 * parsing values. The same pass serves two ends: it tells whether a store is damaged, and it cuts
 * a damaged store down to its readable lines before ReadIniText parses them and the values go into
 * a new store.
 */
#include "store/StoreSalvage.h"

#include <QFile>
#include <QSettings>

#include "store/IniText.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArrayView Trimmed(QByteArrayView line) {
    while (!line.isEmpty() && IsBlank(line.front()))
        line = line.sliced(1);
    while (!line.isEmpty() && IsBlank(line.back()))
        line.chop(1);
    return line;
}

}  // namespace

namespace {

enum class ELine { Kept, Comment, Unreadable };

// Calls take(line, kind) for every line of text, its ends trimmed.
template <typename Take>
void ClassifyLines(const QByteArray& text, Take take) {
    // A name line without ']' leaves the values after it without a known group, so they are
    // unreadable until the next name line: of "[a", "x=1", "[b]", "y=2" the last two are kept.
    bool sectionReadable = true;  // the values before the first section
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        // "\r\n" ends two lines here, the second one empty; an empty line counts as Kept, so it
        // never marks a text as damaged.
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        const QByteArrayView line = Trimmed(QByteArrayView(text).sliced(start, end - start));
        start = end + 1;
        ELine kind = ELine::Kept;
        if (line.startsWith('[')) {
            sectionReadable = line.contains(']');
            kind = sectionReadable ? ELine::Kept : ELine::Unreadable;
        } else if (line.startsWith(';')) {
            kind = ELine::Comment;
        } else if (!line.isEmpty()) {
            const qsizetype eq = line.indexOf('=');
            // "=5" and "abc" have no name and are unreadable; "a=" is kept as an empty value.
            const bool named = eq > 0 && !Trimmed(line.first(eq)).isEmpty();
            kind = sectionReadable && named ? ELine::Kept : ELine::Unreadable;
        }
        if (!take(line, kind)) return;
    }
}

}  // namespace

QByteArray ReadableIniLines(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size());
    ClassifyLines(text, [&out](QByteArrayView line, ELine kind) {
        if (kind == ELine::Kept) {
            out += line;
            out += '\n';
        }
        return true;
    });
    return out;
}

bool HasUnreadableLine(const QByteArray& text) {
    bool found = false;
    ClassifyLines(text, [&found](QByteArrayView, ELine kind) {
        found = kind == ELine::Unreadable;
        return !found;
    });
    return found;
}

int SalvageStore(const QString& damaged, QSettings& into) {
    QFile in(damaged);
    if (!in.open(QIODevice::ReadOnly)) return 0;
    QMap<QString, QVariant> values;
    if (ReadIniText(ReadableIniLines(in.readAll()), values) != EIniResult::Done) return 0;
    // setValue only queues the values; into writes them to its file by the time it is destroyed.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        into.setValue(it.key(), it.value());
    return static_cast<int>(values.size());
}
