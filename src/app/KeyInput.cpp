/*
 * Turns key presses and input-method text into the byte stream the engine reads. KeyToEngineBytes
 * settles special keys and Ctrl combinations itself and passes ordinary text on to
 * CommitToEngineBytes, which converts it to Shift-JIS. An empty result means that there is nothing
 * to feed.
 */
#include "app/KeyInput.h"

#include <QList>

#include "sys/Cp932.h"

std::string CommitToEngineBytes(const QString& text, bool* missing) {
    std::string out;
    std::string one;
    bool lost = false;
    for (const char32_t cp : text.toUcs4()) {
        if (cp < 0x20 || cp == 0x7F) {
            lost = true;
            continue;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        // Converting one character at a time means that a character without a Shift-JIS form drops
        // out alone and the rest of the text still arrives.
        if (Utf8ToCp932(QString::fromUcs4(&cp, 1).toStdString(), one))
            out += one;
        else
            lost = true;
    }
    if (missing) *missing = lost;
    return out;
}

std::string KeyToEngineBytes(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    // Alt combinations belong to the menus; they type nothing.
    if (alt && !ctrl) return {};
    if (modifiers.testFlag(Qt::MetaModifier)) return {};
    // These keys are settled before Ctrl is looked at, so Ctrl with Return still gives a carriage
    // return, and Shift+Tab gives a plain tab.
    switch (key) {
        case Qt::Key_Escape:
            return "\x1b";
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return "\r";
        case Qt::Key_Backspace:
            return "\b";
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return "\t";
        default:
            break;
    }
    if (ctrl) {
        // Ctrl with a letter gives its place in the alphabet: Ctrl+A is 1, Ctrl+D is 4, Ctrl+Z is
        // 26.
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return std::string(1, static_cast<char>(key - Qt::Key_A + 1));
        switch (key) {
            case Qt::Key_BracketLeft:
                return "\x1b";
            case Qt::Key_Backslash:
                return "\x1c";
            case Qt::Key_BracketRight:
                return "\x1d";
            case Qt::Key_AsciiCircum:
                return "\x1e";
            case Qt::Key_Underscore:
                return "\x1f";
            default:
                return {};
        }
    }
    // Keys such as Delete carry a control character as text but type none.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return {};
    return CommitToEngineBytes(text);
}
