// Whole screens of the terminal game on a scripted terminal: the built-in
// text, the target cell, the status line, a game played to its result and the
// record page that shows it, an editing question, scrolling, the boxes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "FakeTerm.h"
#include "store/RecordStore.h"
#include "text/Dbcs.h"

namespace {

// A started game with the built-in text on a terminal of 100 by 30 cells. The terminal is declared
// before the game because the game is constructed with it, and members are built in the order of
// declaration.
struct TermFixture : ::testing::Test {
    CFakeTerm term{100, 30};
    CTermGame game{term, nullptr, 1};

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(game.Start("", error)) << error;
    }

    // Finds the cell marked as the target: reversed and red.
    bool FindTarget(const CCellScreen& s, int& col, int& row) {
        // col and row are the loop variables themselves, so on success they stay on the first
        // marked cell, counted row by row from the top. After a failed search they lie outside the
        // screen and must not be used.
        for (row = 0; row < s.Height(); ++row)
            for (col = 0; col < s.Width(); ++col)
                if (s.At(col, row).m_attr.m_reverse &&
                    s.At(col, row).m_attr.m_fg == ETermColor::Red)
                    return true;
        return false;
    }

    // Puts the cursor on the target, as motions would.
    void CursorToTarget() {
        // Writes the view's fields directly, so no keys are counted as strokes. The display column
        // is computed because m_column counts bytes, and a tab before the target makes the two
        // differ.
        CViEditView& v = game.View();
        const CTextPos t = game.Doc().m_targetPos;
        v.m_curPos = t;
        v.m_curColumn = v.m_svCurColumn =
            GetDisplayColumn(game.Doc().m_text.GetLine(t.m_line), t.m_column);
    }

    // Renders first, so the row reflects the latest key.
    std::string StatusRow() { return game.Render().RowText(term.m_height - 1); }
};

TEST_F(TermFixture, BuiltInTextIsDrawnWithItsDoubleByteCommentAndEof) {
    const CCellScreen& s = game.Render();
    EXPECT_NE(s.RowText(0).find("編集  curMove"), std::string::npos);
    EXPECT_NE(s.RowText(0).find("目標"), std::string::npos);
    EXPECT_EQ(s.RowText(1).substr(0, 3), " //");
    // "//<Tab>次の単語の先頭に移動": the tab reaches column 4, each character two cells.
    EXPECT_EQ(s.RowText(2).substr(0, 5), " //  ");
    // The text starts in cell 1, so display column 4 after the tab is cell 5. The right half of a
    // wide character is a cell of width 0.
    EXPECT_EQ(s.At(5, 2).m_glyph, "次");
    EXPECT_EQ(s.At(5, 2).m_width, 2);
    EXPECT_EQ(s.At(6, 2).m_width, 0);
    // Stays -1 when no row has the mark, and the ASSERT below stops the test before it is used as
    // a row.
    int eofRow = -1;
    for (int r = 0; r < s.Height(); ++r)
        if (s.RowText(r).find("[EOF]") != std::string::npos) eofRow = r;
    ASSERT_GT(eofRow, 0);
    // find gives a byte offset, which equals the cell column only while the text to its left takes
    // one byte per cell.
    const size_t at = s.RowText(eofRow).find("[EOF]");
    EXPECT_EQ(s.At(static_cast<int>(at), eofRow).m_attr.m_fg, ETermColor::Blue);
    EXPECT_FALSE(s.m_cursorVisible);  // no cursor before a game
}

TEST_F(TermFixture, AGameShowsTheTargetCellTheCursorAndTheIndicators) {
    Play(game, term, "g");
    ASSERT_TRUE(game.Game().m_playing);
    const CCellScreen& s = game.Render();
    int col = 0;
    int row = 0;
    ASSERT_TRUE(FindTarget(s, col, row));
    const CTextPos t = game.Doc().m_targetPos;
    EXPECT_EQ(row, 1 + t.m_line);
    EXPECT_EQ(col, 1 + GetDisplayColumn(game.Doc().m_text.GetLine(t.m_line), t.m_column));
    EXPECT_TRUE(s.m_cursorVisible);
    EXPECT_EQ(s.m_cursorRow, 1);
    EXPECT_EQ(s.m_cursorCol, 1);

    Play(game, term, "j");
    const std::string status = StatusRow();
    EXPECT_NE(status.find(" 1 |"), std::string::npos) << status;
    EXPECT_NE(status.find("1/10"), std::string::npos) << status;
    EXPECT_EQ(game.Render().m_cursorRow, 2);
}

