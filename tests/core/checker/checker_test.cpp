// The course checker: its arguments, its report, its output formats, and the
// program itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>

#include "GameTestUtil.h"
#include "check/CourseCheck.h"
#include "game/Drill.h"
#include "version/QorvexVersion.h"
#include "vi/KeyNotation.h"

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

std::string Joined(const std::vector<std::string>& args) {
    std::string joined;
    for (const auto& a : args)
        joined += a + " ";
    return joined;
}

// The lines of a report's text.
std::vector<std::string> Lines(const CLineList& list) {
    std::vector<std::string> out;
    for (size_t i = 0; i < list.size(); ++i)
        out.emplace_back(list[i]);
    return out;
}

// The report of the stages before the output, for arguments they accept.
CCheckReport Report(const std::vector<std::string>& args) {
    CCheckOptions o;
    std::string err, keys;
    CCheckReport r;
    EXPECT_TRUE(ParseCheckArgs(args, o, err)) << Joined(args) << err;
    EXPECT_TRUE(CheckKeyBytes(o, Converters(), keys, err)) << Joined(args) << err;
    EXPECT_TRUE(PlayCheck(o, Converters(), keys, r, err)) << Joined(args) << err;
    return r;
}

// The output of the program run through the shell, with "rc=N" after it;
// output redirects its standard output away (errors still come back).
std::string RunProgram(const std::string& arguments, const std::string& output = "") {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string cmd = "'" + (self.parent_path() / "qorvex-check").string() + "' " +
                            arguments + " 2>&1 " + output + "; echo \"rc=$?\"";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return "popen failed";
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    pclose(pipe);
    return out;
}

// A stream buffer that takes room bytes and then fails, as a full disk does.
class CFullBuf : public std::streambuf {
public:
    explicit CFullBuf(size_t room) : m_room(room) {}

protected:
    int_type overflow(int_type c) override {
        if (m_room == 0) return traits_type::eof();
        --m_room;
        return traits_type::not_eof(c);
    }

private:
    size_t m_room;
};

// The names of the members of a JSON object, in order (only the outer ones).
std::vector<std::string> TopLevelKeys(const std::string& json) {
    std::vector<std::string> keys;
    int depth = 0;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
        if (c != '"') continue;
        const size_t start = i + 1;
        for (++i; i < json.size() && json[i] != '"'; ++i)
            if (json[i] == '\\') ++i;
        if (depth == 1 && i + 1 < json.size() && json[i + 1] == ':')
            keys.push_back(json.substr(start, i - start));
    }
    return keys;
}

// The fields the README lists after lead, up to the sentence's full stop,
// without their parenthesised notes.
std::vector<std::string> DocumentedFields(const std::string& doc, const std::string& lead) {
    const size_t at = doc.find(lead);
    if (at == std::string::npos) return {};
    const std::string list = doc.substr(at + lead.size(), doc.find('.', at) - at - lead.size());
    std::string outer;
    int depth = 0;
    for (char c : list) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth == 0 && c != ')') outer += c;
    }
    std::vector<std::string> documented;
    for (size_t open = outer.find('`'); open != std::string::npos;
         open = outer.find('`', outer.find('`', open + 1) + 1))
        documented.push_back(outer.substr(open + 1, outer.find('`', open + 1) - open - 1));
    return documented;
}

std::string Readme() {
    std::ifstream in(QORVEX_SOURCE_DIR "/README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    return readme.str();
}

class CheckerTest : public ::testing::Test {
protected:
    CTempDir dir;
};

TEST_F(CheckerTest, BadArgumentsAndUnreadableCoursesExitWithTwo) {
    const std::string course = dir.Write("c.qvx", FileOf({"", "<a", ">b", "", "<c", ">d"}));
    const std::string empty = dir.Write("e.qvx", FileOf({"time=3"}));
    const std::string text = dir.Write("t.txt", "abc\n");
    const std::string one = dir.Write("o.qvx", FileOf({"", " a"}));  // one place: no targets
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
        {"--text", "-h", "--keys", "x"},  // a file named -h, which is missing
        {"--cursor", "-h", "--keys", "x"},
        {"--target-at", "1", "--keys", "x"},
        {"--text", text, "--target-at", "1:0", "--keys", "x"},
        {course, "--target-at", "1:0", "--keys", "x"},  // an editing question
        {"--drill", "0", "--keys", "x"},
        {"--drill", "12", "--keys", "x"},
        {"--drill", "f", "--keys", "x"},
        {"--drill", "-3", "--keys", "x"},
        {"--drill", "--keys", "x"},  // the value of --drill is "--keys"
        {"--drill", "4", "--text", text, "--keys", "x"},
        {"--drill", "4", "--target-at", "1:0", "--keys", "x"},
        {course, "--drill", "4", "--keys", "x"},  // an editing question
        {course, "--verify", "--drill", "4"},
        {one, "--drill", "4", "--keys", "x"},
    };
    for (const auto& args : cases) {
        const CRun r = Check(args);
        EXPECT_EQ(r.rc, kCheckBadUsage) << Joined(args);
        EXPECT_EQ(r.err.rfind("qorvex-check: ", 0), 0u) << Joined(args) << r.err;
        EXPECT_TRUE(r.out.empty()) << Joined(args);
    }
    EXPECT_NE(Check({dir.Path("missing.qvx"), "--keys", "x"}).err.find("can't open '"),
              std::string::npos);
    EXPECT_NE(Check({"--drill", "12", "--keys", "x"}).err.find("from 1 to 11"), std::string::npos);
    EXPECT_NE(Check({course, "--drill", "4", "--keys", "x"}).err.find("editing question"),
              std::string::npos);
}

