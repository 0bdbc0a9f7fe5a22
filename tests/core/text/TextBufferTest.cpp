#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "text/TextBuffer.h"

namespace {

using Lines = std::vector<std::string>;

Lines LinesOf(const CTextBuffer& buf) {
    Lines out;
    // Each view is copied into a string, so the result stays valid when the buffer is edited
    // afterwards.
    for (int n = 0; n < buf.GetLineCount(); ++n)
        out.emplace_back(buf.GetLine(n));
    return out;
}

// Lines read backwards from the last one, so that both walking directions of
// the position cache are exercised.
Lines LinesBackwards(const CTextBuffer& buf) {
    // Sized in advance, so that line n lands in slot n while walking down and the result compares
    // directly with LinesOf.
    Lines out(buf.GetLineCount());
    for (int n = buf.GetLineCount() - 1; n >= 0; --n)
        out[n] = buf.GetLine(n);
    return out;
}

// Lines of the whole text, which walks the blocks directly and must agree
// with the index lookup.
Lines LinesOfText(const CTextBuffer& buf) {
    // Begins with one line because a text without breaks is still one line; "a\n" gives "a" and
    // "".
    Lines out(1);
    for (char c : buf.ToString()) {
        if (c == '\n')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

void Fill(CTextBuffer& buf, const Lines& lines) {
    buf.SetLines(lines);
}

// The line count and a few lines at random agree with the model.
void ExpectProbedLines(const CTextBuffer& buf, const Lines& model, std::mt19937& rng) {
    // A failed ASSERT leaves only this helper, so the random tests call it through
    // ASSERT_NO_FATAL_FAILURE to stop at the first bad step. The model must not be empty, as the
    // probes take a remainder by its size.
    ASSERT_EQ(buf.GetLineCount(), static_cast<int>(model.size()));
    for (int probe = 0; probe < 4; ++probe) {
        const size_t k = rng() % model.size();
        ASSERT_EQ(buf.GetLine(static_cast<int>(k)), model[k]) << "line " << k;
    }
}

// Every line, read forwards, backwards and through the whole text.
void ExpectAllLines(const CTextBuffer& buf, const Lines& model) {
    ASSERT_EQ(LinesOf(buf), model);
    ASSERT_EQ(LinesBackwards(buf), model);
    ASSERT_EQ(LinesOfText(buf), model);
}

// Each line in front of the last, as the document loads a text.
void FillBuffer(CTextBuffer& buf, const Lines& lines) {
    // Reset leaves one empty line, and each insertion goes in front of it, so the buffer ends up
    // with one line more than the list: {"a", "b"} gives "a", "b" and "". Fill, in contrast, sets
    // exactly the given lines.
    buf.Reset();
    for (const std::string& l : lines)
        buf.InsertLine(buf.GetLineCount() - 1, l);
}

}  // namespace

TEST(TextBuffer, NewAndResetHoldOneEmptyLine) {
    CTextBuffer buf;
    EXPECT_EQ(buf.GetLineCount(), 1);
    EXPECT_EQ(buf.GetLine(0), "");
    Fill(buf, {"a", "b", "c"});
    buf.SetLineMarked(1, true);
    buf.Reset();
    EXPECT_EQ(LinesOf(buf), Lines{""});
    EXPECT_FALSE(buf.IsLineMarked(0));
    EXPECT_EQ(buf.GetLineCount(), 1);
}

TEST(TextBuffer, DocumentStyleLoadingEndsWithAnEmptyLine) {
    CTextBuffer buf;
    for (const char* s : {"one", "two", "three"})
        buf.InsertLine(buf.GetLineCount() - 1, s);
    EXPECT_EQ(LinesOf(buf), (Lines{"one", "two", "three", ""}));
    EXPECT_EQ(LinesBackwards(buf), LinesOfText(buf));
    // AppendLine goes after the empty last line, where InsertLine at count - 1 would go in front
    // of it.
    buf.AppendLine("four");
    EXPECT_EQ(LinesOf(buf), (Lines{"one", "two", "three", "", "four"}));
    EXPECT_EQ(buf.ToString(), "one\ntwo\nthree\n\nfour");
}

TEST(TextBuffer, InsertLineGoesInFrontOfTheLineAtItsIndex) {
    CTextBuffer buf;
    Fill(buf, {"a", "b", "c", "d"});
    CTextPos pos(0, 0);
    // Three lines come in at the front and the deletion takes "x" away again, so "c" has moved
    // from index 2 to 4. The insertion has to count by the numbering of this moment.
    buf.InsertText(pos, "x\ny\nz\n");
    std::string deleted;
    buf.DeleteText(CTextPos(0, 0), CTextPos(1, 0), deleted);
    EXPECT_EQ(buf.GetLine(4), "c");
    buf.InsertLine(4, "new");
    EXPECT_EQ(LinesOf(buf), (Lines{"y", "z", "a", "b", "new", "c", "d"}));
    buf.InsertLine(99, "end");  // beyond the last line: after it
    EXPECT_EQ(buf.GetLine(7), "end");
    buf.InsertLine(-1, "first");
    EXPECT_EQ(LinesOf(buf), (Lines{"first", "y", "z", "a", "b", "new", "c", "d", "end"}));
}

TEST(TextBuffer, InsertText) {
    struct Case {
        const char* name;
        Lines start;
        CTextPos pos;
        std::string text;
        Lines lines;
        CTextPos end;
    };
    // Only a CR directly followed by LF joins with it into one break. The end position follows the
    // clamped place: "ab" at {0, 9} in "xy" ends at {0, 4}. Text put on the line after the last
    // one needs no line for its final break, so "b\nc\n" adds two lines and ends after "c". The
    // text with a NUL is given its length, as the literal would otherwise be cut at the NUL before
    // the buffer saw it.
    const Case cases[] = {
        {"CR LF is one break", {""}, {0, 0}, "a\r\nb", {"a", "b"}, {1, 1}},
        {"LF CR is two breaks", {""}, {0, 0}, "a\n\rb", {"a", "", "b"}, {2, 1}},
        {"lone CR breaks", {""}, {0, 0}, "a\rb", {"a", "b"}, {1, 1}},
        {"line before the point moves up", {"xy"}, {0, 0}, "abc\n", {"abc", "xy"}, {1, 0}},
        {"split in the middle", {"xy"}, {0, 1}, "abc\n", {"xabc", "y"}, {1, 0}},
        {"no break", {"xy"}, {0, 1}, "ab", {"xaby"}, {0, 3}},
        {"beyond the end appends", {"xy"}, {0, 9}, "a\nb", {"xya", "b"}, {1, 1}},
        {"beyond the end, no break", {"xy"}, {0, 9}, "ab", {"xyab"}, {0, 4}},
        {"empty text", {"xy"}, {0, 1}, "", {"xy"}, {0, 1}},
        {"at the end of a later line",
         {"a", "b"},
         {1, 1},
         "1\r2\n3",
         {"a", "b1", "2", "3"},
         {3, 1}},
        {"only breaks", {"ab"}, {0, 1}, "\n\n", {"a", "", "b"}, {2, 0}},
        {"text ends at its NUL", {"xy"}, {0, 0}, std::string("a\0\nb", 4), {"axy"}, {0, 1}},
        {"negative line clamps", {"xy", "z"}, {-3, 5}, "q", {"qxy", "z"}, {0, 1}},
        {"after the last line adds lines", {"a"}, {1, 0}, "b\nc\n", {"a", "b", "c"}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTextBuffer buf;
        Fill(buf, c.start);
        // InsertText moves the position it is given to the end of the new text, so it gets a copy.
        // With "abc\n" at {0, 1} in "xy" it comes back as {1, 0}, in front of "y".
        CTextPos pos = c.pos;
        buf.InsertText(pos, c.text);
        EXPECT_EQ(LinesOf(buf), c.lines);
        EXPECT_EQ(LinesBackwards(buf), c.lines);
        EXPECT_EQ(pos, c.end);
    }
}

TEST(TextBuffer, GetText) {
    struct Case {
        CTextPos from, to;
        std::string text;
        int breaks;
    };
    // The return value counts the breaks inside the range: "cd\nef\ng" has two. The last line has
    // no break after it, so an end at {3, 0} reads as the end of "ghi" and still gives two.
    const Case cases[] = {
        {{0, 2}, {2, 1}, "cd\nef\ng", 2},
        {{0, 2}, {9, 0}, "cd\nef\nghi", 2},  // end beyond the last line
        {{0, 0}, {3, 0}, "abcd\nef\nghi", 2},
        {{1, 0}, {1, 2}, "ef", 0},
        {{1, 1}, {1, 9}, "f", 0},  // column beyond the end
        {{0, 4}, {1, 0}, "\n", 1},
        {{1, 0}, {2, 0}, "ef\n", 1},
        {{2, 1}, {0, 1}, "", 0},  // reversed range
        {{1, 1}, {1, 1}, "", 0},
    };
    CTextBuffer buf;
    Fill(buf, {"abcd", "ef", "ghi"});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.m_line << "," << c.from.m_column << " - "
                                        << c.to.m_line << "," << c.to.m_column);
        // GetText has to replace what the string held, also when the range is empty or reversed.
        std::string out = "stale";
        EXPECT_EQ(buf.GetText(c.from, c.to, out), c.breaks);
        EXPECT_EQ(out, c.text);
    }
}

// Every deletion, given back by inserting its text at its start, restores
// the buffer exactly: this is what undo relies on.
TEST(TextBuffer, DeleteTextAndItsInverse) {
    struct Case {
        const char* name;
        CTextPos from, to;
        Lines lines;
        std::string deleted;
    };
    const Lines start = {"abcd", "ef", "ghi"};
    const Case cases[] = {
        {"across lines", {0, 2}, {2, 1}, {"abhi"}, "cd\nef\ng"},
        {"inside a line", {0, 1}, {0, 3}, {"ad", "ef", "ghi"}, "bc"},
        {"a line break", {0, 4}, {1, 0}, {"abcdef", "ghi"}, "\n"},
        {"end of line to next line", {0, 2}, {1, 0}, {"abef", "ghi"}, "cd\n"},
        {"one whole line", {1, 0}, {2, 0}, {"abcd", "ghi"}, "ef\n"},
        {"whole lines through the last", {1, 0}, {3, 0}, {"abcd"}, "ef\nghi\n"},
        {"the last line alone", {2, 0}, {3, 0}, {"abcd", "ef"}, "ghi\n"},
        {"everything keeps one line", {0, 0}, {3, 0}, {""}, "abcd\nef\nghi"},
        {"end beyond the text clamps", {0, 1}, {7, 2}, {"a"}, "bcd\nef\nghi"},
        {"column beyond the end", {0, 2}, {0, 99}, {"ab", "ef", "ghi"}, "cd"},
        {"empty range", {1, 1}, {1, 1}, {"abcd", "ef", "ghi"}, ""},
        {"reversed range does nothing", {2, 0}, {0, 0}, {"abcd", "ef", "ghi"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTextBuffer buf;
        Fill(buf, start);
        // If an empty or reversed range left this string alone, "stale" would be inserted into the
        // text by the undo step below.
        std::string deleted = "stale";
        buf.DeleteText(c.from, c.to, deleted);
        EXPECT_EQ(LinesOf(buf), c.lines);
        EXPECT_EQ(LinesBackwards(buf), c.lines);
        EXPECT_EQ(deleted, c.deleted);
        CTextPos pos = c.from;
        buf.InsertText(pos, deleted);
        EXPECT_EQ(LinesOf(buf), start);
    }
}

TEST(TextBuffer, ReplaceText) {
    CTextBuffer buf;
    Fill(buf, {"abcd", "ef"});
    CTextPos end;
    std::string deleted;
    // "bcd", the break and "e" go; "X" then joins the "a" left in front and "Y" the "f" left
    // behind. The end is the place after "Y", at {1, 1}.
    buf.ReplaceText(CTextPos(0, 1), CTextPos(1, 1), end, "X\nY", deleted);
    EXPECT_EQ(LinesOf(buf), (Lines{"aX", "Yf"}));
    EXPECT_EQ(deleted, "bcd\ne");
    EXPECT_EQ(end, CTextPos(1, 1));
    // With nothing removed, the text of the previous deletion must be cleared from the string.
    buf.ReplaceText(CTextPos(0, 1), CTextPos(0, 1), end, "", deleted);
    EXPECT_EQ(deleted, "");
    EXPECT_EQ(end, CTextPos(0, 1));
    // Taking all the text of a line but not its break leaves the line there, empty.
    buf.ReplaceText(CTextPos(1, 0), CTextPos(1, 2), end, "", deleted);
    EXPECT_EQ(LinesOf(buf), (Lines{"aX", ""}));
    EXPECT_EQ(deleted, "Yf");
}

TEST(TextBuffer, ShiftLeftRemovesAndRecords) {
    struct Case {
        std::string line, result;
        int amount;
    };
    // The amount is the number of leading spaces removed, at most 4, or 0x80 for one tab. Spaces
    // before a tab go alone: "  \tx" loses two spaces and keeps its tab. A line with nothing to
    // remove is still recorded, with amount 0, so the record has an entry for each line of the
    // range.
    const Case cases[] = {
        {"      x", "  x", 4},  {"\tx", "x", 0x80},
        {"  \tx", "\tx", 2},    {"", "", 0},
        {"\t", "", 0x80},       {"x", "x", 0},
        {"  ", "", 2},          {"   \t", "\t", 3},
        {"\t\tx", "\tx", 0x80}, {" \x82\xA0", "\x82\xA0", 1},
    };
    Lines start, expected;
    for (const Case& c : cases) {
        start.push_back(c.line);
        expected.push_back(c.result);
    }
    start.push_back("untouched  ");
    expected.push_back("untouched  ");
    CTextBuffer buf;
    Fill(buf, start);
    // The value -1 asks ShiftLeft to keep a record; afterwards count holds the number of entries
    // in lines and amounts.
    int count = -1;
    std::vector<int> lines;
    std::vector<uint8_t> amounts;
    const int last = static_cast<int>(std::size(cases)) - 1;
    buf.ShiftLeft(0, last, count, lines, amounts);
    EXPECT_EQ(LinesOf(buf), expected);
    ASSERT_EQ(count, last + 1);
    ASSERT_EQ(lines.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(lines[i], i);
        EXPECT_EQ(amounts[i], cases[i].amount) << cases[i].line;
    }

    // Giving the record back restores every line byte for byte, a line that
    // held only a tab included.
    buf.ShiftRight(0, last, false, count, lines.data(), amounts.data());
    // The empty-line switch is false here, yet the line that lost its only tab gets it back: a
    // recorded amount applies to an empty line too.
    EXPECT_EQ(LinesOf(buf), start);

    // Replay (count other than -1) removes the same and records nothing.
    int replay = 0;
    // One entry is there already, so the replay would show both by adding to the list and by
    // clearing it.
    std::vector<int> l2 = {42};
    std::vector<uint8_t> a2 = {7};
    buf.ShiftLeft(0, last, replay, l2, a2);
    EXPECT_EQ(LinesOf(buf), expected);
    EXPECT_EQ(replay, 0);
    EXPECT_EQ(l2, std::vector<int>{42});
}

TEST(TextBuffer, ShiftRight) {
    const Lines start = {"", "  ", "x", "\ty"};
    {
        SCOPED_TRACE("plain indent skips empty lines");
        CTextBuffer buf;
        Fill(buf, start);
        // Without a record each line gets one tab in front. The line of two spaces is not empty
        // and gets one as well.
        buf.ShiftRight(0, 3, false, 0, nullptr, nullptr);
        EXPECT_EQ(LinesOf(buf), (Lines{"", "\t  ", "\tx", "\t\ty"}));
    }
    {
        SCOPED_TRACE("emptyToo indents empty lines");
        CTextBuffer buf;
        Fill(buf, start);
        buf.ShiftRight(0, 1, true, 0, nullptr, nullptr);
        EXPECT_EQ(LinesOf(buf), (Lines{"\t", "\t  ", "x", "\ty"}));
    }
    {
        SCOPED_TRACE("lines missing from a record get a tab when not empty");
        CTextBuffer buf;
        Fill(buf, start);
        const int lines[] = {1, 3};
        const uint8_t amounts[] = {3, 0};
        buf.ShiftRight(0, 3, false, 2, lines, amounts);
        EXPECT_EQ(LinesOf(buf), (Lines{"", "     ", "\tx", "\ty"}));
    }
    {
        SCOPED_TRACE("range clamped to the text");
        CTextBuffer buf;
        Fill(buf, start);
        buf.ShiftRight(2, 99, false, 0, nullptr, nullptr);
        buf.ShiftRight(-5, -1, false, 0, nullptr, nullptr);
        EXPECT_EQ(LinesOf(buf), (Lines{"", "  ", "\tx", "\t\ty"}));
    }
}

TEST(TextBuffer, OutOfRangeInputIsClampedNotFatal) {
    CTextBuffer buf;
    Fill(buf, {"ab", "cd"});
    EXPECT_EQ(buf.GetLine(-1), "ab");
    EXPECT_EQ(buf.GetLine(5), "cd");
    buf.SetLineMarked(9, true);
    EXPECT_TRUE(buf.IsLineMarked(1));
    EXPECT_FALSE(buf.IsLineMarked(-4));
    std::string out;
    buf.DeleteText(CTextPos(5, 0), CTextPos(9, 9), out);
    EXPECT_EQ(out, "");
    buf.DeleteText(CTextPos(-2, 0), CTextPos(0, 1), out);
    EXPECT_EQ(LinesOf(buf), (Lines{"b", "cd"}));
    int count = -1;
    std::vector<int> lines;
    std::vector<uint8_t> amounts;
    buf.ShiftLeft(3, 9, count, lines, amounts);
    EXPECT_EQ(count, 0);
    buf.SetLines({});
    EXPECT_EQ(LinesOf(buf), Lines{""});
}

TEST(TextBuffer, SetLinesToStringEquals) {
    CTextBuffer a, b;
    a.SetLines({"x", "", "\x82\xA0"});
    b.SetLines({"x", "", "\x82\xA0"});
    EXPECT_EQ(a.ToString(), "x\n\n\x82\xA0");
    EXPECT_TRUE(a.Equals(b));
    b.SetLineMarked(0, true);  // marks are not text
    EXPECT_TRUE(a.Equals(b));
    CTextPos lineEnd(2, 2);
    b.InsertText(lineEnd, " ");
    EXPECT_FALSE(a.Equals(b));
    b.SetLines({"x", ""});
    EXPECT_FALSE(a.Equals(b));
    CTextBuffer empty;
    EXPECT_EQ(empty.ToString(), "");
}

// Random edits checked against a plain vector of lines, with lookups in
// every order, so that a stale position cache shows up as a wrong line.
TEST(TextBuffer, RandomEditsAgreeWithAModel) {
    // The fixed seed repeats the same edits in each run, so the step number in a failure leads
    // back to the same state. A plain remainder is used because the standard distributions may
    // give different numbers from one library to another.
    std::mt19937 rng(12345);
    auto rnd = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Join and split turn the model into one string and back, which makes an edit across lines a
    // plain insert or erase. The two helpers after them convert between a position and an offset
    // in that string: in {"ab", "c"} the position {1, 1} is offset 2 + 1 + 1 = 4.
    auto join = [](const Lines& l) {
        std::string s;
        for (size_t i = 0; i < l.size(); ++i)
            s += (i ? "\n" : "") + l[i];
        return s;
    };
    auto split = [](const std::string& s) {
        Lines l(1);
        for (char ch : s) {
            if (ch == '\n')
                l.emplace_back();
            else
                l.back() += ch;
        }
        return l;
    };
    auto offset = [](const Lines& l, CTextPos p) {
        size_t o = 0;
        for (int i = 0; i < p.m_line; ++i)
            o += l[i].size() + 1;
        // A column past the line's end counts as its end, which is the clamping expected of the
        // buffer.
        return o + std::min<size_t>(p.m_column, l[p.m_line].size());
    };
    // The break belongs to the line it ends: in "ab\nc" offset 2 is {0, 2} and offset 3 is {1, 0}.
    auto posOf = [](const std::string& s, size_t o) {
        CTextPos p(0, 0);
        for (size_t i = 0; i < o; ++i) {
            if (s[i] == '\n')
                p = CTextPos(p.m_line + 1, 0);
            else
                ++p.m_column;
        }
        return p;
    };

    CTextBuffer buf;
    Lines model = {""};
    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE(step);
        const int n = static_cast<int>(model.size());
        // With a single line left the deletions are passed over: 3 and 4 then insert a line, and 7
        // only looks one up.
        const int op = rnd(10);
        if (op < 3) {
            std::string text, normal;
            for (int k = rnd(6); k > 0; --k)
                text += "ab\n\r"[rnd(4)];
            // Builds the text the buffer should store. The CR of a CR LF is skipped and its LF
            // kept, and any other CR becomes LF, so "a\r\n\rb" turns into "a\n\nb".
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
                normal += text[i] == '\r' ? '\n' : text[i];
            }
            const int line = rnd(n);
            // The column may lie up to two places past the end of the line, so clamping is tried
            // as well.
            CTextPos pos(line, rnd(static_cast<int>(model[line].size()) + 3));
            std::string s = join(model);
            // The offset is taken now because InsertText moves pos.
            const size_t o = offset(model, pos);
            s.insert(o, normal);
            model = split(s);
            buf.InsertText(pos, text);
            // The end is counted in the normalized text, as a dropped CR takes up no place.
            ASSERT_EQ(pos, posOf(s, o + normal.size()));
        } else if (op < 5 && n > 1) {
            CTextPos a(rnd(n), 0), b(rnd(n), 0);
            // This orders the lines only. The columns are drawn afterwards, so on a single line b
            // can still fall before a, and is then set equal to it.
            if (b < a) std::swap(a, b);
            a.m_column = rnd(static_cast<int>(model[a.m_line].size()) + 2);
            b.m_column = rnd(static_cast<int>(model[b.m_line].size()) + 2);
            if (b < a) b = a;
            std::string s = join(model);
            // Offsets are unsigned; if ob were below oa, the length ob - oa would wrap to a huge
            // number.
            const size_t oa = offset(model, a), ob = std::max(oa, offset(model, b));
            const std::string expected = s.substr(oa, ob - oa);
            s.erase(oa, ob - oa);
            model = split(s);
            std::string deleted;
            buf.DeleteText(a, b, deleted);
            ASSERT_EQ(deleted, expected);
        } else if (op < 7) {
            // Insert in front of a line away from the one reached last.
            const int k = rnd(n + 1);
            buf.GetLine(rnd(n));
            const std::string text(1, static_cast<char>('A' + rnd(26)));
            // k can equal n, which puts the line after the last one, as inserting at end() does in
            // the model.
            buf.InsertLine(k, text);
            model.insert(model.begin() + k, text);
        } else if (op < 8 && n > 1) {
            // The last line is left out, so each deleted line has a break after it to report.
            const int line = rnd(n - 1);
            std::string deleted;
            buf.DeleteText(CTextPos(line, 0), CTextPos(line + 1, 0), deleted);
            ASSERT_EQ(deleted, model[line] + "\n");
            model.erase(model.begin() + line);
        } else {
            const int k = rnd(n);
            ASSERT_EQ(buf.GetLine(k), model[k]);
            // A lookup leaves the text as it was, so the checks after an edit are skipped.
            continue;
        }
        ASSERT_EQ(buf.GetLineCount(), static_cast<int>(model.size()));
        for (int probe = 0; probe < 3; ++probe) {
            const int k = rnd(static_cast<int>(model.size()));
            ASSERT_EQ(buf.GetLine(k), model[k]) << "line " << k;
        }
        // Comparing everything takes time in proportion to the text, so most steps make do with
        // the three probes, which also leave the buffer at a random line before the next edit.
        if (step % 50 == 0) {
            ASSERT_EQ(LinesOf(buf), model);
            ASSERT_EQ(LinesBackwards(buf), model);
            ASSERT_EQ(LinesOfText(buf), model);
        }
    }
}

// Walking a large text line by line, as :global and :substitute do, costs
// one step per line in either direction, also while lines are deleted.
TEST(TextBuffer, WalkingALargeTextByIndexIsLinear) {
    constexpr int kLines = 200000;
    CTextBuffer buf;
    buf.Reset();
    for (int n = 0; n < kLines; ++n)
        buf.InsertLine(buf.GetLineCount() - 1, n % 2 ? "odd" : "even line");
    ASSERT_EQ(buf.GetLineCount(), kLines + 1);

    const auto start = std::chrono::steady_clock::now();
    size_t forward = 0, backward = 0;
    for (int n = 0; n < buf.GetLineCount(); ++n)
        forward += buf.GetLine(n).size();
    for (int n = buf.GetLineCount() - 1; n >= 0; --n)
        backward += buf.GetLine(n).size();
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(forward, static_cast<size_t>(kLines / 2 * (9 + 3)));

    // Mark every even line, then delete the marked ones walking forwards.
    for (int n = 0; n < kLines; ++n)
        buf.SetLineMarked(n, n % 2 == 0);
    std::string deleted;
    for (int n = 0; n < buf.GetLineCount();) {
        if (buf.IsLineMarked(n))
            buf.DeleteText(CTextPos(n, 0), CTextPos(n + 1, 0), deleted);
        else
            ++n;
    }
    ASSERT_EQ(buf.GetLineCount(), kLines / 2 + 1);
    // Substitute-like pass backwards: replace text on every line.
    CTextPos end;
    for (int n = buf.GetLineCount() - 2; n >= 0; --n)
        buf.ReplaceText(CTextPos(n, 0), CTextPos(n, 1), end, "O", deleted);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Linear work takes a small part of this bound even in a sanitizer build
    // on a busy machine; a quadratic walk over 200,000 lines takes far more.
    EXPECT_LT(seconds, 5.0);
    EXPECT_EQ(buf.GetLine(0), "Odd");
    EXPECT_EQ(buf.GetLine(kLines / 2 - 1), "Odd");
    EXPECT_EQ(buf.GetLine(kLines / 2), "");
}

// Lines far from the last one reached go through the block index: after
// blocks have been split by insertions and emptied by deletions anywhere in
// a text of thousands of lines, every lookup by index and the walks in
// both directions agree with a plain model.
TEST(TextBuffer, FarLookupsAgreeWithAModelWhileBlocksSplitAndEmpty) {
    std::mt19937 rng(7);
    auto rnd = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Lines model;
    for (int n = 0; n < 3000; ++n)
        model.push_back("line " + std::to_string(n));
    CTextBuffer buf;
    Fill(buf, model);
    int added = 0;
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        const int n = static_cast<int>(model.size());
        // For 3, and for 1 while the text has 200 lines or fewer, nothing is edited and the step
        // only probes.
        const int op = rnd(4);
        if (op == 0) {
            // A run of new lines in front of a line away from the one
            // reached last.
            int k = rnd(n);
            buf.GetLine(rnd(n));
            // Adds 1 to 70 lines. The model insertion moves k on, so the run stands in the order
            // it was made, and the running number keeps every new line different, so a wrong line
            // cannot match by chance.
            for (int r = rnd(70); r >= 0; --r) {
                const std::string text = "new " + std::to_string(added++);
                buf.InsertLine(k, text);
                model.insert(model.begin() + k++, text);
            }
        } else if (op == 1 && n > 200) {
            // A run of whole lines, sometimes wider than a block.
            const int first = rnd(n - 100);
            // first is at most n - 101, so at least 100 lines follow before the last one. The
            // count therefore runs from 1 to 90 and the range never reaches the last line.
            const int count = 1 + rnd(std::min(90, n - 1 - first));
            std::string deleted;
            buf.DeleteText(CTextPos(first, 0), CTextPos(first + count, 0), deleted);
            model.erase(model.begin() + first, model.begin() + first + count);
        } else if (op == 2) {
            const int k = rnd(n);
            CTextPos pos(k, 2);
            buf.InsertText(pos, "\n\n");
            // t refers to model[k], so head and tail have to be copied before that line is
            // overwritten.
            const std::string& t = model[k];
            const std::string head = t.substr(0, std::min<size_t>(2, t.size()));
            const std::string tail = t.size() > 2 ? t.substr(2) : "";
            model[k] = tail;
            model.insert(model.begin() + k, {head, ""});
        }
        ASSERT_NO_FATAL_FAILURE(ExpectProbedLines(buf, model, rng));
    }
    ExpectAllLines(buf, model);
}

