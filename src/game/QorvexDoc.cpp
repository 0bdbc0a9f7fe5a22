#include "game/QorvexDoc.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <system_error>
#include <utility>

#include "game/GameController.h"
#include "game/NumText.h"
#include "game/QorvexApp.h"
#include "text/Dbcs.h"
#include "vi/Host.h"
#include "vi/ViEditView.h"

namespace {

// The offset of the first byte that is not part of well-formed UTF-8
// (shortest forms, no surrogates, at most U+10FFFF), or npos.
size_t FirstBadUtf8(std::string_view s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const uint8_t b = static_cast<uint8_t>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int len = 0;
        uint8_t lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            return i;
        }
        if (i + len > n) return i;
        for (int k = 1; k < len; ++k) {
            const uint8_t c = static_cast<uint8_t>(s[i + k]);
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return i;
        }
        i += len;
    }
    return std::string_view::npos;
}

int LineOfOffset(std::string_view data, size_t offset) {
    offset = std::min(offset, data.size());
    return 1 + static_cast<int>(std::count(data.begin(), data.begin() + offset, '\n'));
}

// The run's lines go in front of the last line, so the text ends with one
// extra empty line.
void AppendRun(CTextBuffer& buf, const CQuestionList::CRun& run) {
    buf.InsertShared(buf.GetLineCount() - 1, run.m_list, run.m_first, run.m_count, run.m_skip);
}

// Converts UTF-8 data to Shift-JIS in its own buffer, a piece of about a
// megabyte (ending after a line break or, in a longer line, before a
// character) at a time: a character's Shift-JIS form is never longer than its
// UTF-8 one, so the converted text, written from the front, never reaches
// the part still to be read, and the file is not held twice. Should a
// converter give more, the rest goes through a buffer of its own. False when
// a character has no Shift-JIS form; badLine is then its line (from 1).
bool ConvertUtf8InPlace(std::string& data, const Utf8ToSjisFn& toSjis, int& badLine) {
    constexpr size_t kPiece = size_t{1} << 20;
    size_t read = 0;
    size_t write = 0;
    std::string piece;
    std::string spill;  // the converted rest once a piece did not fit
    while (read < data.size()) {
        size_t end = std::min(data.size(), read + kPiece);
        if (end < data.size()) {
            const size_t lf = data.rfind('\n', end - 1);
            if (lf != std::string::npos && lf >= read) end = lf + 1;
            while (end > read + 1 && (static_cast<uint8_t>(data[end]) & 0xC0) == 0x80)
                --end;
        }
        piece.clear();
        size_t bad = 0;
        if (!toSjis(std::string_view(data).substr(read, end - read), piece, &bad)) {
            const std::string_view done(data.data(), write);
            const std::string_view before(data.data() + read, bad);
            badLine = 1 + static_cast<int>(std::count(done.begin(), done.end(), '\n') +
                                           std::count(spill.begin(), spill.end(), '\n') +
                                           std::count(before.begin(), before.end(), '\n'));
            return false;
        }
        if (spill.empty() && write + piece.size() <= end) {
            data.replace(write, piece.size(), piece);
            write += piece.size();
        } else {
            spill += piece;
        }
        read = end;
    }
    data.resize(write);
    data += spill;
    return true;
}

}  // namespace

bool CQorvexDoc::IsUtf8(std::string_view bytes) {
    return FirstBadUtf8(bytes) == std::string_view::npos;
}

CQorvexDoc::CQorvexDoc(CQorvexApp& app, CHost& host) : m_app(app), m_host(host) {
    m_undo.SetMergeFlag(&app.m_undoMerge);
}

std::string CQorvexDoc::PathForMessage(const std::string& path) const {
    std::string out;
    if (m_utf8ToSjis && IsUtf8(path) && m_utf8ToSjis(path, out, nullptr)) return out;
    out.clear();
    for (char c : path)
        out += (static_cast<uint8_t>(c) < 0x80) ? c : '?';
    return out;
}