TEST_F(CheckerTest, OptionsAreReadFromTheirTableAndAValueIsNeverAnOption) {
    struct Case {
        std::vector<std::string> args;
        bool help;
        std::string keys, course, text;
        int question, cursorLine, cursorColumn;
        uint32_t seed;
        bool json;
    };
    const Case cases[] = {
        {{"--keys", "-h"}, false, "-h", "", "", 0, 0, 0, 1, false},
        {{"--keys", "--help", "--json"}, false, "--help", "", "", 0, 0, 0, 1, true},
        {{"--keys", "--json"}, false, "--json", "", "", 0, 0, 0, 1, false},
        {{"-h"}, true, "", "", "", 0, 0, 0, 1, false},
        {{"--keys", "x", "--help"}, true, "x", "", "", 0, 0, 0, 1, false},
        {{"c.qvx", "--question", "4", "--seed", "9", "--cursor", "3:7", "--keys", ""},
         false,
         "",
         "c.qvx",
         "",
         4,
         3,
         7,
         9,
         false},
        {{"--text", "--keys", "--keys", "-"}, false, "-", "", "--keys", 0, 0, 0, 1, false},
        {{"-", "--keys", "dd"}, false, "dd", "-", "", 0, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        CCheckOptions o;
        std::string err;
        ASSERT_TRUE(ParseCheckArgs(c.args, o, err)) << Joined(c.args) << err;
        EXPECT_EQ(o.help, c.help) << Joined(c.args);
        EXPECT_EQ(o.keys, c.keys) << Joined(c.args);
        EXPECT_EQ(o.course, c.course) << Joined(c.args);
        EXPECT_EQ(o.textFile, c.text) << Joined(c.args);
        EXPECT_EQ(o.question, c.question) << Joined(c.args);
        EXPECT_EQ(o.cursorLine, c.cursorLine) << Joined(c.args);
        EXPECT_EQ(o.cursorColumn, c.cursorColumn) << Joined(c.args);
        EXPECT_EQ(o.seed, c.seed) << Joined(c.args);
        EXPECT_EQ(o.json, c.json) << Joined(c.args);
    }
    // -h as the keys is played: two keystrokes.
    const std::string text = dir.Write("t.txt", "abc\n");
    const CCheckReport r = Report({"--text", text, "--keys", "-h"});
    EXPECT_EQ(r.keystrokes, 2);
    const CRun help = Check({"--keys", "x", "-h"});
    EXPECT_EQ(help.rc, kCheckPlayed);
    EXPECT_EQ(help.out, CourseCheckUsage());
    const CRun version = Check({"--version"});
    EXPECT_EQ(version.rc, kCheckPlayed);
    EXPECT_EQ(version.out, std::string("qorvex-check ") + kQorvexVersion + "\n");
    // After an option that takes a value, --version is that value.
    const CRun keysNamedVersion = Check({"--text", text, "--keys", "--version"});
    EXPECT_NE(keysNamedVersion.out.find("keystrokes"), std::string::npos);
}

TEST(CheckerJson, StringsAreEscaped) {
    EXPECT_EQ(JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(JsonString("\t\n\r\x01\x1b\x7f"), "\"\\t\\n\\r\\u0001\\u001b\\u007f\"");
    EXPECT_EQ(JsonString("\xE3\x81\x82/"), "\"\xE3\x81\x82/\"");
}

TEST_F(CheckerTest, TheJsonFieldsAreTheReadmeList) {
    const std::string doc = Readme();
    ASSERT_FALSE(doc.empty());
    const std::vector<std::string> documented =
        DocumentedFields(doc, "`--json` prints one object with the\nfields ");
    ASSERT_FALSE(documented.empty()) << "the README no longer lists the JSON fields";
    const std::string text = dir.Write("t.txt", "abc\n");
    for (const auto& extra : {std::vector<std::string>{}, {"--target", text}}) {
        std::vector<std::string> args = {"--text", text, "--keys", "x", "--json"};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(TopLevelKeys(Check(args).out), documented);
    }
    EXPECT_EQ(TopLevelKeys(Check({"--keys", "jj", "--json"}).out), documented);
    // --solve adds one field at the end, documented after the list.
    std::vector<std::string> solved = documented;
    solved.push_back("shortest");
    EXPECT_EQ(TopLevelKeys(Check({"--solve", "--json"}).out), solved);
    EXPECT_NE(doc.find("With `--solve` the object ends with the field `shortest`"),
              std::string::npos);
    // --drill adds its field after target, before shortest.
    solved.insert(solved.end() - 1, "drill");
    EXPECT_EQ(TopLevelKeys(Check({"--drill", "4", "--solve", "--json"}).out), solved);
    EXPECT_NE(doc.find("With `--drill N` the field `drill` follows `target`"), std::string::npos);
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
    const std::vector<std::string> args = {"--text", text, "--cursor", "1:0", "--keys", "x<Esc>"};
    EXPECT_EQ(Check(args).rc, kCheckGoalMissed);
    const CCheckReport free = Report(args);
    EXPECT_EQ(Lines(free.text), std::vector<std::string>{"bc"});
    EXPECT_EQ(free.beeps, 1);  // ESC in command mode of an editing question
    EXPECT_EQ(free.keystrokes, 2);
    EXPECT_FALSE(free.goalAt);
    EXPECT_TRUE(free.editQuestion);
}

TEST_F(CheckerTest, TheTextReportNamesEveryFieldOnItsOwnLine) {
    const std::string text = dir.Write("t.txt", "abc\n");
    const CRun r = Check({"--text", text, "--cursor", "1:1", "--keys", "x:s/q/<CR>"});
    EXPECT_EQ(r.rc, kCheckGoalMissed) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find("keystrokes")),
              "question: editing\nstart cursor: 1:1\ntext:\n  1\tac\n"
              "cursor: 1:1 (line from 1, byte column from 0)\nmode: command\n");
    EXPECT_NE(r.out.find("\ngoal: not reached\nsolved: 0\n"), std::string::npos) << r.out;
}

