// Geometry of both panes, checked on a surface that records every call.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "SjisText.h"
#include "game/Draw.h"
#include "game/PaneScroll.h"
#include "game/TargetView.h"

namespace {

struct CDrawCall {
    std::string m_op;  // "text", "invert", "frame"
    int m_x = 0, m_y = 0;
    std::string m_text;
    CColor m_color;
    CPixelRect m_rect;
};

class CRecordingSurface : public CDrawSurface {
public:
    void DrawText(int x, int y, std::string_view sjis, CColor color) override {
        m_calls.push_back({"text", x, y, std::string(sjis), color, {}});
    }
    void InvertRect(const CPixelRect& rect) override {
        m_calls.push_back({"invert", 0, 0, "", {}, rect});
    }
    void FrameRect(const CPixelRect& rect, CColor color) override {
        m_calls.push_back({"frame", 0, 0, "", color, rect});
    }
    void FillRect(const CPixelRect& rect, CColor color) override {
        m_calls.push_back({"fill", 0, 0, "", color, rect});
    }
    std::vector<CDrawCall> Of(const std::string& op) const {
        std::vector<CDrawCall> out;
        for (const CDrawCall& c : m_calls)
            if (c.m_op == op) out.push_back(c);
        return out;
    }
    // The text drawn at exactly (x, y), or "<none>".
    std::string TextAt(int x, int y) const {
        for (const CDrawCall& c : m_calls)
            if (c.m_op == "text" && c.m_x == x && c.m_y == y) return c.m_text;
        return "<none>";
    }
    CGridWindow Window() const override { return m_window; }
    std::vector<CDrawCall> m_calls;
    CGridWindow m_window;
};

std::string Expand(std::string_view line) {
    std::string out;
    ExpandTabs(line, out);
    return out;
}

}  // namespace

TEST(DrawGrid, GeometryOfLinesAndColumns) {
    EXPECT_EQ(LineToY(0), 4);
    EXPECT_EQ(LineToY(1), 19);
    EXPECT_EQ(LineToY(23), 349);
    EXPECT_EQ(ColumnToX(0, true), 56);
    EXPECT_EQ(ColumnToX(0, false), 7);
    EXPECT_EQ(ColumnToX(3, false), 28);
    // Far lines and columns (a text of a hundred million lines) keep their
    // order and stay within int, with room for a pane's height added.
    for (const int far : {143211457, 1 << 30, INT_MAX}) {
        EXPECT_GE(LineToY(far), LineToY(far - 1)) << far;
        EXPECT_GE(ColumnToX(far, true), ColumnToX(far - 1, true)) << far;
        EXPECT_LT(LineToY(far), INT_MAX / 2) << far;
        EXPECT_LT(ColumnToX(far, true), INT_MAX / 2) << far;
    }
    EXPECT_GT(LineToY(INT_MIN), INT_MIN / 2);
}

TEST(DrawGrid, TabsExpandToMultiplesOfFour) {
    struct {
        const char* line;
        const char* expanded;
    } const cases[] = {
        {"\tx", "    x"},
        {"abc\tx", "abc x"},
        {"abcd\tx", "abcd    x"},
        {"\t\tab", "        ab"},
        {"\x82\xA0\tx", "\x82\xA0  x"},  // a double-byte character is two cells
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Expand(c.line), c.expanded) << c.line;
}

TEST(DrawGrid, OnlyTheCellsOfTheWindowAreExpanded) {
    const std::string longLine = std::string(1500, 'a') + "bcd";
    struct {
        std::string line;
        int first, end;
        std::string cells;
        int column;
        bool lineEnds;
        int endColumn;
    } const cases[] = {
        {"abcdefgh", 2, 5, "cde", 2, false, 5},
        {"abc", 0, 10, "abc", 0, true, 3},
        {"ab", 5, 10, "", 2, true, 2},                     // the line ends left of the window
        {"a\tbc", 2, 6, "  bc", 2, true, 6},               // a tab cut by the left edge
        {"a\tbc", 0, 3, "a  ", 0, false, 4},               // and by the right edge
        {"a\x82\xA0z", 2, 4, "\x82\xA0z", 1, true, 4},     // a kanji cut on the left: whole
        {"a\x82\xA0z", 0, 2, "a\x82\xA0", 0, false, 3},    // and on the right
        {longLine, 1499, 1502, "abc", 1499, false, 1502},  // far past column 1,024
        {std::string(300, '\t'), 1198, 1300, "  ", 1198, true, 1200},
    };
    for (const auto& c : cases) {
        std::string out;
        const CCellSpan span = ExpandCells(c.line, c.first, c.end, out);
        EXPECT_EQ(out, c.cells) << c.line.substr(0, 20) << " " << c.first;
        EXPECT_EQ(span.m_column, c.column) << c.line.substr(0, 20) << " " << c.first;
        EXPECT_EQ(span.m_lineEnds, c.lineEnds) << c.line.substr(0, 20) << " " << c.first;
        EXPECT_EQ(span.m_endColumn, c.endColumn) << c.line.substr(0, 20) << " " << c.first;
    }
    // The whole line: long lines are drawn to their end.
    EXPECT_EQ(Expand(std::string(2000, 'a')).size(), 2000u);
}

