/*
 * Plays a sequence of key bytes against a game session on a recording host and reports the outcome
 * as JSON or plain text. The arguments become a COptions, the keys become Shift-JIS bytes, and the
 * question comes from a text file, a course file or the built-in course. The game is then started,
 * the cursor placed if asked, and the keys go to the view one at a time. A hook shares a CProgress
 * with that loop, because one key can both solve a question and load the next. Setup errors return
 * kCheckBadUsage before a key is played.
 */
#include "game/CourseCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "game/QorvexSession.h"
#include "text/Dbcs.h"
#include "vi/KeyNotation.h"
#include "vi/RecordingHost.h"

namespace {

struct COptions {
    std::string course;
    int question = 0;  // 1-based; 0: the shuffled first one
    std::string textFile;
    std::string targetFile;
    bool hasCursor = false;
    int cursorLine = 0;  // 1-based
    // A byte offset from 0 into the Shift-JIS line, where the line number counts from 1.
    int cursorColumn = 0;
    uint32_t seed = 1;
    bool hasKeys = false;
    std::string keys;  // as given, before notation
    std::string keysFile;
    bool json = false;
};

// A decimal number without sign, within [lo, hi].
bool ParseNumber(const std::string& s, long long lo, long long hi, long long& value) {
    // The cap of 12 characters keeps value far inside a long long, so the loop needs no overflow
    // test. Leading zeros count towards it.
    if (s.empty() || s.size() > 12) return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= lo && value <= hi;
}

// Walks the arguments once, then checks the combinations, which can't be judged until all options
// are known. On failure err holds the bare message; RunCourseCheck puts the program name before it
// and the usage after. A repeated option overwrites the earlier value, except that a second set of
// keys or a second course is refused.
bool ParseArgs(const std::vector<std::string>& args, COptions& o, std::string& err) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures i by reference, so fetching the value also steps the loop past it. The value is
        // taken whatever it looks like: in "--keys --json" the keys are the text "--json".
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                err = "option " + a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--json") {
            o.json = true;
        } else if (a == "--question") {
            if (!value(v)) return false;
            if (!ParseNumber(v, 1, 2147483647, n)) {
                err = "--question needs a question number from 1: '" + v + "'";
                return false;
            }
            o.question = static_cast<int>(n);
        } else if (a == "--text") {
            if (!value(o.textFile)) return false;
        } else if (a == "--target") {
            if (!value(o.targetFile)) return false;
        } else if (a == "--cursor") {
            if (!value(v)) return false;
            const size_t colon = v.find(':');
            long long line = 0, col = 0;
            if (colon == std::string::npos ||
                !ParseNumber(v.substr(0, colon), 1, 2147483647, line) ||
                !ParseNumber(v.substr(colon + 1), 0, 2147483647, col)) {
                err = "--cursor needs LINE:COLUMN (line from 1, byte column from 0): '" + v + "'";
                return false;
            }
            o.hasCursor = true;
            o.cursorLine = static_cast<int>(line);
            o.cursorColumn = static_cast<int>(col);
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, 0, 4294967295LL, n)) {
                err = "--seed needs a number from 0 to 4294967295: '" + v + "'";
                return false;
            }
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--keys") {
            // Tested by flag and not by an empty string, so that --keys "" counts as given and
            // plays no key at all.
            if (o.hasKeys) {
                err = "give the keys once, with --keys or --keys-file";
                return false;
            }
            if (!value(o.keys)) return false;
            o.hasKeys = true;
        } else if (a == "--keys-file") {
            if (o.hasKeys) {
                err = "give the keys once, with --keys or --keys-file";
                return false;
            }
            if (!value(o.keysFile)) return false;
            // A lone "-" fails the size test and is taken as a course name.
            o.hasKeys = true;
        } else if (a.size() > 1 && a[0] == '-') {
            err = "unknown option '" + a + "'";
            return false;
        } else {
            if (!o.course.empty()) {
                err = "more than one course given: '" + o.course + "' and '" + a + "'";
                return false;
            }
            o.course = a;
        }
    }
    if (!o.hasKeys) {
        err = "no keys given: use --keys KEYS or --keys-file FILE";
        return false;
    }
    if (!o.textFile.empty() && !o.course.empty()) {
        err = "--text plays its own question; give no course with it";
        return false;
    }
    if (!o.targetFile.empty() && o.textFile.empty()) {
        err = "--target needs --text";
        return false;
    }
    // Zero can only mean that no question was asked for, as the option accepts numbers from 1.
    if (o.question && o.course.empty()) {
        err = "--question needs a course file";
        return false;
    }
    return true;
}