TEST_F(CheckerTest, UnicodeTextIsConvertedInAndOut) {
    // "あいう" in UTF-8; x deletes the double-byte character under the cursor.
    const std::string text = dir.Write("u.txt", "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\n");
    const std::string target = dir.Write("v.txt", "\xE3\x81\x84\xE3\x81\x86\n");
    const std::vector<std::string> args = {"--text",   text,  "--target", target,
                                           "--cursor", "1:0", "--keys",   "x"};
    EXPECT_EQ(Lines(Report(args).text), std::vector<std::string>{"\x82\xA2\x82\xA4"});  // Shift-JIS
    std::vector<std::string> json = args;
    json.push_back("--json");
    const CRun r = Check(json);
    EXPECT_EQ(r.rc, kCheckPlayed) << r.out << r.err;
    EXPECT_NE(r.out.find("\"text\":[\"\xE3\x81\x84\xE3\x81\x86\"]"), std::string::npos) << r.out;
    // Keys typed in insert mode may be UTF-8 too.
    const CCheckReport ins = Report(
        {"--text", target, "--target", text, "--cursor", "1:0", "--keys", "i\xE3\x81\x82<Esc>"});
    EXPECT_EQ(ins.goalAt, 4);  // i, two bytes, ESC
}

// A long text of ASCII lines (passed through as they are), lines with
// Japanese at their start, after more than eight ASCII bytes and at their
// end (converted), bytes JSON escapes and empty lines: both reports give
// every line back as the file had it, across the pieces the report is
// written out in.
TEST_F(CheckerTest, ReportsGiveEveryLineBackAsTheFileHadIt) {
    const std::vector<std::string> kinds = {
        "    plain(ascii, \"quoted\", back\\slash);\ttab",
        "\xE3\x81\x82 at the start",
        "more than eight bytes, then \xE6\x97\xA5\xE6\x9C\xAC",
        "",
        "ends in kana \xE3\x82\xAB",
    };
    std::vector<std::string> lines;
    std::string file, numbered, json = "{\"text\":[";
    for (int i = 0; i < 4000; ++i) {
        const std::string line = kinds[i % kinds.size()] + (i % 7 ? "" : std::to_string(i));
        lines.push_back(line);
        file += line + "\n";
        numbered += "  " + std::to_string(i + 1) + "\t" + line + "\n";
        json += (i ? "," : "") + JsonString(line);
    }
    const std::string text = dir.Write("mixed.txt", file);
    const CRun plain = Check({"--text", text, "--cursor", "1:0", "--keys", ""});
    EXPECT_EQ(plain.rc, kCheckGoalMissed) << plain.err;
    // Compared whole, not printed: the reports are over 100 KB.
    const std::string head = "question: editing\nstart cursor: 1:0\ntext:\n" + numbered;
    EXPECT_TRUE(plain.out.compare(0, head.size(), head) == 0);
    EXPECT_EQ(plain.out.compare(head.size(), 8, "cursor: "), 0);
    const CRun r = Check({"--text", text, "--cursor", "1:0", "--keys", "", "--json"});
    EXPECT_TRUE(r.out.compare(0, json.size() + 2, json + "],") == 0) << r.err;
}

