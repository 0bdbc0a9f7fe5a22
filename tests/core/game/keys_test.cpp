// Whole games played by key sequences through ProcessKey: the built-in
// course to its result, a file course of editing questions, and the
// keystroke and category counting of typical commands.
#include <gtest/gtest.h>

#include "GameTestUtil.h"
#include "game/NumText.h"
#include "text/Dbcs.h"
#include "vi/KeyNotation.h"

namespace {

class KeysTest : public ::testing::Test {
protected:
    KeysTest() { UseConverter(e.doc); }
    // One editing question with the given start and target lines, loaded as
    // a course of its own, and the game started with g.
    void StartEditing(const std::vector<std::string>& start,
                      const std::vector<std::string>& target) {
        std::vector<std::string> block;
        for (const auto& l : start)
            block.push_back("<" + l);
        for (const auto& l : target)
            block.push_back(">" + l);
        e.doc.m_questions = {block};
        e.doc.m_order = {0};
        e.doc.LoadQuestion(0);
        e.doc.UpdateAllViews();
        e.Keys("g");
        ASSERT_TRUE(e.game->m_playing);
        e.SetCursor(0, 0);
    }
    void StartBuiltIn() {
        e.doc.OnNewDocument();
        e.Keys("g");
        ASSERT_TRUE(e.game->m_playing);
    }
    CEngine e;
    CTempDir dir;
};

// Keys that bring the cursor from anywhere to p of the built-in text:
// "<line>G", "0", then "<chars>l"; the expected counters are added to stat.
std::string KeysTo(const CTextBuffer& text, CTextPos p, CCmdStat& stat) {
    const std::string count = std::to_string(p.m_line + 1);
    std::string keys = count + "G0";
    stat.m_count[kCatGotoLine] += 1;     // G
    stat.m_count[kCatCountPrefix] += 1;  // G with a count
    stat.m_count[kCatLineEdge] += 1 + static_cast<int>(std::count(count.begin(), count.end(), '0'));
    int chars = 0;
    std::string_view t = text.GetLine(p.m_line);
    for (int c = 0; c < p.m_column; c = NextCharPos(t, c))
        ++chars;
    if (chars > 0) {
        const std::string n = std::to_string(chars);
        keys += n + "l";
        stat.m_count[kCatCharMotion] += 1;
        stat.m_count[kCatCountPrefix] += 1;
        stat.m_count[kCatLineEdge] += static_cast<int>(std::count(n.begin(), n.end(), '0'));
    }
    return keys;
}

TEST_F(KeysTest, TheBuiltInCourseIsPlayedToItsResult) {
    e.host.m_clock = 100;
    e.doc.OnNewDocument();
    EXPECT_FALSE(e.game->m_playing);
    e.Keys("j");  // idle: beep, prompt, nothing counted
    EXPECT_EQ(e.Beeps(), 1);
    EXPECT_EQ(e.view->m_curPos, CTextPos(0, 0));
    e.Keys("g");
    ASSERT_TRUE(e.game->m_playing);
    EXPECT_EQ(e.game->m_strokes, 0);

    CCmdStat want;
    int strokes = 0;
    // A submission off the target: beep, one keystroke, same question.
    e.Keys("G");
    want.m_count[kCatGotoLine] += 1;
    e.Keys("<Esc>");
    strokes += 2;
    EXPECT_EQ(e.Beeps(), 2);
    EXPECT_EQ(e.game->m_questionNo, 1);
    for (int q = 1; q <= 10; ++q) {
        ASSERT_TRUE(e.game->m_playing) << q;
        const CTextPos target = e.doc.m_targetPos;
        const std::string keys = KeysTo(e.doc.m_text, target, want) + (q % 2 ? "g" : "<Esc>");
        strokes += static_cast<int>(ParseKeyNotation(keys).size());
        if (q == 10) e.host.m_clock = 42420;
        e.Keys(keys);
        EXPECT_EQ(e.view->m_curPos, target) << keys;
        if (q < 10) {
            EXPECT_EQ(e.game->m_questionNo, q + 1);
        }
    }
    EXPECT_FALSE(e.game->m_playing);
    EXPECT_EQ(e.Beeps(), 2);
    EXPECT_EQ(e.game->m_strokes, strokes);
    EXPECT_EQ(e.game->m_cmdStat, want);
    ASSERT_EQ(e.host.m_boxes.size(), 1u);
    EXPECT_EQ(e.host.m_boxes[0], "Time: 42.32 sec. (best: -----)\nStroke: " +
                                     std::to_string(strokes) + " (best: -----)");
    EXPECT_EQ(e.app.m_bestStroke, strokes);
    EXPECT_EQ(e.app.m_histCmdStat[0], want);
    EXPECT_EQ(e.host.m_profile["record"]["histcmdStat1"], want.ToText());
    // Keys after the end are idle keys again.
    e.Keys("w");
    EXPECT_EQ(e.Beeps(), 3);
    EXPECT_EQ(e.game->m_strokes, strokes);
}

// Every counted key updates the keystroke pane, but the host's log of calls
// keeps one entry for a run of changes of one pane: a long game does not grow
// it by a call a key (it did, and that was most of the time of a key).
TEST_F(KeysTest, PanesFollowEveryKeyWhileTheCallLogStaysSmall) {
    StartBuiltIn();
    e.SetCursor(1, 0);
    const size_t logged = e.host.m_calls.size();
    std::string keys;
    for (int i = 0; i < 2000; ++i)
        keys += "jk";
    e.Keys(keys);
    EXPECT_EQ(e.Beeps(), 0);
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Strokes)], "4000");
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Question)], "1/10");
    EXPECT_LE(e.host.m_calls.size(), logged + 2);
    ASSERT_FALSE(e.host.m_calls.empty());
    EXPECT_EQ(e.host.m_calls.back().m_name, "SetIndicator");
    EXPECT_EQ(e.host.m_calls.back().m_text, "0:4000");
    // The question pane follows a solved question at the next key as well
    // as at once, and the idle panes after an abort are replaced by the
    // next game's.
    e.view->m_curPos = e.doc.m_targetPos;
    e.Keys("<Esc>j");
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Question)], "2/10");
    e.game->OnGameAbort();
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Question)], "0/10");
    e.Keys("gk");
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Question)], "1/10");
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Strokes)], "1");
}