namespace {

// A text of several blocks (one line longer than a block's bytes) for the
// shared-line tests.
Lines SharedTestText() {
    Lines lines;
    for (int n = 0; n < 300; ++n)
        lines.push_back(n == 150 ? std::string(3000, 'L') : "  line " + std::to_string(n));
    // Gives the shifts a line with nothing to remove and one that starts with a tab; nearly all
    // the others start with two spaces.
    lines[7] = "";
    lines[8] = "\tx";
    return lines;
}

// Each line of lines in a list of its own, after marker (leading bytes the
// buffer must skip).
std::shared_ptr<const CLineList> MarkedList(const Lines& lines, const std::string& marker = "<") {
    auto list = std::make_shared<CLineList>();
    for (const std::string& l : lines)
        list->Append(marker + l);
    // Returned as const, so a test cannot add to a list that a buffer already shows.
    return list;
}

// Lines, marks, and the NUL after every line's view.
void ExpectSameText(const CTextBuffer& got, const CTextBuffer& want) {
    ASSERT_EQ(LinesOf(got), LinesOf(want));
    ASSERT_EQ(LinesBackwards(got), LinesOf(want));
    ASSERT_EQ(LinesOfText(got), LinesOf(want));
    for (int n = 0; n < got.GetLineCount(); ++n) {
        ASSERT_EQ(got.IsLineMarked(n), want.IsLineMarked(n)) << "mark of line " << n;
        const std::string_view v = got.GetLine(n);
        ASSERT_EQ(v.data()[v.size()], '\0') << "line " << n;
    }
}

}  // namespace

