/*
 * Drives a whole game session for the fuzz targets and aborts the process as soon as a check
 * fails. Keys go in one at a time through Key, which runs CheckInvariants after each; Draw paints
 * both panes on surfaces that check the coordinates they are given. The engine under test is
 * registered in a file-level pointer, so that the free function FuzzFail can add its keys, cursor
 * and text to the report. Settle has to come before a target compares or replays the undo history.
 */
#include "FuzzEngine.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "sys/Cp932.h"
#include "text/Dbcs.h"
#include "vi/KeyNotation.h"

namespace {
const CFuzzEngine* g_engine = nullptr;  // the engine of the input being run
}

void FuzzFail(const char* file, int line, const char* cond, const char* fmt, ...) {
    std::fprintf(stderr, "\n*** fuzz check failed at %s:%d: %s\n*** ", file, line, cond);
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(stderr, fmt, ap);
    va_end(ap);
    std::fprintf(stderr, "\n");
    // A check can also fail while no engine is alive; then only the message is printed.
    if (g_engine) {
        const CFuzzEngine& e = *g_engine;
        std::fprintf(stderr, "*** keys: %s\n*** cursor %d:%d, mode %d; text:\n",
                     FormatKeyNotation(e.m_fed).c_str(), e.view->m_curPos.m_line,
                     e.view->m_curPos.m_column, e.view->m_vi.m_mode);
        for (int i = 0; i < e.doc.m_text.GetLineCount(); ++i)
            std::fprintf(stderr, "***   %d: [%s]\n", i,
                         FormatKeyNotation(e.doc.m_text.GetLine(i)).c_str());
    }
    std::abort();
}

