/*
 * Writes the checker's reports, of a played question or of a verification, as one JSON object or
 * as lines of text. Each public writer puts a CReportOut in front of the stream and sends all its
 * output through it, and the last bytes leave when that object ends with the function. Texts in
 * Shift-JIS pass through PutText or PutJsonText, which convert only when there is a converter and
 * a byte outside ASCII. The verification writers take no converter and print their strings as they
 * are. JSON positions keep the line from 0 as stored, while the text report adds 1.
 */
#include "check/CheckFormat.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "vi/ViEditView.h"

namespace {

// The report's bytes gathered in pieces of 64 KB, each written to the stream
// at once: a report of a million lines is a few hundred writes, not a
// formatted insertion (with its sentry) for every line, number and
// separator. The rest goes out when the writer ends.
class CReportOut {
public:
    // Twice the piece size leaves room for a nearly full piece plus another text of up to 64 KB,
    // so the buffer seldom has to grow.
    explicit CReportOut(std::ostream& out) : m_out(out) { m_buf.reserve(kPiece * 2); }
    // A copy would hold the same unwritten bytes and write them a second time when it ends.
    CReportOut(const CReportOut&) = delete;
    CReportOut& operator=(const CReportOut&) = delete;
    ~CReportOut() { Flush(); }

    CReportOut& operator<<(std::string_view text) {
        m_buf.append(text);
        if (m_buf.size() >= kPiece) Flush();
        return *this;
    }
    CReportOut& operator<<(const char* text) { return *this << std::string_view(text); }
    // A single character doesn't test the size. The next text or number does, so the buffer may
    // run slightly over a piece in between.
    CReportOut& operator<<(char c) {
        m_buf.push_back(c);
        return *this;
    }
    CReportOut& operator<<(long long v) {
        // The longest value, -9223372036854775808, takes 20 characters, so the conversion can't
        // run out of room. std::to_chars writes no final zero, which is why the length comes from
        // the end pointer.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        return *this << std::string_view(digits, static_cast<size_t>(end - digits));
    }
    // This overload and the one for size_t are needed: without them such an argument would convert
    // equally well to char and to long long, and the call would be ambiguous.
    CReportOut& operator<<(int v) { return *this << static_cast<long long>(v); }
    CReportOut& operator<<(size_t v) { return *this << static_cast<long long>(v); }
    void Flush() {
        if (!m_buf.empty()) m_out.write(m_buf.data(), static_cast<std::streamsize>(m_buf.size()));
        m_buf.clear();
    }

private:
    static constexpr size_t kPiece = size_t{1} << 16;
    std::ostream& m_out;
    std::string m_buf;
};

// Whether every byte of s is ASCII, read eight at a time: such a text is
// the same in Shift-JIS and UTF-8, and needs no conversion.
bool IsAscii(std::string_view s) {
    // All bytes are merged with OR and tested once at the end. A byte of 0x80 or above leaves its
    // top bit set in the result, whichever place in the word it had.
    uint64_t any = 0;
    size_t i = 0;
    // Written as a sum because s.size() - 8 would wrap round for a text shorter than 8 bytes. Ten
    // bytes make one word here and leave two for the loop below.
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, s.data() + i, sizeof word);
        any |= word;
    }
    for (; i < s.size(); ++i)
        any |= static_cast<uint8_t>(s[i]);
    return (any & 0x8080808080808080u) == 0;
}

// The escape of a byte inside a JSON string; null for a byte that stands
// for itself.
const char* JsonEscape(uint8_t c, char (&buf)[8]) {
    // The result points to a literal or into buf, so an escape built in buf lasts only until the
    // next call with the same buffer.
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        case '\b':
            return "\\b";
        case '\f':
            return "\\f";
        default:
            // Bytes from 0x80 up stand for themselves, so the parts of a UTF-8 character pass
            // unchanged. 0x7F is escaped along with the control characters.
            if (c >= 0x20 && c != 0x7F) return nullptr;
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            return buf;
    }
}

std::string Utf8(const SjisToUtf8Fn& toUtf8, std::string_view sjis) {
    return toUtf8 && !IsAscii(sjis) ? toUtf8(sjis) : std::string(sjis);
}