bool CQorvexDoc::ReadTextFile(const std::string& path, CLineList& lines, std::string& error) const {
    namespace fs = std::filesystem;
    const std::string shown = PathForMessage(path);
    const std::string cantOpen = "can't open '" + shown + "'";
    std::error_code ec;
    const fs::path p(path);
    const fs::file_status st = fs::status(p, ec);
    // The reason names the cause, as the shell's own messages do.
    if (ec || !fs::exists(st)) {
        error = cantOpen + ": No such file";
        return false;
    }
    if (fs::is_directory(st)) {
        error = cantOpen + ": it is a directory";
        return false;
    }
    // A named pipe, a socket or a device would block the program or never
    // end; only plain files are courses.
    if (!fs::is_regular_file(st)) {
        error = cantOpen + ": it is not a regular file";
        return false;
    }
    const uintmax_t size = fs::file_size(p, ec);
    if (!ec && size > kMaxFileBytes) {
        error = "can't open '" + shown + "': the file is larger than " +
                std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB";
        return false;
    }
    errno = 0;
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        const int cause = errno;
        error = cantOpen + (cause ? ": " + std::generic_category().message(cause) : std::string());
        return false;
    }
    // Sized ahead: a buffer grown by doubling would hold the old and the new
    // copy of a large file at once (and keep up to twice its size).
    std::string data;
    if (!ec) data.reserve(static_cast<size_t>(size) + 1);
    char chunk[65536];
    while (in) {
        in.read(chunk, sizeof chunk);
        data.append(chunk, static_cast<size_t>(in.gcount()));
        if (data.size() > kMaxFileBytes) {
            error = "can't open '" + shown + "': the file is larger than " +
                    std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB";
            return false;
        }
    }
    if (in.bad()) {
        error = "can't read '" + shown + "'";
        return false;
    }
    const std::string where = "can't read '" + shown + "': line ";

    const size_t nul = data.find('\0');
    if (nul != std::string::npos) {
        error = where + std::to_string(LineOfOffset(data, nul)) + " holds a NUL byte";
        return false;
    }

    // UTF-8: a byte-order mark, or non-ASCII bytes that form valid UTF-8.
    const bool bom = data.size() >= 3 && data.compare(0, 3, "\xEF\xBB\xBF") == 0;
    // A byte-order mark says UTF-8: a broken sequence after it is an error,
    // not a reason to read the file as Shift-JIS garbage.
    if (bom) {
        const size_t bad = FirstBadUtf8(data);
        if (bad != std::string_view::npos) {
            error = where + std::to_string(LineOfOffset(data, bad)) +
                    " holds a byte sequence that is not UTF-8";
            return false;
        }
    }
    const bool nonAscii = std::any_of(data.begin(), data.end(),
                                      [](char c) { return static_cast<uint8_t>(c) >= 0x80; });
    if (nonAscii && IsUtf8(data)) {
        if (bom) data.erase(0, 3);
        const bool stillNonAscii = std::any_of(
            data.begin(), data.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; });
        if (stillNonAscii) {
            if (!m_utf8ToSjis) {
                error = "can't read '" + shown +
                        "': the file is UTF-8 and no conversion to Shift-JIS is available";
                return false;
            }
            int badLine = 0;
            if (!ConvertUtf8InPlace(data, m_utf8ToSjis, badLine)) {
                error = where + std::to_string(badLine) +
                        " holds a character that has no Shift-JIS form";
                return false;
            }
        }
    }

    // Check the Shift-JIS structure of each line, then keep the bytes as
    // they are, split into lines.
    size_t start = 0;
    int lineNo = 1;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        const bool hasLf = end != std::string::npos;
        if (!hasLf) end = data.size();
        size_t stop = end;
        if (stop > start && data[stop - 1] == '\r') --stop;
        std::string_view line(data.data() + start, stop - start);
        for (size_t i = 0; i < line.size(); ++i) {
            const uint8_t b = static_cast<uint8_t>(line[i]);
            if (b == '\r') {
                error = where + std::to_string(lineNo) + " holds a carriage return inside the line";
                return false;
            }
            if (IsLeadByte(b)) {
                if (i + 1 >= line.size() || !IsTrailByte(static_cast<uint8_t>(line[i + 1]))) {
                    error = where + std::to_string(lineNo) +
                            " holds a byte sequence that is neither Shift-JIS nor UTF-8";
                    return false;
                }
                ++i;
            }
        }
        start = hasLf ? end + 1 : end;
        ++lineNo;
    }
    lines.Adopt(std::move(data));
    return true;
}

