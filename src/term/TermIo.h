// What the terminal front end needs of a terminal: keys in, frames out. The
// ncurses terminal implements it for real use; tests script keys and read the
// frames back.
#pragma once

#include <string>
#include <string_view>

#include "term/CellScreen.h"

struct CTermKey {
    enum EKind {
        kNone,       // nothing arrived before the time-out
        kText,       // typed bytes: m_utf8 as the terminal sent them, m_bytes for the engine
        kFunction,   // function key m_function (1 to 12)
        kResize,     // the terminal changed size
        kInterrupt,  // Ctrl-C
        kSuspend,    // Ctrl-Z
        kNavigate,   // a cursor or paging key, m_function an ENavKey; the engine never sees it
        kRefused,    // typed characters without a Shift-JIS form, m_utf8 what was typed
        kIgnored,    // a key with no meaning here (mouse, modified arrows, ...)
    };
    EKind m_kind = kNone;
    std::string m_utf8;
    std::string m_bytes;
    int m_function = 0;

    static CTermKey Text(std::string utf8, std::string bytes) {
        return {kText, std::move(utf8), std::move(bytes), 0};
    }
    static CTermKey Function(int n) { return {kFunction, {}, {}, n}; }
    static CTermKey Of(EKind kind, int code = 0) { return {kind, {}, {}, code}; }
    bool Is(char byte) const {
        return m_kind == kText && m_bytes.size() == 1 && m_bytes[0] == byte;
    }
};

// The keys of kNavigate: the window types nothing for them; the pages scroll
// with them.
enum ENavKey {
    kNavUp = 1,
    kNavDown,
    kNavLeft,
    kNavRight,
    kNavHome,
    kNavEnd,
    kNavPageUp,
    kNavPageDown,
    kNavInsert,
    kNavDelete
};

enum class ECursorShape { Block, Bar, Underline };

class CTermIo {
public:
    virtual ~CTermIo() = default;
    // Waits at most timeoutMs (-1: until a key comes) for the next key.
    virtual CTermKey ReadKey(int timeoutMs) = 0;
    // True when a key has arrived that ReadKey gives without waiting: the
    // loop takes it before drawing, so that a burst of typed or pasted keys
    // costs one frame, not one a key.
    virtual bool KeyWaiting() { return false; }
    // Shows the frame; only what changed since the last one is written.
    virtual void Present(const CCellScreen& screen, ECursorShape shape) = 0;
    virtual void Size(int& width, int& height) = 0;
    // The bell (the front end marks the pane itself).
    virtual void Bell() = 0;
    // The next frame is written whole, whatever the terminal shows now (Ctrl-L).
    virtual void ForgetScreen() {}
    // Gives the terminal back as it was found, stops the process as a shell's
    // job (Ctrl-Z), and takes the terminal over again when it continues.
    virtual void Suspend() {}
    // Puts UTF-8 text on the clipboard through the terminal; false when the
    // terminal cannot take it.
    virtual bool CopyToClipboard(const std::string& utf8) = 0;
};

// A key sequence of the escape-sequence forms terminals send: CSI
// (ESC [ parameters final) and SS3 (ESC O final). seq holds the bytes after
// the ESC.
enum class ESeqState { Incomplete, Complete, NotASequence };
ESeqState EscapeSequenceState(std::string_view seq);
// The key of a complete sequence, as the window would take it: keypad
// digits and Enter type their characters, function keys are function keys,
// cursor and paging keys navigate, anything else is ignored (never typed).
CTermKey DecodeEscapeSequence(std::string_view seq);

// Bytes typed at the terminal (UTF-8) as the engine takes them: Shift-JIS,
// DEL as Backspace. Characters without a Shift-JIS form are dropped; missing
// is set when one was.
std::string TypedToEngineBytes(const std::string& utf8, bool* missing = nullptr);