// Key bytes from the command line or a key file: UTF-8 text becomes
// Shift-JIS, other bytes stay as they are; then the key notation.
bool KeyBytes(const std::string& given, const CCheckConverters& conv, std::string& keys,
              std::string& err) {
    std::string raw = given;
    const bool nonAscii =
        std::any_of(raw.begin(), raw.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; });
    // Bytes that are not valid UTF-8 are left alone, so keys already in Shift-JIS can be given
    // directly. Without a converter nothing is changed either.
    if (nonAscii && CQorvexDoc::IsUtf8(raw) && conv.m_toSjis) {
        std::string sjis;
        if (!conv.m_toSjis(raw, sjis, nullptr)) {
            err = "the keys hold a character that has no Shift-JIS form";
            return false;
        }
        raw = std::move(sjis);
    }
    // The notation is expanded last, so the bytes it produces never pass through the UTF-8
    // conversion.
    keys = ParseKeyNotation(raw);
    return true;
}

const char* ModeName(int mode) {
    switch (mode) {
        case kModeInsert:
            return "insert";
        case kModeReplace:
            return "replace";
        case kModeCmdLine:
            return "cmdline";
        default:
            return "command";
    }
}

// The text as shown: every line, less the final empty line the document
// adds. Kept as one CLineList, the copy taken at a solve is the text's bytes.
CLineList ShownLines(const CTextBuffer& buf) {
    int n = buf.GetLineCount();
    // The n > 1 test keeps one line for an empty text: the lines "a" and "" show as one line, and
    // a single "" still shows as one empty line. CShownText::size follows the same rule and must
    // change with this one.
    if (n > 1 && buf.GetLine(n - 1).empty()) --n;
    CLineList lines;
    for (int i = 0; i < n; ++i)
        lines.Append(buf.GetLine(i));
    return lines;
}

struct CState {
    CLineList text;
    CTextPos cursor;
    int mode = 0;
};

// The lines of the report: the copy taken when a question was solved, or
// else the edit text itself, read in place.
struct CShownText {
    // One of the two pointers must be set before use; kept wins when it is.
    const CLineList* kept = nullptr;
    const CTextBuffer* live = nullptr;
    size_t size() const {
        if (kept) return kept->size();
        const int n = live->GetLineCount();
        return static_cast<size_t>(n > 1 && live->GetLine(n - 1).empty() ? n - 1 : n);
    }
    std::string_view operator[](size_t i) const {
        return kept ? (*kept)[i] : std::string_view(live->GetLine(static_cast<int>(i)));
    }
    // Room for the lines and perLine bytes more each, so that the report
    // grows once instead of doubling past what it needs.
    size_t ReportBytes(size_t perLine) const {
        // Counts the stored Shift-JIS bytes, so it is an estimate: a kanji of two bytes usually
        // takes three in UTF-8, and JSON escapes add more. If it falls short, the string just
        // grows again.
        size_t total = 0;
        for (size_t i = 0; i < size(); ++i)
            total += (*this)[i].size() + perLine;
        return total;
    }
};

// Moves what the stream holds to the end of out, so that the text is
// appended to the report once instead of passing through the stream.
void MoveStreamTo(std::ostringstream& s, std::string& out) {
    out += std::move(s).str();
    // Leaves the stream empty for the next part of the report, so nothing is appended twice.
    s.str(std::string());
}

// Shared by the key loop and OnSolved. The loop resets solvedInKey before each key, while solved
// counts over the whole run and atSolve is overwritten by each solve, so it holds the latest one.
struct CProgress {
    CViEditView* view = nullptr;
    int solved = 0;
    bool solvedInKey = false;
    CState atSolve;
};