bool CQorvexDoc::OnOpenDocument(const std::string& path) {
    CLineList lines;
    std::string error;
    if (!ReadTextFile(path, lines, error)) {
        m_host.MessageBoxOk(error);
        return false;
    }

    // Header: up to the first empty line, which is consumed.
    CCourseHeader header;
    header.m_parTime = m_parTime;
    header.m_parStroke = m_parStroke;
    size_t i = 0;
    for (; i < lines.size(); ++i) {
        const std::string_view l = lines[i];
        if (l.empty()) {
            ++i;
            break;
        }
        ReadHeaderLine(l, header);
    }
    if (const std::string problem = HeaderProblem(header); !problem.empty()) {
        m_host.MessageBoxOk("can't open '" + PathForMessage(path) + "': " + problem);
        return false;
    }
    // Question blocks: runs of non-empty lines, kept in the file's own list.
    CQuestionList blocks;
    blocks.AdoptRuns(std::move(lines), i);
    // A course without a question would change the title, keep the old
    // texts on screen and record pointless games.
    if (blocks.empty()) {
        m_host.MessageBoxOk("can't open '" + PathForMessage(path) +
                            "': it holds no question. The header ends at the first empty line "
                            "and the question blocks follow it, so a file without header lines "
                            "begins with an empty line.");
        return false;
    }

    AdoptCourse(std::move(blocks), header, path);
    return true;
}

void CQorvexDoc::AdoptCourse(CQuestionList blocks, const CCourseHeader& header,
                             const std::string& path) {
    m_questions = std::move(blocks);
    m_parTime = header.m_parTime;
    m_parStroke = header.m_parStroke;
    m_targets = header.m_targets > 0 ? header.m_targets : kDefaultTargets;
    m_motionGroups = header.m_motionGroups;
    m_gameLengthOf = static_cast<size_t>(-1);
    m_noTarget = false;
    m_nextCourseTitle.clear();
    m_headerTitle = header.m_title;
    m_undo.Clear();
    if (!m_questions.empty()) {
        m_curQuestion = 0;
        ShuffleOrder();
        LoadQuestion(m_order[0]);
        UpdateAllViews();
    }
    m_title = FileNameSjis(path, m_utf8ToSjis);
    m_recordTitle = CourseRecordTitle(m_title, path);
    // The full path as the template of :substitute inserts it (\P), in the
    // code page of the texts.
    std::string sjisPath;
    if (m_utf8ToSjis && IsUtf8(path) && m_utf8ToSjis(path, sjisPath, nullptr))
        m_pathName = std::move(sjisPath);
    else
        m_pathName = path;
    m_app.TakeOverLegacyRecord(m_recordTitle, m_title);
    m_app.LoadRecord(m_recordTitle);
}

bool CQorvexDoc::IsEditBlock(int index) const {
    if (index < 0 || index >= GetQuestionCount()) return false;
    const size_t q = static_cast<size_t>(index);
    for (size_t i = 0; i < m_questions.LineCount(q); ++i) {
        const char kind = m_questions.Kind(q, i);
        if (kind == '<' || kind == '>') return true;
    }
    return false;
}