TEST(PaneScroll, KeepInViewScrollsTheLeastWithAMargin) {
    struct Case {
        CScrollPos from;
        int line, column;
        CScrollPos want;
    } cases[] = {
        {{0, 0}, 5, 10, {0, 0}},    // already inside
        {{0, 0}, 30, 0, {13, 0}},   // below: two lines of margin under it
        {{20, 0}, 21, 0, {19, 0}},  // near the top edge
        {{0, 0}, 0, 50, {0, 25}},   // right: four columns of margin
        {{10, 30}, 0, 0, {0, 0}},   // never before the start
    };
    for (const Case& c : cases) {
        CScrollPos s = c.from;
        KeepInView(s, c.line, c.column, 20, 30);
        EXPECT_EQ(s, c.want) << c.line << ":" << c.column;
    }
}

TEST(DrawTextLine, EofFollowsTheExpandedTextInBlue) {
    CRecordingSurface s;
    DrawTextLine(s, 7, 4, "ab\tc", true);
    ASSERT_EQ(s.m_calls.size(), 2u);
    EXPECT_EQ(s.m_calls[0].m_text, "ab  c");
    EXPECT_EQ(s.m_calls[0].m_color, kTextColor);
    EXPECT_EQ(s.m_calls[1].m_text, "[EOF]");
    EXPECT_EQ(s.m_calls[1].m_x, 7 + 5 * 7);
    EXPECT_EQ(s.m_calls[1].m_color, (CColor{0, 0, 255}));

    CRecordingSurface t;
    DrawTextLine(t, 7, 4, "ab", false);
    EXPECT_EQ(t.Of("text").size(), 1u);
}

class EditPaneDraw : public ::testing::Test {
protected:
    void Show(const std::vector<std::string>& lines, bool playing) {
        e.Load(lines, false);
        e.game->m_playing = playing;
    }
    CRecordingSurface Paint() {
        CRecordingSurface s;
        e.game->OnDraw(s);
        return s;
    }
    CEngine e;
};

TEST_F(EditPaneDraw, LineNumbersShiftTheTextToColumn56) {
    Show({"abc", "de"}, false);
    e.app.m_lineNumber = true;
    CRecordingSurface s = Paint();
    EXPECT_EQ(s.TextAt(0, 4), "     1: ");
    EXPECT_EQ(s.TextAt(0, 19), "     2: ");
    EXPECT_EQ(s.TextAt(0, 34), "     3: ");  // the final empty line is numbered too
    EXPECT_EQ(s.TextAt(56, 4), "abc");
    EXPECT_EQ(s.TextAt(56, 19), "de");
    EXPECT_EQ(s.TextAt(56, 34), "[EOF]");

    e.app.m_lineNumber = false;
    CRecordingSurface t = Paint();
    EXPECT_EQ(t.TextAt(0, 4), "<none>");
    EXPECT_EQ(t.TextAt(7, 4), "abc");
    EXPECT_EQ(t.TextAt(7, 34), "[EOF]");
}

TEST_F(EditPaneDraw, EofMovesRightOfTextOnTheLastLine) {
    Show({"ab"}, false);
    CTextPos lastLine(1, 0);
    e.doc.m_text.InsertText(lastLine, "xyz");  // text typed on the last line
    CRecordingSurface s = Paint();
    EXPECT_EQ(s.TextAt(7, 19), "xyz");
    EXPECT_EQ(s.TextAt(7 + 3 * 7, 19), "[EOF]");
}