void PutJsonString(CReportOut& out, std::string_view s) {
    out << '"';
    char buf[8];
    // Bytes that need no escape go out in runs. For a"b the quote at index 1 writes a and the
    // escape and moves plain to 2, and the line after the loop writes b.
    size_t plain = 0;  // the start of the bytes not written yet
    for (size_t i = 0; i < s.size(); ++i) {
        const char* escape = JsonEscape(static_cast<uint8_t>(s[i]), buf);
        if (!escape) continue;
        out << s.substr(plain, i - plain) << escape;
        plain = i + 1;
    }
    out << s.substr(plain) << '"';
}

// A Shift-JIS text as UTF-8; without a converter, or in ASCII, the bytes as
// they are, not copied.
void PutText(CReportOut& s, const SjisToUtf8Fn& toUtf8, std::string_view sjis) {
    // An empty std::function tests as false, and calling it would throw, so the test has to come
    // first.
    if (toUtf8 && !IsAscii(sjis))
        s << toUtf8(sjis);
    else
        s << sjis;
}

void PutJsonText(CReportOut& s, const SjisToUtf8Fn& toUtf8, std::string_view sjis) {
    // Conversion comes before escaping because the second byte of a Shift-JIS character can be
    // 0x5C, the code of the backslash. Escaped first, such a character would be torn apart.
    if (toUtf8 && !IsAscii(sjis))
        PutJsonString(s, toUtf8(sjis));
    else
        PutJsonString(s, sjis);
}

// A list of texts as a JSON array.
template <class List>
void JsonTexts(CReportOut& s, const List& texts, const SjisToUtf8Fn& toUtf8) {
    s << "[";
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i) s << ",";
        PutJsonText(s, toUtf8, texts[i]);
    }
    s << "]";
}

// The line is written from 0, as CTextPos holds it. A reader who passes it back to --cursor or
// --target-at has to add 1.
void JsonPos(CReportOut& s, const CTextPos& p) {
    s << "{\"line\":" << p.m_line << ",\"column\":" << p.m_column << "}";
}

// A text on one line of the text report.
std::string OneLine(const SjisToUtf8Fn& toUtf8, std::string_view sjis) {
    std::string shown = Utf8(toUtf8, sjis);
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    return shown;
}

// LINE:COL with the line from 1, as the options take positions.
void TextPos(CReportOut& s, const CTextPos& p) {
    s << (p.m_line + 1) << ":" << p.m_column;
}

void JsonDrill(CReportOut& s, const CCheckDrill& d) {
    s << "{\"category\":" << d.category << ",\"title\":";
    PutJsonString(s, d.title);
    s << ",\"targets\":[";
    for (size_t i = 0; i < d.targets.size(); ++i) {
        s << (i ? "," : "");
        JsonPos(s, d.targets[i]);
    }
    s << "]}";
}

void TextHead(CReportOut& s, const CCheckReport& r) {
    s << "question: " << (r.editQuestion ? "editing" : "cursor movement") << "\n";
    s << "start cursor: ";
    TextPos(s, r.startCursor);
    s << "\n";
    // PlayCheck fills r.target for an editing question too, so the kind of question decides here,
    // not the value. WriteCheckJson writes null in that case.
    if (!r.editQuestion) {
        s << "target: ";
        TextPos(s, r.target);
        s << "\n";
    }
    if (r.drill) {
        s << "drill: category " << r.drill->category << " \"" << r.drill->title << "\", targets";
        for (const CTextPos& t : r.drill->targets) {
            s << " ";
            TextPos(s, t);
        }
        s << "\n";
    }
    s << "text:\n";
}

// The text's lines, numbered.
void TextLines(CReportOut& s, const CCheckText& text, const SjisToUtf8Fn& toUtf8) {
    for (size_t i = 0; i < text.size(); ++i) {
        s << "  " << i + 1 << '\t';
        PutText(s, toUtf8, text[i]);
        s << '\n';
    }
}

void TextTail(CReportOut& s, const CCheckReport& r) {
    s << "cursor: " << (r.cursor.m_line + 1) << ":" << r.cursor.m_column
      << " (line from 1, byte column from 0)\n";
    s << "mode: " << CheckModeName(r.mode) << "\n";
}

}  // namespace

const char* CheckModeName(int mode) {
    switch (mode) {
        case kModeInsert:
            return "insert";
        case kModeReplace:
            return "replace";
        case kModeCmdLine:
            return "cmdline";
        // Every mode without a case of its own is reported as "command".
        default:
            return "command";
    }
}

