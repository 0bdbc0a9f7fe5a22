#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "text/Undo.h"

namespace {

using Lines = std::vector<std::string>;

// A buffer and its history, changed the way the editing commands change
// them: the range operation first, then the record.
class UndoTest : public ::testing::Test {
protected:
    void Load(const Lines& lines) {
        buf.SetLines(lines);
        // The old records hold positions in the text just replaced, so they must go. The cursor is
        // left alone; only U and R move it.
        undo.Clear();
    }
    Lines Text() const {
        Lines out;
        for (int n = 0; n < buf.GetLineCount(); ++n)
            out.emplace_back(buf.GetLine(n));
        return out;
    }
    CTextPos Insert(CTextPos at, const std::string& text) {
        // InsertText moves end from the start of the text to just behind it: "\n" put in at (0, 3)
        // gives (1, 0). The record needs both positions.
        CTextPos end = at;
        buf.InsertText(end, text);
        undo.Add(std::make_unique<CInsertRecord>(0, at, end));
        return end;
    }
    // Types text one character at a time, as insert mode does.
    CTextPos Type(CTextPos at, const std::string& text) {
        // Each character starts at the end of the one before, which is the adjacency that merging
        // looks for.
        for (char ch : text)
            at = Insert(at, std::string(1, ch));
        return at;
    }
    void Delete(CTextPos from, CTextPos to) {
        std::string deleted;
        // The buffer hands out the removed text here; once it is gone from the buffer, the
        // record's copy is what undo can restore it from.
        buf.DeleteText(from, to, deleted);
        undo.Add(CDeleteRecord::Make(URF_CURSORSTART, from, to, deleted));
    }
    void Replace(CTextPos from, CTextPos to, const std::string& text) {
        CTextPos end;
        std::string deleted;
        buf.ReplaceText(from, to, end, text, deleted);
        undo.Add(std::make_unique<CReplaceRecord>(0, from, to, end, deleted));
    }
    void ShiftLeft(int first, int last) {
        int count = -1;
        std::vector<int> lines;
        std::vector<uint8_t> amounts;
        // The buffer reports which lines lost how much. Undo needs this, as "  x" and "\ty" both
        // lose their whole indent and could not be told apart afterwards.
        buf.ShiftLeft(first, last, count, lines, amounts);
        undo.Add(std::make_unique<CShiftRecord>(URF_SHIFTLEFT, first, last, false, count, lines,
                                                amounts));
    }
    void ShiftRight(int first, int last) {
        buf.ShiftRight(first, last, false, 0, nullptr, nullptr);
        undo.Add(std::make_unique<CShiftRecord>(0, first, last, false, 0, std::vector<int>{},
                                                std::vector<uint8_t>{}));
    }
    void U() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after U() still run.
        ASSERT_TRUE(undo.CanUndo());
        undo.Undo(buf, cursor);
    }
    void R() {
        ASSERT_TRUE(undo.CanRedo());
        undo.Redo(buf, cursor);
    }

    CTextBuffer buf;
    CUndoManager undo;
    // Starts at a position no text has, so a cursor check cannot pass before an undo or redo has
    // set it.
    CTextPos cursor{-1, -1};
};

}  // namespace

TEST_F(UndoTest, TypedTextMergesIntoOneRecord) {
    Load({"xyz", ""});
    // Three insertions at columns 0, 1 and 2 grow one record that covers (0, 0) to (0, 3), which
    // is why redo leaves the cursor at column 3.
    Type(CTextPos(0, 0), "abc");
    EXPECT_EQ(undo.GetRecordCount(), 1);
    U();
    EXPECT_EQ(Text(), (Lines{"xyz", ""}));
    EXPECT_EQ(cursor, CTextPos(0, 0));
    EXPECT_FALSE(undo.CanUndo());
    R();
    EXPECT_EQ(Text(), (Lines{"abcxyz", ""}));
    EXPECT_EQ(cursor, CTextPos(0, 3));
    EXPECT_FALSE(undo.CanRedo());
}

