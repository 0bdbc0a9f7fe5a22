// Key events of the edit pane turned into the bytes the engine takes: ASCII
// and control characters as they are, other characters as their Shift-JIS
// bytes (two keys for a double-byte character).
#pragma once

#include <QString>
#include <Qt>
#include <string>

// The engine bytes of one key press; empty when the key types no character
// (arrows, function keys, Alt combinations, Delete, ...).
std::string KeyToEngineBytes(int key, Qt::KeyboardModifiers modifiers, const QString& text);

// The engine bytes of a text committed by the input method. Characters
// without a Shift-JIS form, and control characters, are left out; missing
// is set when any was.
std::string CommitToEngineBytes(const QString& text, bool* missing = nullptr);