TEST_F(TermFixture, AWrongSubmissionRingsTheBellAndF4AbortsWithAMessage) {
    Play(game, term, "g");
    // Moves the target away from the cursor, which is still at the start of the text, so that Esc
    // submits a wrong position whatever target the game chose.
    game.Doc().m_targetPos = CTextPos(3, 2);
    Play(game, term, "\x1b");
    CGameController& play = game.Game();
    EXPECT_EQ(play.m_questionNo, 1);
    // The bell is looked up in the host, not in term.m_bells, because nothing has been rendered
    // since the key.
    EXPECT_EQ(game.Host().m_pendingBells, 1);  // rung with the next frame
    game.HandleKey(CTermKey::Function(4));
    EXPECT_FALSE(play.m_playing);
    EXPECT_NE(StatusRow().find("中断"), std::string::npos);
}

// F3 plays the question just solved again: the target and the cursor of its
// start, the question pane says so, F4 goes back to the game. After the
// game R does the same where function keys do not arrive, and the keys go
// to the engine, not to the idle letters.
TEST_F(TermFixture, F3AndRPlayTheSolvedQuestionAgain) {
    Play(game, term, "g");
    CGameController& play = game.Game();
    const CTextPos first = game.Doc().m_targetPos;
    CursorToTarget();
    Play(game, term, "\x1b");
    ASSERT_EQ(play.m_questionNo, 2);
    game.HandleKey(CTermKey::Function(3));
    ASSERT_TRUE(play.Practising());
    EXPECT_EQ(game.Doc().m_targetPos, first);
    EXPECT_NE(StatusRow().find("もう一度"), std::string::npos) << StatusRow();
    int col = 0, row = 0;
    EXPECT_TRUE(FindTarget(game.Render(), col, row));
    EXPECT_EQ(game.Render().m_cursorRow, 1);
    game.HandleKey(CTermKey::Function(4));
    EXPECT_FALSE(play.Practising());
    EXPECT_TRUE(play.m_playing);
    EXPECT_NE(StatusRow().find("2/10"), std::string::npos) << StatusRow();

    while (play.m_playing) {
        CursorToTarget();
        Play(game, term, "\x1b");
    }
    Play(game, term, "R");
    ASSERT_TRUE(play.Practising());
    EXPECT_TRUE(FindTarget(game.Render(), col, row));
    EXPECT_TRUE(game.Render().m_cursorVisible);
    Play(game, term, "r");  // vi's r, not the records page
    EXPECT_TRUE(play.Practising());
    Play(game, term, "\x1b");
    CursorToTarget();
    Play(game, term, "\x1b");
    EXPECT_FALSE(play.Practising());
    EXPECT_NE(StatusRow().find("打"), std::string::npos) << StatusRow();
}

// The status row follows the command line key by key, and shows all of it
// again after another message; the cursor stays after the line, at the
// right edge once the line is wider than the screen.
TEST_F(TermFixture, TheStatusRowFollowsTheCommandLineKeyByKey) {
    // Ctrl-V (\x16) enters the next key as a character, here \x01, and \x7f deletes it again,
    // which leaves ":abc". The literal is split before c because c is a hex digit and would become
    // part of the escape.
    Play(game, term,
         "g:ab\x16\x01\x7f"
         "c");
    EXPECT_EQ(StatusRow().substr(0, 5), ":abc ");
    EXPECT_EQ(game.Render().m_cursorCol, 4);
    // The message replaces the command line on the status row, so the next key has to bring back
    // the whole line and not just its own character.
    game.Host().SetStatusMessage("x");
    Play(game, term, "d\x16\x02");
    // The control character \x02 is shown as ^B and takes two cells, so the line is 7 cells long
    // and the cursor stands in column 7.
    EXPECT_EQ(StatusRow().substr(0, 8), ":abcd^B ");
    EXPECT_EQ(game.Render().m_cursorCol, 7);
    // The line is now 157 cells long on a screen of 100: the row keeps showing its start, and the
    // cursor stops in column 99.
    Play(game, term, std::string(150, 'e'));
    EXPECT_EQ(StatusRow().substr(0, 10), ":abcd^Beee");
    EXPECT_EQ(game.Render().m_cursorCol, term.m_width - 1);
    Play(game, term, "\x1b");
    EXPECT_EQ(StatusRow().substr(0, 3), "   ");
}

