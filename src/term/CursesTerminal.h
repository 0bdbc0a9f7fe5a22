// The real terminal, through ncursesw: raw keys with a short escape delay so
// that a lone ESC is ESC, function keys decoded, frames written cell by cell
// where they changed, the cursor shape switched by the mode where the terminal
// knows how, the clipboard reached by OSC 52.
#pragma once

#include <cwchar>
#include <vector>

#include "term/TermIo.h"

class CCursesTerminal : public CTermIo {
public:
    CCursesTerminal() = default;
    ~CCursesTerminal() override { End(); }
    CCursesTerminal(const CCursesTerminal&) = delete;
    CCursesTerminal& operator=(const CCursesTerminal&) = delete;

    // Takes the terminal over, and gives it back as it was found.
    void Begin();
    void End();

    CTermKey ReadKey(int timeoutMs) override;
    bool KeyWaiting() override;
    void Present(const CCellScreen& screen, ECursorShape shape) override;
    void Size(int& width, int& height) override;
    void Bell() override;
    bool CopyToClipboard(const std::string& utf8) override;
    void ForgetScreen() override;
    void Suspend() override;

private:
    struct SInput {
        int m_result;  // OK or KEY_CODE_YES, as get_wch returns it
        wint_t m_char;
    };
    // The next input: what was read ahead and given back first.
    bool NextInput(int timeoutMs, SInput& in);
    CTermKey AfterEscape();
    void WriteCell(int col, int row, const CCell& cell);
    void SetShape(ECursorShape shape);

    bool m_initialised = false;  // initscr has run
    bool m_active = false;
    bool m_colors = false;
    bool m_shapes = false;  // the terminal takes cursor-shape sequences
    bool m_osc52 = false;
    bool m_shapeSet = false;
    ECursorShape m_shape = ECursorShape::Block;
    CCellScreen m_shown;
    std::vector<SInput> m_readAhead;  // oldest last
};

// Why the program cannot draw on the terminal TERM names (UTF-8, with what
// to try), or empty when it can: no terminfo entry, or a terminal that
// cannot move its cursor. Looked up before ncurses takes the terminal over,
// whose own error would end the program.
std::string TerminalProblem();

// Base64 of bytes, as OSC 52 carries them.
std::string Base64(const std::string& bytes);
