// Small helpers shared by the dialogs: text conversion from the core's
// Shift-JIS bytes and the Japanese user-interface font.
#pragma once

#include <QFont>
#include <QString>
#include <string>

class QLineEdit;
class QWidget;

// Shift-JIS bytes of the core to a displayable string.
QString SjisToQString(const std::string& sjis);

// The given font with the Japanese gothic faces put first, so that kana and
// kanji render with matching metrics; the point size is kept.
QFont JapaneseUiFont(const QFont& base);

// A bordered, read-only, right-aligned field wide enough for sample at the
// widget's font.
QLineEdit* MakeFigureField(QWidget* parent, const QString& sample);