// A text shown from a shared list (copied into a block only when the block
// changes; cut or narrowed without a copy) behaves as the same text held
// by the buffer: every edit leaves both with the same lines and marks, and
// the list itself never changes.
TEST(TextBuffer, SharedLinesBehaveAsHeldOnes) {
    using Edit = std::function<void(CTextBuffer&)>;
    std::string deleted;
    CTextPos end;
    auto del = [&](CTextPos from, CTextPos to) -> Edit {
        return [&deleted, from, to](CTextBuffer& b) { b.DeleteText(from, to, deleted); };
    };
    const struct {
        const char* name;
        Edit edit;
    } cases[] = {
        {"nothing", [](CTextBuffer&) {}},
        {"type into a line",
         [&](CTextBuffer& b) {
             b.InsertText(end = {70, 3}, "abc");
         }},
        {"split a line",
         [&](CTextBuffer& b) {
             b.InsertText(end = {64, 2}, "\n");
         }},
        {"paste a few lines",
         [&](CTextBuffer& b) {
             b.InsertText(end = {100, 0}, "p\nq\nr\n");
         }},
        {"paste many lines into the middle of a run",
         [&](CTextBuffer& b) {
             std::string many;
             for (int i = 0; i < 100; ++i)
                 many += "pasted " + std::to_string(i) + "\n";
             b.InsertText(end = {30, 4}, many);
         }},
        {"insert lines at the start, a block boundary and the end",
         [](CTextBuffer& b) {
             b.InsertLine(0, "first");
             b.InsertLine(65, "at a boundary");
             b.InsertLine(b.GetLineCount(), "after the last");
         }},
        {"delete inside a line", del({10, 2}, {10, 5})},
        {"delete the first lines of a run", del({0, 0}, {5, 0})},
        {"delete the last lines of a block", del({60, 0}, {64, 0})},
        {"delete lines in the middle of a block", del({20, 0}, {23, 0})},
        {"delete across blocks, within lines", del({40, 3}, {170, 4})},
        {"delete through the last line",
         [&](CTextBuffer& b) {
             b.DeleteText({250, 0}, {b.GetLineCount(), 0}, deleted);
         }},
        {"join lines",
         [&](CTextBuffer& b) {
             for (int n = 63; n < 67; ++n)
                 b.ReplaceText({n, static_cast<int>(b.GetLine(n).size())}, {n + 1, 0}, end, " ",
                               deleted);
         }},
        {"replace across a long line",
         [&](CTextBuffer& b) {
             b.ReplaceText({149, 2}, {151, 1}, end, "R\nS", deleted);
         }},
        {"shift left and right, and back",
         [](CTextBuffer& b) {
             int count = -1;
             std::vector<int> lines;
             std::vector<uint8_t> amounts;
             b.ShiftLeft(0, 200, count, lines, amounts);
             b.ShiftRight(100, 299, false, 0, nullptr, nullptr);
             b.ShiftRight(0, 200, true, count, lines.data(), amounts.data());
         }},
        {"marks, then deletions and insertions around them",
         [&](CTextBuffer& b) {
             for (int n = 0; n < b.GetLineCount(); n += 3)
                 b.SetLineMarked(n, true);
             b.DeleteText({1, 0}, {2, 0}, deleted);
             b.DeleteText({62, 0}, {70, 0}, deleted);
             b.InsertText(end = {90, 1}, "\n\n");
             for (int n = 0; n < b.GetLineCount();) {
                 if (b.IsLineMarked(n))
                     b.DeleteText({n, 0}, {n + 1, 0}, deleted);
                 else
                     ++n;
             }
         }},
        {"delete every line one by one from the front",
         [&](CTextBuffer& b) {
             while (b.GetLineCount() > 1)
                 b.DeleteText({0, 0}, {1, 0}, deleted);
         }},
    };
    const Lines text = SharedTestText();
    for (const auto& c : cases)
        for (const std::string marker : {"", "<"}) {
            SCOPED_TRACE(c.name +
                         std::string(marker.empty() ? ", lines without marker" : ", marked lines"));
            CTextBuffer held;
            FillBuffer(held, text);
            CTextBuffer shown;
            const std::shared_ptr<const CLineList> list = MarkedList(text, marker);
            const CLineList before = *list;
            shown.InsertShared(0, list, 0, list->size(), marker.size());
            ASSERT_NO_FATAL_FAILURE(ExpectSameText(shown, held));
            c.edit(held);
            c.edit(shown);
            ASSERT_NO_FATAL_FAILURE(ExpectSameText(shown, held));
            EXPECT_TRUE(*list == before);
        }
}

