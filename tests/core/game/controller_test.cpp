// The game controller driven through its hooks, as the key machine calls
// them: start, keystroke and category counting, submissions, editing goals,
// the result and the records, abort, the timer and cursor placement.
#include <gtest/gtest.h>

#include <set>
#include "GameTestUtil.h"

#include "text/Dbcs.h"

namespace {

const std::string kPressG =  // "g でスタートします。"
    "g \x82\xC5\x83\x58\x83\x5E\x81\x5B\x83\x67\x82\xB5\x82\xDC\x82\xB7\x81\x42";

const std::string kAborted =  // "中断しました。"
    "\x92\x86\x92\x66\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42";

class ControllerTest : public ::testing::Test {
protected:
    ControllerTest() {
        UseConverter(e.doc);
        e.doc.OnNewDocument();
    }
    // One key as the key machine sees it: the game's entry hook first.
    bool Key(uint8_t ch) { return e.game->GameKeyEntry(ch); }
    // A submission with ESC in command mode.
    void Submit() {
        if (Key(27)) e.view->doCheckPos(1);
    }
    void OpenCourse(const std::vector<std::string>& lines) {
        ASSERT_TRUE(e.doc.OnOpenDocument(dir.Write("course.qvx", FileOf(lines))));
    }
    // Makes the edit text equal the target, as a finished change would.
    void SolveByHand() {
        FillBuffer(e.doc.m_text, [&] {
            std::vector<std::string> l = BufferLines(e.doc.m_target);
            l.pop_back();
            return l;
        }());
        e.game->GoalTest();
    }
    CEngine e;
    CTempDir dir;
};

TEST_F(ControllerTest, IdleKeysBeepWithThePromptAndGStartsTheGame) {
    EXPECT_FALSE(Key('x'));
    EXPECT_EQ(e.Beeps(), 1);
    EXPECT_EQ(e.host.m_statusMessage, kPressG);
    EXPECT_FALSE(e.game->m_playing);
    const CTextPos before = e.doc.m_targetPos;
    e.host.m_clock = 5000;
    EXPECT_FALSE(Key('g'));  // the starting g is finished, not interpreted
    EXPECT_TRUE(e.game->m_playing);
    EXPECT_EQ(e.host.m_statusMessage, "");
    EXPECT_EQ(e.game->m_strokes, 0);
    EXPECT_EQ(e.game->m_questionNo, 1);
    EXPECT_EQ(e.game->m_startClock, 5000);
    EXPECT_NE(e.doc.m_targetPos, before);  // a new target was drawn
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Strokes)], "0");
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Question)], "1/10");
    EXPECT_TRUE(e.host.m_timerRunning);
    EXPECT_EQ(e.host.m_timerPeriod, 10);
    EXPECT_EQ(e.Beeps(), 1);
}

TEST_F(ControllerTest, StartClearsThePerGameStateOfTheEngine) {
    e.view->m_searchPattern = "pat";
    e.view->m_insertText = "ins";
    e.view->m_dotKeys = "dw";
    e.view->m_register = "reg";
    e.view->m_subPattern = "sp";
    e.view->m_subReplace = "sr";
    e.view->m_searchForward = false;
    e.view->m_replacedText = "kept";
    e.game->m_cmdStat.m_count[kCatLineStep] = 9;
    Key('g');
    EXPECT_EQ(e.view->m_searchPattern, "");
    EXPECT_EQ(e.view->m_insertText, "");
    EXPECT_EQ(e.view->m_dotKeys, "");
    EXPECT_EQ(e.view->m_register, "");
    EXPECT_EQ(e.view->m_subPattern, "");
    EXPECT_EQ(e.view->m_subReplace, "");
    EXPECT_FALSE(e.view->m_searchForward);
    EXPECT_EQ(e.view->m_replacedText, "kept");
    EXPECT_EQ(e.game->m_cmdStat, CCmdStat{});
}

TEST_F(ControllerTest, EveryTypedKeyCountsButReplayedAndMappedKeysDoNot) {
    Key('g');
    for (char ch : std::string("jx\x1b\r5"))
        EXPECT_TRUE(Key(static_cast<uint8_t>(ch)));
    EXPECT_EQ(e.game->m_strokes, 5);
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Strokes)], "5");
    e.view->m_vi.m_replaying = true;
    EXPECT_TRUE(Key('d'));
    e.view->m_vi.m_replaying = false;
    e.view->m_vi.m_inMapping = true;
    EXPECT_TRUE(Key('w'));
    e.view->m_vi.m_inMapping = false;
    EXPECT_EQ(e.game->m_strokes, 5);
}

