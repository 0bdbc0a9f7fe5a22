// The course checker: its arguments, its report, and the program itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "GameTestUtil.h"
#include "game/CourseCheck.h"

namespace {

CCheckConverters Converters() {
    CCheckConverters c;
    c.m_toSjis = [](std::string_view u, std::string& s, size_t* bad) {
        return Utf8ToCp932(u, s, bad);
    };
    c.m_toUtf8 = [](std::string_view s) { return Cp932ToUtf8(s); };
    return c;
}

struct CRun {
    int rc;
    std::string out, err;
};

CRun Check(const std::vector<std::string>& args) {
    CRun r;
    r.rc = RunCourseCheck(args, Converters(), r.out, r.err);
    return r;
}

// The integer value of a field of the JSON report ("cursor.line" style for
// one level of nesting).
int Field(const std::string& json, const std::string& path) {
    const size_t dot = path.find('.');
    size_t at = 0;
    if (dot != std::string::npos) {
        at = json.find("\"" + path.substr(0, dot) + "\":{");
        if (at == std::string::npos) return -9999;
    }
    const std::string key = "\"" + path.substr(dot == std::string::npos ? 0 : dot + 1) + "\":";
    at = json.find(key, at);
    if (at == std::string::npos) return -9999;
    at += key.size();
    size_t end = at;
    if (end < json.size() && json[end] == '-') ++end;
    while (end < json.size() && json[end] >= '0' && json[end] <= '9')
        ++end;
    if (end == at) return -9999;
    return std::stoi(json.substr(at, end - at));
}

class CheckerTest : public ::testing::Test {
protected:
    CTempDir dir;
};

TEST_F(CheckerTest, BadArgumentsAndUnreadableCoursesExitWithTwo) {
    const std::string course = dir.Write("c.qvx", FileOf({"", "<a", ">b", "", "<c", ">d"}));
    const std::string empty = dir.Write("e.qvx", FileOf({"time=3"}));
    const std::string text = dir.Write("t.txt", "abc\n");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--keys"},
        {"--bogus", "--keys", "x"},
        {course, course, "--keys", "x"},
        {"--keys", "x", "--keys-file", text},
        {"--target", text, "--keys", "x"},
        {course, "--text", text, "--keys", "x"},
        {"--question", "1", "--keys", "x"},
        {course, "--question", "0", "--keys", "x"},
        {course, "--question", "3", "--keys", "x"},
        {course, "--question", "x1", "--keys", "x"},
        {"--cursor", "3", "--keys", "x"},
        {"--cursor", "0:1", "--keys", "x"},
        {"--cursor", "99:0", "--keys", "x"},
        {"--cursor", "1:5", "--keys", "x"},  // line 1 is "//"
        {"--seed", "-1", "--keys", "x"},
        {dir.Path("missing.qvx"), "--keys", "x"},
        {empty, "--keys", "x"},
        {"--keys-file", dir.Path("nokeys"), "--json"},
        {"--text", dir.Path("missing.txt"), "--keys", "x"},
    };
    for (const auto& args : cases) {
        const CRun r = Check(args);
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        EXPECT_EQ(r.rc, kCheckBadUsage) << joined;
        EXPECT_EQ(r.err.rfind("qorvex-check: ", 0), 0u) << joined << r.err;
        EXPECT_TRUE(r.out.empty()) << joined;
    }
    EXPECT_NE(Check({dir.Path("missing.qvx"), "--keys", "x"}).err.find("can't open '"),
              std::string::npos);
}