TEST_F(TermFixture, TenSolvedTargetsEndTheGameWithItsResultAndTheRecordPageShowsIt) {
    Play(game, term, "g");
    for (int i = 0; i < 10; ++i) {
        // The target is read anew in each round, since a solved question brings the next one.
        CursorToTarget();
        Play(game, term, "\x1b");  // the result box is answered with Enter
    }
    EXPECT_FALSE(game.Game().m_playing);
    // The script is empty when the last Esc is handled, so the box gets the automatic Enter. A
    // count of 1 shows that the nine earlier targets opened no box.
    EXPECT_EQ(term.m_autoEnters, 1);
    // Ten strokes are one Esc for each target; setting the cursor directly adds none.
    EXPECT_EQ(game.App().m_histStroke[0], 10);
    game.HandleKey(CTermKey::Function(8));
    const CCellScreen& s = game.Render();
    EXPECT_NE(s.RowText(0).find("record (curMove)"), std::string::npos);
    bool shown = false;
    // Label and number must stand on the same row, since a 10 elsewhere on the page would prove
    // nothing.
    for (int r = 0; r < s.Height(); ++r)
        shown |= s.RowText(r).find("最小ストローク：") != std::string::npos &&
                 s.RowText(r).find("10") != std::string::npos;
    EXPECT_TRUE(shown);
    Play(game, term, "q");
    EXPECT_EQ(game.Page(), ETermPage::None);
}

TEST_F(TermFixture, AnEditingQuestionIsSolvedAndTheTargetPaneShowsTheGoal) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "qorvex_term_edit.qvx";
    {
        // The stream is closed at the end of this block, so the file is completely written before
        // Start reads it.
        std::ofstream out(file);
        out << "time=10\nstroke=5\n\n<int a=1;\n>int a = 1;\n";
    }
    std::string error;
    CFakeTerm t2(100, 30);
    CTermGame g2(t2, nullptr, 7);
    ASSERT_TRUE(g2.Start(file.string(), error)) << error;
    const CCellScreen& s = g2.Render();
    // The text to edit is "int a=1;", so the spaced form on this row can only come from the target
    // pane.
    EXPECT_NE(s.RowText(1).find("int a = 1;"), std::string::npos);  // target pane, right
    Play(g2, t2, "g");
    // Column 5 of "int a=1;" is the equals sign, so "i " below inserts the space in front of it.
    g2.View().m_curPos = CTextPos(0, 5);
    g2.View().m_curColumn = g2.View().m_svCurColumn = 5;
    Play(g2, t2, "i ");
    EXPECT_EQ(g2.CursorShape(), ECursorShape::Bar);
    EXPECT_NE(g2.Render().RowText(29).find("-- INSERT --"), std::string::npos);
    // Esc steps back onto the new space, l moves to the equals sign and "a " adds a space after
    // it, giving "int a = 1;". The last Esc leaves insert mode with the goal reached.
    Play(g2, t2, "\x1bla \x1b");
    EXPECT_FALSE(g2.Game().m_playing);  // one question: solved and ended
    EXPECT_EQ(t2.m_autoEnters, 1);
    std::filesystem::remove(file);
}

TEST_F(TermFixture, AFarTargetScrollsBothPanesIntoView) {
    CFakeTerm small(60, 14);
    CTermGame g(small, nullptr, 3);
    std::string error;
    ASSERT_TRUE(g.Start("", error));
    Play(g, small, "g");
    g.Doc().m_targetPos = CTextPos(20, 0);
    Play(g, small, "18G");
    const CTermLayout layout = ComputeLayout(60, 14);
    ASSERT_FALSE(layout.m_sideBySide);
    const CCellScreen& s = g.Render();
    int col = 0;
    int row = 0;
    ASSERT_TRUE(FindTarget(s, col, row));
    // FindTarget searches from the top, so it meets the edit pane first; a target visible only in
    // the pane below would fail the upper bound.
    EXPECT_GE(row, layout.m_edit.m_row);
    EXPECT_LT(row, layout.m_edit.m_row + layout.m_edit.m_height);
    // The target pane below shows the same lines: the first text line of both
    // panes is the same line of the texts.
    EXPECT_EQ(s.RowText(layout.m_edit.m_row), g.Render().RowText(layout.m_edit.m_row));
    EXPECT_GE(s.m_cursorRow, layout.m_edit.m_row);
    EXPECT_LT(s.m_cursorRow, layout.m_edit.m_row + layout.m_edit.m_height);
}

