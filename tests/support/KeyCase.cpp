/*
 * Runs key-sequence cases by turning marked texts into plain lines and a cursor, typing the keys
 * into an engine and comparing what is left with the expected text. ParseMarked feeds the start
 * and expected states to the runner, which uses FormatMarked only to word its failures; CursorIn
 * uses both to put a mark on a chosen line. Each run builds its own CEngine, so no state passes
 * between runs. Within a run the buffer is settled first, then the cursor is set and the keys
 * typed, and the table's own check comes last because it may type more keys.
 */
#include "KeyCase.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "SjisText.h"
#include "text/Dbcs.h"

namespace {

constexpr char kCursor = '|';

std::vector<std::string> SplitLines(const std::string& text) {
    // Starting with one empty segment makes an empty text one empty line, and "a\n" the two
    // segments "a" and "".
    std::vector<std::string> out(1);
    for (const char ch : text) {
        if (ch == '\n')
            out.emplace_back();
        else
            out.back() += ch;
    }
    return out;
}

// Bytes of the character that starts at i of s: a lead byte and a trail
// byte after it are one character.
size_t CharBytesAt(const std::string& s, size_t i) {
    // The casts keep bytes from 0x80 up from turning negative where char is signed. A lead byte
    // that ends the string counts as one byte.
    const bool pair = i + 1 < s.size() && IsLeadByte(static_cast<uint8_t>(s[i])) &&
                      IsTrailByte(static_cast<uint8_t>(s[i + 1]));
    return pair ? 2 : 1;
}

// A marked text on one line of a failure report: line breaks as \n.
std::string Shown(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text)
        out += ch == '\n' ? std::string("\\n") : std::string(1, ch);
    return out + "\"";
}

std::string Describe(const SKeyCase& c) {
    return (c.name.empty() ? "" : c.name + ": ") + c.keys + " on " + Shown(c.start);
}

}  // namespace

SMarkedText ParseMarked(const std::string& text) {
    // "a\n|\n" splits into "a", "|" and "", and the last segment is dropped as the final line. A
    // text that is just "|" has one segment, so it stays an ordinary empty line.
    const std::vector<std::string> segments = SplitLines(text);
    // The last segment is the document's final line when the text ends with
    // a newline or when it is a lone cursor after one.
    const bool finalShown = (!text.empty() && text.back() == '\n') ||
                            (segments.size() > 1 && segments.back() == std::string(1, kCursor));
    SMarkedText out;
    for (size_t i = 0; i < segments.size(); ++i) {
        const std::string& s = segments[i];
        std::string line;
        for (size_t b = 0; b < s.size();) {
            if (s[b] == kCursor) {
                if (out.cursor) ADD_FAILURE() << "two cursors in \"" << text << "\"";
                // The column is the count of bytes copied so far, so the mark itself takes no
                // room: "ab|c" gives column 2. After a second mark the later position wins, with
                // the failure already recorded.
                out.cursor = CTextPos(static_cast<int>(i), static_cast<int>(line.size()));
                ++b;
                continue;
            }
            const size_t n = CharBytesAt(s, b);
            line.append(s, b, n);
            b += n;
        }
        // The final line is left out only after its segment was scanned, so a cursor on it is
        // still kept: "a\nb\n|" gives two lines and cursor (2, 0).
        if (!finalShown || i + 1 < segments.size()) out.lines.push_back(line);
    }
    return out;
}

std::string FormatMarked(const std::vector<std::string>& lines,
                         const std::optional<CTextPos>& cursor) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        std::string line = lines[i];
        if (cursor && cursor->m_line == static_cast<int>(i)) {
            // Both ends are clamped so that a wrong cursor can still be printed: -1 shows at
            // column 0, and a column past the end shows after the last byte, where insert would
            // otherwise throw.
            const size_t col = static_cast<size_t>(std::max(cursor->m_column, 0));
            line.insert(std::min(col, line.size()), 1, kCursor);
        }
        out += line;
    }
    // A cursor one past the last line becomes a lone mark. Otherwise an empty last line needs one
    // more newline: "a", "" with cursor (1, 0) must give "a\n|\n", since "a\n|" would read back as
    // the single line "a".
    if (cursor && cursor->m_line == static_cast<int>(lines.size()))
        out += std::string("\n") + kCursor;
    else if (lines.size() > 1 && lines.back().empty())
        out += '\n';
    return out;
}