TEST_F(CheckerTest, TheBuiltInCourseIsSolvedBySubmittingOnTheTarget) {
    const CCheckReport probe = Report({"--seed", "5", "--keys", ""});
    ASSERT_FALSE(probe.editQuestion);
    const CTextPos target = probe.target;
    const std::string at =
        std::to_string(target.m_line + 1) + ":" + std::to_string(target.m_column);
    const CCheckReport r = Report({"--seed", "5", "--cursor", at, "--keys", "<Esc>"});
    EXPECT_EQ(r.solved, 1);
    EXPECT_EQ(r.goalAt, 1);
    EXPECT_EQ(r.cursor, target);
    EXPECT_EQ(Check({"--seed", "5", "--cursor", at, "--keys", "<Esc>"}).rc, kCheckPlayed);
    // Off the target: a beep, no goal, still exit 0 (a cursor question).
    const std::vector<std::string> off = {"--seed", "5", "--cursor", "24:0", "--keys", "<Esc>"};
    EXPECT_EQ(Check(off).rc, kCheckPlayed);
    const CCheckReport miss = Report(off);
    EXPECT_EQ(miss.beeps, 1);
    EXPECT_EQ(miss.solved, 0);
    EXPECT_FALSE(miss.GoalReached());
}

// --target-at replaces the drawn target of a cursor-movement question; a
// position the game could never draw is refused with exit 2.
TEST_F(CheckerTest, TargetAtSetsTheTargetOrIsRefused) {
    // "a" "あ" "b" in UTF-8: the double-byte character takes columns 1 and 2.
    const std::string course = dir.Write("m.qvx", FileOf({"",
                                                          " a\xE3\x81\x82"
                                                          "b",
                                                          " cd"}));
    struct Case {
        const char* at;
        bool valid;
    } cases[] = {
        {"1:0", true},  {"1:1", true},  {"1:3", true},
        {"2:1", true},  {"1:2", false},  // the second byte of the double-byte character
        {"1:4", false},                  // past the line
        {"3:0", false},                  // the final empty line
        {"9:0", false},
    };
    for (const Case& c : cases) {
        const CRun run = Check({course, "--target-at", c.at, "--keys", "<Esc>"});
        if (!c.valid) {
            EXPECT_EQ(run.rc, kCheckBadUsage) << c.at;
            EXPECT_NE(run.err.find("--target-at: "), std::string::npos) << c.at << run.err;
            continue;
        }
        EXPECT_EQ(run.rc, kCheckPlayed) << c.at << run.err;
        // Submitting on the given position solves the question.
        const CCheckReport r =
            Report({course, "--target-at", c.at, "--cursor", c.at, "--keys", "<Esc>"});
        EXPECT_EQ(r.solved, 1) << c.at;
        EXPECT_EQ(r.goalAt, 1) << c.at;
    }
}

// --solve reports the shortest route from the start cursor to the target; the
// route typed as keys from the same start solves the question with exactly
// its keystrokes.
TEST_F(CheckerTest, SolveReportsAShortestRouteThatReachesTheTarget) {
    struct Case {
        std::vector<std::string> lines;
        const char *cursor, *target;
        int keystrokes;
    } cases[] = {
        {{" one two three"}, "1:0", "1:4", 2},                 // w<Esc>
        {{" one two three four five six"}, "1:0", "1:19", 3},  // a count or a find
        {{" abc", " xyz"}, "1:0", "2:2", 3},                   // a line, then its end
        {{" abc def"}, "1:5", "1:5", 1},                       // already there: <Esc>
    };
    for (const Case& c : cases) {
        std::vector<std::string> file = {""};
        file.insert(file.end(), c.lines.begin(), c.lines.end());
        const std::string course = dir.Write("s.qvx", FileOf(file));
        const std::vector<std::string> at = {course, "--target-at", c.target, "--cursor", c.cursor};
        std::vector<std::string> args = at;
        args.push_back("--solve");
        const CCheckReport r = Report(args);
        ASSERT_TRUE(r.shortest) << c.target;
        EXPECT_EQ(r.shortest->keystrokes, c.keystrokes) << c.target << " " << r.shortest->keys;
        EXPECT_TRUE(r.shortest->proven) << c.target;
        EXPECT_EQ(r.shortest->keys.substr(r.shortest->keys.size() - 5), "<Esc>");
        std::vector<std::string> replay = at;
        replay.insert(replay.end(), {"--keys", r.shortest->keys});
        const CCheckReport played = Report(replay);
        EXPECT_EQ(played.solved, 1) << c.target << " " << r.shortest->keys;
        EXPECT_EQ(played.goalAt, c.keystrokes) << c.target << " " << r.shortest->keys;
        // The message after the question names a route from this start to
        // this target, not to the target the game drew before --target-at.
        // "最短 N 打: keys" in the status bar's Shift-JIS.
        const std::string said = "\x8D\xC5\x92\x5A " + std::to_string(c.keystrokes) +
                                 " \x91\xC5: " + r.shortest->keys + " ";
        EXPECT_TRUE(std::any_of(played.messages.begin(), played.messages.end(),
                                [&](const std::string& m) { return m.starts_with(said); }))
            << c.target << " " << (played.messages.empty() ? "" : played.messages.back());
        args.push_back("--json");
        EXPECT_NE(Check(args).out.find(",\"shortest\":{\"keys\":" + JsonString(r.shortest->keys) +
                                       ",\"keystrokes\":" + std::to_string(c.keystrokes) +
                                       ",\"proven\":true}}"),
                  std::string::npos)
            << c.target;
    }
    EXPECT_NE(Check({"--solve"}).out.find("\nshortest: "), std::string::npos);
}