TEST_F(KeysTest, AFileCourseOfEditingQuestionsIsPlayedToItsResult) {
    ASSERT_TRUE(e.doc.OnOpenDocument(
        dir.Write("edit.qvx", FileOf({"time=20", "stroke=15", "", "<abc", ">abd", "", "<x", ">xy",
                                      "", "<one two", ">two"}))));
    e.host.m_clock = 0;
    e.Keys("g");
    ASSERT_TRUE(e.game->m_playing);
    for (int q = 1; q <= 3; ++q) {
        ASSERT_TRUE(e.game->m_playing);
        EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Question)],
                  std::to_string(q) + "/3");
        const std::string first(e.doc.m_text.GetLine(0));
        const std::string keys = first == "abc" ? "1G$rd" : first == "x" ? "1GAy<Esc>" : "1G0dw";
        if (q == 3) e.host.m_clock = 9990;
        e.Keys(keys);
        if (q < 3) {
            EXPECT_EQ(e.game->m_questionNo, q + 1) << keys;
            EXPECT_NE(e.doc.m_text.GetLine(0), first);
        }
    }
    EXPECT_FALSE(e.game->m_playing);
    EXPECT_EQ(e.Beeps(), 0);
    ASSERT_EQ(e.host.m_boxes.size(), 1u);
    EXPECT_EQ(e.host.m_boxes[0], "Time:  9.99 sec. (best: -----)\nStroke: 15 (best: -----)");
    EXPECT_EQ(e.host.m_indicators[static_cast<int>(EIndicator::Question)], "0/3");
    EXPECT_EQ(e.host.m_profile[CQorvexApp::RecordSection(e.doc.m_recordTitle)]["stroke"], "15");
    EXPECT_EQ(
        e.doc.GetRankName(e.app.AverageTime(0, 9), e.app.AverageStroke(0, 9)),
        "\x8E\x6C\x92\x69");  // rank -3: 9.99 s is six 10 % steps below a par of 20 (18, 16.2,
    // 14.58, 13.12, 11.81, 10.63 are all above it), 15 strokes at par: (-6 + 0) / 2 = -3
    // The next game begins at question 1 of the new order, on screen now.
    const std::string shown(e.doc.m_text.GetLine(0));
    e.Keys("g");
    EXPECT_TRUE(e.game->m_playing);
    EXPECT_EQ(e.game->m_questionNo, 1);
    EXPECT_EQ(e.doc.m_text.GetLine(0), shown);
}