TEST_F(EditPaneDraw, IdlePaneShowsNoCursorAndNoTarget) {
    Show({"abc"}, false);
    e.doc.m_targetPos = CTextPos(0, 1);
    CRecordingSurface s = Paint();
    EXPECT_TRUE(s.Of("invert").empty());
    EXPECT_TRUE(s.Of("frame").empty());
}

TEST_F(EditPaneDraw, CursorShapeFollowsModeAndCharacterWidth) {
    struct {
        int mode;
        const char* line;
        int column;
        CPixelRect rect;  // without line numbers
    } const cases[] = {
        // Command mode: the lower half of the cell.
        {kModeCommand, "abc", 1, {14, 11, 21, 18}},
        // On a double-byte character the cursor is two cells wide.
        {kModeCommand, "a\x82\xA0z", 1, {14, 11, 28, 18}},
        // On a tab and at the end of the line: one cell.
        {kModeCommand, "a\tz", 1, {14, 11, 21, 18}},
        {kModeCmdLine, "ab", 2, {21, 11, 28, 18}},
        // Replace mode: the full cell.
        {kModeReplace, "a\x82\xA0z", 1, {14, 4, 28, 18}},
        // Insert mode: a bar 2 pixels wide whatever the character.
        {kModeInsert, "a\x82\xA0z", 1, {14, 4, 16, 18}},
    };
    for (const auto& c : cases) {
        Show({c.line}, true);
        e.doc.m_editQuestion = true;  // no target mark
        e.SetCursor(0, c.column);
        e.view->m_vi.m_mode = c.mode;
        CRecordingSurface s = Paint();
        const auto inv = s.Of("invert");
        ASSERT_EQ(inv.size(), 1u) << c.line;
        EXPECT_EQ(inv[0].m_rect, c.rect) << c.line << " mode " << c.mode;
    }
}

TEST_F(EditPaneDraw, CursorAfterATabUsesItsDisplayColumn) {
    Show({"\tx"}, true);
    e.doc.m_editQuestion = true;
    e.app.m_lineNumber = true;
    e.SetCursor(0, 1);
    const auto inv = Paint().Of("invert");
    ASSERT_EQ(inv.size(), 1u);
    EXPECT_EQ(inv[0].m_rect, (CPixelRect{56 + 4 * 7, 11, 56 + 5 * 7, 18}));
}

TEST_F(EditPaneDraw, TargetFrameLiesOnePixelOutsideTheTargetCells) {
    Show({"ab",
          "\t\x88\x9F"
          "c"},
         true);
    e.doc.m_targetPos = CTextPos(1, 1);  // the kanji after the tab
    CRecordingSurface s = Paint();
    const auto frames = s.Of("frame");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].m_color, (CColor{255, 0, 0}));
    const int x = ColumnToX(4, false);
    EXPECT_EQ(frames[0].m_rect, (CPixelRect{x - 1, 19 - 1, x + 14 + 1, 19 + 14 + 1}));

    e.doc.m_targetPos = CTextPos(0, 1);
    const auto single = Paint().Of("frame");
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].m_rect, (CPixelRect{13, 3, 22, 19}));
}

TEST_F(EditPaneDraw, EditingQuestionShowsNoTargetFrame) {
    Show({"ab"}, true);
    e.doc.m_editQuestion = true;
    EXPECT_TRUE(Paint().Of("frame").empty());
    EXPECT_EQ(Paint().Of("invert").size(), 1u);
}

TEST(TargetPaneDraw, BlankForCursorQuestionsAndTextForEditingQuestions) {
    CEngine e;
    e.Load({"int a=1;"}, false, {"int a = 1;"});
    CTargetView target(e.app, e.doc);
    CRecordingSurface blank;
    target.OnDraw(blank);
    EXPECT_TRUE(blank.m_calls.empty());

    e.doc.m_editQuestion = true;
    e.app.m_lineNumber = true;
    CRecordingSurface s;
    target.OnDraw(s);
    EXPECT_EQ(s.TextAt(0, 4), "     1: ");
    EXPECT_EQ(s.TextAt(56, 4), "int a = 1;");
    EXPECT_EQ(s.TextAt(56, 19), "[EOF]");
    // The target pane draws whether or not a game runs.
    e.game->m_playing = false;
    CRecordingSurface idle;
    target.OnDraw(idle);
    EXPECT_EQ(idle.TextAt(56, 4), "int a = 1;");
}