TEST_F(UndoTest, InsertionsMergeAcrossCommandsWhenAdjacent) {
    Load({"q", ""});
    CTextPos end = Type(CTextPos(0, 0), "xy");
    Type(end, "a\nbc");  // a second command that starts where the first ended
    EXPECT_EQ(undo.GetRecordCount(), 1);
    EXPECT_EQ(Text(), (Lines{"xya", "bcq", ""}));
    U();
    EXPECT_EQ(Text(), (Lines{"q", ""}));
    R();
    EXPECT_EQ(Text(), (Lines{"xya", "bcq", ""}));
    EXPECT_EQ(cursor, CTextPos(1, 2));
}

TEST_F(UndoTest, MergingStopsAtAGapAFlagOrANonInsertion) {
    struct Case {
        const char* name;
        bool mergeFlag;
        bool gap;
        int records;
    };
    const Case cases[] = {
        {"adjacent", true, false, 1},
        {"flag cleared", false, false, 2},
        {"not adjacent", true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool merge = c.mergeFlag;
        // The manager keeps a pointer to the flag, so the flag must outlive the insertions of this
        // round.
        undo.SetMergeFlag(&merge);
        Load({"hello", ""});
        CTextPos end = Insert(CTextPos(0, 0), "ab");
        // The first insertion ends at (0, 2). Starting there allows a merge; column 5 leaves a gap
        // and forces a second record.
        Insert(c.gap ? CTextPos(0, 5) : end, "cd");
        EXPECT_EQ(undo.GetRecordCount(), c.records);
        while (undo.CanUndo())
            U();
        EXPECT_EQ(Text(), (Lines{"hello", ""}));
    }
    // The flag went out of scope with the loop, so the pointer is withdrawn before more typing.
    // With no flag set, adjacent insertions merge, as "ab" does below.
    undo.SetMergeFlag(nullptr);

    // Typing 'ab', backspace, 'c': the deletion ends the merging.
    Load({"", ""});
    CTextPos end = Type(CTextPos(0, 0), "ab");
    Delete(CTextPos(0, 1), end);
    Type(CTextPos(0, 1), "c");
    // One record each for "ab", the deletion and "c". The "c" starts where the deletion left off
    // but still does not join the older insertion.
    EXPECT_EQ(undo.GetRecordCount(), 3);
    EXPECT_EQ(Text(), (Lines{"ac", ""}));
    U();
    EXPECT_EQ(Text(), (Lines{"a", ""}));
    U();
    EXPECT_EQ(Text(), (Lines{"ab", ""}));
    U();
    EXPECT_EQ(Text(), (Lines{"", ""}));
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(UndoTest, GroupIsUndoneAndRedoneAsOne) {
    Load({"one", "two", ""});
    ASSERT_TRUE(undo.BeginGroup(0));
    // Groups do not nest: the second call is refused and leaves the first group open, so a single
    // EndGroup closes it.
    EXPECT_FALSE(undo.BeginGroup(0));
    // Open a line below line 0 and type into it: records in a group never merge.
    CTextPos p = Insert(CTextPos(0, 3), "\n");
    p = Type(p, "new");
    undo.EndGroup();
    EXPECT_EQ(undo.GetRecordCount(), 1);
    EXPECT_EQ(Text(), (Lines{"one", "new", "two", ""}));
    U();
    EXPECT_EQ(Text(), (Lines{"one", "two", ""}));
    EXPECT_EQ(cursor, CTextPos(0, 3));  // where the oldest child leaves it
    R();
    EXPECT_EQ(Text(), (Lines{"one", "new", "two", ""}));
    EXPECT_EQ(cursor, CTextPos(1, 3));  // where the newest child leaves it
}

// The steps a group collects through AddDelete and AddReplace (a step alone,
// two in a row as a run, steps between other records) undo and redo as the
// group: the text back at each end, the cursor at the oldest step's start
// once undone; the group stays one record of the history.
TEST_F(UndoTest, GroupsOfStepsReplayAsMade) {
    auto del = [this](CTextPos from, CTextPos to) {
        std::string deleted;
        buf.DeleteText(from, to, deleted);
        undo.AddDelete(from, to, deleted);
    };
    auto rep = [this](CTextPos from, CTextPos to, const std::string& text) {
        CTextPos end;
        std::string replaced;
        buf.ReplaceText(from, to, end, text, replaced);
        undo.AddReplace(from, to, end, replaced);
    };
    const struct {
        const char* name;
        std::function<void()> steps;
        CTextPos undone;
    } cases[] = {
        {"one deleted line",
         [&] {
             del({1, 0}, {2, 0});
         },
         {1, 0}},
        {"one deletion within a line",
         [&] {
             del({2, 1}, {2, 3});
         },
         {2, 1}},
        {"one replacement across lines",
         [&] {
             rep({0, 2}, {2, 1}, "R\nS");
         },
         {0, 2}},
        {"two deleted lines in a row",
         [&] {
             del({1, 0}, {2, 0}), del({1, 0}, {2, 0});
         },
         {1, 0}},
        {"two replacements in a row",
         [&] {
             rep({0, 2}, {0, 4}, "XY\nZ"), rep({3, 0}, {3, 1}, "q");
         },
         {0, 2}},
        {"a deletion, an insertion, a deletion",
         [&] {
             del({0, 0}, {0, 2});
             Insert({1, 0}, "ins\n");
             del({3, 0}, {4, 0});
         },
         {0, 0}},
        {"an insertion, then a deletion",
         [&] {
             Insert({0, 0}, "x"), del({2, 0}, {3, 0});
         },
         {0, 0}},
    };
    const Lines start = {"alpha", "beta", "gamma", "delta", ""};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(start);
        Insert({3, 0}, "before ");
        const Lines before = Text();
        ASSERT_TRUE(undo.BeginGroup(0));
        c.steps();
        undo.EndGroup();
        EXPECT_EQ(undo.GetRecordCount(), 2);
        const Lines changed = Text();
        for (int round = 0; round < 2; ++round) {
            U();
            EXPECT_EQ(Text(), before);
            EXPECT_EQ(cursor, c.undone);
            R();
            EXPECT_EQ(Text(), changed);
        }
        U();
        U();
        EXPECT_EQ(Text(), start);
    }
}

TEST_F(UndoTest, UndoClosesAnOpenGroup) {
    Load({"ab", ""});
    Insert(CTextPos(0, 0), "x");
    ASSERT_TRUE(undo.BeginGroup(0));
    Delete(CTextPos(0, 0), CTextPos(0, 1));
    Insert(CTextPos(0, 0), "y");
    // The text goes from "yab" to "xab", not to "ab": the "x" was added before the group and stays
    // a record of its own.
    U();  // closes the group, then undoes all of it
    EXPECT_FALSE(undo.IsGroupOpen());
    EXPECT_EQ(Text(), (Lines{"xab", ""}));
    U();
    EXPECT_EQ(Text(), (Lines{"ab", ""}));
}

TEST_F(UndoTest, EmptyGroupLeavesNoTrace) {
    Load({"abc", ""});
    Delete(CTextPos(0, 0), CTextPos(0, 1));
    ASSERT_TRUE(undo.BeginGroup(0));
    // An open group already counts as a record, next to the deletion. EndGroup drops it again if
    // nothing was added.
    EXPECT_EQ(undo.GetRecordCount(), 2);
    undo.EndGroup();
    EXPECT_EQ(undo.GetRecordCount(), 1);
    EXPECT_FALSE(undo.IsGroupOpen());
    U();
    EXPECT_EQ(Text(), (Lines{"abc", ""}));

    // Undo with an empty group still open skips it as well.
    Load({"abc", ""});
    Delete(CTextPos(0, 0), CTextPos(0, 1));
    undo.BeginGroup(0);
    U();
    EXPECT_EQ(Text(), (Lines{"abc", ""}));
    // The record left is the deletion, now undone; the empty group was removed and did not use up
    // the undo.
    EXPECT_EQ(undo.GetRecordCount(), 1);
    EXPECT_TRUE(undo.CanRedo());
}

TEST_F(UndoTest, CanUndoWithOnlyAnOpenGroup) {
    Load({"abc", ""});
    EXPECT_FALSE(undo.CanUndo());
    ASSERT_TRUE(undo.BeginGroup(0));
    EXPECT_FALSE(undo.CanUndo());  // the only record is an open, empty group
    Insert(CTextPos(0, 0), "x");
    EXPECT_TRUE(undo.CanUndo());
    undo.EndGroup();
    EXPECT_TRUE(undo.CanUndo());

    undo.Clear();
    ASSERT_TRUE(undo.BeginGroup(0));  // Clear closes the group it removes
    EXPECT_FALSE(undo.CanUndo());
    undo.EndGroup();
    EXPECT_EQ(undo.GetRecordCount(), 0);
}

TEST_F(UndoTest, NewChangeDiscardsTheRedoPart) {
    Load({"abcdef", ""});
    for (int i = 0; i < 3; ++i)
        Delete(CTextPos(0, 0), CTextPos(0, 1));
    // The three deletions left "def". Two undos bring back "c" and then "b", with one record done
    // and two waiting for redo.
    U();
    U();
    EXPECT_EQ(Text(), (Lines{"bcdef", ""}));
    EXPECT_EQ(undo.GetDoneCount(), 1);
    Delete(CTextPos(0, 0), CTextPos(0, 1));
    EXPECT_FALSE(undo.CanRedo());
    // The new deletion replaces the two undone records: one done before plus this one makes two.
    EXPECT_EQ(undo.GetRecordCount(), 2);
    U();
    U();
    EXPECT_EQ(Text(), (Lines{"abcdef", ""}));

    // Opening a group discards the redo part too.
    R();
    U();
    ASSERT_TRUE(undo.CanRedo());
    undo.BeginGroup(0);
    EXPECT_FALSE(undo.CanRedo());
    undo.EndGroup();

    // And so does Clear, which leaves nothing at all.
    Delete(CTextPos(0, 0), CTextPos(0, 1));
    U();
    undo.Clear();
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(UndoTest, DeleteLineCursorAndLastLineCorrection) {
    struct Case {
        const char* name;
        int line;
        CTextPos undoCursor, redoCursor;
    };
    const Case cases[] = {
        {"middle line", 1, {1, 0}, {1, 0}},
        // The line that takes its place is the final empty line: the cursor
        // goes to the line before it.
        {"last real line", 2, {2, 0}, {1, 0}},
        {"first line", 0, {0, 0}, {0, 0}},
    };
    const Lines start = {"a", "b", "c", ""};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(start);
        // The range ends at the start of the next line, so the line goes together with its break
        // and the count drops from 4 to 3.
        Delete(CTextPos(c.line, 0), CTextPos(c.line + 1, 0));
        U();
        EXPECT_EQ(Text(), start);
        EXPECT_EQ(cursor, c.undoCursor);
        R();
        EXPECT_EQ(cursor, c.redoCursor);
        EXPECT_EQ(buf.GetLineCount(), 3);
    }
}

TEST_F(UndoTest, CursorNeverEndsOnTheFinalEmptyLine) {
    Load({"a", ""});
    Insert(CTextPos(1, 0), "zz");  // typing on the final line
    U();
    EXPECT_EQ(cursor, CTextPos(0, 0));
    R();
    // The last line now holds "zz", yet the cursor still goes to the line before, at column 0. The
    // correction depends on being the last of several lines, not on that line being empty.
    EXPECT_EQ(cursor, CTextPos(0, 0));

    // A one-line buffer keeps the cursor where the record put it.
    Load({"abc"});
    Delete(CTextPos(0, 1), CTextPos(0, 2));
    U();
    EXPECT_EQ(cursor, CTextPos(0, 1));
}

TEST_F(UndoTest, WholeLinesThroughTheLastLineComeBack) {
    Load({"a", "b", "c"});
    Delete(CTextPos(1, 0), CTextPos(3, 0));
    EXPECT_EQ(Text(), Lines{"a"});
    U();
    EXPECT_EQ(Text(), (Lines{"a", "b", "c"}));
    R();
    EXPECT_EQ(Text(), Lines{"a"});
    U();
    EXPECT_EQ(Text(), (Lines{"a", "b", "c"}));
}

TEST_F(UndoTest, ReplaceRoundTrip) {
    Load({"abcd", "ef", ""});
    // Takes out "bcd", the break and "e", and puts in two lines ending at (1, 1). Undo needs that
    // new end to know how much to remove.
    Replace(CTextPos(0, 1), CTextPos(1, 1), "XY\nZ");
    EXPECT_EQ(Text(), (Lines{"aXY", "Zf", ""}));
    U();
    EXPECT_EQ(Text(), (Lines{"abcd", "ef", ""}));
    EXPECT_EQ(cursor, CTextPos(0, 1));
    R();
    EXPECT_EQ(Text(), (Lines{"aXY", "Zf", ""}));
    // Redo of a replacement leaves the cursor at its start, unlike redo of an insertion, which
    // leaves it at the end.
    EXPECT_EQ(cursor, CTextPos(0, 1));
    U();
    EXPECT_EQ(Text(), (Lines{"abcd", "ef", ""}));
}

TEST_F(UndoTest, ShiftsUndoByteForByte) {
    const Lines start = {"  x", "\ty", "z", "\t", "", "      w", "  \tv", ""};
    {
        SCOPED_TRACE("left shift");
        Load(start);
        ShiftLeft(0, 6);
        // The lines lose two spaces, a tab, nothing, a tab, nothing, four spaces and two spaces.
        // In "  \tv" the tab stays, so undo cannot work from one fixed width.
        const Lines shifted = {"x", "y", "z", "", "", "  w", "\tv", ""};
        EXPECT_EQ(Text(), shifted);
        U();
        EXPECT_EQ(Text(), start);
        EXPECT_EQ(cursor, CTextPos(0, 0));
        R();
        EXPECT_EQ(Text(), shifted);
        U();
        EXPECT_EQ(Text(), start);
    }
    {
        SCOPED_TRACE("right shift");
        Load(start);
        ShiftRight(2, 4);
        EXPECT_EQ(Text(), (Lines{"  x", "\ty", "\tz", "\t\t", "", "      w", "  \tv", ""}));
        U();
        EXPECT_EQ(Text(), start);
        EXPECT_EQ(cursor, CTextPos(2, 0));
        R();
        EXPECT_EQ(Text(), (Lines{"  x", "\ty", "\tz", "\t\t", "", "      w", "  \tv", ""}));
    }
}

TEST_F(UndoTest, LongMixedHistoryReplaysExactly) {
    const Lines start = {"alpha", "beta", "gamma", ""};
    Load(start);
    // states[i] is the text after i changes. Each change has to make exactly one record, so that
    // one U or R moves by one state.
    std::vector<Lines> states = {Text()};
    Type(CTextPos(1, 4), " one");
    states.push_back(Text());
    // Joins "al" and "amma" across three lines, so the later changes work on a text with different
    // line numbers than the first.
    Delete(CTextPos(0, 2), CTextPos(2, 1));
    states.push_back(Text());
    ShiftRight(0, 1);
    states.push_back(Text());
    undo.BeginGroup(0);
    Replace(CTextPos(0, 0), CTextPos(0, 1), "\xE0\x40");
    Insert(CTextPos(0, 0), "A\r\nB");
    undo.EndGroup();
    states.push_back(Text());
    // No line begins with a blank by now, so this shift changes no text, but it still makes a
    // record that takes an undo of its own.
    ShiftLeft(0, 2);
    states.push_back(Text());
    for (int i = static_cast<int>(states.size()) - 2; i >= 0; --i) {
        U();
        EXPECT_EQ(Text(), states[i]) << "after undo to state " << i;
    }
    EXPECT_FALSE(undo.CanUndo());
    for (size_t i = 1; i < states.size(); ++i) {
        R();
        EXPECT_EQ(Text(), states[i]) << "after redo to state " << i;
    }
    EXPECT_FALSE(undo.CanRedo());
}

// A group of replacements and deletions collects as one run of steps; a run
// longer than a chunk of the step log, with line breaks put in and taken
// out and a text longer than a chunk, undoes and redoes exactly, twice.
// Deletions that are records of their own are kept packed (a plain `dd`, a
// group of one deletion as `.` leaves it) among records of every other
// kind. At random, changes are made, undone and redone, and a new change
// after some undos drops the rest (packed steps among them): every undo and
// redo gives the text of its level back, and a packed deletion undone leaves
// the cursor at its start.
TEST_F(UndoTest, PackedDeletionsAmongOtherRecordsReplayExactly) {
    std::mt19937 rng(31);
    auto rnd = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Lines start;
    for (int i = 0; i < 40; ++i)
        start.push_back("line " + std::to_string(i));
    start.push_back("");
    Load(start);
    bool merge = false;  // every change a record of its own
    undo.SetMergeFlag(&merge);
    std::vector<Lines> levels = {Text()};  // the text after each done record
    std::vector<CTextPos> starts = {{}};   // where a packed deletion began
    size_t done = 0;
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        if (step == 1500) {
            // A text loaded anew clears the history, packed steps and all.
            Load(Text());
            levels = {Text()};
            starts = {{}};
            done = 0;
        }
        const int op = rnd(10);
        if (op < 2 && done > 0) {
            U();
            --done;
            ASSERT_EQ(Text(), levels[done]);
            continue;
        }
        if (op < 4 && done + 1 < levels.size()) {
            R();
            ++done;
            ASSERT_EQ(Text(), levels[done]);
            continue;
        }
        const int lines = buf.GetLineCount();
        const CTextPos at(rnd(lines - 1), 0);
        CTextPos from = at;
        if (lines > 3 && op < 7) {
            // A whole line, or within a line, alone or as a group's only step.
            const CTextPos to = op < 6 ? CTextPos(at.m_line + 1, 0) : CTextPos(at.m_line, 2);
            if (op == 5) {
                undo.BeginGroup(0);
                std::string deleted;
                buf.DeleteText(at, to, deleted);
                undo.AddDelete(at, to, deleted);
                undo.EndGroup();
            } else {
                Delete(at, to);
            }
        } else if (op < 8) {
            Insert(at, rnd(2) ? "new\n" : "in");
        } else if (op < 9) {
            Replace(at, CTextPos(at.m_line, 1), "R\nS");
        } else {
            undo.BeginGroup(0);
            Delete(at, CTextPos(at.m_line, 1));
            Insert(at, "g");
            undo.EndGroup();
            from = CTextPos(-1, -1);
        }
        ++done;
        levels.resize(done);
        starts.resize(done);
        levels.push_back(Text());
        starts.push_back(op < 7 ? from : CTextPos(-1, -1));
        ASSERT_EQ(undo.GetRecordCount(), static_cast<int>(done));
        ASSERT_EQ(undo.GetDoneCount(), static_cast<int>(done));
    }
    while (done > 0) {
        U();
        --done;
        ASSERT_EQ(Text(), levels[done]);
        const CTextPos at = starts[done + 1];
        if (at.m_line >= 0 && at.m_line < buf.GetLineCount() - 1) {
            ASSERT_EQ(cursor, at);
        }
    }
    EXPECT_FALSE(undo.CanUndo());
    undo.SetMergeFlag(nullptr);
}

