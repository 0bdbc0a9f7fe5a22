// What can still be read from a store that the settings reader refuses as a
// whole: one line without '=' or a section name without its ']' (a store cut
// short just after a value's name, a stray line) would otherwise set every
// record and the recent files aside.
#pragma once

#include <QByteArray>

class QSettings;

// The lines of an INI text that the reader takes: blank lines, section
// names with their ']', and lines "name=value" under such a section (or
// before the first one). A section whose name line is damaged is dropped
// with its values, which cannot be told apart from those of the section
// above it; comment lines go too.
QByteArray ReadableIniLines(const QByteArray& text);

// True when text holds a line that ReadableIniLines would drop for being
// unreadable (comments are readable).
bool HasUnreadableLine(const QByteArray& text);

// Copies every value that ReadableIniLines keeps of the file damaged into
// the store into (not yet written through) and returns how many there
// were; 0 when even those lines are refused.
int SalvageStore(const QString& damaged, QSettings& into);