void WriteJsonString(std::ostream& out, std::string_view s) {
    CReportOut report(out);
    PutJsonString(report, s);
}

std::string JsonString(std::string_view s) {
    std::ostringstream out;
    WriteJsonString(out, s);
    // WriteJsonString has returned by now, so its CReportOut has already flushed into the stream.
    // Calling str() on the moved stream lets the string be taken out instead of copied.
    return std::move(out).str();
}

void WriteCheckJson(std::ostream& out, const CCheckReport& r, const CCheckText& text,
                    const SjisToUtf8Fn& toUtf8) {
    CReportOut s(out);
    s << "{\"text\":";
    JsonTexts(s, text, toUtf8);
    s << ",\"cursor\":";
    JsonPos(s, r.cursor);
    s << ",\"mode\":";
    PutJsonString(s, CheckModeName(r.mode));
    s << ",\"keystrokes\":" << r.keystrokes << ",\"categories\":[";
    for (size_t i = 0; i < r.categories.size(); ++i)
        s << (i ? "," : "") << r.categories[i];
    s << "],\"beeps\":" << r.beeps << ",\"messages\":";
    JsonTexts(s, r.messages, toUtf8);
    s << ",\"boxes\":";
    JsonTexts(s, r.boxes, toUtf8);
    s << ",\"goal_reached\":" << (r.GoalReached() ? "true" : "false") << ",\"goal_at_key\":";
    // Keystrokes are counted from 1 here: PlayKeys stores the index of the key plus 1, and only
    // for the first key that solved a question.
    if (r.goalAt)
        s << *r.goalAt;
    else
        s << "null";
    s << ",\"solved\":" << r.solved << ",\"result\":";
    if (r.result.empty())
        s << "null";
    else
        PutJsonText(s, toUtf8, r.result);
    s << ",\"start_cursor\":";
    JsonPos(s, r.startCursor);
    s << ",\"target\":";
    if (r.editQuestion)
        s << "null";
    else
        JsonPos(s, r.target);
    if (r.drill) {
        s << ",\"drill\":";
        JsonDrill(s, *r.drill);
    }
    // Three outcomes stay distinct: no "shortest" at all when --solve wasn't given, null when the
    // solver found no route, and an object otherwise. "without_counting" is left out in the same
    // way when there are no such keys.
    if (r.solveAsked) {
        s << ",\"shortest\":";
        if (r.shortest) {
            s << "{\"keys\":";
            PutJsonText(s, toUtf8, r.shortest->keys);
            s << ",\"keystrokes\":" << r.shortest->keystrokes
              << ",\"proven\":" << (r.shortest->proven ? "true" : "false");
            if (!r.shortest->countFreeKeys.empty()) {
                s << ",\"without_counting\":{\"keys\":";
                PutJsonText(s, toUtf8, r.shortest->countFreeKeys);
                s << ",\"keystrokes\":" << r.shortest->countFreeKeystrokes << "}";
            }
            s << "}";
        } else {
            s << "null";
        }
    }
    s << "}\n";
}

void WriteCheckText(std::ostream& out, const CCheckReport& r, const CCheckText& text,
                    const SjisToUtf8Fn& toUtf8) {
    CReportOut s(out);
    TextHead(s, r);
    TextLines(s, text, toUtf8);
    TextTail(s, r);
    s << "keystrokes: " << r.keystrokes << "\n";
    s << "categories:";
    for (int c : r.categories)
        s << " " << c;
    s << "\nbeeps: " << r.beeps << "\n";
    for (const std::string& m : r.messages) {
        s << "message: ";
        PutText(s, toUtf8, m);
        s << "\n";
    }
    // A box may hold several lines. OneLine turns its line feeds into spaces so that each box
    // stays on the line that starts with its label.
    for (const std::string& b : r.boxes)
        s << "box: " << OneLine(toUtf8, b) << "\n";
    s << "goal: ";
    if (r.goalAt)
        s << "reached after keystroke " << *r.goalAt << "\n";
    else
        s << "not reached\n";
    s << "solved: " << r.solved << "\n";
    if (!r.result.empty()) s << "result: " << OneLine(toUtf8, r.result) << "\n";
    if (r.solveAsked) {
        s << "shortest: ";
        if (r.shortest) {
            s << r.shortest->keystrokes << " keystrokes: ";
            PutText(s, toUtf8, r.shortest->keys);
            s << (r.shortest->proven ? " (proven)" : " (not proven: the search bound was hit)")
              << "\n";
            if (!r.shortest->countFreeKeys.empty()) {
                s << "without counting: " << r.shortest->countFreeKeystrokes << " keystrokes: ";
                PutText(s, toUtf8, r.shortest->countFreeKeys);
                s << "\n";
            }
        } else {
            s << "none: the target is out of reach\n";
        }
    }
}