// Deleting lines spread through a shared text (as :g/pat/d does) leaves the
// rows out of their blocks instead of copying the lines that stay; what
// comes after on those blocks (more deletions, a run cut into them, joins
// of small pieces, a copy of the buffer) still agrees with a model, and the
// first change of a line copies only that line's block.
TEST(TextBuffer, DeletingSpreadLinesOfASharedTextCopiesNone) {
    Lines text;
    for (int n = 0; n < 3000; ++n)
        text.push_back("row " + std::to_string(n));
    const std::shared_ptr<const CLineList> list = MarkedList(text);
    CTextBuffer buf;
    buf.Reset();
    buf.InsertShared(0, list, 0, list->size(), 1);
    Lines model = text;
    model.push_back("");
    std::string deleted;
    auto erase = [&](int first, int count) {
        buf.DeleteText({first, 0}, {first + count, 0}, deleted);
        model.erase(model.begin() + first, model.begin() + first + count);
    };
    // One line in three, then runs of two among the rest, walking forwards
    // as :global does (first and last lines of blocks among them).
    for (int n = 1; n + 1 < static_cast<int>(model.size()); n += 2)
        erase(n, 1);
    for (int n = 5; n + 3 < static_cast<int>(model.size()); n += 7)
        erase(n, 2);
    // The buffer holds only its last line (empty, not of the list) and the
    // few lines of the list's last block that have joined it.
    const size_t held = CTextBuffer::kMaxBlockBytes / 2;
    ASSERT_NO_FATAL_FAILURE(ExpectAllLines(buf, model));
    EXPECT_LE(buf.HeldBytes(), held);

    // Runs of another list cut into blocks with rows left out, then taken
    // away again with lines on both sides: the two pieces of a block join as
    // its rows.
    const std::shared_ptr<const CLineList> other = MarkedList({"x", "y"});
    for (int at = 400; at < 440; at += 9) {
        buf.InsertShared(at, other, 0, 2, 1);
        model.insert(model.begin() + at, {"x", "y"});
        ASSERT_NO_FATAL_FAILURE(ExpectAllLines(buf, model));
        erase(at - 2, 5);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectAllLines(buf, model));
    EXPECT_LE(buf.HeldBytes(), held);

    CTextBuffer copy;
    copy.CopyFrom(buf);
    ASSERT_NO_FATAL_FAILURE(ExpectAllLines(copy, model));
    EXPECT_EQ(copy.HeldBytes(), buf.HeldBytes());

    // Typing into a line copies its block, no more.
    CTextPos at(700, 0);
    buf.InsertText(at, "typed ");
    model[700].insert(0, "typed ");
    ASSERT_NO_FATAL_FAILURE(ExpectAllLines(buf, model));
    EXPECT_GT(buf.HeldBytes(), copy.HeldBytes());
    EXPECT_LE(buf.HeldBytes(), copy.HeldBytes() + CTextBuffer::kMaxBlockBytes);
    // Then every line but the last goes, a few at a time from the back.
    while (model.size() > 1)
        erase(std::max(0, static_cast<int>(model.size()) - 4),
              std::min(3, static_cast<int>(model.size()) - 1));
    ASSERT_NO_FATAL_FAILURE(ExpectAllLines(buf, model));
    ASSERT_NO_FATAL_FAILURE(ExpectAllLines(copy, LinesOf(copy)));
}