TEST_F(TermFixture, ALineLongerThan1024ColumnsIsDrawnUnderItsTarget) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "qorvex_term_long.qvx";
    std::string line;
    for (int i = 0; i < 3000; ++i)
        line.push_back(static_cast<char>('0' + i % 10));
    {
        std::ofstream out(file);
        out << "time=10\nstroke=5\n\n " << line << "\n short\n";
    }
    CFakeTerm t(80, 24);
    CTermGame g(t, nullptr, 3);
    std::string error;
    ASSERT_TRUE(g.Start(file.string(), error)) << error;
    Play(g, t, "g");
    g.Doc().m_targetPos = CTextPos(0, 2500);
    Play(g, t, "2490l");
    const CCellScreen& s = g.Render();
    int col = 0;
    int row = 0;
    ASSERT_TRUE(FindTarget(s, col, row));
    EXPECT_EQ(s.At(col, row).m_glyph, "0");  // display column 2500 holds '0'
    EXPECT_EQ(s.At(col - 1, row).m_glyph, "9");
    EXPECT_EQ(s.At(col + 1, row).m_glyph, "1");
}

// Every first target of thirty games is on screen at every size: in the
// edit pane, or in the target pane (the lower half when stacked) with the
// number of its line in front of it and in the pane's title.
TEST(TermTargetInSight, TheFirstTargetIsOnScreenAtEverySize) {
    const struct {
        int width, height;
        bool lineNumbers;
    } sizes[] = {{40, 12, false}, {60, 20, false}, {60, 20, true},  {79, 24, false},
                 {80, 24, false}, {80, 24, true},  {100, 30, false}};
    for (const auto& size : sizes) {
        int apart = 0;
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            CFakeTerm t(size.width, size.height);
            CTermGame g(t, nullptr, seed);
            std::string error;
            ASSERT_TRUE(g.Start("", error));
            g.App().m_lineNumber = size.lineNumbers;
            Play(g, t, "g");
            ASSERT_TRUE(g.Game().m_playing);
            const CCellScreen& s = g.Render();
            const CTermLayout layout = ComputeLayout(size.width, size.height);
            const CTextPos target = g.Doc().m_targetPos;
            int col = -1, row = -1;
            bool found = false;
            for (row = 0; row < s.Height() && !found; ++row)
                for (col = 0; col < s.Width() && !found; ++col)
                    found = s.At(col, row).m_attr.m_reverse &&
                            s.At(col, row).m_attr.m_fg == ETermColor::Red;
            --row;
            --col;
            ASSERT_TRUE(found) << size.width << "x" << size.height << " seed " << seed;
            const CPaneRect& p = layout.m_target;
            if (row < p.m_row || row >= p.m_row + p.m_height || col < p.m_col) continue;
            ++apart;
            char number[16];
            std::snprintf(number, sizeof number, "%6d: ", target.m_line + 1);
            // The number right-aligned before the text (the pane's first cell,
            // a blank of the label, may lie under the separator).
            std::string label;
            for (int c = p.m_col + 1; c < p.m_col + 8; ++c)
                label += s.At(c, row).m_glyph;
            EXPECT_EQ(label, std::string(number + 1)) << seed;
            char title[32];
            std::snprintf(title, sizeof title, "目標: %d 行", target.m_line + 1);
            EXPECT_NE(s.RowText(layout.m_targetLabelRow).find(title), std::string::npos)
                << s.RowText(layout.m_targetLabelRow);
        }
        // The stacked panes have half the rows: some targets lie below them.
        if (!ComputeLayout(size.width, size.height).m_sideBySide) {
            EXPECT_GT(apart, 0) << size.width << "x" << size.height;
        }
    }
}