struct CCountCase {
    bool edit;
    const char* keys;
    int strokes;
    std::vector<std::pair<int, int>> counters;  // (index, count); the rest 0
};

TEST_F(KeysTest, KeystrokesAndCategoriesOfTypicalCommands) {
    const CCountCase cases[] = {
        {false, "3w", 2, {{4, 1}, {0, 1}}},
        {true, "3dw", 3, {{4, 1}}},
        {false, "10j", 3, {{2, 1}, {1, 1}, {0, 1}}},
        {false, ":12<CR>", 4, {{12, 1}}},
        {true, "dw.", 3, {{4, 1}}},
        {false, "fx;", 3, {{11, 2}}},  // the argument of f counts nothing
        {true, "<Esc>", 1, {}},
        {false, "x", 1, {}},  // refused in a cursor question, still counted
        {false, ":map q jjjjj<CR>q", 14, {{1, 5}}},
    };
    for (const CCountCase& c : cases) {
        CEngine g;
        if (c.edit) {
            g.doc.m_questions = {{"<one two three four", "<a", "<b", "<c", "<d", "<e", "<f", "<g",
                                  "<h", "<i", "<j", "<k", "<l", "<m x x"}};
            g.doc.m_order = {0};
            g.doc.LoadQuestion(0);
        } else {
            g.doc.m_questions.clear();
            FillBuffer(g.doc.m_text, {"one two three four five", "a", "b", "c", "d", "e", "f", "g",
                                      "h", "i", "j", "k", "l", "m x x"});
            g.doc.m_editQuestion = false;
        }
        g.doc.UpdateAllViews();
        g.Keys("g");
        ASSERT_TRUE(g.game->m_playing) << c.keys;
        g.SetCursor(0, 0);
        if (std::string(c.keys).rfind("fx", 0) == 0) g.SetCursor(13, 0);
        g.Keys(c.keys);
        EXPECT_EQ(g.game->m_strokes, c.strokes) << c.keys;
        CCmdStat want;
        for (auto [i, n] : c.counters)
            want.m_count[i] = n;
        EXPECT_EQ(g.game->m_cmdStat.ToText(), want.ToText()) << c.keys;
        const int beeps = std::string(c.keys) == "<Esc>" || std::string(c.keys) == "x" ? 1 : 0;
        EXPECT_EQ(g.Beeps(), beeps) << c.keys;
    }
}

TEST_F(KeysTest, EveryChangeThatReachesTheTargetSolvesTheQuestion) {
    // The goal is tested after changes, operators, r, ., mappings, insert
    // and replace ends, and ex commands, but not after motions.
    struct Case {
        const char* keys;
        std::vector<std::string> start, target;
        int goalKeys;  // keystrokes when solved
    };
    const Case cases[] = {
        {"x", {"ab"}, {"b"}, 1},
        {"dw", {"ab cd"}, {"cd"}, 2},
        {"rz", {"ab"}, {"zb"}, 2},
        {"ix<Esc>", {"ab"}, {"xab"}, 3},
        {"Rxy<Esc>", {"ab"}, {"xy"}, 4},
        {":s/a/q/<CR>", {"ab"}, {"qb"}, 8},
        {":d<CR>", {"ab", "cd"}, {"cd"}, 3},
        {"x.", {"abc"}, {"c"}, 2},
    };
    for (const Case& c : cases) {
        CEngine g;
        g.doc.m_questions.clear();
        std::vector<std::string> block;
        for (const auto& l : c.start)
            block.push_back("<" + l);
        for (const auto& l : c.target)
            block.push_back(">" + l);
        g.doc.m_questions = {block, {"<next", ">never"}};
        g.doc.m_order = {0, 1};
        g.doc.LoadQuestion(0);
        g.Keys("g");
        g.SetCursor(0, 0);
        g.Keys(c.keys);
        EXPECT_EQ(g.game->m_questionNo, 2) << c.keys;
        EXPECT_EQ(g.doc.m_text.GetLine(0), "next") << c.keys;
        EXPECT_EQ(g.game->m_strokes, c.goalKeys) << c.keys;
    }
    // Motions alone never solve: the text already equals the target here.
    CEngine g;
    g.doc.m_questions = {{"<same", ">same"}, {"<next", ">never"}};
    g.doc.m_order = {0, 1};
    g.doc.LoadQuestion(0);
    g.Keys("g");
    g.Keys("lh$0");
    EXPECT_EQ(g.game->m_questionNo, 1);
}

}  // namespace