// Runs inside ProcessKey through the view's solved hook. It must copy the text rather than point
// to it, since the document's buffer may hold another question by the time ProcessKey returns. The
// context has to be a CProgress whose view is already set.
void OnSolved(void* context) {
    CProgress& p = *static_cast<CProgress*>(context);
    ++p.solved;
    p.solvedInKey = true;
    p.atSolve.text = ShownLines(p.view->Doc().m_text);
    p.atSolve.cursor = p.view->m_curPos;
    p.atSolve.mode = p.view->m_vi.m_mode;
}

std::string ReadAll(const std::string& path, bool& ok) {
    std::error_code ec;
    ok = false;
    // Checked first because on some platforms a directory can be opened as a stream, which would
    // then look like a file without content.
    if (std::filesystem::is_directory(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    // Asks the input stream and not s: copying an empty file sets the fail bit of s, yet an empty
    // file is a good read.
    ok = !in.bad();
    return s.str();
}

}  // namespace

std::string JsonString(std::string_view s) {
    std::string out = "\"";
    for (char ch : s) {
        const uint8_t c = static_cast<uint8_t>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

std::string CourseCheckUsage() {
    return "usage: qorvex-check [COURSE.qvx] [--question N] [--text FILE] [--target FILE]\n"
           "                    [--cursor LINE:COL] [--seed N] (--keys KEYS | --keys-file FILE)\n"
           "                    [--json]\n";
}

// Returns kCheckBadUsage with a message in err when the setup fails, and in that case leaves out
// untouched. After play, out is replaced by the report.
int RunCourseCheck(const std::vector<std::string>& args, const CCheckConverters& conv,
                   std::string& out, std::string& err) {
    auto toUtf8 = [&](std::string_view sjis) {
        return conv.m_toUtf8 ? conv.m_toUtf8(sjis) : std::string(sjis);
    };
    COptions o;
    if (!ParseArgs(args, o, err)) {
        err = "qorvex-check: " + err + "\n" + CourseCheckUsage();
        return kCheckBadUsage;
    }

    // Declared before the session that uses it, so it is destroyed after it.
    CRecordingHost host(o.seed);
    CQorvexSession session(host, conv.m_toSjis);
    CQorvexDoc& doc = session.Doc();
    CViEditView& view = session.View();

    std::string keys;
    if (!o.keysFile.empty()) {
        bool ok = false;
        std::string raw = ReadAll(o.keysFile, ok);
        if (!ok) {
            err = "qorvex-check: can't read the key file '" + o.keysFile + "'\n";
            return kCheckBadUsage;
        }
        // One line end at the end of the file is not a key: <CR> and <NL>
        // say so when meant.
        if (!raw.empty() && raw.back() == '\n') raw.pop_back();
        // With this a CRLF line end loses both bytes. Just one line end is removed: "x\n\n" keeps
        // its first newline.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        o.keys = std::move(raw);
    }
    if (!KeyBytes(o.keys, conv, keys, err)) {
        err = "qorvex-check: " + err + "\n";
        return kCheckBadUsage;
    }

    // The course.
    if (!o.textFile.empty()) {
        CLineList text, target;
        std::string why;
        if (!doc.ReadTextFile(o.textFile, text, why) ||
            (!o.targetFile.empty() && !doc.ReadTextFile(o.targetFile, target, why))) {
            err = "qorvex-check: " + toUtf8(why) + "\n";
            return kCheckBadUsage;
        }
        session.LoadOwnQuestion(std::filesystem::path(o.textFile).filename().string(), text,
                                o.targetFile.empty() ? nullptr : &target);
    } else if (!o.course.empty()) {
        if (!doc.OnOpenDocument(o.course)) {
            // The document tells why it could not open the course through a message box, which the
            // recording host keeps, so the last box gives the error text.
            err = "qorvex-check: " +
                  toUtf8(host.m_boxes.empty() ? "can't open the course" : host.m_boxes.back()) +
                  "\n";
            return kCheckBadUsage;
        }
        if (doc.GetQuestionCount() == 0) {
            err = "qorvex-check: the course '" + o.course + "' holds no question\n";
            return kCheckBadUsage;
        }
        if (o.question) {
            if (o.question > doc.GetQuestionCount()) {
                err = "qorvex-check: --question " + std::to_string(o.question) +
                      ": the course has " + std::to_string(doc.GetQuestionCount()) + " questions\n";
                return kCheckBadUsage;
            }
            // Brings the wanted question to the front of the play order by a swap, so the others
            // stay in the order once each. With the order 2, 0, 1 and --question 2, index 1 is
            // found in the last place and the order becomes 1, 0, 2. This relies on m_order
            // holding the index of every question.
            auto it = std::find(doc.m_order.begin(), doc.m_order.end(), o.question - 1);
            std::iter_swap(doc.m_order.begin(), it);
            doc.m_curQuestion = 0;
            doc.LoadQuestion(o.question - 1);
            doc.UpdateAllViews();
        }
    } else {
        doc.OnNewDocument();
    }

    // Start as the key g does while no game runs.
    session.StartGame();
    if (o.hasCursor) {
        const int line = o.cursorLine - 1;
        // The position can't be checked with the other arguments, because it depends on the text
        // loaded above.
        if (line >= doc.m_text.GetLineCount()) {
            err = "qorvex-check: --cursor: the text has " +
                  std::to_string(doc.m_text.GetLineCount()) + " lines\n";
            return kCheckBadUsage;
        }
        const std::string& t = doc.m_text.GetLine(line);
        // An empty line accepts column 0 alone. In a line of one double-byte character and an "a",
        // three bytes long, columns 0 and 2 pass, 1 falls inside the character and 3 is past the
        // end.
        const int maxColumn = t.empty() ? 0 : static_cast<int>(t.size()) - 1;
        if (o.cursorColumn > maxColumn || GetCharKind(t, o.cursorColumn) == 2) {
            err = "qorvex-check: --cursor: column " + std::to_string(o.cursorColumn) +
                  " is not the start of a character of line " + std::to_string(o.cursorLine) + "\n";
            return kCheckBadUsage;
        }
        session.SetCursor(CTextPos(line, o.cursorColumn));
    }
    // Kept from before the first key: solving can load another question, while the report and the
    // exit code speak of the one the run began with.
    const bool editQuestion = doc.m_editQuestion;
    const CTextPos startCursor = view.m_curPos;
    const CTextPos startTarget = doc.m_targetPos;
    // Drops what loading and starting recorded, so that the report holds just what the keys
    // caused.
    host.m_beeps = 0;
    host.m_statusMessages.clear();
    host.m_boxes.clear();
    host.m_calls.clear();

    CProgress progress;
    progress.view = &view;
    view.m_solvedHook = &OnSolved;
    view.m_solvedHookContext = &progress;
    std::optional<int> goalAt;
    bool lastKeySolved = false;
    // With no keys the loop does nothing and the report shows the starting state.
    for (size_t i = 0; i < keys.size(); ++i) {
        progress.solvedInKey = false;
        // The cast keeps Shift-JIS bytes in 128 to 255 where a plain char could turn negative.
        view.ProcessKey(static_cast<uint8_t>(keys[i]), 1);
        // Keeps the first solve, counted from 1. With nine keys that solve at the third and the
        // seventh, goalAt is 3 and solved is 2, and as the ninth solved nothing the report shows
        // the live text.
        if (progress.solvedInKey && !goalAt) goalAt = static_cast<int>(i) + 1;
        lastKeySolved = progress.solvedInKey;
    }
    // progress is a local destroyed before the session, so the view must not keep a pointer to it.
    view.m_solvedHook = nullptr;

    // After a key that solved a question, the text and cursor as they were at
    // the moment of solving (before the next question was loaded).
    CState fin;
    CShownText shown;
    if (lastKeySolved) {
        fin = std::move(progress.atSolve);
        // Points into fin, which therefore has to stay in place until the report is written.
        shown.kept = &fin.text;
    } else {
        fin.cursor = view.m_curPos;
        shown.live = &doc.m_text;
    }
    fin.mode = view.m_vi.m_mode;  // the mode once the key was done
    const bool goalReached = goalAt.has_value();

    out.clear();
    std::ostringstream s;
    if (o.json) {
        s << "{\"text\":[";
        // The text lines go straight into out, so what the stream holds must be moved there first
        // or it would land after them.
        MoveStreamTo(s, out);
        // Three bytes a line cover the two quotes and the comma.
        out.reserve(out.size() + shown.ReportBytes(3) + 4096);
        for (size_t i = 0; i < shown.size(); ++i) {
            if (i) out += ',';
            // Converted before escaping, because the second byte of a Shift-JIS character can be
            // 0x5C, which JsonString would take for a backslash and split the character.
            out += JsonString(toUtf8(shown[i]));
        }
        s << "],\"cursor\":{\"line\":" << fin.cursor.m_line << ",\"column\":" << fin.cursor.m_column
          << "},\"mode\":" << JsonString(ModeName(fin.mode)) << ",\"keystrokes\":" << view.m_strokes
          << ",\"categories\":[";
        for (int i = 0; i < CCmdStat::kCount; ++i)
            s << (i ? "," : "") << view.m_cmdStat.m_count[i];
        s << "],\"beeps\":" << host.m_beeps << ",\"messages\":[";
        for (size_t i = 0; i < host.m_statusMessages.size(); ++i)
            s << (i ? "," : "") << JsonString(toUtf8(host.m_statusMessages[i]));
        s << "],\"boxes\":[";
        for (size_t i = 0; i < host.m_boxes.size(); ++i)
            s << (i ? "," : "") << JsonString(toUtf8(host.m_boxes[i]));
        s << "],\"goal_reached\":" << (goalReached ? "true" : "false") << ",\"goal_at_key\":";
        if (goalAt)
            s << *goalAt;
        else
            s << "null";
        s << ",\"solved\":" << progress.solved << ",\"result\":";
        if (view.m_lastResult.empty())
            s << "null";
        else
            s << JsonString(toUtf8(view.m_lastResult));
        s << ",\"start_cursor\":{\"line\":" << startCursor.m_line
          << ",\"column\":" << startCursor.m_column << "},\"target\":";
        if (editQuestion)
            s << "null";
        else
            s << "{\"line\":" << startTarget.m_line << ",\"column\":" << startTarget.m_column
              << "}";
        s << "}\n";
    } else {
        s << "question: " << (editQuestion ? "editing" : "cursor movement") << "\n";
        s << "start cursor: " << (startCursor.m_line + 1) << ":" << startCursor.m_column << "\n";
        if (!editQuestion)
            s << "target: " << (startTarget.m_line + 1) << ":" << startTarget.m_column << "\n";
        s << "text:\n";
        MoveStreamTo(s, out);
        // Two spaces, the tab and the newline take four of the 14 bytes, which leaves ten for the
        // line number.
        out.reserve(out.size() + shown.ReportBytes(14) + 4096);
        for (size_t i = 0; i < shown.size(); ++i) {
            out += "  ";
            out += std::to_string(i + 1);
            out += '\t';
            out += toUtf8(shown[i]);
            out += '\n';
        }
        s << "cursor: " << (fin.cursor.m_line + 1) << ":" << fin.cursor.m_column
          << " (line from 1, byte column from 0)\n";
        s << "mode: " << ModeName(fin.mode) << "\n";
        s << "keystrokes: " << view.m_strokes << "\n";
        s << "categories:";
        for (int i = 0; i < CCmdStat::kCount; ++i)
            s << " " << view.m_cmdStat.m_count[i];
        s << "\nbeeps: " << host.m_beeps << "\n";
        for (const std::string& m : host.m_statusMessages)
            s << "message: " << toUtf8(m) << "\n";
        for (const std::string& b : host.m_boxes) {
            std::string shown = toUtf8(b);
            // A box can hold several lines; joined by spaces it stays one line of the report.
            std::replace(shown.begin(), shown.end(), '\n', ' ');
            s << "box: " << shown << "\n";
        }
        s << "goal: ";
        if (goalAt)
            s << "reached after keystroke " << *goalAt << "\n";
        else
            s << "not reached\n";
        s << "solved: " << progress.solved << "\n";
        if (!view.m_lastResult.empty()) {
            std::string shown = toUtf8(view.m_lastResult);
            std::replace(shown.begin(), shown.end(), '\n', ' ');
            s << "result: " << shown << "\n";
        }
    }
    MoveStreamTo(s, out);
    // A cursor-movement question returns kCheckPlayed even when its target was missed; there the
    // goal fields of the report are what tells.
    return (editQuestion && !goalReached) ? kCheckGoalMissed : kCheckPlayed;
}