TEST(CheckerJson, StringsAreEscaped) {
    EXPECT_EQ(JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(JsonString("\t\n\r\x01\x1b\x7f"), "\"\\t\\n\\r\\u0001\\u001b\\u007f\"");
    EXPECT_EQ(JsonString("\xE3\x81\x82/"), "\"\xE3\x81\x82/\"");
}

TEST_F(CheckerTest, AnEditingQuestionFromTextFilesReportsItsGoal) {
    const std::string text = dir.Write("t.txt", "abc\n");
    const std::string target = dir.Write("g.txt", "abd\n");
    const CRun r =
        Check({"--text", text, "--target", target, "--cursor", "1:2", "--keys", "rd", "--json"});
    EXPECT_EQ(r.rc, kCheckPlayed) << r.err;
    const std::string box = "Time:  0.00 sec. (best: -----)\\nStroke: 2 (best: -----)";
    EXPECT_EQ(
        r.out,
        "{\"text\":[\"abd\"],\"cursor\":{\"line\":0,\"column\":2},\"mode\":\"command\","
        "\"keystrokes\":2,\"categories\":[0,0,0,0,0,0,0,0,0,0,0,0,0],\"beeps\":0,"
        "\"messages\":[\"ベストタイムとベストストロークを更新しました。 g でスタートします。\"],"
        "\"boxes\":[\"" +
            box + "\"],\"goal_reached\":true,\"goal_at_key\":2,\"solved\":1,\"result\":\"" + box +
            "\",\"start_cursor\":{\"line\":0,\"column\":2},\"target\":null}\n");
    // Without a target the goal is never reached: exit 1, the edited text shown.
    const CRun free = Check({"--text", text, "--cursor", "1:0", "--keys", "x<Esc>", "--json"});
    EXPECT_EQ(free.rc, kCheckGoalMissed);
    EXPECT_NE(free.out.find("\"text\":[\"bc\"]"), std::string::npos) << free.out;
    EXPECT_EQ(Field(free.out, "beeps"), 1);  // ESC in command mode of an editing question
    EXPECT_EQ(Field(free.out, "keystrokes"), 2);
    EXPECT_NE(free.out.find("\"goal_at_key\":null"), std::string::npos);
}

TEST_F(CheckerTest, UnicodeTextIsConvertedInAndOut) {
    // "あいう" in UTF-8; x deletes the double-byte character under the cursor.
    const std::string text = dir.Write("u.txt", "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\n");
    const std::string target = dir.Write("v.txt", "\xE3\x81\x84\xE3\x81\x86\n");
    const CRun r =
        Check({"--text", text, "--target", target, "--cursor", "1:0", "--keys", "x", "--json"});
    EXPECT_EQ(r.rc, kCheckPlayed) << r.out << r.err;
    EXPECT_NE(r.out.find("\"text\":[\"\xE3\x81\x84\xE3\x81\x86\"]"), std::string::npos) << r.out;
    // Keys typed in insert mode may be UTF-8 too.
    const CRun ins = Check({"--text", target, "--target", text, "--cursor", "1:0", "--keys",
                            "i\xE3\x81\x82<Esc>", "--json"});
    EXPECT_EQ(ins.rc, kCheckPlayed) << ins.out;
    EXPECT_EQ(Field(ins.out, "goal_at_key"), 4);  // i, two bytes, ESC
}

TEST_F(CheckerTest, TheBuiltInCourseIsSolvedBySubmittingOnTheTarget) {
    const CRun probe = Check({"--seed", "5", "--keys", "", "--json"});
    ASSERT_EQ(probe.rc, kCheckPlayed);
    const int line = Field(probe.out, "target.line");
    const int column = Field(probe.out, "target.column");
    ASSERT_GE(line, 0);
    const std::string at = std::to_string(line + 1) + ":" + std::to_string(column);
    const CRun r = Check({"--seed", "5", "--cursor", at, "--keys", "<Esc>", "--json"});
    EXPECT_EQ(r.rc, kCheckPlayed);
    EXPECT_EQ(Field(r.out, "solved"), 1);
    EXPECT_EQ(Field(r.out, "goal_at_key"), 1);
    EXPECT_EQ(Field(r.out, "cursor.line"), line);
    // Off the target: a beep, no goal, still exit 0 (a cursor question).
    const CRun off = Check({"--seed", "5", "--cursor", "24:0", "--keys", "<Esc>", "--json"});
    EXPECT_EQ(off.rc, kCheckPlayed);
    EXPECT_EQ(Field(off.out, "beeps"), 1);
    EXPECT_EQ(Field(off.out, "solved"), 0);
    // Idle-game prompt after an ended game is reported as a message.
    EXPECT_NE(off.out.find("\"goal_reached\":false"), std::string::npos);
}

TEST_F(CheckerTest, QuestionPicksABlockInFileOrder) {
    const std::string course =
        dir.Write("c.qvx", FileOf({"", "<one", ">one!", "", "<two", ">two!", "", "<three", ">3"}));
    for (int q = 1; q <= 3; ++q) {
        const CRun r = Check({course, "--question", std::to_string(q), "--keys", "", "--json"});
        EXPECT_EQ(r.rc, kCheckGoalMissed);
        const char* want[] = {"one", "two", "three"};
        EXPECT_NE(r.out.find(std::string("\"text\":[\"") + want[q - 1] + "\"]"), std::string::npos)
            << r.out;
    }
    const CRun r =
        Check({course, "--question", "2", "--cursor", "1:0", "--keys", "A!<Esc>", "--json"});
    EXPECT_EQ(r.rc, kCheckPlayed) << r.out;
    EXPECT_NE(r.out.find("\"text\":[\"two!\"]"), std::string::npos) << r.out;
    EXPECT_EQ(Field(r.out, "goal_at_key"), 3);
    EXPECT_NE(r.out.find("\"result\":null"), std::string::npos);  // two more questions to go
}

TEST_F(CheckerTest, TheProgramPrintsTheReport) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path program = self.parent_path() / "qorvex-check";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "qorvex-check is not built";
    const std::string text = dir.Write("t.txt", "abc\n");
    const std::string cmd = "'" + program.string() + "' --text '" + text +
                            "' --cursor 1:0 --keys 'x\"' --json 2>&1; echo \"rc=$?\"";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    pclose(pipe);
    EXPECT_NE(out.find("\"text\":[\"bc\"]"), std::string::npos) << out;
    EXPECT_NE(out.find("rc=1"), std::string::npos) << out;
    const std::string bad = "'" + program.string() + "' --nope 2>&1; echo \"rc=$?\"";
    pipe = popen(bad.c_str(), "r");
    out.clear();
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    pclose(pipe);
    EXPECT_NE(out.find("unknown option '--nope'"), std::string::npos) << out;
    EXPECT_NE(out.find("rc=2"), std::string::npos) << out;
}

}  // namespace