TEST_F(ControllerTest, CategoriesCountAtDispatchExceptWhileReplaying) {
    Key('g');
    // The controller counts the categories of keys and ex line jumps and
    // nothing else.
    const int categories[] = {kCatWord, kCatWord,   kCatCharMotion,    kCatCountPrefix,
                              kCatFind, kCatExJump, kCmdCategoryCount, -1};
    for (int category : categories)
        e.game->GameCountCategory(category);
    EXPECT_EQ(e.game->m_cmdStat.m_count[kCatWord], 2);
    EXPECT_EQ(e.game->m_cmdStat.m_count[kCatCharMotion], 1);
    EXPECT_EQ(e.game->m_cmdStat.m_count[kCatFind], 1);
    EXPECT_EQ(e.game->m_cmdStat.m_count[kCatExJump], 1);
    EXPECT_EQ(e.game->m_cmdStat.m_count[kCatCountPrefix], 0);
    EXPECT_EQ(e.game->m_cmdStat.GetTotal(), 5);
    // The view hands over the key table's category at dispatch, except while
    // `.` replays.
    const int w = static_cast<int>(CViEditView::s_keyTable['w'].m_flags & KF_CATEGORY);
    ASSERT_GE(w, 1);
    const CCmdStat before = e.game->m_cmdStat;
    e.view->m_vi.m_replaying = true;
    e.view->Dispatch('w', 1);
    EXPECT_EQ(e.game->m_cmdStat, before);
    e.view->m_vi.m_replaying = false;
    e.view->Dispatch('w', 1);
    EXPECT_EQ(e.game->m_cmdStat.m_count[w], before.m_count[w] + 1);
}

TEST_F(ControllerTest, TenCorrectSubmissionsEndTheBuiltInGame) {
    e.host.m_clock = 1000;
    Key('g');
    // A wrong submission beeps, counts, and keeps the question.
    e.view->m_curPos = CTextPos(23, 0);  // the target never lies on the last line
    Submit();
    EXPECT_EQ(e.Beeps(), 1);
    EXPECT_EQ(e.game->m_questionNo, 1);
    EXPECT_EQ(e.game->m_strokes, 1);
    for (int q = 1; q <= 10; ++q) {
        ASSERT_TRUE(e.game->m_playing);
        const CTextPos target = e.doc.m_targetPos;
        e.view->m_curPos = target;
        if (q == 10) e.host.m_clock = 13070;
        Submit();
        EXPECT_NE(e.doc.m_targetPos, target);  // a new target, also after the last
        EXPECT_EQ(e.view->m_curPos, target);   // the cursor stays
        // The question pane follows the solved question at once, not at the next key.
        if (q < 10) {
            EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Question)],
                      std::to_string(q + 1) + "/10");
        }
    }
    EXPECT_FALSE(e.game->m_playing);
    EXPECT_FALSE(e.host.m_timerRunning);
    // Under the result the time pane shows the time of the result, not the
    // last timer tick; once the result is closed the panes are those of a
    // new course.
    std::string timeUnderBox;
    for (const auto& c : e.host.m_calls) {
        if (c.m_name == "MessageBoxOk") break;
        if (c.m_name == "SetIndicator" && c.m_text.rfind("1:", 0) == 0) timeUnderBox = c.m_text;
    }
    EXPECT_EQ(timeUnderBox, "1:12.07");
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Strokes)], "0");
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Time)], " 0.00");
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Question)], "0/10");
    ASSERT_EQ(e.host.m_boxes.size(), 1u);
    EXPECT_EQ(e.host.m_boxes[0], "Time: 12.07 sec. (best: -----)\nStroke: 11 (best: -----)");
    EXPECT_EQ(e.game->m_lastResult, e.host.m_boxes[0]);
    EXPECT_DOUBLE_EQ(e.app.m_bestTime, 12.07);
    EXPECT_EQ(e.app.m_bestStroke, 11);
    EXPECT_EQ(e.host.m_profile["record"]["timeStr"], "12.07");
    EXPECT_EQ(e.host.m_profile["record"]["histStroke1"], "11");

    // The next game shows the bests from before it.
    e.host.m_clock = 20000;
    Key('g');
    for (int q = 1; q <= 10; ++q) {
        e.view->m_curPos = e.doc.m_targetPos;
        Submit();
    }
    e.host.m_clock = 20000;
    ASSERT_EQ(e.host.m_boxes.size(), 2u);
    EXPECT_EQ(e.host.m_boxes[1], "Time:  0.00 sec. (best: 12.07)\nStroke: 10 (best: 11)");
    EXPECT_EQ(e.app.m_bestStroke, 10);
    EXPECT_EQ(e.app.m_histStroke[1], 11);
}

