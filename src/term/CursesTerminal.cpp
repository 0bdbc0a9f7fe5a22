/*
 * Turns game frames into ncurses output and key presses into CTermKey values. Begin puts the
 * terminal into raw curses mode and chooses colour pairs, cursor shapes and the clipboard sequence
 * by what the terminal offers; End undoes this, and the destructor calls it too. Present compares
 * the new frame with the copy kept from the last one and writes the runs that differ. Cursor
 * shapes and the clipboard bypass curses: their escape sequences go straight to stdout and are
 * flushed at once. ReadKey needs Begin to have run, since it relies on the input modes set there.
 */
#include "term/CursesTerminal.h"

#include <ncurses.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Matches by prefix, so "vt" covers vt100 and vt220 alike. An unset TERM matches nothing.
bool TermNameIs(const char* prefix) {
    const char* term = std::getenv("TERM");
    return term && std::strncmp(term, prefix, std::strlen(prefix)) == 0;
}

// Terminals that draw cursor-shape and clipboard sequences as garbage or
// cannot take them at all.
bool PlainTerminal() {
    const char* term = std::getenv("TERM");
    return !term || !*term || TermNameIs("linux") || TermNameIs("dumb") || TermNameIs("vt");
}

// Packs six bits into each trailing byte and the rest into the lead byte. U+3042 takes the third
// branch and becomes E3 81 82.
std::string EncodeUtf8(wint_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

short ColorOf(ETermColor c) {
    switch (c) {
        case ETermColor::Red:
            return COLOR_RED;
        case ETermColor::Blue:
            return COLOR_BLUE;
        case ETermColor::Green:
            return COLOR_GREEN;
        case ETermColor::Yellow:
            return COLOR_YELLOW;
        case ETermColor::Cyan:
            return COLOR_CYAN;
        case ETermColor::Gray:
            return COLOR_WHITE;
        default:
            // With use_default_colors in force, -1 stands for the terminal's own foreground.
            return -1;
    }
}

// One past the last pair: the loop in Begin sets up pairs 1 to 6. Pair 0 is reserved by curses for
// the default colours.
constexpr int kColorCount = 7;

}  // namespace

std::string Base64(const std::string& bytes) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        // Takes the 24 bits from the top, six at a time: "Man" gives "TWFu".
        for (int s = 18; s >= 0; s -= 6)
            out += kAlphabet[(v >> s) & 0x3F];
    }
    // One or two bytes are left over. The missing ones count as zero bits and are marked with '=':
    // "M" gives "TQ==" and "Ma" gives "TWE=".
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 0x3F];
        out += kAlphabet[(v >> 12) & 0x3F];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

void CCursesTerminal::Begin() {
    if (m_active) return;
    initscr();
    // Raw mode delivers Ctrl-C as character 3, which ReadKey turns into kQuit, in place of a
    // signal.
    raw();
    noecho();
    // Keeps Enter as '\r' on input; curses would otherwise turn it into a newline, and the callers
    // test for '\r'.
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    m_colors = has_colors();
    if (m_colors) {
        start_color();
        use_default_colors();
        // Each pair has the number of its ETermColor value, so WriteCell can use the foreground
        // colour as the pair number without a table.
        for (int c = 1; c < kColorCount; ++c)
            init_pair(static_cast<short>(c), ColorOf(static_cast<ETermColor>(c)), -1);
    }
    m_shapes = !PlainTerminal();
    m_osc52 = !PlainTerminal();
    m_shown = CCellScreen();
    m_active = true;
}

void CCursesTerminal::End() {
    if (!m_active) return;
    m_active = false;
    // The shape is reset only if SetShape has sent one, so a plain terminal gets no sequence here.
    if (m_shapeSet) {
        std::fputs("\033[0 q", stdout);
        std::fflush(stdout);
    }
    curs_set(1);
    endwin();
}