// --solve on an editing question: the shortest solution from the start
// cursor, proven; typed from there it solves the question, and the message
// after the question names it beside the player's count.
TEST_F(CheckerTest, SolveReportsTheShortestEditFromTheStartCursor) {
    const std::string edit =
        dir.Write("e.qvx", FileOf({"", "<one two three", ">one three", "=fwdw", "", "<a", ">b"}));
    // A second question keeps the game running, so the message shows.
    const std::vector<std::string> at = {edit, "--question", "1", "--cursor", "1:4"};
    std::vector<std::string> args = at;
    args.push_back("--solve");
    const CCheckReport r = Report(args);
    ASSERT_TRUE(r.shortest);
    EXPECT_EQ(r.shortest->keystrokes, 2) << r.shortest->keys;
    EXPECT_TRUE(r.shortest->proven);
    std::vector<std::string> replay = at;
    replay.insert(replay.end(), {"--keys", r.shortest->keys});
    const CCheckReport played = Report(replay);
    EXPECT_EQ(played.solved, 1) << r.shortest->keys;
    EXPECT_EQ(played.goalAt, 2);
    // "最短 2 打: keys   あなた 2 打"
    const std::string said = "\x8D\xC5\x92\x5A 2 \x91\xC5: " + r.shortest->keys +
                             "   \x82\xA0\x82\xC8\x82\xBD 2 \x91\xC5";
    EXPECT_TRUE(std::find(played.messages.begin(), played.messages.end(), said) !=
                played.messages.end())
        << (played.messages.empty() ? "" : played.messages.back());
    args.push_back("--json");
    EXPECT_NE(Check(args).out.find(",\"proven\":true}}"), std::string::npos);
}

// --drill N plays a drill game of category N: its ten targets drawn from the
// start cursor, the first of them the question's target, whose shortest
// route uses a key of the category and solves the first question.
TEST_F(CheckerTest, DrillPlaysTargetsOfItsCategory) {
    struct Case {
        int category;
        const char* cursor;  // nullptr: where the game leaves it
        CTextPos start;
    } cases[] = {{4, nullptr, {0, 0}},  {9, nullptr, {0, 0}}, {10, nullptr, {0, 0}},
                 {11, nullptr, {0, 0}}, {4, "12:0", {11, 0}}, {11, "7:2", {6, 2}}};
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--drill", std::to_string(c.category), "--seed", "2"};
        if (c.cursor) args.insert(args.end(), {"--cursor", c.cursor});
        std::vector<std::string> solve = args;
        solve.push_back("--solve");
        const CCheckReport r = Report(solve);
        const std::string at = Joined(solve);
        ASSERT_TRUE(r.drill) << at;
        EXPECT_EQ(r.drill->category, c.category) << at;
        EXPECT_EQ(r.drill->title, DrillCourseTitle(c.category)) << at;
        ASSERT_EQ(r.drill->targets.size(), 10u) << at;
        EXPECT_EQ(r.target, r.drill->targets.front()) << at;
        EXPECT_EQ(r.startCursor, c.start) << at;
        ASSERT_TRUE(r.shortest) << at;
        EXPECT_GT(RouteCategoryUse(ParseKeyNotation(r.shortest->keys)).m_count[c.category], 0)
            << at << r.shortest->keys;
        // The route typed from the same start solves the first question; the
        // drill goes on with the second.
        std::vector<std::string> replay = args;
        replay.insert(replay.end(), {"--keys", r.shortest->keys});
        const CCheckReport played = Report(replay);
        EXPECT_EQ(played.solved, 1) << at << r.shortest->keys;
        EXPECT_EQ(played.goalAt, r.shortest->keystrokes) << at;
        EXPECT_EQ(played.cursor, r.target) << at;
        EXPECT_EQ(played.result, "") << at;
        EXPECT_EQ(played.beeps, 0) << at;
    }
    // The same seed, the same drill; the text report names it.
    const CRun text = Check({"--drill", "11", "--seed", "2", "--keys", ""});
    EXPECT_EQ(text.rc, kCheckPlayed) << text.err;
    EXPECT_EQ(text.out, Check({"--drill", "11", "--seed", "2", "--keys", ""}).out);
    EXPECT_NE(text.out.find("\ndrill: category 11 \"drill: f F t T ; ,\", targets "),
              std::string::npos)
        << text.out;
    // A course file's cursor-movement question is drilled on its own text.
    const std::string course =
        dir.Write("m.qvx", FileOf({"", " alpha beta gamma delta", " epsilon zeta eta theta"}));
    const CCheckReport own = Report({course, "--drill", "4", "--solve"});
    ASSERT_TRUE(own.drill);
    EXPECT_EQ(own.drill->targets.size(), 10u);
    EXPECT_LE(own.target.m_line, 1);
}