TEST(TargetPaneDraw, TabsAndTrailingBlanksCarryFaintMarks) {
    // A tab after "a" spans cells 1 to 3: a line across them ending in a
    // tick. Two trailing spaces after "b": a dot in each of their cells.
    // Inner spaces and the tab's own cells carry no dot.
    CEngine e;
    e.Load({"x"}, false, {"a\tb c  ", "    "});
    e.doc.m_editQuestion = true;
    CTargetView target(e.app, e.doc);
    CRecordingSurface s;
    target.OnDraw(s);
    std::vector<CPixelRect> marks;
    for (const CDrawCall& c : s.Of("fill")) {
        EXPECT_EQ(c.m_color, kBlankMarkColor);
        marks.push_back(c.m_rect);
    }
    const int x = ColumnToX(0, false), mid = 4 + g_charHeight / 2;
    auto dot = [&](int line, int col) {
        const int dx = x + col * g_charWidth + g_charWidth / 2 - 1,
                  dy = LineToY(line) + g_charHeight / 2;
        return CPixelRect{dx, dy, dx + 2, dy + 2};
    };
    const std::vector<CPixelRect> want = {
        {x + g_charWidth + 1, mid, x + 4 * g_charWidth - 2, mid + 1},          // the tab's line
        {x + 4 * g_charWidth - 3, mid - 2, x + 4 * g_charWidth - 2, mid + 3},  // its tick
        dot(0, 7),
        dot(0, 8),
        dot(1, 0),
        dot(1, 1),
        dot(1, 2),
        dot(1, 3),
    };
    EXPECT_EQ(marks, want);
}

// The margin marks of an editing question follow an alignment of the two
// texts: a line the text lacks marks its place, an extra or changed line
// itself, and the [EOF] line stays unmarked when only a line above differs.
TEST_F(EditPaneDraw, LinesThatDifferFromTheTargetAreMarkedInTheMargin) {
    const struct {
        std::vector<std::string> text, target;
        std::vector<int> changed;  // edit lines marked in the margin
        std::vector<int> missing;  // edit lines a missing line is marked above
    } cases[] = {
        {{"same", "diff", "same"}, {"same", "DIFF", "same"}, {1}, {}},
        {{"a", "c", "d"}, {"a", "b", "c", "d"}, {}, {1}},  // b deleted: only its place
        {{"a"}, {"a", "b"}, {}, {1}},                      // missing at the end, [EOF] unmarked
        {{"a", "b"}, {"a"}, {1}, {}},                      // an extra line, [EOF] unmarked
        {{"a", "x", "b", "c", "y"}, {"a", "b", "c"}, {1, 4}, {}},
        {{"a\t"}, {"a    "}, {0}, {}},  // a tab is no run of spaces
        {{"done"}, {"done"}, {}, {}},
    };
    for (const auto& c : cases) {
        e.Load(c.text, true, c.target);
        e.doc.m_editQuestion = true;
        std::vector<int> changed, missing;
        for (const CDrawCall& f : Paint().Of("fill")) {
            if (f.m_color != kDiffMarkColor) continue;
            if (f.m_rect.left == 1) {
                EXPECT_EQ(f.m_rect.bottom - f.m_rect.top, g_charHeight);
                changed.push_back((f.m_rect.top - LineToY(0)) / g_lineStep);
            } else {
                missing.push_back((f.m_rect.top + 2 - LineToY(0)) / g_lineStep);
            }
        }
        EXPECT_EQ(changed, c.changed) << c.text[0] << " " << c.text.size();
        EXPECT_EQ(missing, c.missing) << c.text[0] << " " << c.text.size();
    }
    // A cursor-movement question has no target to differ from.
    e.Load({"a"}, true, {"b"});
    e.doc.m_editQuestion = false;
    EXPECT_TRUE(Paint().Of("fill").empty());
}

