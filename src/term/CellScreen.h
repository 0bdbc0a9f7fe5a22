// The terminal front end draws every frame into an in-memory grid of cells;
// only the cells that differ from the frame on the terminal are written out.
// The glyph of a cell is kept as UTF-8, and a glyph takes the cells a UTF-8
// terminal gives it (CellWidth). Texts of the panes enter the grid as
// Shift-JIS, the core's own encoding, whose columns are bytes: a double-byte
// character whose glyph the terminal draws one cell wide (a box-drawing
// line, a Greek letter) is followed by a blank cell, so that the text keeps
// the columns the engine counts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class ETermColor : uint8_t { Default, Red, Blue, Green, Yellow, Cyan, Gray };

struct CCellAttr {
    ETermColor m_fg = ETermColor::Default;
    ETermColor m_bg = ETermColor::Default;
    bool m_reverse = false;
    bool m_bold = false;
    bool m_dim = false;
    friend bool operator==(const CCellAttr&, const CCellAttr&) = default;
};

struct CCell {
    std::string m_glyph = " ";  // UTF-8; empty for the right half of a wide character
    uint8_t m_width = 1;        // 1, 2, or 0 for the right half of a wide character
    CCellAttr m_attr;
    friend bool operator==(const CCell&, const CCell&) = default;
};

class CCellScreen {
public:
    CCellScreen() = default;
    CCellScreen(int width, int height) { Resize(width, height); }

    void Resize(int width, int height);
    void Clear();
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Contains(int col, int row) const {
        return col >= 0 && row >= 0 && col < m_width && row < m_height;
    }

    const CCell& At(int col, int row) const { return m_cells[Index(col, row)]; }
    CCell& At(int col, int row) { return m_cells[Index(col, row)]; }

    // Puts one character of width 1 or 2 at (col, row); a wide character that
    // does not fit before the right edge is drawn as a blank. Overwriting half
    // of a wide character blanks its other half.
    void PutChar(int col, int row, std::string_view utf8, int width, const CCellAttr& attr);
    // Draws Shift-JIS bytes from (col, row) rightwards, clipped to [minCol,
    // maxCol); returns the column after the text.
    int PutSjis(int col, int row, std::string_view sjis, const CCellAttr& attr, int minCol = 0,
                int maxCol = -1);
    // Draws UTF-8 text (the front end's own labels), each character in the
    // cells the terminal gives it; text that does not fit before maxCol (-1:
    // the right edge) ends in an ellipsis there. Returns the column after
    // what was drawn.
    int PutUtf8(int col, int row, std::string_view utf8, const CCellAttr& attr, int maxCol = -1);
    // Sets the attributes of the cells of a rectangle, keeping their glyphs.
    void SetAttr(int col, int row, int width, int height, const CCellAttr& attr);
    void Fill(int col, int row, int width, int height, const CCellAttr& attr);

    // The glyphs of one row as UTF-8 (wide characters once), for tests.
    std::string RowText(int row) const;

    // The terminal's cursor: shown at (m_cursorCol, m_cursorRow) when visible.
    bool m_cursorVisible = false;
    int m_cursorCol = 0;
    int m_cursorRow = 0;

private:
    size_t Index(int col, int row) const {
        return static_cast<size_t>(row) * static_cast<size_t>(m_width) + static_cast<size_t>(col);
    }
    void BreakWide(int col, int row);

    int m_width = 0;
    int m_height = 0;
    std::vector<CCell> m_cells;
};

// The cells a UTF-8 terminal draws the character cp in: 2 for the East
// Asian wide and fullwidth characters, 1 for the others.
int CellWidth(char32_t cp);
// The first character of UTF-8 text and its length in bytes (at least 1).
char32_t DecodeUtf8(std::string_view utf8, size_t& length);
// The cells UTF-8 text takes.
int Utf8Width(std::string_view utf8);

// One run of changed cells of a row: what a terminal writer must output to
// turn the old frame into the new one.
struct CCellRun {
    int m_row = 0;
    int m_col = 0;
    int m_count = 0;  // cells, wide characters counting two
};

// The runs of cells that differ between two frames of the same size; every
// cell of the new frame when the sizes differ. A run never starts on the right
// half of a wide character.
std::vector<CCellRun> DiffScreens(const CCellScreen& before, const CCellScreen& after);
