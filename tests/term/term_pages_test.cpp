// The terminal's idle keys, its pages on small terminals, the open prompt,
// and records that another running instance entered.
#include <gtest/gtest.h>

#include <QString>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FakeTerm.h"
#include "store/RecordStore.h"

namespace {

namespace fs = std::filesystem;

struct STempDir {
    fs::path m_path;
    explicit STempDir(const char* name) : m_path(fs::temp_directory_path() / name) {
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~STempDir() { fs::remove_all(m_path); }
};

// One editing question that x solves wherever the cursor starts.
fs::path WriteCourse(const fs::path& dir) {
    const fs::path file = dir / "one.qvx";
    std::ofstream(file) << "time=10\nstroke=5\n\n<aa\n>a\n";
    return file;
}

bool ScreenHas(const CCellScreen& s, const std::string& text) {
    for (int r = 0; r < s.Height(); ++r)
        if (s.RowText(r).find(text) != std::string::npos) return true;
    return false;
}

TEST(TermRecords, AGameOfASecondInstanceShowsInTheRecordsAndTheNextResult) {
    STempDir dir("qorvex_term_two_instances");
    const fs::path course = WriteCourse(dir.m_path);
    const QString file = QString::fromStdString((dir.m_path / "store.conf").string());
    CRecordStore storeA(file);
    CRecordStore storeB(file);
    CFakeTerm termA(100, 30);
    CFakeTerm termB(100, 30);
    CTermGame a(termA, &storeA, 1);
    CTermGame b(termB, &storeB, 2);
    std::string error;
    ASSERT_TRUE(a.Start(course.string(), error)) << error;
    ASSERT_TRUE(b.Start(course.string(), error)) << error;
    Play(b, termB, "gx");  // the result box is answered by the empty script
    ASSERT_FALSE(b.Game().m_playing);
    ASSERT_EQ(b.App().m_bestStroke, 1);

    // The instance that stayed open shows the new best on its record page...
    Play(a, termA, "r");
    bool shown = false;
    const CCellScreen& page = a.Render();
    for (int r = 0; r < page.Height(); ++r)
        shown |= page.RowText(r).find("最小ストローク：") != std::string::npos &&
                 page.RowText(r).find(" 1") != std::string::npos;
    EXPECT_TRUE(shown);
    // ...and compares its next game with it.
    Play(a, termA, "\x1bg0x");
    ASSERT_FALSE(a.Game().m_playing);
    EXPECT_NE(a.Game().m_lastResult.find("Stroke: 2 (best: 1)"), std::string::npos)
        << a.Game().m_lastResult;
}

struct IdleFixture : ::testing::Test {
    CFakeTerm term{80, 24};
    CTermGame game{term, nullptr, 1};
    STempDir dir{"qorvex_term_idle"};
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(game.Start("", error)) << error;
    }
};

// h, l and n are motions a vi user types by reflex: outside a game they
// reach the engine (which asks for g) instead of opening, toggling or
// replacing anything.
TEST_F(IdleFixture, VimLettersChangeNothingAndTheSettingKeysAreNamedOnScreen) {
    Play(game, term, "hln");
    EXPECT_EQ(game.Page(), ETermPage::None);
    EXPECT_FALSE(game.App().m_lineNumber);
    Play(game, term, "#");
    EXPECT_TRUE(game.App().m_lineNumber);
    const std::string status = game.Render().RowText(term.m_height - 1);
    EXPECT_NE(status.find("L コース集"), std::string::npos) << status;
    EXPECT_NE(status.find("# 行番号"), std::string::npos) << status;

    const fs::path course = WriteCourse(dir.m_path);
    term.Type("o" + course.string() + "\r");
    Play(game, term, "");
    ASSERT_EQ(game.Doc().m_pathName.empty(), false);
    Play(game, term, "N");  // asks; Enter (the empty script) says no
    EXPECT_FALSE(game.Doc().m_pathName.empty());
    Play(game, term, "Ny");
    EXPECT_TRUE(game.Doc().m_pathName.empty());
}

TEST_F(IdleFixture, TheOpenPromptExpandsTheHomeFolderAndCompletesNamesWithTab) {
    const fs::path course = WriteCourse(dir.m_path);
    fs::create_directories(dir.m_path / "sub");
    const char* home = std::getenv("HOME");
    const std::string kept = home ? home : "";
    setenv("HOME", dir.m_path.c_str(), 1);
    Play(game, term, "o~/o\t\r");  // "~/o" completes to "~/one.qvx"
    EXPECT_EQ(fs::path(game.Doc().m_pathName), course);
    Play(game, term,
         "N"
         "y");
    Play(game, term,
         "o~/s\tx\x7f\x7f\x7f\x7f\x7f"
         "o\t\r");
    EXPECT_EQ(fs::path(game.Doc().m_pathName), course) << game.Render().RowText(23);
    setenv("HOME", kept.c_str(), 1);
    EXPECT_EQ(term.m_bells, 0);
}

TEST(TermPages, TheCoursePageScrollsAndKeepsItsRankColumnOnSmallTerminals) {
    STempDir dir("qorvex_term_twenty");
    for (int i = 1; i <= 20; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%02d-c.qvx", i);
        std::ofstream(dir.m_path / name)
            << "title=" << i << ". Course number " << i << " with a long title\n"
            << "time=30\nstroke=10\n\n<ab\n>b\n=x\n";
    }
    setenv("QORVEX_COURSE_DIR", dir.m_path.c_str(), 1);
    for (const auto& [width, height] : {std::pair{60, 20}, std::pair{40, 12}}) {
        SCOPED_TRACE(width);
        CFakeTerm term(width, height);
        CTermGame game(term, nullptr, 1);
        std::string error;
        ASSERT_TRUE(game.Start("", error));
        Play(game, term, "L");
        EXPECT_TRUE(ScreenHas(game.Render(), "a) 1. Course"));
        EXPECT_FALSE(ScreenHas(game.Render(), "20. Course"));
        // Space pages on to the last course; every course row keeps its rank.
        int last = -1;
        for (int page = 0; page < 6 && last < 0; ++page) {
            const CCellScreen& s = game.Render();
            for (int row = 2; row < height - 2; ++row) {
                const std::string text = s.RowText(row);
                if (text.find(") ") != 3) continue;
                EXPECT_NE(text.find("-----"), std::string::npos) << text;
                if (text.find("20. Course") != std::string::npos) last = row;
            }
            if (last < 0) Play(game, term, " ");
        }
        ASSERT_GE(last, 0);
        EXPECT_TRUE(ScreenHas(game.Render(), "/ 20"));
        Play(game, term, game.Render().At(2, last).m_glyph);
        EXPECT_EQ(game.Doc().m_title, "20-c.qvx");
    }
    unsetenv("QORVEX_COURSE_DIR");
}

TEST(TermPages, TheRecordsAndTheStatisticsFitTheSmallestTerminal) {
    CFakeTerm term(40, 12);
    CTermGame game(term, nullptr, 1);
    std::string error;
    ASSERT_TRUE(game.Start("", error));
    // A message stays on the row above the keys, where it covered the rank.
    Play(game, term, "g");
    game.HandleKey(CTermKey::Function(4));
    Play(game, term, "r");
    const CCellScreen& records = game.Render();
    EXPECT_TRUE(ScreenHas(records, "段級位："));
    EXPECT_TRUE(ScreenHas(records, "q 閉じる"));
    EXPECT_TRUE(ScreenHas(records, "ゲームを中断しました。"));
    // d: the statistics, in one column that scrolls to its last row.
    Play(game, term, "d");
    ASSERT_EQ(game.Page(), ETermPage::Stats);
    EXPECT_FALSE(ScreenHas(game.Render(), "回数前置"));
    Play(game, term, "  ");
    EXPECT_TRUE(ScreenHas(game.Render(), "回数前置"));
    EXPECT_TRUE(ScreenHas(game.Render(), "Space/- 次/前"));
}

TEST(TermPages, TheHelpAndTheHintsFitNarrowTerminals) {
    CFakeTerm term(40, 12);
    CTermGame game(term, nullptr, 1);
    std::string error;
    ASSERT_TRUE(game.Start("", error));
    Play(game, term, "?");
    // Scrolled through, the help shows every key with its text, none cut.
    std::string seen;
    for (int i = 0; i < 6; ++i) {
        for (int r = 0; r < term.m_height; ++r)
            seen += game.Render().RowText(r) + "\n";
        Play(game, term, " ");
    }
    for (const char* text :
         {"q        終了", "#        行番号の表示", "Ctrl-Z   一時停止", "英字と記号のキーは"})
        EXPECT_NE(seen.find(text), std::string::npos) << text << "\n" << seen;
    EXPECT_EQ(seen.find("…"), std::string::npos) << seen;
    Play(game, term, "q");
    // A box's lines wrap on a narrow screen instead of being cut.
    bool whole = false;
    term.m_onPresent = [&whole](const CCellScreen& s) {
        whole |= ScreenHas(s, "Ctrl-C ではゲームを終えません。") && ScreenHas(s, "q 終了");
    };
    Play(game, term, "g");
    term.m_keys.push_back(CTermKey::Of(CTermKey::kInterrupt));
    term.m_keys.push_back(CTermKey::Text("\x1b", "\x1b"));
    while (!term.m_keys.empty()) {
        const CTermKey k = term.m_keys.front();
        term.m_keys.pop_front();
        game.HandleKey(k);
    }
    EXPECT_TRUE(whole);
    EXPECT_TRUE(game.Game().m_playing);

    // In a game at 80 columns the hint above the target pane is whole.
    CFakeTerm wide(80, 24);
    CTermGame g80(wide, nullptr, 1);
    ASSERT_TRUE(g80.Start("", error));
    Play(g80, wide, "g");
    const std::string row = g80.Render().RowText(1);
    EXPECT_NE(row.find("赤い枠へ動かし ESC で確定"), std::string::npos) << row << "\n"
                                                                        << g80.Render().RowText(0);
}

}  // namespace