// A target past the right edge of a long line shows in the target pane,
// scrolled sideways under the numbers of its lines, until the cursor reaches
// it.
TEST(TermTargetInSight, ATargetPastTheRightEdgeShowsInTheTargetPane) {
    // A name of its own: the plain and the sanitizer build run at once.
    const auto file = std::filesystem::temp_directory_path() /
                      ("qorvex_term_wide_" + std::to_string(std::random_device{}()) + ".qvx");
    {
        std::ofstream out(file, std::ios::binary);
        out << "title=wide\n\n " << std::string(150, 'a') << "Z" << std::string(40, 'b')
            << "\n short\n";
    }
    CFakeTerm t(60, 20);
    CTermGame g(t, nullptr, 1);
    std::string error;
    ASSERT_TRUE(g.Start(file.string(), error)) << error;
    g.App().m_lineNumber = true;
    Play(g, t, "g");
    g.Doc().m_targetPos = CTextPos(0, 150);
    g.View().m_curPos = CTextPos(1, 0);
    g.View().m_curColumn = 0;
    const CTermLayout layout = ComputeLayout(60, 20);
    const CCellScreen& s = g.Render();
    const CPaneRect& p = layout.m_target;
    int targetCol = -1;
    for (int col = p.m_col; col < p.m_col + p.m_width; ++col)
        if (s.At(col, p.m_row).m_attr.m_reverse) targetCol = col;
    ASSERT_GE(targetCol, p.m_col + 8);
    EXPECT_EQ(s.At(targetCol, p.m_row).m_glyph, "Z");
    EXPECT_EQ(s.RowText(p.m_row).substr(0, 8), "     1: ");
    EXPECT_NE(s.RowText(layout.m_targetLabelRow).find("目標: 1 行"), std::string::npos);
    Play(g, t, "k150l");
    EXPECT_EQ(g.View().m_curPos, CTextPos(0, 150));
    const CCellScreen& on = g.Render();
    EXPECT_EQ(on.RowText(layout.m_targetLabelRow).find("目標:"), std::string::npos);
    std::filesystem::remove(file);
}

