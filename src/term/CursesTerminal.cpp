/*
 * Runs the terminal through ncurses and writes the cursor shape and clipboard sequences straight
 * to stdout. Input passes from get_wch through NextInput, which serves m_readAhead first, to
 * ReadKey, which makes a CTermKey of it. Output passes from Present through DiffScreens to
 * WriteCell, with m_shown holding the last frame as the basis of comparison. Begin has to come
 * before any reading or drawing, and End and Begin also enclose a suspension. TerminalProblem
 * belongs before Begin, because it loads and frees the current terminfo entry itself.
 */
#include "term/CursesTerminal.h"

#include <ncurses.h>
#include <signal.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Compares only the beginning, so "vt" matches vt100 as well as vt220. An unset TERM matches
// nothing.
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

// Takes the wide character as a Unicode code point. U+3042 falls in the three-byte case and gives
// E3 81 82.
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
            // -1 stands for the terminal's own colour, which ncurses accepts only after
            // use_default_colors.
            return -1;
    }
}

// The number of ETermColor values including Default. It must grow with the enumeration, or the new
// colour gets no pair in Begin.
constexpr int kColorCount = 7;

// How long the rest of an escape sequence may take to arrive once it began.
constexpr int kEscapeDelayMs = 25;

// A terminfo capability string the entry has.
bool HasCapability(const char* name) {
    const char* value = tigetstr(name);
    // tigetstr returns null for a capability the entry lacks and (char*)-1 for a name that is no
    // string capability. Both need a terminfo entry already loaded by setupterm or initscr.
    return value && value != reinterpret_cast<const char*>(-1) && *value;
}

CTermKey KeypadKey(wint_t ch) {
    switch (ch) {
        case KEY_RESIZE:
            return CTermKey::Of(CTermKey::kResize);
        case KEY_BACKSPACE:
            // Terminals differ in the byte their backspace key sends; once ncurses has recognised
            // the key, the engine gets \b.
            return CTermKey::Text("\x7f", "\b");
        case KEY_ENTER:
            return CTermKey::Text("\r", "\r");
        case KEY_BTAB:
            return CTermKey::Text("\t", "\t");
        // The keypad's corners and centre, as terminfo names the application
        // keypad's 7 9 5 1 3: they type their digits, as the window's keypad.
        case KEY_A1:
            return CTermKey::Text("7", "7");
        case KEY_A3:
            return CTermKey::Text("9", "9");
        case KEY_B2:
            return CTermKey::Text("5", "5");
        case KEY_C1:
            return CTermKey::Text("1", "1");
        case KEY_C3:
            return CTermKey::Text("3", "3");
        case KEY_UP:
            return CTermKey::Of(CTermKey::kNavigate, kNavUp);
        case KEY_DOWN:
            return CTermKey::Of(CTermKey::kNavigate, kNavDown);
        case KEY_LEFT:
            return CTermKey::Of(CTermKey::kNavigate, kNavLeft);
        case KEY_RIGHT:
            return CTermKey::Of(CTermKey::kNavigate, kNavRight);
        case KEY_HOME:
            return CTermKey::Of(CTermKey::kNavigate, kNavHome);
        case KEY_END:
            return CTermKey::Of(CTermKey::kNavigate, kNavEnd);
        case KEY_PPAGE:
            return CTermKey::Of(CTermKey::kNavigate, kNavPageUp);
        case KEY_NPAGE:
            return CTermKey::Of(CTermKey::kNavigate, kNavPageDown);
        case KEY_IC:
            return CTermKey::Of(CTermKey::kNavigate, kNavInsert);
        case KEY_DC:
            return CTermKey::Of(CTermKey::kNavigate, kNavDelete);
        default:
            break;
    }
    // KEY_F(n) is KEY_F0 + n, so the subtraction gives 1 to 12. Higher function keys are ignored.
    if (ch >= static_cast<wint_t>(KEY_F(1)) && ch <= static_cast<wint_t>(KEY_F(12)))
        return CTermKey::Function(static_cast<int>(ch - KEY_F0));
    return CTermKey::Of(CTermKey::kIgnored);
}

}  // namespace

std::string Base64(const std::string& bytes) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Takes whole groups of three bytes, each giving four characters: "Man" becomes "TWFu".
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6)
            out += kAlphabet[(v >> s) & 0x3F];
    }
    // One or two bytes are left over, and the missing ones count as zero bits. "M" gives "TQ=="
    // and "Ma" gives "TWE=", so the length stays a multiple of four.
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

std::string TerminalProblem() {
    const char* term = std::getenv("TERM");
    const std::string name = term && *term ? term : "";
    const std::string hint =
        "; try TERM=xterm-256color (or another terminal your terminal emulates)\n";
    if (name.empty()) return "TERM is not set" + hint;
    int error = 0;
    // Given a place for the error, setupterm returns on failure instead of printing a message and
    // exiting. It stores -1 there when the database itself is missing.
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK)
        return error == -1 ? "no terminfo database was found" + hint
                           : "the terminal type '" + name + "' is unknown here" + hint;
    const bool canDraw = HasCapability("cup");
    // The capability has to be looked up before this, since tigetstr reads the entry that is freed
    // here.
    del_curterm(cur_term);
    if (!canDraw)
        return "the terminal type '" + name +
               "' cannot move its cursor, and the game draws the whole screen" + hint;
    return {};
}

