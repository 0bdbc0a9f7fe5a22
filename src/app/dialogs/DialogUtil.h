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

// A face of Latin letters in which U+005C is a backslash (the Japanese
// gothic faces draw it as a yen sign); empty when none is installed.
QString BackslashFace();

// The given font with that face first, then the Japanese gothic faces, so
// that a backslash reads as one and kana and kanji render with matching
// metrics; the point size is kept.
QFont JapaneseUiFont(const QFont& base);

// The label of a command-category counter (an ECmdCategory), as the
// statistics dialog and the record chart show it.
QString CategoryLabel(int index);

// Moves a top-level window beside anchor's window: to its right when the
// screen has room there, else to its left, else inside the screen's right
// edge; top edges aligned.
void PlaceBeside(QWidget* window, const QWidget* anchor);
// A window placed beside the main window is narrowed to the room there down
// to this width; below it, to this height; with less room on every side it
// lies beside it on the screen's edge.
constexpr int kPlaceMinWidth = 320;
constexpr int kPlaceMinHeight = 200;
// Moves a top-level window to the centre of anchor's window, kept on screen.
void CentreOn(QWidget* window, const QWidget* anchor);

// A bordered, read-only, right-aligned field wide enough for sample at the
// widget's font.
QLineEdit* MakeFigureField(QWidget* parent, const QString& sample);
