// The key loop on a scripted terminal with the clock set by hand: frames only
// when something changed, the clock's row alone at a readable rate, the keys
// that never reach the engine (Ctrl-C, Ctrl-Z, Ctrl-L, characters without a
// Shift-JIS form) and the bell's mark.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>

#include "FakeTerm.h"

namespace {

struct LoopFixture : ::testing::Test {
    CFakeTerm term{80, 24};
    CTermGame game{term, nullptr, 1};
    int64_t clock = 1000;

    void SetUp() override {
        game.Host().m_manualClock = &clock;
        std::string error;
        ASSERT_TRUE(game.Start("", error)) << error;
        term.m_idle = true;
    }

    // Runs the loop for ms of the clock, one pass a millisecond.
    void RunFor(int ms) {
        for (int i = 0; i < ms; ++i) {
            game.Step();
            ++clock;
        }
    }

    // Hands keys to the loop, the later ones for the boxes the first opens.
    void Key(std::initializer_list<CTermKey> keys) {
        term.m_keys.insert(term.m_keys.end(), keys);
        while (!term.m_keys.empty())
            game.Step();
    }
    void Key(const CTermKey& key) { Key({key}); }
    static CTermKey Typed(const char* c) { return CTermKey::Text(c, c); }

    // An editing question, where insert mode has something to do.
    void OpenEditingCourse() {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / "qorvex_term_loop.qvx";
        std::ofstream(file) << "time=10\nstroke=5\n\n<int a=1;\n>int a = 1;\n";
        std::string error;
        ASSERT_TRUE(game.Start(file.string(), error)) << error;
        std::filesystem::remove(file);
    }

    double ShownTime() {
        return std::atof(game.Host().m_indicators[static_cast<int>(EIndicator::Time)].c_str());
    }

    std::string StatusRow() { return term.m_last.RowText(term.m_height - 1); }
};

TEST_F(LoopFixture, AnIdleScreenIsDrawnOnceAndTheClockOnlyWhenItsDigitsChange) {
    RunFor(2000);
    EXPECT_EQ(term.m_presents, 1);  // nothing changes before a game
    EXPECT_EQ(term.m_lastTimeout, 250);

    Key(CTermKey::Text("g", "g"));
    RunFor(5);
    ASSERT_TRUE(game.Game().m_playing);
    const int afterStart = term.m_presents;
    CCellScreen before = term.m_last;
    RunFor(1000);
    // Ten ticks a second, each a frame that changes only the time's cells.
    EXPECT_EQ(term.m_presents - afterStart, 10);
    const std::vector<CCellRun> runs = DiffScreens(before, term.m_last);
    ASSERT_FALSE(runs.empty());
    for (const CCellRun& run : runs) {
        EXPECT_EQ(run.m_row, term.m_height - 1);
        EXPECT_LE(run.m_count, 5);
    }
    EXPECT_NE(StatusRow().find(" 1.0"), std::string::npos) << StatusRow();
    // The cursor stays in the edit pane while the clock's row is drawn.
    EXPECT_TRUE(term.m_last.m_cursorVisible);
    EXPECT_EQ(term.m_last.m_cursorRow, before.m_cursorRow);
    EXPECT_LE(term.m_lastTimeout, CTermHost::kClockPeriodMs);
}

TEST_F(LoopFixture, CtrlCQuitsOutsideAGameAndOffersAChoiceInOne) {
    OpenEditingCourse();
    const CTermKey ctrlC = CTermKey::Of(CTermKey::kInterrupt);
    Key({Typed("g"), Typed("i")});
    ASSERT_EQ(game.View().m_vi.m_mode, kModeInsert);
    const int strokes = game.Game().m_strokes;
    // Ctrl-C in insert mode, then Esc: the game goes on in insert mode.
    Key({ctrlC, Typed("\x1b")});
    EXPECT_FALSE(game.Quitting());
    EXPECT_TRUE(game.Game().m_playing);
    EXPECT_EQ(game.View().m_vi.m_mode, kModeInsert);
    EXPECT_EQ(game.Game().m_strokes, strokes);
    // The box names the keys; a aborts the game.
    bool named = false;
    term.m_onPresent = [&named](const CCellScreen& s) {
        for (int r = 0; r < s.Height(); ++r)
            named |= s.RowText(r).find("a 中断  R もう一度  ? ヘルプ  q 終了") != std::string::npos;
    };
    Key({ctrlC, Typed("a")});
    EXPECT_TRUE(named);
    EXPECT_FALSE(game.Game().m_playing);
    EXPECT_FALSE(game.Quitting());
    // ? shows the help in a game.
    Key({Typed("g"), ctrlC, Typed("?")});
    EXPECT_EQ(game.Page(), ETermPage::Help);
    EXPECT_TRUE(game.Game().m_playing);
    Key({Typed("q"), CTermKey::Function(4), ctrlC});
    EXPECT_TRUE(game.Quitting());
}

TEST_F(LoopFixture, CtrlZSuspendsWithTheGameClockStopped) {
    Key(CTermKey::Text("g", "g"));
    RunFor(500);
    term.m_whileSuspended = [this] { clock += 60000; };
    Key(CTermKey::Of(CTermKey::kSuspend));
    EXPECT_EQ(term.m_suspends, 1);
    RunFor(200);
    // 0.7 s of play; the minute while stopped does not count.
    EXPECT_GE(ShownTime(), 0.6);
    EXPECT_LE(ShownTime(), 0.7);
    EXPECT_EQ(game.Game().m_strokes, 0);
    EXPECT_EQ(term.m_bells, 0);
}

TEST_F(LoopFixture, CtrlLRedrawsTheScreenWhereTheEngineLeavesItFree) {
    OpenEditingCourse();
    Key(CTermKey::Text("\x0c", "\x0c"));
    EXPECT_EQ(term.m_forgets, 1);
    EXPECT_EQ(term.m_bells, 0);  // not the engine's "press g"
    Key(CTermKey::Text("g", "g"));
    Key(CTermKey::Text("\x0c", "\x0c"));
    EXPECT_EQ(term.m_forgets, 2);
    EXPECT_EQ(game.Game().m_strokes, 0);
    Key(CTermKey::Text("i", "i"));
    Key(CTermKey::Text("\x0c", "\x0c"));  // insert mode: the engine's
    EXPECT_EQ(term.m_forgets, 2);
    EXPECT_EQ(game.Game().m_strokes, 2);
}

TEST_F(LoopFixture, TheBellMarksTheEditLabelForAMomentWithoutAFlash) {
    RunFor(10);
    Key(CTermKey::Text("x", "x"));  // idle: the engine beeps and says press g
    RunFor(1);
    EXPECT_EQ(term.m_bells, 1);
    EXPECT_EQ(term.m_last.At(1, 0).m_attr.m_fg, ETermColor::Yellow);
    EXPECT_EQ(term.m_last.At(60, 0).m_attr.m_fg, ETermColor::Default);  // the target's label
    RunFor(200);
    EXPECT_EQ(term.m_last.At(1, 0).m_attr.m_fg, ETermColor::Default);
    EXPECT_EQ(term.m_bells, 1);
}

TEST_F(LoopFixture, NavigationKeysAndCharactersWithoutShiftJisNeverReachTheEngine) {
    OpenEditingCourse();
    Key(CTermKey::Text("g", "g"));
    Key(CTermKey::Text("i", "i"));
    Key(CTermKey::Of(CTermKey::kNavigate, kNavLeft));
    Key(CTermKey::Of(CTermKey::kIgnored));
    EXPECT_EQ(game.Game().m_strokes, 1);
    EXPECT_EQ(game.View().m_vi.m_mode, kModeInsert);
    Key({CTermKey::kRefused, "\xF0\x9F\x98\x80", {}, 0});
    RunFor(1);
    EXPECT_EQ(game.Game().m_strokes, 1);
    EXPECT_EQ(term.m_bells, 1);
    EXPECT_NE(StatusRow().find("Shift-JIS にない文字は使えません"), std::string::npos)
        << StatusRow();
}

}  // namespace