CTermKey CCursesTerminal::ReadKey(int timeoutMs) {
    // A negative timeout waits without limit and zero returns at once. Running out of time is
    // reported as ERR and gives a default key.
    timeout(timeoutMs);
    wint_t ch = 0;
    const int r = get_wch(&ch);
    if (r == ERR) return {};
    if (r == KEY_CODE_YES) {
        if (ch == KEY_RESIZE) return {CTermKey::kResize, {}, {}, 0};
        // KEY_F(n) is KEY_F0 + n, so the difference is the key's number: F5 gives 5.
        if (ch >= static_cast<wint_t>(KEY_F(1)) && ch <= static_cast<wint_t>(KEY_F(12)))
            return CTermKey::Function(static_cast<int>(ch - KEY_F0));
        if (ch == KEY_BACKSPACE) return CTermKey::Text("\x7f", "\b");
        if (ch == KEY_ENTER) return CTermKey::Text("\r", "\r");
        return {CTermKey::kIgnored, {}, {}, 0};
    }
    if (ch == 3) return {CTermKey::kQuit, {}, {}, 0};  // Ctrl-C
    std::string utf8 = EncodeUtf8(ch);
    std::string bytes = TypedToEngineBytes(utf8);
    // A character without engine bytes is dropped here, so a text key carries at least one byte.
    if (bytes.empty()) return {CTermKey::kIgnored, {}, {}, 0};
    return CTermKey::Text(std::move(utf8), std::move(bytes));
}

void CCursesTerminal::WriteCell(int col, int row, const CCell& cell) {
    attr_t attrs = A_NORMAL;
    if (cell.m_attr.m_reverse) attrs |= A_REVERSE;
    if (cell.m_attr.m_bold) attrs |= A_BOLD;
    if (cell.m_attr.m_dim) attrs |= A_DIM;
    const short pair = m_colors ? static_cast<short>(cell.m_attr.m_fg) : 0;
    attr_set(attrs, pair, nullptr);
    // Curses takes the row before the column, the reverse of this method's parameters.
    mvaddstr(row, col, cell.m_glyph.c_str());
}

void CCursesTerminal::Present(const CCellScreen& screen, ECursorShape shape) {
    if (!m_active) return;
    const bool resized = screen.Width() != m_shown.Width() || screen.Height() != m_shown.Height();
    // Makes the next refresh repaint the whole screen, because after a size change curses' picture
    // of the terminal may no longer hold.
    if (resized) clearok(curscr, TRUE);
    for (const CCellRun& run : DiffScreens(m_shown, screen))
        for (int c = run.m_col; c < run.m_col + run.m_count; ++c) {
            const CCell& cell = screen.At(c, run.m_row);
            // Zero-width cells are skipped: a wide glyph written at its first column already
            // covers the next one.
            if (cell.m_width > 0) WriteCell(c, run.m_row, cell);
        }
    attr_set(A_NORMAL, 0, nullptr);
    m_shown = screen;
    curs_set(screen.m_cursorVisible ? 1 : 0);
    // Has to follow the cell writes, which move the cursor themselves; refresh then leaves it at
    // this place.
    if (screen.m_cursorVisible) move(screen.m_cursorRow, screen.m_cursorCol);
    refresh();
    // Sent after refresh, when curses has put out its own output, so the two do not mix.
    SetShape(shape);
}

void CCursesTerminal::SetShape(ECursorShape shape) {
    // m_shape starts as Block, so without m_shapeSet a first request for Block would look already
    // done and send nothing.
    if (!m_shapes || (m_shapeSet && shape == m_shape)) return;
    m_shape = shape;
    m_shapeSet = true;
    const int code = shape == ECursorShape::Bar ? 6 : shape == ECursorShape::Underline ? 4 : 2;
    std::fprintf(stdout, "\033[%d q", code);
    std::fflush(stdout);
}

void CCursesTerminal::Size(int& width, int& height) {
    // A macro that assigns to its arguments, rows first.
    getmaxyx(stdscr, height, width);
}

void CCursesTerminal::Bell() {
    beep();
    flash();
}

bool CCursesTerminal::CopyToClipboard(const std::string& utf8) {
    // False tells the caller to keep the text some other way. True means that the sequence was
    // sent, not that the terminal took it, as no reply is read.
    if (!m_osc52) return false;
    std::fprintf(stdout, "\033]52;c;%s\a", Base64(utf8).c_str());
    std::fflush(stdout);
    return true;
}