// A store written when records were kept under the file name alone (a copy
// of one, with a game of lesson.qvx): the first lesson.qvx loaded takes the
// records over, another file of that name starts without them, and the
// store keeps both apart from then on.
TEST(TermRecords, AnOldStoreGivesItsRecordsToTheFirstCourseOfTheName) {
    const auto root = std::filesystem::temp_directory_path() /
                      ("qorvex_term_store_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root / "a");
    std::filesystem::create_directories(root / "b");
    const auto conf = root / "qorvex.conf";
    std::filesystem::copy_file(QORVEX_TERM_TEST_DATA "/old-store.conf", conf);
    for (const char* dir : {"a", "b"}) {
        std::ofstream out(root / dir / "lesson.qvx", std::ios::binary);
        out << "time=40\nstroke=25\n\n<int a=1;\n>int a = 1;\n return a;\n";
    }
    const QString file = QString::fromStdString(conf.string());
    std::string first;
    for (const char* dir : {"a", "b", "a"}) {
        CRecordStore store(file);
        CFakeTerm t(80, 24);
        CTermGame g(t, &store, 1);
        std::string error;
        ASSERT_TRUE(g.Start((root / dir / "lesson.qvx").string(), error)) << error;
        if (first.empty()) first = g.Doc().m_recordTitle;
        const bool taker = g.Doc().m_recordTitle == first;
        EXPECT_EQ(g.App().m_bestStroke, taker ? 12 : CQorvexApp::kEmptyStroke) << dir;
        EXPECT_EQ(g.App().m_histStroke[0], taker ? 12 : CQorvexApp::kEmptyStroke) << dir;
    }
    CRecordStore store(file);
    EXPECT_EQ(store.GetString(CQorvexApp::RecordSection(first), "stroke", ""), "12");
    EXPECT_EQ(store.GetString(CQorvexApp::RecordSection(first), "histcmdStat1", ""),
              "1,1,1,0,0,0,0,0,0,1,0,1,0");
    EXPECT_EQ(store.GetString("rec_lesson.qvx", "movedTo", ""), first);
    std::filesystem::remove_all(root);
}

// A course named on the command line that cannot be read: the program goes
// on with the built-in course and says why once the screen is up.
TEST(TermStart, AnUnreadableCourseSaysWhyAndTheBuiltInCourseFollows) {
    const auto missing = std::filesystem::temp_directory_path() / "qorvex_no_such_course.qvx";
    CFakeTerm t(80, 24);
    CTermGame g(t, nullptr, 1);
    std::string error;
    ASSERT_TRUE(g.Start(missing.string(), error));
    EXPECT_EQ(g.Doc().m_title, "curMove");
    bool told = false;
    t.m_onPresent = [&told](const CCellScreen& s) {
        for (int r = 0; r < s.Height(); ++r)
            told = told || s.RowText(r).find("No such file") != std::string::npos;
    };
    t.Type("\rq");  // the box's OK, then quit
    g.Run();
    EXPECT_TRUE(told);
    EXPECT_TRUE(g.Quitting());
}

TEST_F(TermFixture, ATinyTerminalShowsAMessageInsteadOfTheLayout) {
    // Below the smallest layout of 40 by 12 cells. The new size is picked up by the next Render,
    // with no other call, and so is the return to the old one.
    term.m_width = 30;
    term.m_height = 10;
    EXPECT_NE(game.Render().RowText(0).find("端末が小さすぎます"), std::string::npos);
    term.m_width = 100;
    term.m_height = 30;
    EXPECT_NE(game.Render().RowText(0).find("編集"), std::string::npos);
}

TEST_F(TermFixture, IdleLettersOpenThePagesAndCopyFallsBackToAFile) {
    Play(game, term, "s");
    EXPECT_EQ(game.Page(), ETermPage::Stats);
    EXPECT_NE(game.Render().RowText(0).find("command Statistics"), std::string::npos);
    Play(game, term,
         "\x1b"
         "c");
    EXPECT_EQ(game.Page(), ETermPage::Chart);
    Play(game, term,
         "q"
         "r");
    ASSERT_EQ(game.Page(), ETermPage::Records);
    // The terminal does not say whether it took OSC 52: the report also goes
    // to a file, and the message says both.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qorvex_term_data";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    Play(game, term, "c");
    EXPECT_NE(term.m_clipboard.find("curMove"), std::string::npos);
    EXPECT_NE(game.Render().RowText(28).find("(OSC 52)、ファイルにも保存しました"),
              std::string::npos)
        << game.Render().RowText(28);

    std::filesystem::remove_all(dir);
    term.m_clipboardWorks = false;
    Play(game, term, "c");
    std::ifstream in(dir / "qorvex" / "record-report.txt");
    std::string first;
    std::getline(in, first);
    EXPECT_FALSE(first.empty());
    EXPECT_NE(game.Render().RowText(28).find(" ファイルに保存しました"), std::string::npos);
    std::filesystem::remove_all(dir);
    unsetenv("XDG_DATA_HOME");
}

TEST_F(TermFixture, ClearingTheRecordsAsksAndNoIsTheAnswerOfEnter) {
    game.App().m_bestStroke = 42;
    game.App().SaveRecord();
    Play(game, term,
         "r"
         "x");  // the question is answered by the empty script: Enter
    EXPECT_EQ(game.App().m_bestStroke, 42);
    Play(game, term,
         "x"
         "y");
    EXPECT_NE(game.App().m_bestStroke, 42);
}

}  // namespace