TEST_F(ControllerTest, TheEndOfAGameSaysWhichBestWasBeaten) {
    const std::string both =  // "ベストタイムとベストストロークを更新しました。"
        "\x83\x78\x83\x58\x83\x67\x83\x5E\x83\x43\x83\x80\x82\xC6\x83\x78\x83\x58\x83\x67"
        "\x83\x58\x83\x67\x83\x8D\x81\x5B\x83\x4E\x82\xF0\x8D\x58\x90\x56\x82\xB5\x82\xDC"
        "\x82\xB5\x82\xBD\x81\x42";
    const std::string time =  // "ベストタイムを更新しました。"
        "\x83\x78\x83\x58\x83\x67\x83\x5E\x83\x43\x83\x80\x82\xF0\x8D\x58\x90\x56\x82\xB5"
        "\x82\xDC\x82\xB5\x82\xBD\x81\x42";
    const std::string stroke =  // "ベストストロークを更新しました。"
        "\x83\x78\x83\x58\x83\x67\x83\x58\x83\x67\x83\x8D\x81\x5B\x83\x4E\x82\xF0\x8D\x58"
        "\x90\x56\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42";
    const struct {
        int seconds;
        int wrong;  // extra keystrokes besides the ten submissions
        std::string message;
    } games[] = {
        {12, 2, both + " " + kPressG},    // the first game sets both bests
        {20, 4, kPressG},                 // slower and more keys: nothing beaten
        {12, 0, stroke + " " + kPressG},  // as fast (not faster), fewer keys
        {5, 6, time + " " + kPressG},
    };
    for (const auto& g : games) {
        e.host.m_clock = 1000;
        Key('g');
        for (int k = 0; k < g.wrong; ++k)
            Key('x');
        for (int q = 1; q <= 10; ++q) {
            e.view->m_curPos = e.doc.m_targetPos;
            if (q == 10) e.host.m_clock = 1000 + g.seconds * 1000;
            Submit();
        }
        ASSERT_FALSE(e.game->m_playing);
        EXPECT_EQ(e.host.m_statusMessage, g.message) << g.seconds << " s";
    }
}

TEST_F(ControllerTest, TheQuestionPaneCountsTheWholeGame) {
    // One question per editing block, ten targets (or targets=) per cursor
    // block.
    const struct {
        std::vector<std::string> file;
        int total;
    } cases[] = {
        {{"", " cursor text"}, 10},
        {{"", " one", "", " two"}, 20},
        {{"", "<a", ">b", "", "<c", ">d", "", "<e", ">f"}, 3},
        {{"targets=3", "", " one", "", "<a", ">b"}, 4},
        {{"targets=0", "", " one"}, 10},
        {{"targets=x", "", " one", "", " two"}, 20},
    };
    for (const auto& c : cases) {
        OpenCourse(c.file);
        e.game->ShowIdlePanes();
        EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Question)],
                  "0/" + std::to_string(c.total));
        Key('g');
        EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Question)],
                  "1/" + std::to_string(c.total));
        e.game->OnGameAbort();
    }
}

TEST_F(ControllerTest, TwoCursorBlocksPlayTenTargetsEachThenTheGameEnds) {
    OpenCourse({"", " alpha line one", " alpha line two", "", " beta line one", " beta line two"});
    Key('g');
    const std::string first(e.doc.m_text.GetLine(0));
    for (int q = 1; q <= 20; ++q) {
        ASSERT_TRUE(e.game->m_playing) << q;
        // Every target lies in the text of the block being played.
        ASSERT_LT(e.doc.m_targetPos.m_line, 2);
        EXPECT_EQ(e.doc.m_text.GetLine(0),
                  q <= 10 ? first : (first[0] == 'a' ? "beta line one" : "alpha line one"))
            << q;
        e.view->m_curPos = e.doc.m_targetPos;
        Submit();
        if (q < 20) {
            EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Question)],
                      std::to_string(q + 1) + "/20");
        }
    }
    EXPECT_FALSE(e.game->m_playing);
    ASSERT_EQ(e.host.m_boxes.size(), 1u);
    EXPECT_EQ(e.host.m_boxes[0], "Time:  0.00 sec. (best: -----)\nStroke: 20 (best: -----)");
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Question)], "0/20");
}