// --verify plays every reference solution and every drawn target's route;
// one solution that misses its goal makes the exit status 1.
TEST_F(CheckerTest, VerifyPlaysEverySolutionAndRoute) {
    const std::string course = dir.Write(
        "v.qvx", FileOf({"time=9", "", "<abc", ">abd", "=$rd", "=x", "", " one two", " three"}));
    const CRun run = Check({course, "--verify", "--json"});
    EXPECT_EQ(run.rc, kCheckGoalMissed) << run.err;
    CCheckOptions o;
    std::string err;
    ASSERT_TRUE(ParseCheckArgs({course, "--verify"}, o, err)) << err;
    CVerifyReport r;
    ASSERT_TRUE(VerifyCourse(o, Converters(), r, err)) << err;
    ASSERT_EQ(r.questions.size(), 2u);
    const CVerifyQuestion& edit = r.questions[0];
    ASSERT_EQ(edit.plays.size(), 2u);
    EXPECT_TRUE(edit.plays[0].reached);
    EXPECT_EQ(edit.plays[0].keystrokes, 3);
    EXPECT_FALSE(edit.plays[1].reached);
    EXPECT_EQ(edit.shortest, 3);
    const CVerifyQuestion& move = r.questions[1];
    EXPECT_FALSE(move.editQuestion);
    ASSERT_FALSE(move.plays.empty());
    int sum = 0;
    for (const CVerifyPlay& p : move.plays) {
        EXPECT_TRUE(p.reached) << p.keys;
        EXPECT_EQ(p.keys.substr(p.keys.size() - 5), "<Esc>");
        sum += p.keystrokes;
    }
    EXPECT_EQ(move.shortest, sum);
    EXPECT_EQ(r.gameLength, 1 + static_cast<int>(move.plays.size()));
    EXPECT_EQ(r.parStroke, 2 * (3 + sum));
    EXPECT_EQ(r.parTime, static_cast<int>(std::lround(0.85 * (3 + sum) + 2.0 * r.gameLength)));
    EXPECT_FALSE(r.AllReached());
    // The JSON object has the fields the README lists.
    std::vector<std::string> documented =
        DocumentedFields(Readme(), "`--verify --json` prints one object with the fields ");
    EXPECT_EQ(TopLevelKeys(run.out), documented);
    // Without the bad solution the course verifies: exit 0.
    const std::string good =
        dir.Write("g.qvx", FileOf({"time=9", "", "<abc", ">abd", "=$rd", "", " one two"}));
    EXPECT_EQ(Check({good, "--verify"}).rc, kCheckPlayed);
    EXPECT_EQ(Check({"--verify"}).rc, kCheckBadUsage);
    EXPECT_EQ(Check({good, "--verify", "--keys", "x"}).rc, kCheckBadUsage);
}

// --verify reads the solutions from the course as the game loads it: after
// a byte-order mark without header lines, in a Shift-JIS or a UTF-8 file;
// the keys of the report are UTF-8 whatever the file holds.
TEST_F(CheckerTest, VerifyReadsTheCourseAsTheGameDoes) {
    std::string sjisCourse;
    Utf8ToCp932("title=テスト\n\n<あいう\n>えお\n=ccえお<Esc>\n", sjisCourse, nullptr);
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> keys;  // of each question's plays, in order
    };
    const Case cases[] = {
        {"bom.qvx", "\xEF\xBB\xBF\n<abc\n>ab\n=$x\n\n<xyz\n>xy z\n=$i <Esc>\n", {"$x", "$i <Esc>"}},
        {"bom-header.qvx", "\xEF\xBB\xBFtime=5\n\n<abc\n>ab\n=$x\n", {"$x"}},
        {"sjis.qvx", sjisCourse, {"ccえお<Esc>"}},
        {"utf8.qvx", "\n<あいう\n>えお\n=ccえお<Esc>\n", {"ccえお<Esc>"}},
    };
    for (const Case& c : cases) {
        const std::string course = dir.Write(c.name, c.bytes);
        const CRun run = Check({course, "--verify", "--json"});
        EXPECT_EQ(run.rc, kCheckPlayed) << c.name << ": " << run.out << run.err;
        for (const std::string& keys : c.keys)
            EXPECT_NE(run.out.find("{\"keys\":\"" + keys + "\",\"reached\":true"),
                      std::string::npos)
                << c.name << ": " << run.out;
    }
}