// A group of replacements and deletions collects as one run of steps; a run
// longer than a chunk of the step log, with line breaks put in and taken
// out and a text longer than a chunk, undoes and redoes exactly, twice.
TEST_F(UndoTest, LongRunOfStepsReplaysExactly) {
    Lines start;
    for (int i = 0; i < 3000; ++i)
        start.push_back("line " + std::to_string(i) + (i % 2 == 0 ? " foo" : " bar"));
    start.push_back(std::string(100000, 'z'));
    start.push_back("");
    Load(start);
    undo.BeginGroup(0);
    // The line count is read anew each time because replacements add lines and the deletion
    // removes one. The final empty line is left out, as it has no three characters to replace.
    for (int i = 0; i < buf.GetLineCount() - 1; ++i) {
        if (buf.GetLine(i).size() > 1000) {
            std::string deleted;
            buf.DeleteText(CTextPos(i, 0), CTextPos(i + 1, 0), deleted);
            undo.AddDelete(CTextPos(i, 0), CTextPos(i + 1, 0), deleted);
            // The next line has moved up to index i, so the step back makes the loop visit that
            // index again.
            --i;
            continue;
        }
        const std::string_view line = buf.GetLine(i);
        const int at = static_cast<int>(line.size()) - 3;
        const std::string with = i % 3 == 0 ? "a\r\nb" : "rep";
        CTextPos end;
        std::string replaced;
        buf.ReplaceText(CTextPos(i, at), CTextPos(i, at + 3), end, with, replaced);
        undo.AddReplace(CTextPos(i, at), CTextPos(i, at + 3), end, replaced);
        i = end.m_line;
    }
    undo.EndGroup();
    const Lines changed = Text();
    // Had nothing changed, the rounds below would pass without proving anything.
    ASSERT_NE(changed, start);
    // The second round shows that replaying the steps leaves them intact for the next replay.
    for (int round = 0; round < 2; ++round) {
        U();
        EXPECT_EQ(Text(), start) << "round " << round;
        EXPECT_EQ(cursor, CTextPos(0, 7));
        R();
        EXPECT_EQ(Text(), changed) << "round " << round;
    }
}