// Marks stay with their lines while lines are inserted (into full blocks
// too), deleted and edited around them, in held and shared blocks alike;
// MarkLines, NextMarkedLine and ClearMarks agree with a model of one flag a
// line.
TEST(TextBuffer, MarksStayWithTheirLines) {
    std::mt19937 rng(2024);
    auto rnd = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared" : "held");
        Lines model;
        for (int n = 0; n < 400; ++n)
            model.push_back("m" + std::to_string(n));
        // Full blocks of 64 lines either way, every other line marked.
        CTextBuffer buf;
        model.push_back("");
        if (shared)
            buf.InsertShared(0, MarkedList(model), 0, model.size() - 1, 1);
        else
            buf.SetLines(model);
        std::vector<bool> marks(model.size());
        for (size_t j = 0; j < marks.size(); j += 2) {
            buf.SetLineMarked(static_cast<int>(j), true);
            marks[j] = true;
        }
        std::string deleted;
        for (int step = 0; step < 3000; ++step) {
            SCOPED_TRACE(step);
            const int n = static_cast<int>(model.size());
            const int op = rnd(8);
            const int k = rnd(n);
            if (op < 2) {
                buf.SetLineMarked(k, op == 0);
                marks[k] = op == 0;
            } else if (op < 4) {
                buf.InsertLine(k, "new");
                model.insert(model.begin() + k, "new");
                marks.insert(marks.begin() + k, false);
            } else if (op < 5 && n > 2) {
                const int count = 1 + rnd(std::min(70, n - 1 - std::min(k, n - 2)));
                const int first = std::min(k, n - 1 - count);
                buf.DeleteText({first, 0}, {first + count, 0}, deleted);
                model.erase(model.begin() + first, model.begin() + first + count);
                marks.erase(marks.begin() + first, marks.begin() + first + count);
            } else if (op < 6) {
                CTextPos at(k, 0);
                buf.InsertText(at, "e");
                model[k].insert(0, "e");
            } else if (op < 7) {
                const int last = std::min(n - 1, k + rnd(200));
                buf.MarkLines(k, last, [](std::string_view l) { return l.size() % 3 == 0; });
                for (int j = k; j <= last; ++j)
                    marks[j] = model[j].size() % 3 == 0;
            } else if (rnd(20) == 0) {
                buf.ClearMarks();
                marks.assign(marks.size(), false);
            }
            const int size = static_cast<int>(model.size());
            ASSERT_EQ(buf.GetLineCount(), size);
            const int from = rnd(size);
            int want = from;
            while (want < size && !marks[want])
                ++want;
            ASSERT_EQ(buf.NextMarkedLine(from), want) << "from " << from;
        }
        ASSERT_NO_FATAL_FAILURE(ExpectAllLines(buf, model));
        for (int j = 0; j < static_cast<int>(model.size()); ++j)
            ASSERT_EQ(buf.IsLineMarked(j), marks[j]) << "line " << j;
    }
}