TEST_F(ControllerTest, AMixedCourseHasTheSameLengthWhateverTheOrder) {
    // Two targets for the cursor block and one editing question: three
    // questions in every order, the cursor block always on its own text
    // with a target of its own.
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        e.host.m_random.Seed(seed);
        OpenCourse({"targets=2", "", " cursor one", " cursor two", "", "<edit", ">done"});
        e.host.m_boxes.clear();
        Key('g');
        int played = 0;
        while (e.game->m_playing && played < 10) {
            ++played;
            EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Question)],
                      std::to_string(played) + "/3");
            if (e.doc.m_editQuestion) {
                SolveByHand();
            } else {
                ASSERT_EQ(e.doc.m_text.GetLine(0).rfind("cursor", 0), 0u);
                ASSERT_LT(e.doc.m_targetPos.m_line, 2);
                e.view->m_curPos = e.doc.m_targetPos;
                Submit();
            }
        }
        EXPECT_EQ(played, 3) << seed;
        EXPECT_EQ(e.host.m_boxes.size(), 1u) << seed;
        e.game->OnGameAbort();
    }
}

TEST_F(ControllerTest, EditingQuestionsAdvanceOnTheirGoalAndTheLastEndsTheGame) {
    OpenCourse({"", "<a1", ">b1", "", "<a2", ">b2", "", "<a3", ">b3"});
    ASSERT_TRUE(e.doc.m_editQuestion);
    // Edits before the start are thrown away: the first question loads afresh.
    FillBuffer(e.doc.m_text, {"scribble"});
    Key('g');
    const std::vector<int> order = e.doc.m_order;
    EXPECT_EQ(e.doc.m_text.GetLine(0), "a" + std::to_string(order[0] + 1));
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Question)], "1/3");
    // ESC and g in command mode submit nothing here: beep.
    Submit();
    EXPECT_EQ(e.Beeps(), 1);
    EXPECT_EQ(e.game->m_questionNo, 1);
    e.game->GoalTest();  // not equal: nothing
    EXPECT_EQ(e.game->m_questionNo, 1);
    SolveByHand();
    EXPECT_EQ(e.game->m_questionNo, 2);
    EXPECT_EQ(e.doc.m_text.GetLine(0), "a" + std::to_string(order[1] + 1));
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Question)], "2/3");
    EXPECT_TRUE(e.host.m_boxes.empty());
    SolveByHand();
    SolveByHand();
    EXPECT_FALSE(e.game->m_playing);
    EXPECT_EQ(e.host.m_boxes.size(), 1u);
    EXPECT_EQ(e.game->m_questionNo, 0);
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Question)], "0/3");
    // A new order is drawn and its first question is on screen.
    EXPECT_EQ(e.doc.m_curQuestion, 0);
    EXPECT_EQ(e.doc.m_text.GetLine(0), "a" + std::to_string(e.doc.m_order[0] + 1));
    EXPECT_EQ(e.host.m_profile[CQorvexApp::RecordSection(e.doc.m_recordTitle)]["histStroke1"], "1");
    // After the game the goal test does nothing.
    SolveByHand();
    EXPECT_EQ(e.host.m_boxes.size(), 1u);
}

TEST_F(ControllerTest, TheGoalTestNeverRunsInACursorQuestion) {
    Key('g');
    FillBuffer(e.doc.m_target, BufferLines(e.doc.m_text));
    e.game->GoalTest();
    EXPECT_EQ(e.game->m_questionNo, 1);
}