// --verify --solve prints the editing solver's solution from line 1 column 0
// beside the references; a reference shorter than a proven solution is a
// solver fault and makes the exit status 1.
TEST_F(CheckerTest, VerifyWithSolvePrintsTheSolversSolution) {
    const std::string course =
        dir.Write("vs.qvx", FileOf({"", "<one two three", ">one three", "=wwbdw", "=wdw"}));
    const CRun json = Check({course, "--verify", "--solve", "--json"});
    EXPECT_EQ(json.rc, kCheckPlayed) << json.err;
    // Three keys, as the shortest reference: wdw or w4x.
    EXPECT_NE(json.out.find("\"shortest\":3,\"solver\":{\"keys\":"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find(",\"keystrokes\":3,\"proven\":true}}"), std::string::npos) << json.out;
    const CRun text = Check({course, "--verify", "--solve"});
    EXPECT_NE(text.out.find("\n  solver: 3 keystrokes: "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(" (proven)\n"), std::string::npos) << text.out;
    // Without --solve no solver runs.
    EXPECT_EQ(Check({course, "--verify", "--json"}).out.find("\"solver\""), std::string::npos);

    CVerifyQuestion q;
    q.editQuestion = true;
    q.plays = {{"a", true, 4}, {"b", false, 2}};
    q.solver = CVerifyPlay{"c", true, 5};
    q.solverProven = false;
    EXPECT_FALSE(q.ShorterThanProven()) << "only the best found";
    q.solverProven = true;
    EXPECT_TRUE(q.ShorterThanProven());
    q.plays[0].keystrokes = 5;
    EXPECT_FALSE(q.ShorterThanProven()) << "a play that missed its goal does not count";
}

// --verify counts the drawn targets whose route uses a motion of the
// course's motions=. On the line "ab" the draws alternate between columns 1
// and 0: column 0 is the start (only the Esc), column 1 is as near by l as
// by $, so the header's category decides; fb is a key longer, never taken.
// The editing question counts no target.
TEST_F(CheckerTest, VerifyCountsTheTargetsThatUseTheTaughtMotions) {
    struct Case {
        const char* motions;  // nullptr: no motions= header
        int usingTaught;
    };
    const Case cases[] = {{"h j k l", 2}, {"0 ^ $", 2}, {"f", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        std::vector<std::string> lines = {"targets=4"};
        if (c.motions) lines.push_back(std::string("motions=") + c.motions);
        for (const char* line : {"", "<abc", ">ab", "=$x", "", " ab"})
            lines.push_back(line);
        const std::string course = dir.Write("t.qvx", FileOf(lines));
        const std::string at = c.motions ? c.motions : "(none)";
        const CRun json = Check({course, "--verify", "--json"});
        EXPECT_EQ(json.rc, kCheckPlayed) << at << ": " << json.err;
        const CRun text = Check({course, "--verify"});
        if (!c.motions) {
            EXPECT_NE(json.out.find("\"taught_share\":null}"), std::string::npos) << json.out;
            EXPECT_EQ(text.out.find("taught motions"), std::string::npos) << text.out;
            continue;
        }
        const std::string share =
            "\"taught_share\":{\"targets\":4,\"using_taught\":" + std::to_string(c.usingTaught) +
            "}}";
        EXPECT_NE(json.out.find(share), std::string::npos) << at << ": " << json.out;
        const std::string line = "\ntaught motions: " + std::to_string(c.usingTaught) +
                                 " of 4 targets (" + std::to_string(c.usingTaught * 25) + " %)\n";
        EXPECT_NE(text.out.find(line), std::string::npos) << at << ": " << text.out;
    }
}

// Every course of the library verifies: each reference solution reaches its
// goal and each drawn target's route reaches the target.
TEST_F(CheckerTest, EveryLibraryCourseVerifies) {
    int courses = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QORVEX_SOURCE_DIR "/courses")) {
        if (entry.path().extension() != ".qvx") continue;
        ++courses;
        const CRun run = Check({entry.path().string(), "--verify"});
        EXPECT_EQ(run.rc, kCheckPlayed) << entry.path() << "\n" << run.out << run.err;
        EXPECT_NE(run.out.find("every play reached its goal"), std::string::npos) << entry.path();
    }
    EXPECT_GE(courses, 20);
}

// The messages are those the status bar showed: a command line's echo after
// each key replaces the one before, a repeated message is kept once.
TEST_F(CheckerTest, MessagesAreTheStatusBarsNotEveryEcho) {
    const std::string text = dir.Write("t.txt", "abc\n");
    const CCheckReport r =
        Report({"--text", text, "--keys", ":s/a/bb/<CR>:s/q/<CR>:s/q/<CR>/zz<BS><CR>"});
    ASSERT_EQ(r.messages.size(), 8u);
    EXPECT_EQ(r.messages[0], ":s/a/bb/");
    EXPECT_EQ(r.messages[2], ":s/q/");
    EXPECT_EQ(r.messages[4], ":s/q/");  // not the one before: a message came between
    EXPECT_EQ(r.messages[6], "/z");
}

TEST_F(CheckerTest, QuestionPicksABlockInFileOrder) {
    const std::string course =
        dir.Write("c.qvx", FileOf({"", "<one", ">one!", "", "<two", ">two!", "", "<three", ">3"}));
    const char* want[] = {"one", "two", "three"};
    for (int q = 1; q <= 3; ++q) {
        const std::vector<std::string> args = {course, "--question", std::to_string(q), "--keys",
                                               ""};
        EXPECT_EQ(Check(args).rc, kCheckGoalMissed);
        EXPECT_EQ(Lines(Report(args).text), std::vector<std::string>{want[q - 1]});
    }
    const std::vector<std::string> args = {course, "--question", "2",      "--cursor",
                                           "1:0",  "--keys",     "A!<Esc>"};
    EXPECT_EQ(Check(args).rc, kCheckPlayed);
    const CCheckReport r = Report(args);
    EXPECT_EQ(Lines(r.text), std::vector<std::string>{"two!"});
    EXPECT_EQ(r.goalAt, 3);
    EXPECT_EQ(r.result, "");  // two more questions to go
}

TEST_F(CheckerTest, TheProgramPrintsTheReport) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    if (!std::filesystem::exists(self.parent_path() / "qorvex-check"))
        GTEST_SKIP() << "qorvex-check is not built";
    const std::string text = dir.Write("t.txt", "abc\n");
    std::string out = RunProgram("--text '" + text + "' --cursor 1:0 --keys 'x\"' --json");
    EXPECT_NE(out.find("\"text\":[\"bc\"]"), std::string::npos) << out;
    EXPECT_NE(out.find("rc=1"), std::string::npos) << out;
    out = RunProgram("--nope");
    EXPECT_NE(out.find("unknown option '--nope'"), std::string::npos) << out;
    EXPECT_NE(out.find("rc=2"), std::string::npos) << out;
    out = RunProgram("--help");
    EXPECT_EQ(out, CourseCheckUsage() + "rc=0\n");
    // The value of --keys is played even when it looks like an option.
    out = RunProgram("--text '" + text + "' --keys -h --json");
    EXPECT_NE(out.find("\"keystrokes\":2"), std::string::npos) << out;
    EXPECT_NE(out.find("rc=1"), std::string::npos) << out;
}