std::string CursorIn(const std::string& text, const std::string& markedLine) {
    // A cursor already marked in the text is dropped here; only the one from markedLine reaches
    // the result.
    const SMarkedText shared = ParseMarked(text);
    const SMarkedText marked = ParseMarked(markedLine);
    if (marked.lines.size() != 1 || !marked.cursor) {
        ADD_FAILURE() << "\"" << markedLine << "\" is not one line with a cursor";
        return text;
    }
    int found = -1;
    for (size_t i = 0; i < shared.lines.size(); ++i) {
        if (shared.lines[i] != marked.lines[0]) continue;
        if (found >= 0) ADD_FAILURE() << "\"" << marked.lines[0] << "\" is more than one line";
        found = static_cast<int>(i);
    }
    if (found < 0) {
        ADD_FAILURE() << "no line \"" << marked.lines[0] << "\" in \"" << text << "\"";
        return text;
    }
    return FormatMarked(shared.lines, CTextPos(found, marked.cursor->m_column));
}

namespace {

// The same lines, every one but the last shown from a read-only list of
// marked lines (as a question's lines are shown), not held by the buffer.
void ShowShared(CTextBuffer& buf) {
    const std::vector<std::string> lines = BufferLines(buf);
    auto list = std::make_shared<CLineList>();
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        list->Append(" " + lines[i]);
    buf.Reset();
    CTextPos end(0, 0);
    buf.InsertText(end, lines.back());
    buf.InsertShared(0, std::move(list), 0, lines.size() - 1, 1);
}

void RunKeyCaseOn(const SKeyCase& c, const KeyCaseCheck& also, bool shared) {
    SCOPED_TRACE(shared ? "text shown from a shared list" : "text held by the buffer");
    const SMarkedText start = ParseMarked(c.start);
    const SMarkedText expect = ParseMarked(c.expect);
    CEngine e;
    e.Load(start.lines, c.x.edit);
    if (c.x.noFinalLine) {
        // This replaces the lines Load left, including its extra empty one, so it has to come
        // before the shared list is built from the buffer.
        e.doc.m_text.SetLines(start.lines);
    }
    if (shared) {
        const std::vector<std::string> before = BufferLines(e.doc.m_text);
        ShowShared(e.doc.m_text);
        ASSERT_EQ(BufferLines(e.doc.m_text), before);
    }
    if (start.cursor) e.SetCursor(start.cursor->m_line, start.cursor->m_column);
    e.Keys(c.keys);

    // Lines() would drop an empty last line, which belongs to the text itself when no final line
    // was added.
    const std::vector<std::string> lines = c.x.noFinalLine ? BufferLines(e.doc.m_text) : e.Lines();
    const std::string got = Shown(FormatMarked(lines, e.Cursor()));
    EXPECT_EQ(lines, expect.lines) << "got " << got;
    if (expect.cursor) {
        EXPECT_EQ(e.Cursor(), *expect.cursor) << "got " << got;
    }
    EXPECT_EQ(e.view->m_vi.m_mode, kModeCommand);
    EXPECT_EQ(e.view->m_vi.m_operator, 0) << "an operator is left pending";
    EXPECT_EQ(e.Beeps(), c.x.beeps) << "beeps";
    if (c.x.message) {
        EXPECT_EQ(e.host.m_statusMessage, Sjis(*c.x.message)) << "message";
    }
    if (c.x.boxes) {
        std::vector<std::string> boxes;
        for (const std::string& b : *c.x.boxes)
            boxes.push_back(Sjis(b));
        EXPECT_EQ(e.host.m_boxes, boxes) << "message boxes";
    }
    if (c.x.reg) {
        EXPECT_EQ(e.view->m_register, c.x.reg) << "register";
    }
    if (also) also(e, c);
}

}  // namespace

// Every case runs on a text the buffer holds and again on the same text
// shown from a shared list, which the first change copies.
void RunKeyCase(const SKeyCase& c, const KeyCaseCheck& also) {
    SCOPED_TRACE(Describe(c));
    RunKeyCaseOn(c, also, false);
    RunKeyCaseOn(c, also, true);
}

void RunKeyCases(const std::vector<SKeyCase>& cases, const KeyCaseCheck& also) {
    for (const SKeyCase& c : cases)
        RunKeyCase(c, also);
}

void UndoBackToStart(CEngine& e, const SKeyCase& c) {
    // The start text is parsed again because the keys have changed the buffer by now.
    std::vector<std::string> startBuffer = ParseMarked(c.start).lines;
    if (!c.x.noFinalLine) startBuffer.emplace_back();
    const int beeps = e.Beeps();
    int steps = 0;
    // The limit ends the loop if `u` never empties the undo list; the comparisons below still run.
    while (e.doc.m_undo.CanUndo() && steps < 10000) {
        e.Keys("u");
        ++steps;
    }
    EXPECT_EQ(BufferLines(e.doc.m_text), startBuffer) << "undo back to the start";
    EXPECT_EQ(e.Beeps(), beeps) << "undo beeped";
    if (c.x.undoSteps >= 0) {
        EXPECT_EQ(steps, c.x.undoSteps) << "undo steps";
    }
}