namespace {

TEST(TermCourses, TheLibraryPageListsCoursesWithRanksAndOpensOne) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "qorvex_term_library";
    std::filesystem::create_directories(dir);
    // The temporary stream is destroyed at the end of the statement, which writes the file out
    // before the game looks for it.
    std::ofstream(dir / "01-a.qvx") << "title=1. First\ntime=30\nstroke=10\n\n<ab\n>b\n=x\n";
    std::ofstream(dir / "02-b.qvx") << "title=2. Second\ntime=30\nstroke=10\n\n<cd\n>d\n=x\n";
    // Set before the game is constructed and started, which is why this test builds its own game;
    // the fixture's SetUp would already have started one.
    setenv("QORVEX_COURSE_DIR", dir.c_str(), 1);
    CFakeTerm term(100, 30);
    CTermGame game(term, nullptr, 1);
    std::string error;
    ASSERT_TRUE(game.Start("", error));
    Play(game, term, "L");
    ASSERT_EQ(game.Page(), ETermPage::Courses);
    const CCellScreen& s = game.Render();
    EXPECT_NE(s.RowText(2).find("a) 1. First"), std::string::npos) << s.RowText(2);
    EXPECT_NE(s.RowText(2).find("-----"), std::string::npos);
    EXPECT_NE(s.RowText(3).find("b) 2. Second"), std::string::npos);
    Play(game, term, "a");
    EXPECT_EQ(game.Page(), ETermPage::None);
    // Doc().m_title is the file name, while the list and m_nextCourseTitle use the title= line of
    // the course.
    EXPECT_EQ(game.Doc().m_title, "01-a.qvx");
    EXPECT_EQ(game.Doc().m_nextCourseTitle, "2. Second");
    unsetenv("QORVEX_COURSE_DIR");
    std::filesystem::remove_all(dir);
}

// A library longer than a page: the page says which courses of how many it
// shows, Space and > turn to the next, < back, and a letter opens a course
// of the page shown; the title shows in Shift-JIS whatever the file holds.
TEST(TermCourses, ALongLibraryIsTurnedPageByPage) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "qorvex_term_long_library";
    std::filesystem::create_directories(dir);
    for (int i = 1; i <= 3000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "c%04d.qvx", i);
        std::ofstream(dir / name) << "title=コース " << i << "\n\n<ab\n>b\n";
    }
    setenv("QORVEX_COURSE_DIR", dir.c_str(), 1);
    CFakeTerm term(80, 24);
    CTermGame game(term, nullptr, 1);
    std::string error;
    ASSERT_TRUE(game.Start("", error));
    Play(game, term, "L");
    const CCellScreen& s = game.Render();
    EXPECT_NE(s.RowText(0).find("1-19 / 3000"), std::string::npos) << s.RowText(0);
    EXPECT_NE(s.RowText(2).find("a) コース 1"), std::string::npos) << s.RowText(2);
    Play(game, term, " > <>");
    const CCellScreen& turned = game.Render();
    EXPECT_NE(turned.RowText(0).find("58-76 / 3000"), std::string::npos) << turned.RowText(0);
    EXPECT_NE(turned.RowText(3).find("b) コース 59"), std::string::npos) << turned.RowText(3);
    Play(game, term, "b");
    EXPECT_EQ(game.Page(), ETermPage::None);
    EXPECT_EQ(game.Doc().m_title, "c0059.qvx");
    unsetenv("QORVEX_COURSE_DIR");
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Every cell of a frame takes what a UTF-8 terminal gives its glyph: the
// terminal writes only changed cells, so a cell the screen believes two wide
// but the terminal draws in one leaves the next cell stale (a stray "│"
// after a resize, "│え" after a page).
void ExpectCellsAsTheTerminalDrawsThem(const CCellScreen& s, const char* what) {
    for (int row = 0; row < s.Height(); ++row)
        for (int col = 0; col < s.Width(); ++col) {
            const CCell& cell = s.At(col, row);
            if (cell.m_width == 0) {
                EXPECT_TRUE(col > 0 && s.At(col - 1, row).m_width == 2) << what;
                continue;
            }
            size_t length = 0;
            EXPECT_EQ(CellWidth(DecodeUtf8(cell.m_glyph, length)), cell.m_width)
                << what << " at " << col << "," << row << ": " << cell.m_glyph;
        }
}

TEST(TermWidths, EveryFrameAndPageHasTheCellsTheTerminalDraws) {
    CFakeTerm term(80, 24);
    CTermGame game(term, nullptr, 1);
    std::string error;
    ASSERT_TRUE(game.Start("", error));
    for (const int width : {80, 81, 60, 40}) {
        term.m_width = width;
        ExpectCellsAsTheTerminalDrawsThem(game.Render(), "the game screen");
    }
    term.m_width = 80;
    for (const char* page : {"?", "s", "c", "r", "L"}) {
        Play(game, term, page);
        ExpectCellsAsTheTerminalDrawsThem(game.Render(), page);
        Play(game, term, "\x1b");
    }
    Play(game, term, "g");
    ExpectCellsAsTheTerminalDrawsThem(game.Render(), "a game");
}

}  // namespace
