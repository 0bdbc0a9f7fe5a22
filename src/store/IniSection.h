// One section of the store's INI text changed in place: the rest of the
// text is copied byte for byte, so entering a game costs the course's own
// section plus a copy, whatever else the store holds, and the section is
// read and written by QSettings itself, in its own format.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

// Values of one group to set; an invalid QVariant removes the value.
using CIniChanges = QMap<QString, QVariant>;

// Applies changes to the section of group in text (every copy of it, should
// a hand-edited store hold the section twice, becomes one at the place of the
// first; a missing section is added at the end). False, text unchanged,
// when the section holds a line that QSettings refuses.
bool ChangeIniSection(QByteArray& text, const QString& group, const CIniChanges& changes);