namespace {

// Far more than any text of a fuzz input can reach, but small enough to
// catch a coordinate computed from garbage.
constexpr int kMaxCoordinate = 1 << 30;

void CheckRect(const CPixelRect& r) {
    FUZZ_CHECK(r.left <= r.right && r.top <= r.bottom, "inverted rectangle %d,%d,%d,%d", r.left,
               r.top, r.right, r.bottom);
    // Since the edges are already known to be in order, testing two of them at each end bounds all
    // four. An empty rectangle passes.
    FUZZ_CHECK(r.left >= 0 && r.top >= 0 && r.right < kMaxCoordinate && r.bottom < kMaxCoordinate,
               "rectangle out of range %d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
}

}  // namespace

void CCheckingSurface::DrawText(int x, int y, std::string_view sjis, CColor) {
    ++m_calls;
    FUZZ_CHECK(x >= 0 && y >= 0 && x < kMaxCoordinate && y < kMaxCoordinate, "text drawn at %d,%d",
               x, y);
    // Only the window is walked: a text line holds its cells (a double-byte
    // character cut at either edge kept whole), a label its 8.
    const int span = m_window.m_endColumn - m_window.m_firstColumn;
    // With the 80 columns Draw uses, the limit is 88 bytes.
    FUZZ_CHECK(sjis.size() <= static_cast<size_t>(span) + 8, "a drawn text of %zu bytes",
               sjis.size());
    const int line = (y - LineToY(0)) / g_lineStep;
    FUZZ_CHECK(line >= m_window.m_firstLine && line < m_window.m_endLine,
               "line %d drawn outside the window's lines %d to %d", line, m_window.m_firstLine,
               m_window.m_endLine);
}

void CCheckingSurface::InvertRect(const CPixelRect& rect) {
    ++m_calls;
    CheckRect(rect);
}

void CCheckingSurface::FrameRect(const CPixelRect& rect, CColor) {
    ++m_calls;
    CheckRect(rect);
}

// Members are initialised in the order the header declares them, so host must stay ahead of
// session, and session ahead of the references taken from it.
CFuzzEngine::CFuzzEngine(uint32_t seed)
    : host(seed),
      session(host, [](std::string_view utf8, std::string& sjis,
                       size_t* bad) { return Utf8ToCp932(utf8, sjis, bad); }),
      app(session.App()),
      doc(session.Doc()),
      view(&session.View()),
      game(&session.Game()),
      target(session.TargetView()) {
    g_engine = this;
}

void CFuzzEngine::StartBuiltin() {
    doc.OnNewDocument();
    game->OnInitialUpdate();
    game->OnGameStart();
    CheckInvariants();
}

void CFuzzEngine::LoadEditing(const std::vector<std::string>& lines,
                              const std::vector<std::string>& targetLines) {
    // An empty target list means no target at all; a target of one empty line has to be passed as
    // a list holding one empty string.
    session.LoadEditing(lines, targetLines.empty() ? std::nullopt : std::optional(targetLines));
    CheckInvariants();
}

CFuzzEngine::~CFuzzEngine() {
    // An engine built later may have taken over the pointer, and its registration must survive
    // this one's end.
    if (g_engine == this) g_engine = nullptr;
}

void CFuzzEngine::Key(uint8_t ch) {
    // Recorded before it is processed, so a check that fails during the key still reports that
    // key.
    m_fed.push_back(static_cast<char>(ch));
    view->ProcessKey(ch, 1);
    // FUZZ_TRACE=1: every key with the state after it, to follow a finding.
    static const bool trace = std::getenv("FUZZ_TRACE") != nullptr;
    if (trace)
        std::fprintf(stderr, "key %-6s -> cursor %d:%d mode %d line [%s]\n",
                     FormatKeyNotation(std::string(1, static_cast<char>(ch))).c_str(),
                     view->m_curPos.m_line, view->m_curPos.m_column, view->m_vi.m_mode,
                     FormatKeyNotation(doc.m_text.GetLine(view->m_curPos.m_line)).c_str());
    CheckInvariants();
}

void CFuzzEngine::Keys(std::string_view bytes) {
    // The cast keeps bytes from 0x80 up positive, as the double-byte text needs.
    for (char c : bytes)
        Key(static_cast<uint8_t>(c));
}

void CFuzzEngine::Settle() {
    // A mapping of Esc, u or U would stand between the checks and the
    // commands they mean to give.
    view->DeleteAllMappings();
    // Bounded, so a mode that Esc cannot leave ends in the failed check below and not in an
    // endless loop.
    for (int i = 0; i < 8 && view->m_vi.m_mode != kModeCommand; ++i)
        Key(27);
    FUZZ_CHECK(view->m_vi.m_mode == kModeCommand, "Esc does not leave mode %d", view->m_vi.m_mode);
    Key(27);  // drops a pending operator or count
    if (doc.m_undo.IsGroupOpen()) doc.m_undo.EndGroup();
}

void CFuzzEngine::Draw() {
    // Panes of 30 lines by 80 cells, scrolled as the front ends scroll them.
    constexpr int kLines = 30, kColumns = 80;
    // Must run before the windows are built, because they are computed from the scrolls it
    // updates.
    FollowGame(m_scrolls, *game, {kLines, kColumns}, {kLines, kColumns});
    const auto windowOf = [](const CScrollPos& s) {
        return CGridWindow{s.m_line, s.m_line + kLines, s.m_column, s.m_column + kColumns};
    };
    CCheckingSurface edit(windowOf(m_scrolls.m_edit));
    game->OnDraw(edit);
    CCheckingSurface tgt(windowOf(m_scrolls.m_target));
    target.OnDraw(tgt, m_scrolls.m_targetApart);
}

void CFuzzEngine::CheckInvariants() const {
    const CTextBuffer& text = doc.m_text;
    const int n = text.GetLineCount();
    FUZZ_CHECK(n >= 1, "the edit text has %d lines", n);
    const CTextPos p = view->m_curPos;
    // Tested before GetLine, which is then only asked for a line that exists.
    FUZZ_CHECK(p.m_line >= 0 && p.m_line < n, "cursor line %d of %d", p.m_line, n);
    std::string_view line = text.GetLine(p.m_line);
    const int len = static_cast<int>(line.size());
    // A column equal to the length is allowed here, for modes that append at the end of a line;
    // command mode is stricter below. In "abc" it may stand on 0 to 2, and on an empty line only
    // on 0.
    FUZZ_CHECK(p.m_column >= 0 && p.m_column <= len, "cursor column %d in a line of %d bytes",
               p.m_column, len);
    if (view->m_vi.m_mode == kModeCommand) {
        FUZZ_CHECK(len == 0 || p.m_column < len,
                   "command-mode cursor at column %d past the end of a line of %d bytes",
                   p.m_column, len);
    }
    // At the end of the line there is no byte to classify. In a line of one double-byte character
    // and an x, columns 0 and 2 pass and 1 fails.
    if (p.m_column < len)
        FUZZ_CHECK(GetCharKind(line, p.m_column) != 2,
                   "cursor column %d on the second byte of a double-byte character", p.m_column);
}

// Only builds the path; the file appears with Write. The process id keeps parallel fuzz processes
// apart, but two objects with the same suffix in one process share a file. An unset or empty
// TMPDIR falls back to /tmp.
CTempFile::CTempFile(const char* suffix) {
    const char* dir = std::getenv("TMPDIR");
    m_path = std::string(dir && *dir ? dir : "/tmp") + "/qorvex-fuzz-" +
             std::to_string(static_cast<long>(getpid())) + suffix;
}

CTempFile::~CTempFile() {
    std::remove(m_path.c_str());
}

bool CTempFile::Write(const uint8_t* data, size_t size) const {
    // Binary mode keeps every input byte as it is, and truncation drops what an earlier Write
    // left.
    std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}