TEST(RepaintRequests, CursorCellsAndLineBands) {
    CEngine e;
    e.Load({"abc", "\tdef"}, false);
    e.host.m_recordRepaints = true;
    e.SetCursor(1, 1);
    e.view->InvalidateCursor();
    e.app.m_lineNumber = true;
    e.view->InvalidateCursor();
    e.view->InvalidateLine(1);
    e.view->InvalidateAllText();
    e.view->UpdateWindowNow();
    std::ostringstream calls;
    for (const auto& c : e.host.m_calls)
        calls << c.m_name << " " << c.m_text << "\n";
    EXPECT_EQ(calls.str(),
              "InvalidateRect edit 35,19,49,33\n"
              "InvalidateRect edit 84,19,98,33\n"
              "InvalidateBand edit 19,34\n"
              "InvalidateAll edit\n"
              "UpdateNow edit\n");
}

TEST(BuiltInCourseDraw, TwentyFourLinesWithEofAloneOnTheLast) {
    CEngine e;
    ASSERT_TRUE(e.doc.OnNewDocument());
    e.app.m_lineNumber = true;
    CRecordingSurface s;
    e.game->OnDraw(s);
    EXPECT_EQ(s.TextAt(0, LineToY(23)), "    24: ");
    EXPECT_EQ(s.TextAt(0, LineToY(24)), "<none>");
    EXPECT_EQ(s.TextAt(56, LineToY(23)), "[EOF]");
    EXPECT_EQ(s.TextAt(56, LineToY(5)), "    for(int i=0; i<cnt; ++i) {");
}

TEST_F(EditPaneDraw, OnlyTheLinesAndColumnsOfTheWindowAreWalked) {
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i)
        lines.push_back("line " + std::to_string(i));
    e.Load(lines, true, {"other"});
    e.doc.m_editQuestion = true;
    e.app.m_lineNumber = true;
    CRecordingSurface s;
    s.m_window = {40, 43, 2, 4};
    e.game->OnDraw(s);
    std::vector<std::string> texts;
    for (const CDrawCall& c : s.Of("text"))
        texts.push_back(std::to_string((c.m_y - 4) / g_lineStep) + "@" + std::to_string(c.m_x) +
                        ":" + c.m_text);
    const int x = ColumnToX(2, true);
    const std::vector<std::string> want = {
        "40@0:    41: ",
        "41@0:    42: ",
        "42@0:    43: ",
        "40@" + std::to_string(x) + ":ne",
        "41@" + std::to_string(x) + ":ne",
        "42@" + std::to_string(x) + ":ne",
    };
    EXPECT_EQ(texts, want);
    // The margin marks of differing lines: only those of the window's lines.
    EXPECT_EQ(s.Of("fill").size(), 3u);

    // The last line's "[EOF]" shows while any of its cells is in the window,
    // also when the line ends left of it.
    CRecordingSurface end;
    end.m_window = {99, 101, 3, 20};
    e.game->OnDraw(end);
    EXPECT_EQ(end.TextAt(ColumnToX(0, true), LineToY(100)), "[EOF]");
    EXPECT_EQ(end.TextAt(ColumnToX(3, true), LineToY(99)), "e 99");
}

// Tabs and trailing blanks are marked in the edit pane as in the target
// pane, at the same places.
TEST_F(EditPaneDraw, BlankMarksAreDrawnInBothPanesAlike) {
    e.Load({"a\tb  ", "c"}, true, {"a\tb  ", "c"});
    CRecordingSurface edit, target;
    e.game->OnDraw(edit);
    CTargetView view(e.app, e.doc);
    view.OnDraw(target);
    auto marks = [](const CRecordingSurface& s) {
        std::vector<CPixelRect> out;
        for (const CDrawCall& f : s.Of("fill"))
            if (f.m_color == kBlankMarkColor) out.push_back(f.m_rect);
        return out;
    };
    const std::vector<CPixelRect> want = marks(target);
    EXPECT_EQ(want.size(), 4u);  // the tab's line and tick, a dot for each trailing blank
    EXPECT_EQ(marks(edit), want);
}