void WriteVerifyJson(std::ostream& out, const CVerifyReport& r) {
    CReportOut s(out);
    s << "{\"questions\":[";
    for (size_t q = 0; q < r.questions.size(); ++q) {
        const CVerifyQuestion& question = r.questions[q];
        s << (q ? "," : "") << "{\"question\":" << q + 1
          << ",\"kind\":" << (question.editQuestion ? "\"editing\"" : "\"cursor\"")
          << ",\"plays\":[";
        for (size_t i = 0; i < question.plays.size(); ++i) {
            const CVerifyPlay& p = question.plays[i];
            s << (i ? "," : "") << "{\"keys\":";
            PutJsonString(s, p.keys);
            s << ",\"reached\":" << (p.reached ? "true" : "false")
              << ",\"keystrokes\":" << p.keystrokes << "}";
        }
        s << "],\"shortest\":" << question.shortest;
        // The member is missing when the question has no solver result, null when the solver
        // reached no solution, and an object when it did.
        if (question.solver) {
            s << ",\"solver\":";
            if (!question.solver->reached) {
                s << "null";
            } else {
                s << "{\"keys\":";
                PutJsonString(s, question.solver->keys);
                s << ",\"keystrokes\":" << question.solver->keystrokes
                  << ",\"proven\":" << (question.solverProven ? "true" : "false") << "}";
            }
        }
        s << "}";
    }
    s << "],\"all_reached\":" << (r.AllReached() ? "true" : "false")
      << ",\"game_length\":" << r.gameLength << ",\"shortest\":" << r.shortest
      << ",\"par_time\":" << r.parTime << ",\"par_stroke\":" << r.parStroke << ",\"taught_share\":";
    // Here a nonzero taughtGroups is enough, even with 0 targets. The text report also asks for a
    // target, because it divides by their number.
    if (r.taughtGroups)
        s << "{\"targets\":" << r.taughtTargets << ",\"using_taught\":" << r.usingTaught << "}";
    else
        s << "null";
    s << "}\n";
}

void WriteVerifyText(std::ostream& out, const CVerifyReport& r) {
    CReportOut s(out);
    for (size_t q = 0; q < r.questions.size(); ++q) {
        const CVerifyQuestion& question = r.questions[q];
        s << "question " << q + 1 << " (" << (question.editQuestion ? "editing" : "cursor movement")
          << "): shortest " << question.shortest << "\n";
        if (question.plays.empty()) s << "  no reference solution\n";
        for (const CVerifyPlay& p : question.plays)
            s << "  " << (p.reached ? "reached" : "NOT reached") << ", " << p.keystrokes
              << " keystrokes: " << p.keys << "\n";
        // The second test is reached with a solver result only when that result didn't reach the
        // goal. A question without one prints no solver line.
        if (question.solver && question.solver->reached)
            s << "  solver: " << question.solver->keystrokes
              << " keystrokes: " << question.solver->keys
              << (question.solverProven ? " (proven)" : " (best found)")
              << (question.ShorterThanProven() ? "; a reference is shorter: a solver fault" : "")
              << "\n";
        else if (question.solver)
            s << "  solver: no solution found\n";
    }
    s << (r.AllReached() ? "every play reached its goal\n" : "some plays missed their goal\n");
    s << "shortest play: " << r.shortest << " keystrokes over " << r.gameLength << " questions\n";
    s << "suggested par: time=" << r.parTime << " stroke=" << r.parStroke << "\n";
    // The share is a percentage rounded to the nearest whole number in integers, by adding half
    // the divisor before dividing. For 2 of 3 that is (400 + 3) / 6 = 67, and for 1 of 8 it is
    // (200 + 8) / 16 = 13. The test for targets keeps the divisor above zero.
    if (r.taughtGroups && r.taughtTargets > 0)
        s << "taught motions: " << r.usingTaught << " of " << r.taughtTargets << " targets ("
          << (200 * r.usingTaught + r.taughtTargets) / (2 * r.taughtTargets) << " %)\n";
}