// A report cut short by its output (a full disk, a closed output) is an
// error, not a played question: at its start, in its text, near its end.
TEST_F(CheckerTest, AReportThatCannotBeWrittenIsAnError) {
    std::string lines;
    for (int i = 0; i < 500; ++i)
        lines += "line " + std::to_string(i) + "\n";
    const std::string text = dir.Write("t.txt", lines);
    const std::string course =
        dir.Write("v.qvx", FileOf({"time=9", "", "<abc", ">abd", "=$rd", "", " one two"}));
    const std::vector<std::vector<std::string>> cases = {
        {"--text", text, "--keys", "x"},
        {"--text", text, "--keys", "x", "--json"},
        {course, "--keys", "$rd"},  // the goal reached: exit 0 when written
        {course, "--verify"},
        {course, "--verify", "--json"},
        {"--help"},
    };
    for (const auto& args : cases) {
        const CRun whole = Check(args);
        ASSERT_NE(whole.rc, kCheckBadUsage) << Joined(args) << whole.err;
        for (size_t room : {size_t{0}, whole.out.size() / 2, whole.out.size() - 1}) {
            CFullBuf full(room);
            std::ostream out(&full);
            std::string err;
            EXPECT_EQ(RunCourseCheck(args, Converters(), out, err), kCheckWriteFailed)
                << Joined(args) << room;
            EXPECT_EQ(err, "qorvex-check: can't write the report\n") << Joined(args) << room;
        }
        CFullBuf roomy(whole.out.size());
        std::ostream out(&roomy);
        std::string err;
        EXPECT_EQ(RunCourseCheck(args, Converters(), out, err), whole.rc) << Joined(args);
    }
    // Bad arguments write nothing: they stay bad arguments.
    CFullBuf full(0);
    std::ostream out(&full);
    std::string err;
    EXPECT_EQ(RunCourseCheck({"--nope"}, Converters(), out, err), kCheckBadUsage);
}

TEST_F(CheckerTest, TheProgramNamesTheReasonItsOutputFailed) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    if (!std::filesystem::exists(self.parent_path() / "qorvex-check"))
        GTEST_SKIP() << "qorvex-check is not built";
    const std::string text = dir.Write("t.txt", "abc\n");
    const struct {
        const char* output;
        const char* reason;
    } cases[] = {
        {">/dev/full", "No space left on device"},
        {">&-", "Bad file descriptor"},
    };
    for (const auto& c : cases)
        for (const char* json : {"", " --json"}) {
            const std::string out = RunProgram("--text '" + text + "' --keys x" + json, c.output);
            EXPECT_EQ(out,
                      std::string("qorvex-check: can't write the report: ") + c.reason + "\nrc=3\n")
                << c.output << json;
        }
}

}  // namespace