int CQorvexDoc::GetGameLength() const {
    const int n = GetQuestionCount();
    if (n == 0) return kDefaultTargets;
    if (m_gameLengthOf != m_questions.size()) {
        long long total = 0;
        for (int q = 0; q < n; ++q)
            total += IsEditBlock(q) ? 1 : m_targets;
        m_gameLength = static_cast<int>(std::min<long long>(total, INT32_MAX));
        m_gameLengthOf = m_questions.size();
    }
    return m_gameLength;
}

void CQorvexDoc::LoadQuestion(int index) {
    if (index < 0 || index >= GetQuestionCount()) return;
    m_editQuestion = false;
    m_text.Reset();
    m_target.Reset();
    // The texts show the question's lines where the list keeps them; a
    // line is copied only when it is changed.
    for (const CQuestionList::CRun& run : m_questions.Runs(static_cast<size_t>(index))) {
        switch (run.m_kind) {
            case ' ':
                AppendRun(m_text, run);
                AppendRun(m_target, run);
                break;
            case '<':
                m_editQuestion = true;
                AppendRun(m_text, run);
                break;
            case '>':
                m_editQuestion = true;
                AppendRun(m_target, run);
                break;
            default:
                break;
        }
    }
}

void CQorvexDoc::ShuffleOrder() {
    const int n = GetQuestionCount();
    m_order.clear();
    if (n == 0) return;
    m_order.resize(n);
    std::iota(m_order.begin(), m_order.end(), 0);
    for (int k = 0; k < 1000; ++k) {
        const int a = m_host.Rand() % n;
        const int b = m_host.Rand() % n;
        std::swap(m_order[a], m_order[b]);
    }
}

void CQorvexDoc::FirstQuestion() {
    if (m_order.empty()) return;
    m_curQuestion = 0;
    LoadQuestion(m_order[0]);
    m_host.InvalidateAll(EPane::Target);
    m_host.UpdateNow(EPane::Target);
}

bool CQorvexDoc::NextQuestion() {
    m_undo.Clear();
    ++m_curQuestion;
    if (m_curQuestion >= GetQuestionCount() || m_curQuestion >= static_cast<int>(m_order.size()))
        return false;
    LoadQuestion(m_order[m_curQuestion]);
    return true;
}

void CQorvexDoc::ChooseTarget() {
    const CTextPos old = m_targetPos;
    const int n = GetLineCount();
    // With at most one line to choose from, find out whether that line offers
    // a second position at all; if not, one draw is taken and kept.
    bool single = false;
    if (n - 1 <= 1) {
        std::string_view t = m_text.GetLine(0);
        const int len = static_cast<int>(t.size());
        single = true;
        for (int c = 1; c < len && single; ++c)
            if (!(c == 1 && GetCharKind(t, c) == 2)) single = false;
    }
    CTextPos p;
    // The bound only guards against a generator that never leaves a cycle;
    // any real text leaves the loop within a few draws.
    for (int tries = 0; tries < 1000000; ++tries) {
        const int line = (n - 1 > 1) ? m_host.Rand() % (n - 1) : 0;
        std::string_view t = m_text.GetLine(line);
        const int len = static_cast<int>(t.size());
        int col = (len > 1) ? m_host.Rand() % len : 0;
        if (GetCharKind(t, col) == 2) --col;
        p = CTextPos(line, col);
        if (single || p != old) break;
    }
    m_targetPos = p;
}

bool CQorvexDoc::IsGoalReached() const {
    if (m_noTarget) return false;
    return m_text.Equals(m_target);
}

CEditContext CQorvexDoc::EditContext() {
    return {m_text,  m_undo,    m_editQuestion, m_app.m_undoMerge, m_app.m_lineNumber,
            m_title, m_pathName};
}

void CQorvexDoc::UpdateAllViews() {
    if (m_pGame) m_pGame->OnUpdate();
    m_host.InvalidateAll(EPane::Target);
}
