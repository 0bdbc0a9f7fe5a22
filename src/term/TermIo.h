// What the terminal front end needs of a terminal: keys in, frames out. The
// ncurses terminal implements it for real use; tests script keys and read the
// frames back.
#pragma once

#include <string>

#include "term/CellScreen.h"

struct CTermKey {
    enum EKind {
        kNone,      // nothing arrived before the time-out
        kText,      // typed bytes: m_utf8 as the terminal sent them, m_bytes for the engine
        kFunction,  // function key m_function (1 to 12)
        kResize,    // the terminal changed size
        kQuit,      // Ctrl-C, or a signal asked the program to end
        kIgnored,   // a key with no meaning here (arrows, mouse, ...)
    };
    EKind m_kind = kNone;
    std::string m_utf8;
    std::string m_bytes;
    int m_function = 0;

    static CTermKey Text(std::string utf8, std::string bytes) {
        return {kText, std::move(utf8), std::move(bytes), 0};
    }
    static CTermKey Function(int n) { return {kFunction, {}, {}, n}; }
    bool Is(char byte) const {
        return m_kind == kText && m_bytes.size() == 1 && m_bytes[0] == byte;
    }
};

enum class ECursorShape { Block, Bar, Underline };

class CTermIo {
public:
    virtual ~CTermIo() = default;
    // Waits at most timeoutMs (-1: until a key comes) for the next key.
    virtual CTermKey ReadKey(int timeoutMs) = 0;
    // Shows the frame; only what changed since the last one is written.
    virtual void Present(const CCellScreen& screen, ECursorShape shape) = 0;
    virtual void Size(int& width, int& height) = 0;
    // The bell and a visible flash.
    virtual void Bell() = 0;
    // Puts UTF-8 text on the clipboard through the terminal; false when the
    // terminal cannot take it.
    virtual bool CopyToClipboard(const std::string& utf8) = 0;
};

// Bytes typed at the terminal (UTF-8) as the engine takes them: Shift-JIS,
// DEL as Backspace. Characters without a Shift-JIS form are dropped; missing
// is set when one was.
std::string TypedToEngineBytes(const std::string& utf8, bool* missing = nullptr);