TEST_F(ControllerTest, AbortEndsWithoutResultOrRecordAndResetsTheCursor) {
    OpenCourse({"", "<a1", ">b1", "", "<a2", ">b2"});
    Key('g');
    Key('x');
    e.doc.m_undo.Add(std::make_unique<CInsertRecord>(0, CTextPos(0, 0), CTextPos(0, 1)));
    e.view->m_curPos = CTextPos(0, 1);
    e.view->m_curColumn = e.view->m_svCurColumn = 1;
    const auto profile = e.host.m_profile;
    e.game->OnGameAbort();
    EXPECT_FALSE(e.game->m_playing);
    EXPECT_TRUE(e.host.m_boxes.empty());
    EXPECT_EQ(e.host.m_profile, profile);
    EXPECT_EQ(e.view->m_curPos, CTextPos(0, 0));
    EXPECT_EQ(e.view->m_curColumn, 0);
    EXPECT_EQ(e.view->m_svCurColumn, 0);
    EXPECT_EQ(e.doc.m_undo.GetRecordCount(), 0);
    EXPECT_EQ(e.doc.m_text.GetLine(0), "a" + std::to_string(e.doc.m_order[0] + 1));
    EXPECT_FALSE(e.game->OnUpdateGameAbort());
    EXPECT_TRUE(e.game->OnUpdateGameStart());
    // The panes say so and are back to those of a new course.
    EXPECT_EQ(e.host.m_statusMessage, kAborted + " " + kPressG);
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Strokes)], "0");
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Time)], " 0.00");
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Question)], "0/2");
    e.host.m_statusMessage.clear();
    e.game->OnGameAbort();  // idle: nothing
    EXPECT_EQ(e.host.m_statusMessage, "");
    EXPECT_TRUE(e.host.m_boxes.empty());
}

TEST_F(ControllerTest, TheTimerShowsSecondsWithTwoDecimalsWhilePlaying) {
    e.host.m_clock = 1000;
    e.game->GameTimerProc();
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Time)], "");
    Key('g');
    struct Case {
        int64_t clock;
        const char* shown;
    };
    for (const Case& c : {Case{1000, " 0.00"}, Case{4070, " 3.07"}, Case{124450, "123.45"}}) {
        e.host.m_clock = c.clock;
        e.game->GameTimerProc();
        EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Time)], c.shown);
    }
    e.game->OnGameAbort();
    // The abort shows the panes of a new course; ticks while idle leave them.
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Time)], " 0.00");
    e.host.m_clock = 999999;
    e.game->GameTimerProc();
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Time)], " 0.00");
}

TEST_F(ControllerTest, RandomCursorReachesEveryRealLineAndNeverASecondByte) {
    FillBuffer(e.doc.m_text, {"\x82\xA0\x82\xA2x", "\tab", ""});
    std::set<int> lines;
    for (int i = 0; i < 500; ++i) {
        e.game->SetRandomCursor();
        const CTextPos p = e.view->m_curPos;
        std::string_view t = e.doc.m_text.GetLine(p.m_line);
        ASSERT_NE(GetCharKind(t, p.m_column), 2);
        ASSERT_EQ(e.view->m_curColumn, GetDisplayColumn(t, p.m_column));
        ASSERT_EQ(e.view->m_svCurColumn, e.view->m_curColumn);
        lines.insert(p.m_line);
    }
    // Every real line, the empty third one included, but never the final
    // empty line under "[EOF]".
    EXPECT_EQ(lines, (std::set<int>{0, 1, 2}));
}

TEST_F(ControllerTest, RandomCursorDrawsLineThenColumnOverEveryLine) {
    // Line := r mod (N - 1) (the final empty line is never drawn), column
    // := r mod len only for lines longer than one byte, a second byte steps
    // back.
    FillBuffer(e.doc.m_text, {"\x82\xA0\x82\xA2", "q", "\tabc"});
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        e.host.m_random.Seed(seed);
        CCrtRandom ref(seed);
        e.game->SetRandomCursor();
        const int line = ref.Next() % 3;
        std::string_view t = e.doc.m_text.GetLine(line);
        int col = t.size() > 1 ? ref.Next() % static_cast<int>(t.size()) : 0;
        if (GetCharKind(t, col) == 2) --col;
        ASSERT_EQ(e.view->m_curPos, CTextPos(line, col)) << seed;
        ASSERT_EQ(e.host.m_random.Next(), ref.Next()) << seed;  // no other draw
    }
}

TEST_F(ControllerTest, RandomCursorOfAnEmptyTextIsItsOnlyLine) {
    FillBuffer(e.doc.m_text, {});
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        e.host.m_random.Seed(seed);
        e.game->SetRandomCursor();
        ASSERT_EQ(e.view->m_curPos, CTextPos(0, 0));
    }
}

TEST_F(ControllerTest, ChangeNotificationPlacesTheCursorByQuestionKind) {
    e.view->m_curPos = CTextPos(5, 3);
    e.game->OnUpdate();
    EXPECT_EQ(e.view->m_curPos, CTextPos(0, 0));
    OpenCourse({"", "<" + std::string(50, 'a'), "<b", ">c"});
    // Opening the file notified the view: a random place in the new text.
    EXPECT_LT(e.view->m_curPos.m_line, 3);
    EXPECT_EQ(e.view->Text().GetLineCount(), 3);
}

}  // namespace