// Runs of a list inserted into a text the buffer holds, between its lines,
// then edited at random, agree with a plain model; the list may be dropped
// by everyone else at any time.
TEST(TextBuffer, SharedRunsAmongHeldLinesAgreeWithAModel) {
    std::mt19937 rng(99);
    auto rnd = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const Lines text = SharedTestText();
    Lines model = {"a", "b", ""};
    CTextBuffer buf;
    FillBuffer(buf, {"a", "b"});
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        const int n = static_cast<int>(model.size());
        const int op = rnd(5);
        if (op == 0) {
            const size_t first = static_cast<size_t>(rnd(250));
            const size_t count =
                1 + static_cast<size_t>(rnd(std::min(120, static_cast<int>(text.size() - first))));
            const int at = rnd(n + 1);
            buf.InsertShared(at, MarkedList(text), first, count, 1);
            model.insert(model.begin() + at, text.begin() + static_cast<long>(first),
                         text.begin() + static_cast<long>(first + count));
        } else if (op == 1 && n > 2) {
            const int first = rnd(n - 1);
            const int count = 1 + rnd(std::min(80, n - 1 - first));
            std::string deleted;
            buf.DeleteText({first, 0}, {first + count, 0}, deleted);
            model.erase(model.begin() + first, model.begin() + first + count);
        } else if (op == 2) {
            const int k = rnd(n);
            CTextPos pos(k, 1);
            buf.InsertText(pos, "x\ny");
            const std::string& t = model[k];
            const std::string head = t.substr(0, std::min<size_t>(1, t.size())) + "x";
            const std::string tail = "y" + (t.size() > 1 ? t.substr(1) : "");
            model[k] = tail;
            model.insert(model.begin() + k, head);
        } else {
            const int k = rnd(n);
            buf.SetLineMarked(k, true);
            buf.SetLineMarked(k, false);
        }
        ASSERT_NO_FATAL_FAILURE(ExpectProbedLines(buf, model, rng));
    }
    ExpectAllLines(buf, model);
}