// Keys that have already arrived are taken before the frame is drawn: a
// burst costs a frame when it ends (and one every 50 ms while it lasts), and
// the last frame is the one drawing every key would have left.
TEST(LoopBurst, ABurstOfKeysIsDrawnWhenItEndsAndEvery50Ms) {
    auto play = [](bool waiting, int msPerKey, int& presentsInBurst) {
        CFakeTerm term{80, 24};
        CTermGame game{term, nullptr, 1};
        int64_t clock = 1000;
        game.Host().m_manualClock = &clock;
        std::string error;
        EXPECT_TRUE(game.Start("", error)) << error;
        term.m_idle = true;
        term.Type("g");
        while (!term.m_keys.empty())
            game.Step();
        game.Step();
        term.m_reportWaiting = waiting;
        for (int i = 0; i < 100; ++i)
            term.Type(i % 3 == 2 ? "k" : "j");
        const int before = term.m_presents;
        while (!term.m_keys.empty()) {
            game.Step();
            clock += msPerKey;
        }
        presentsInBurst = term.m_presents - before;
        game.Step();
        return term.m_last;
    };
    int drawnEach = 0, drawnAtEnd = 0, drawnPaced = 0;
    const CCellScreen each = play(false, 0, drawnEach);
    const CCellScreen atEnd = play(true, 0, drawnAtEnd);
    play(true, 2, drawnPaced);
    EXPECT_GE(drawnEach, 60);  // a frame for every key that moved the cursor
    EXPECT_LE(drawnAtEnd, 1);
    EXPECT_GE(drawnPaced, 3);  // 200 ms of keys: the screen still follows
    EXPECT_LE(drawnPaced, 4);
    EXPECT_TRUE(DiffScreens(each, atEnd).empty());
    EXPECT_EQ(each.m_cursorRow, atEnd.m_cursorRow);
    EXPECT_EQ(each.m_cursorCol, atEnd.m_cursorCol);
}
