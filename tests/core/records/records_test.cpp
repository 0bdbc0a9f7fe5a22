// Records of a course: bests, history, averages, category shares, and their
// storage in the settings store.
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineFixture.h"
#include "GameTestUtil.h"
#include "game/NumText.h"

namespace {

class RecordsTest : public ::testing::Test {
protected:
    RecordsTest() {
        e.doc.m_title = e.doc.m_recordTitle = "lesson1.qvx";
        e.app.LoadRecord(e.doc.m_recordTitle);
    }
    std::map<std::string, std::string>& Store() { return e.host.m_profile["rec_lesson1.qvx"]; }
    CEngine e;
};

// Fills the counters from index 0 and leaves the rest at zero. Pass at most 13 counts, the number
// ToText writes.
CCmdStat Stat(std::initializer_list<int> counts) {
    CCmdStat s;
    int i = 0;
    for (int c : counts)
        s.m_count[i++] = c;
    return s;
}

TEST(CmdStat, TextRoundTripAndShortOrBadTexts) {
    const CCmdStat s = Stat({0, 12, 3, 0, 5, 0, 0, 0, 0, 1, 0, 2, 7});
    EXPECT_EQ(s.ToText(), "0,12,3,0,5,0,0,0,0,1,0,2,7");
    EXPECT_EQ(s.GetTotal(), 30);  // counter 0 is not part of the total
    struct Case {
        const char* text;
        CCmdStat want;
    };
    const Case cases[] = {
        {"0,12,3,0,5,0,0,0,0,1,0,2,7", s},
        {"1,2,3", Stat({1, 2, 3})},
        {"", Stat({})},
        {"x,y", Stat({})},
        {",5", Stat({0, 5})},
        {"99999999999,4", Stat({2147483647, 4})},
        {"-3,4", Stat({})},  // a sign stops the reading: no count is below 0
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14", Stat({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})},
    };
    for (const Case& c : cases) {
        CCmdStat got = Stat({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
        got.FromText(c.text);
        EXPECT_EQ(got, c.want) << c.text;
    }
}

TEST(NumText, LocaleFreeFormatsAndCConversions) {
    // Padded on the left to five characters; longer results are not cut.
    EXPECT_EQ(FormatFixed(3.07), " 3.07");
    EXPECT_EQ(FormatFixed(123.456), "123.46");
    EXPECT_EQ(FormatFixed(2147483647.0), "2147483647.00");
    EXPECT_EQ(SafeAtoi("  -12ab"), -12);
    EXPECT_EQ(SafeAtoi("abc"), 0);
    // Written as a subtraction because 2147483648 does not fit an int, so the minimum cannot be
    // written as one int literal.
    EXPECT_EQ(SafeAtoi("-99999999999"), -2147483647 - 1);
    EXPECT_DOUBLE_EQ(SafeAtof(" 12.5s"), 12.5);
    EXPECT_DOUBLE_EQ(SafeAtof("+1e2"), 100.0);
    EXPECT_DOUBLE_EQ(SafeAtof("junk"), 0.0);
    bool ok = true;
    SafeAtof("nan", &ok);
    EXPECT_FALSE(ok);
    SafeAtof("1e999", &ok);
    EXPECT_FALSE(ok);
}

// Each best carries a companion: the strokes of the best-time game and the time of the best-stroke
// game. On a tie the best stays and the companion may improve; 40 strokes at 20.0 also beats 50,
// so that game takes the stroke best as well.
TEST_F(RecordsTest, FirstGameSetsBothBestsAndTiesOnlyImproveTheCompanion) {
    EXPECT_FALSE(e.app.HasBestTime());
    EXPECT_FALSE(e.app.HasBestStroke());
    e.app.RecordGame(20.0, 50, Stat({}));
    EXPECT_EQ(e.app.m_bestTime, 20.0);
    EXPECT_EQ(e.app.m_bestTimeStroke, 50);
    EXPECT_EQ(e.app.m_bestStroke, 50);
    EXPECT_EQ(e.app.m_bestStrokeTime, 20.0);
    e.app.RecordGame(20.0, 40, Stat({}));  // same time, fewer strokes
    EXPECT_EQ(e.app.m_bestTime, 20.0);
    EXPECT_EQ(e.app.m_bestTimeStroke, 40);
    EXPECT_EQ(e.app.m_bestStroke, 40);
    EXPECT_EQ(e.app.m_bestStrokeTime, 20.0);
    e.app.RecordGame(15.0, 40, Stat({}));  // same strokes, shorter time
    EXPECT_EQ(e.app.m_bestTime, 15.0);
    EXPECT_EQ(e.app.m_bestTimeStroke, 40);
    EXPECT_EQ(e.app.m_bestStroke, 40);
    EXPECT_EQ(e.app.m_bestStrokeTime, 15.0);
    e.app.RecordGame(30.0, 60, Stat({}));  // worse in both: bests stay
    EXPECT_EQ(e.app.m_bestTime, 15.0);
    EXPECT_EQ(e.app.m_bestStroke, 40);
    // The history is newest first: after four games slot 0 holds the 30.0 just played and slot 3
    // the first game with its 50 strokes.
    EXPECT_EQ(e.app.m_histTime[0], 30.0);
    EXPECT_EQ(e.app.m_histStroke[3], 50);
}

TEST_F(RecordsTest, BestsCompareWithTheTimesPlayedNotTheirStoredTwoDecimals) {
    // 12.345 is stored as "12.35": a later 12.346 is slower and must not
    // take the best, and a tie on strokes at 12.348 is no shorter time.
    e.app.RecordGame(12.345, 50, Stat({}));
    e.app.RecordGame(12.346, 90, Stat({}));
    EXPECT_EQ(e.app.m_bestTime, 12.345);
    EXPECT_EQ(e.app.m_bestTimeStroke, 50);
    e.app.RecordGame(12.348, 50, Stat({}));
    EXPECT_EQ(e.app.m_bestStroke, 50);
    EXPECT_EQ(e.app.m_bestStrokeTime, 12.345);
    e.app.RecordGame(12.344, 50, Stat({}));  // shorter by a millisecond: both improve
    EXPECT_EQ(e.app.m_bestTime, 12.344);
    EXPECT_EQ(e.app.m_bestStrokeTime, 12.344);
    // Bests another instance stored meanwhile are taken as stored.
    Store()["timeStr"] = "11.00";
    Store()["bestTimeStroke"] = "70";
    // 11.5 beats the 12.344 in memory but not the stored 11.00, so the store has to be read again
    // before comparing.
    e.app.RecordGame(11.5, 60, Stat({}));
    EXPECT_EQ(e.app.m_bestTime, 11.0);
    EXPECT_EQ(e.app.m_bestTimeStroke, 70);
}

TEST_F(RecordsTest, HistoryKeepsTwentyGamesAndAveragesSkipEmptySlots) {
    for (int g = 1; g <= 3; ++g)
        e.app.AddHistory(g * 10, g * 1.5, Stat({0, g}));
    // Times 1.5, 3.0 and 4.5 average 3.0; the seven empty slots in the range are left out, or
    // their huge marker would swamp the sum.
    EXPECT_DOUBLE_EQ(e.app.AverageTime(0, 9), 3.0);
    EXPECT_DOUBLE_EQ(e.app.AverageStroke(0, 9), 20.0);
    // A range without games gives the marker, not 0, and the stroke average uses the time marker
    // too. The reversed range 5 to 4 counts as empty.
    EXPECT_EQ(e.app.AverageTime(10, 19), CQorvexApp::kEmptyTime);
    EXPECT_EQ(e.app.AverageStroke(10, 19), CQorvexApp::kEmptyTime);
    EXPECT_EQ(e.app.AverageTime(5, 4), CQorvexApp::kEmptyTime);
    for (int g = 4; g <= 21; ++g)
        e.app.AddHistory(g * 10, g * 1.5, Stat({0, g}));
    EXPECT_EQ(e.app.m_histStroke[0], 210);
    EXPECT_EQ(e.app.m_histStroke[19], 20);  // game 1 has left the history
    // Game 2 is the oldest one left and was added with Stat({0, 2}), so its counter 1 reads 2.
    EXPECT_EQ(e.app.m_histCmdStat[19].m_count[kCatCharMotion], 2);
    // Near-maximal keystroke counts do not overflow the sum.
    for (int g = 0; g < 10; ++g)
        e.app.AddHistory(2147483646, 1.0, Stat({}));
    // 2147483646 is one below the empty marker, so these slots count as played; ten of them sum
    // far beyond an int.
    EXPECT_DOUBLE_EQ(e.app.AverageStroke(0, 9), 2147483646.0);
}

TEST_F(RecordsTest, CategorySharesOverTheLastTenGames) {
    std::string text;
    e.app.GetCmdPercent(kCatCharMotion, text);
    EXPECT_EQ(text, "-----");
    e.app.AddHistory(10, 1.0, Stat({4, 3, 0, 0, 1}));
    e.app.AddHistory(10, 1.0, Stat({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}));
    // Counter 0 stays out of the total: 3 + 1 + 4 = 8 over both games, so 3 of 8 is 37.50. The 4
    // in counter 0 is still divided by that 8 below.
    e.app.GetCmdPercent(kCatCharMotion, text);
    EXPECT_EQ(text, "37.50");
    e.app.GetCmdPercent(kCatCountPrefix, text);  // measured against the same total
    EXPECT_EQ(text, "50.00");
    e.app.GetCmdPercent(kCatExJump, text);
    EXPECT_EQ(text, "50.00");
    e.app.GetCmdPercent(kCatScreen, text);
    EXPECT_EQ(text, " 0.00");
}

TEST_F(RecordsTest, SaveWritesEveryValueAndLoadReadsThemBack) {
    e.app.RecordGame(12.345, 77, Stat({1, 2, 3}));
    auto& s = Store();
    EXPECT_EQ(s["timeStr"], "12.35");  // two decimals, rounded
    EXPECT_EQ(s["bestStrokeTimeStr"], "12.35");
    EXPECT_EQ(s["stroke"], "77");
    EXPECT_EQ(s["bestTimeStroke"], "77");
    // Keys count from 1 while slots count from 0: histTime1 is slot 0, and histTime20 is a slot no
    // game has filled.
    EXPECT_EQ(s["histTime1"], "12.35");
    EXPECT_EQ(s["histTime20"], "2147483647.00");
    EXPECT_EQ(s["histStroke1"], "77");
    EXPECT_EQ(s["histStroke2"], "2147483647");
    EXPECT_EQ(s["histcmdStat1"], "1,2,3,0,0,0,0,0,0,0,0,0,0");
    // Uses count, since indexing the map would create the very key being tested for.
    EXPECT_EQ(s.count("time"), 0u);

    CQorvexApp other(e.host);
    other.LoadRecord("lesson1.qvx");
    // Only the rounded text reaches the second object, hence 12.35 and not the 12.345 played.
    EXPECT_DOUBLE_EQ(other.m_bestTime, 12.35);
    EXPECT_EQ(other.m_bestStroke, 77);
    EXPECT_EQ(other.m_histStroke[0], 77);
    EXPECT_EQ(other.m_histTime[1], CQorvexApp::kEmptyTime);
    EXPECT_EQ(other.m_histCmdStat[0], Stat({1, 2, 3}));

    // Clearing and reloading gives the empty markers back.
    e.app.ClearRecord();
    e.app.SaveRecord();
    EXPECT_EQ(s["timeStr"], "2147483647.00");
    // other still holds the earlier game, so this load must overwrite every value with the
    // markers.
    other.LoadRecord("lesson1.qvx");
    EXPECT_FALSE(other.HasBestTime());
    EXPECT_FALSE(other.HasBestStroke());
    EXPECT_EQ(other.m_histTime[0], CQorvexApp::kEmptyTime);
    EXPECT_EQ(other.m_histCmdStat[0], Stat({}));
}

TEST_F(RecordsTest, SectionsPerTitleCannotReachIntoOtherSections) {
    EXPECT_EQ(CQorvexApp::RecordSection("curMove"), "record");
    EXPECT_EQ(CQorvexApp::RecordSection("lesson1.qvx"), "rec_lesson1.qvx");
    EXPECT_EQ(CQorvexApp::RecordSection("a/b\\c%d"), "rec_a%2Fb%5Cc%25d");
    EXPECT_NE(CQorvexApp::RecordSection("a/b"), CQorvexApp::RecordSection("a%2Fb"));
    e.doc.m_title = e.doc.m_recordTitle = "curMove";
    e.app.RecordGame(5.0, 9, Stat({}));
    EXPECT_EQ(e.host.m_profile["record"]["stroke"], "9");
}

TEST_F(RecordsTest, AnOlderStoreWithOnlyTheIntegerTime) {
    // The integer entry is read when timeStr is missing or empty, though saving does not write it.
    Store()["time"] = "42";
    e.app.LoadRecord("lesson1.qvx");
    EXPECT_EQ(e.app.m_bestTime, 42.0);
    Store()["timeStr"] = "";  // empty counts as missing
    e.app.LoadRecord("lesson1.qvx");
    EXPECT_EQ(e.app.m_bestTime, 42.0);
}

// What is no number, or a number out of the range a time or a count takes
// (a hand-edited store: stroke=-2147483648), is read as missing.
TEST_F(RecordsTest, GarbageAndOutOfRangeValuesInTheStoreGiveDefaults) {
    struct Case {
        const char* entry;
        const char* value;
        double bestTime;
        int bestStroke;
        double hist0;
        int histStroke0;
    };
    const double E = CQorvexApp::kEmptyTime;
    const int S = CQorvexApp::kEmptyStroke;
    const Case cases[] = {
        {"timeStr", "abc", E, S, E, S},
        {"timeStr", "nan", E, S, E, S},
        {"timeStr", "1e999", E, S, E, S},
        {"timeStr", "-3.5", E, S, E, S},
        {"timeStr", " 12.25", 12.25, S, E, S},
        {"stroke", "lots", E, S, E, S},
        {"stroke", "99999999999", E, 2147483647, E, S},
        {"stroke", "-7", E, S, E, S},
        {"stroke", "-2147483648", E, S, E, S},
        {"stroke", "0", E, 0, E, S},
        {"histTime1", "inf", E, S, E, S},
        {"histTime1", "1e308", E, S, E, S},
        {"histStroke1", "", E, S, E, S},
        {"histStroke1", "-99999999999", E, S, E, S},
        {"histStroke1", "17", E, S, E, 17},
    };
    for (const Case& c : cases) {
        e.host.m_profile.clear();
        Store()[c.entry] = c.value;
        e.app.LoadRecord("lesson1.qvx");
        EXPECT_EQ(e.app.m_bestTime, c.bestTime) << c.entry << "=" << c.value;
        EXPECT_EQ(e.app.m_bestStroke, c.bestStroke) << c.entry << "=" << c.value;
        EXPECT_EQ(e.app.m_histTime[0], c.hist0) << c.entry << "=" << c.value;
        EXPECT_EQ(e.app.m_histStroke[0], c.histStroke0) << c.entry << "=" << c.value;
        // Everything derived from garbage still ends.
        std::string text;
        e.app.GetCmdPercent(kCatCharMotion, text);
        e.doc.GetRankName(e.app.AverageTime(0, 9), e.app.AverageStroke(0, 9));
    }
    Store()["histcmdStat1"] = "-1,abc,,99999999999";
    e.app.LoadRecord("lesson1.qvx");
    EXPECT_EQ(e.app.m_histCmdStat[0].m_count[kCatCountPrefix], 0);
}

// Two course files of one name in two folders keep their records apart; a
// store that kept records under the file name alone gives them to the first
// of those files loaded, once.
TEST(RecordsPerCourse, FilesOfOneNameKeepTheirRecordsApartAndOldOnesMoveOnce) {
    const CTempDir dir;
    const std::filesystem::path root = dir.Path("");
    std::filesystem::create_directories(root / "a");
    std::filesystem::create_directories(root / "b");
    for (const char* sub : {"a", "b"})
        dir.Write(std::string(sub) + "/lesson.qvx", "time=40\nstroke=25\n\n<ab\n>abc\n");
    const std::string a = (root / "a" / "lesson.qvx").string();
    const std::string b = (root / "b" / "lesson.qvx").string();
    CEngine e;
    // The old store: a course section under the file name alone.
    auto& old = e.host.m_profile["rec_lesson.qvx"];
    old["stroke"] = "33";
    old["timeStr"] = "9.50";
    old["histStroke1"] = "33";
    old["histTime1"] = "9.50";

    ASSERT_TRUE(e.doc.OnOpenDocument(a));
    EXPECT_EQ(e.doc.m_title, "lesson.qvx");
    EXPECT_NE(e.doc.m_recordTitle, e.doc.m_title);
    EXPECT_EQ(e.app.m_bestStroke, 33);  // taken over
    const std::string sectionA = CQorvexApp::RecordSection(e.doc.m_recordTitle);
    EXPECT_EQ(e.host.m_profile[sectionA]["histStroke1"], "33");
    EXPECT_EQ(e.host.m_profile["rec_lesson.qvx"]["movedTo"], e.doc.m_recordTitle);

    ASSERT_TRUE(e.doc.OnOpenDocument(b));
    EXPECT_NE(CQorvexApp::RecordSection(e.doc.m_recordTitle), sectionA);
    EXPECT_FALSE(e.app.HasBestStroke());  // the other file's records stay with it
    e.app.RecordGame(4.0, 7, CCmdStat());

    ASSERT_TRUE(e.doc.OnOpenDocument(a));
    EXPECT_EQ(e.app.m_bestStroke, 33);
    EXPECT_EQ(e.app.m_histStroke[1], CQorvexApp::kEmptyStroke);
    // The same file by another spelling of its path is the same course.
    ASSERT_TRUE(e.doc.OnOpenDocument((root / "b" / ".." / "b" / "lesson.qvx").string()));
    EXPECT_EQ(e.app.m_bestStroke, 7);
}

}  // namespace