// A copy shows the same lines, shared runs and held ones alike, and from then
// on each buffer changes alone: edits of the copy (shared blocks copied in at
// their first change) leave the original and the list as they were, even
// once the original is gone.
TEST(TextBuffer, CopyFromGivesTheLinesAndThenStaysApart) {
    const Lines text = SharedTestText();
    const std::shared_ptr<const CLineList> list = MarkedList(text);
    const CLineList before = *list;
    auto original = std::make_unique<CTextBuffer>();
    FillBuffer(*original, {"held 1", "held 2"});
    original->InsertShared(1, list, 10, 150, 1);
    original->InsertShared(0, MarkedList({"own list"}), 0, 1, 1);
    original->SetLineMarked(3, true);
    const Lines model = LinesOf(*original);
    CTextBuffer copy;
    FillBuffer(copy, {"to be replaced"});
    copy.CopyFrom(*original);
    EXPECT_EQ(LinesOf(copy), model);
    EXPECT_FALSE(copy.IsLineMarked(3));  // marks stay behind
    Lines changed = model;
    std::string deleted;
    copy.DeleteText({5, 0}, {70, 0}, deleted);
    changed.erase(changed.begin() + 5, changed.begin() + 70);
    CTextPos at(2, 1);
    copy.InsertText(at, "x\ny");
    changed[2].insert(1, "x");
    changed.insert(changed.begin() + 3, "y" + changed[2].substr(2));
    changed[2].resize(2);
    ExpectAllLines(copy, changed);
    ExpectAllLines(*original, model);
    original.reset();
    ExpectAllLines(copy, changed);
    EXPECT_TRUE(*list == before);
    CTextBuffer empty;
    copy.CopyFrom(empty);
    EXPECT_EQ(LinesOf(copy), Lines{""});
}
