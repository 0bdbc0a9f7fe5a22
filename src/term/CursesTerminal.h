// The real terminal, through ncursesw: raw keys with a short escape delay so
// that a lone ESC is ESC, function keys decoded, frames written cell by cell
// where they changed, the cursor shape switched by the mode where the terminal
// knows how, the clipboard reached by OSC 52.
#pragma once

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
    void Present(const CCellScreen& screen, ECursorShape shape) override;
    void Size(int& width, int& height) override;
    void Bell() override;
    bool CopyToClipboard(const std::string& utf8) override;

private:
    void WriteCell(int col, int row, const CCell& cell);
    void SetShape(ECursorShape shape);

    bool m_active = false;
    bool m_colors = false;
    bool m_shapes = false;  // the terminal takes cursor-shape sequences
    bool m_osc52 = false;
    bool m_shapeSet = false;
    ECursorShape m_shape = ECursorShape::Block;
    CCellScreen m_shown;
};

// Base64 of bytes, as OSC 52 carries them.
std::string Base64(const std::string& bytes);
