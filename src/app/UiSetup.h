// The program-wide look of the interface, set once at start-up: Qt's own
// Japanese translations for the standard dialogs and buttons, and a font in
// which byte 0x5C reads as a backslash.
#pragma once

class QFileDialog;
class QString;
class QWidget;

// Loads Qt's Japanese catalogue (from Qt's translations folder) into the
// application; later calls do nothing. False when the catalogue is missing.
bool InstallQtJapanese();

// The application font with a face whose backslash is a backslash put first:
// the Japanese gothic faces draw U+005C as a yen sign, which misleads in
// patterns such as \( and \>. Kana and kanji still come from the Japanese
// faces. Later calls do nothing.
void ApplyUiFont();

// The Open dialog of course files, not yet shown: Qt's own dialog in detail
// view, wide enough that its name, size, type and date columns fit.
QFileDialog* MakeOpenDialog(QWidget* parent, const QString& dir);