// Does nothing when already active. The full setup runs once per object; later calls only resume
// curses mode after End.
void CCursesTerminal::Begin() {
    if (m_active) return;
    if (m_initialised) {
        // Back from a suspension: curses mode again, and every cell anew.
        m_active = true;
        // The shell may have written over the screen, so the next Present must not compare with
        // the old frame.
        ForgetScreen();
        refresh();
        return;
    }
    m_initialised = true;
    initscr();
    // Raw mode delivers Ctrl-C and Ctrl-Z as the bytes 0x03 and 0x1A, which ReadKey turns into
    // keys, instead of raising signals.
    raw();
    noecho();
    // Keeps Enter as \r; otherwise it would arrive as \n.
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(kEscapeDelayMs);
    // NO_COLOR asks for no colours; the reverse and bold attributes still
    // mark the target and the labels.
    const char* noColor = std::getenv("NO_COLOR");
    m_colors = has_colors() && !(noColor && *noColor);
    if (m_colors) {
        start_color();
        use_default_colors();
        // Each pair has the number of its ETermColor value, which WriteCell relies on. Pair 0 is
        // the terminal's default and cannot be set up this way.
        for (int c = 1; c < kColorCount; ++c)
            init_pair(static_cast<short>(c), ColorOf(static_cast<ETermColor>(c)), -1);
    }
    m_shapes = !PlainTerminal();
    m_osc52 = !PlainTerminal();
    m_shown = CCellScreen();
    m_active = true;
}

// Safe to repeat: the destructor calls it too, and the flag makes a second call return at once.
void CCursesTerminal::End() {
    if (!m_active) return;
    m_active = false;
    if (m_shapeSet) {
        // Parameter 0 gives the cursor its default shape again. Clearing m_shapeSet makes SetShape
        // send the shape anew after a suspension.
        std::fputs("\033[0 q", stdout);
        std::fflush(stdout);
        m_shapeSet = false;
    }
    // Without an alternate screen the last frame would stay under the
    // shell's prompt.
    if (!HasCapability("smcup")) {
        attr_set(A_NORMAL, 0, nullptr);
        erase();
        move(0, 0);
        refresh();
    }
    curs_set(1);
    endwin();
}

// An empty grid differs in size from any real frame, so the next Present clears the terminal and
// writes every cell.
void CCursesTerminal::ForgetScreen() {
    m_shown = CCellScreen();
}