TEST_F(EditPaneDraw, TheTargetIsInSightOfOnePaneOrTheOther) {
    // Panes of 10 lines x 20 text columns (no line numbers: a gutter of one
    // cell) over 40 lines of 60 columns; the target pane shows its lines
    // with numbers when apart (13 text columns).
    Show(std::vector<std::string>(40, std::string(60, 'x')), true);
    const CPaneCells pane{10, 21};
    struct Case {
        const char* what;
        bool playing, editQuestion;
        CTextPos target, cursor;
        CPaneCells targetPane;
        CScrollPos edit;
        bool apart;
        CScrollPos target_;
    } const cases[] = {
        {"both fit", true, false, {30, 50}, {28, 45}, pane, {23, 35}, false, {23, 35}},
        {"on the edge of the view", true, false, {9, 0}, {0, 0}, pane, {0, 0}, false, {0, 0}},
        // The cursor wins the edit pane; the target pane shows the target
        // in the middle of its lines.
        {"too far", true, false, {39, 59}, {0, 0}, pane, {0, 0}, true, {35, 51}},
        {"below", true, false, {30, 0}, {0, 0}, pane, {0, 0}, true, {26, 0}},
        {"past the right edge", true, false, {0, 55}, {0, 0}, pane, {0, 0}, true, {0, 47}},
        {"a short target pane", true, false, {30, 0}, {0, 0}, {3, 21}, {0, 0}, true, {29, 0}},
        // An editing question: the cursor in view of the smaller pane, both
        // panes level.
        {"editing", true, true, {39, 59}, {5, 2}, pane, {0, 0}, false, {0, 0}},
        {"editing, small target", true, true, {0, 0}, {8, 2}, {5, 21}, {6, 0}, false, {6, 0}},
        {"no game", false, false, {30, 50}, {30, 50}, pane, {0, 0}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        e.game->m_playing = c.playing;
        e.doc.m_editQuestion = c.editQuestion;
        e.doc.m_targetPos = c.target;
        e.view->m_curPos = c.cursor;
        e.view->m_curColumn = c.cursor.m_column;
        CPaneScrolls s;
        FollowGame(s, *e.game, pane, c.targetPane);
        EXPECT_EQ(s.m_edit, c.edit) << c.what;
        EXPECT_EQ(s.m_targetApart, c.apart) << c.what;
        EXPECT_EQ(s.m_target, c.target_) << c.what;
    }
}

TEST_F(EditPaneDraw, TheTargetPaneNamesTheLineItShowsApart) {
    Show(std::vector<std::string>(40, std::string(60, 'x')), true);
    const CPaneCells pane{10, 21};
    struct Case {
        CTextPos target;
        const char* title;
        const char* indicator;
    } const cases[] = {
        {{39, 59}, "目標: 40 行", "目標 ↓→ 40 行 60 桁"},
        {{30, 3}, "目標: 31 行", "目標 ↓ 31 行 4 桁"},
        {{2, 3}, "目標", ""},  // in the edit pane's sight
    };
    for (const auto& c : cases) {
        e.doc.m_targetPos = c.target;
        CPaneScrolls s;
        FollowGame(s, *e.game, pane, pane);
        EXPECT_EQ(TargetPaneTitle(s, *e.game), Sjis(c.title)) << c.title;
        EXPECT_EQ(TargetIndicator(s, *e.game, pane), Sjis(c.indicator)) << c.title;
        EXPECT_EQ(TargetPaneLineNumbers(s, false), s.m_targetApart);
    }
    // Scrolled down past it: the arrow points up.
    e.doc.m_targetPos = CTextPos(1, 0);
    e.view->m_curPos = CTextPos(39, 0);
    CPaneScrolls s;
    FollowGame(s, *e.game, pane, pane);
    EXPECT_EQ(TargetIndicator(s, *e.game, pane), Sjis("目標 ↑ 2 行 1 桁"));
}

TEST_F(EditPaneDraw, TheTargetPaneDrawsTheTextAroundATargetApart) {
    Show({"abc", "de\tf", "gh"}, true);
    e.doc.m_targetPos = CTextPos(1, 2);  // the tab: one cell wide, at display column 2
    CRecordingSurface blank;
    CTargetView target(e.app, e.doc);
    target.OnDraw(blank, false);
    EXPECT_TRUE(blank.m_calls.empty());
    CRecordingSurface s;
    target.OnDraw(s, true);
    EXPECT_EQ(s.TextAt(0, LineToY(1)), "     2: ");
    EXPECT_EQ(s.TextAt(56, LineToY(1)), "de  f");
    const std::vector<CDrawCall> frames = s.Of("frame");
    ASSERT_EQ(frames.size(), 1u);
    const int x = ColumnToX(2, true), y = LineToY(1);
    EXPECT_EQ(frames[0].m_rect,
              (CPixelRect{x - 1, y - 1, x + g_charWidth + 1, y + g_charHeight + 1}));
    EXPECT_EQ(frames[0].m_color, kTargetColor);
}
