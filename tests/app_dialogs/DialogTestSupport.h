// Helpers of the dialog tests: answering modal dialogs and saving window
// grabs for a look by eye.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// Runs fn on the next modal widget that becomes active (a nested exec()),
// so a test can read it and close it. Gives up after timeoutMs.
void OnNextModal(std::function<void(QWidget*)> fn, int timeoutMs = 5000);

// Saves a grab of the window as <dir>/<name>.png when QORVEX_SCREENSHOT_DIR
// names a directory; does nothing otherwise.
void SaveScreenshot(QWidget* window, const QString& name);

// The UTF-8 form of a Shift-JIS literal, for comparing with widget texts.
QString Sjis(const char* sjis);