void CCursesTerminal::Suspend() {
    if (!m_active) return;
    End();
    // The stop itself is the default action of SIGTSTP, sent to the whole
    // process group as a shell's job (a script that started the program
    // stops with it).
    struct sigaction stop {};
    struct sigaction kept {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    // A handler installed for SIGTSTP would catch the signal instead of letting the process stop,
    // so the default action is in place only around the kill. After the process is continued, the
    // kept action returns before the screen is taken over again.
    sigaction(SIGTSTP, &stop, &kept);
    kill(0, SIGTSTP);
    sigaction(SIGTSTP, &kept, nullptr);
    Begin();
}

bool CCursesTerminal::NextInput(int timeoutMs, SInput& in) {
    if (!m_readAhead.empty()) {
        in = m_readAhead.back();
        m_readAhead.pop_back();
        return true;
    }
    // The timeout stays set in the window, so it is given anew for each read: KeyWaiting's 0 would
    // otherwise turn a later wait into a poll. A negative value waits without limit.
    timeout(timeoutMs);
    in.m_char = 0;
    in.m_result = get_wch(&in.m_char);
    return in.m_result != ERR;
}

// Can only find out by reading, so the input it gets is stored for the next NextInput call. It
// does not wait.
bool CCursesTerminal::KeyWaiting() {
    if (!m_readAhead.empty()) return true;
    SInput in{};
    if (!NextInput(0, in)) return false;
    m_readAhead.push_back(in);
    return true;
}

// ncurses gives an ESC alone when what follows is no sequence its terminfo
// entry knows. A CSI or SS3 sequence that follows at once is one key all the
// same (the window's key for it, or nothing); anything else after the ESC
// is read again as keys of its own.
CTermKey CCursesTerminal::AfterEscape() {
    std::string seq;
    std::vector<SInput> taken;
    SInput in{};
    // ncurses waited the escape delay after the ESC: the next byte is there.
    while (NextInput(seq.empty() ? 0 : kEscapeDelayMs, in)) {
        taken.push_back(in);
        // Escape sequences consist of plain ASCII, so a key code or a character from 0x80 up
        // cannot continue one.
        if (in.m_result == KEY_CODE_YES || in.m_char >= 0x80) break;
        seq += static_cast<char>(in.m_char);
        const ESeqState state = EscapeSequenceState(seq);
        if (state == ESeqState::Complete) return DecodeEscapeSequence(seq);
        if (state == ESeqState::NotASequence) break;
    }
    // Given back in reverse because NextInput takes from the end: after '[' and 'x' were read, 'x'
    // is stored first and '[' comes out first. Inputs still waiting in the vector are newer and
    // rightly stay in front.
    m_readAhead.insert(m_readAhead.end(), taken.rbegin(), taken.rend());
    return CTermKey::Text("\x1b", "\x1b");
}

CTermKey CCursesTerminal::ReadKey(int timeoutMs) {
    SInput in{};
    if (!NextInput(timeoutMs, in)) return {};
    // Must be tested before the characters, as key codes share their number range: KEY_DOWN is
    // 0x102, which is also the letter U+0102.
    if (in.m_result == KEY_CODE_YES) return KeypadKey(in.m_char);
    if (in.m_char == 0x1B) return AfterEscape();
    if (in.m_char == 0x03) return CTermKey::Of(CTermKey::kInterrupt);
    if (in.m_char == 0x1A) return CTermKey::Of(CTermKey::kSuspend);
    std::string utf8 = EncodeUtf8(in.m_char);
    bool missing = false;
    std::string bytes = TypedToEngineBytes(utf8, &missing);
    // A character the engine's encoding lacks is passed on with its UTF-8 text, so that the caller
    // can name it in a message.
    if (missing) return {CTermKey::kRefused, std::move(utf8), {}, 0};
    if (bytes.empty()) return CTermKey::Of(CTermKey::kIgnored);
    return CTermKey::Text(std::move(utf8), std::move(bytes));
}

void CCursesTerminal::WriteCell(int col, int row, const CCell& cell) {
    attr_t attrs = A_NORMAL;
    if (cell.m_attr.m_reverse) attrs |= A_REVERSE;
    if (cell.m_attr.m_bold) attrs |= A_BOLD;
    if (cell.m_attr.m_dim) attrs |= A_DIM;
    const short pair = m_colors ? static_cast<short>(cell.m_attr.m_fg) : 0;
    // Replaces all attributes at once, so nothing carries over from the cell written before.
    attr_set(attrs, pair, nullptr);
    mvaddstr(row, col, cell.m_glyph.c_str());
}

void CCursesTerminal::Present(const CCellScreen& screen, ECursorShape shape) {
    if (!m_active) return;
    const bool resized = screen.Width() != m_shown.Width() || screen.Height() != m_shown.Height();
    // Makes the refresh below repaint the whole terminal instead of trusting what ncurses believes
    // is there. This also happens on the first frame and after ForgetScreen, when m_shown is
    // empty.
    if (resized) clearok(curscr, TRUE);
    for (const CCellRun& run : DiffScreens(m_shown, screen))
        for (int c = run.m_col; c < run.m_col + run.m_count; ++c) {
            const CCell& cell = screen.At(c, run.m_row);
            // A right half has no glyph of its own; the wide character written one cell before
            // already covers it.
            if (cell.m_width > 0) WriteCell(c, run.m_row, cell);
        }
    attr_set(A_NORMAL, 0, nullptr);
    m_shown = screen;
    curs_set(screen.m_cursorVisible ? 1 : 0);
    // Comes after all cell writes, since each of them moves the cursor.
    if (screen.m_cursorVisible) move(screen.m_cursorRow, screen.m_cursorCol);
    refresh();
    // Sent after refresh because it goes to stdout directly, outside the output ncurses arranges.
    SetShape(shape);
}

void CCursesTerminal::SetShape(ECursorShape shape) {
    // Sends nothing when the terminal already has this shape, so an unchanged mode costs no output
    // per frame.
    if (!m_shapes || (m_shapeSet && shape == m_shape)) return;
    m_shape = shape;
    m_shapeSet = true;
    // The steady forms of the cursor: 2 is a block, 4 an underline, 6 a bar.
    const int code = shape == ECursorShape::Bar ? 6 : shape == ECursorShape::Underline ? 4 : 2;
    std::fprintf(stdout, "\033[%d q", code);
    std::fflush(stdout);
}

void CCursesTerminal::Size(int& width, int& height) {
    // getmaxyx is a macro that assigns to its arguments, rows first, so no addresses are passed.
    getmaxyx(stdscr, height, width);
}

void CCursesTerminal::Bell() {
    beep();
}

bool CCursesTerminal::CopyToClipboard(const std::string& utf8) {
    if (!m_osc52) return false;
    // "c" selects the clipboard and BEL ends the sequence. Base64 keeps control bytes of the text
    // from ending it early. The true returned below means only that it was sent.
    std::fprintf(stdout, "\033]52;c;%s\a", Base64(utf8).c_str());
    std::fflush(stdout);
    return true;
}
