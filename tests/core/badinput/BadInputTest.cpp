// Bad input from every side of the core: course files that cannot be read
// or are no course, files at the edge of what loads, corrupted and
// unwritable records, and an unavailable clipboard. Whatever comes in, the
// player is told in words, and the course on screen, the game that runs and
// the records stay exactly as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "GameTestUtil.h"
#include "game/RecordReport.h"
#include "vi/Messages.h"

namespace {

const std::string kCourse =
    FileOf({"time=20", "stroke=40", "", "<alpha beta", ">alpha", "", "<one", "<two", ">one"});

// Everything of the engine a failed open or a failed save must leave alone.
struct CState {
    std::string title;
    int parTime, parStroke;
    bool edit;
    std::vector<int> order;
    std::vector<std::vector<std::string>> questions;
    std::vector<std::string> text, target;
    int undoRecords, undoDone;
    bool playing;
    int questionNo, strokes;
    CTextPos cursor;
    std::map<std::string, std::map<std::string, std::string>> store;
    double bestTime;
    int bestStroke;
    friend bool operator==(const CState&, const CState&) = default;
};

class BadInput : public ::testing::Test {
protected:
    BadInput() {
        UseConverter(e.doc);
        // A course with records, a game running, a change made.
        auto& rec = e.host.m_profile["rec_course.qvx"];
        rec["stroke"] = "33";
        rec["histStroke1"] = "33";
        rec["histTime1"] = "12.50";
        EXPECT_TRUE(e.doc.OnOpenDocument(dir.Write("course.qvx", kCourse)));
        e.game->OnInitialUpdate();
        e.game->OnGameStart();
        e.SetCursor(0, 0);
        e.Keys("x");
    }
    CState Snap() const {
        return {e.doc.m_title,
                e.doc.m_parTime,
                e.doc.m_parStroke,
                e.doc.m_editQuestion,
                e.doc.m_order,
                e.doc.m_questions.Blocks(),
                BufferLines(e.doc.m_text),
                BufferLines(e.doc.m_target),
                e.doc.m_undo.GetRecordCount(),
                e.doc.m_undo.GetDoneCount(),
                e.game->m_playing,
                e.game->m_questionNo,
                e.game->m_strokes,
                e.view->m_curPos,
                e.host.m_profile,
                e.app.m_bestTime,
                e.app.m_bestStroke};
    }
    // Opens path and expects a refusal with one message that starts with
    // want, and nothing changed.
    void ExpectRefused(const std::string& path, const std::string& want) {
        const CState before = Snap();
        e.host.m_boxes.clear();
        EXPECT_FALSE(e.doc.OnOpenDocument(path)) << path;
        ASSERT_EQ(e.host.m_boxes.size(), 1u) << path;
        EXPECT_EQ(e.host.m_boxes[0].substr(0, want.size()), want) << path;
        EXPECT_TRUE(Snap() == before) << path << ": the course on screen changed";
    }

    CEngine e;
    CTempDir dir;
};

TEST_F(BadInput, FilesThatAreNoCourseAreRefusedWhileTheGameGoesOn) {
    namespace fs = std::filesystem;
    ASSERT_TRUE(e.game->m_playing);
    ASSERT_EQ(e.doc.m_undo.GetDoneCount(), 1);
    fs::create_directories(dir.Path("folder.qvx"));
    const std::string fifo = dir.Path("pipe.qvx");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = dir.Path("huge.qvx");
    { std::ofstream(huge, std::ios::binary) << "time=1\n"; }
    fs::resize_file(huge, 3ull << 30);  // sparse: 3 GB that take no room
    std::string elf(
        "\x7F"
        "ELF\x02\x01\x01",
        7);
    elf += std::string(9, '\0') + "\x02";
    // A file named in UTF-8: the message names it in Shift-JIS.
    const std::string named = dir.Write("\xE3\x81\x82.qvx", "\n<a\rb\n");
    const std::string namedShown = dir.Path("") + "\x82\xA0.qvx";
    struct Case {
        std::string path, message;
    };
    const Case cases[] = {
        {dir.Path("missing.qvx"), "can't open '" + dir.Path("missing.qvx") + "': No such file"},
        {dir.Path("folder.qvx"), "can't open '" + dir.Path("folder.qvx") + "': it is a directory"},
        {fifo, "can't open '" + fifo + "': it is not a regular file"},
        {"/dev/zero", "can't open '/dev/zero': it is not a regular file"},
        {"/proc/self/mem", "can't read '/proc/self/mem'"},
        {huge, "can't open '" + huge + "': the file is larger than 64 MB"},
        {dir.Write("a.out", elf), "can't read '" + dir.Path("a.out") + "': line 1 holds a NUL"},
        {dir.Write("nul.qvx", std::string("\n<ab\n>a\0\n", 9)),
         "can't read '" + dir.Path("nul.qvx") + "': line 3 holds a NUL byte"},
        {dir.Write("lead.qvx", "\n<ab\x82\n>a\n"),
         "can't read '" + dir.Path("lead.qvx") +
             "': line 2 holds a byte sequence that is neither Shift-JIS nor UTF-8"},
        {dir.Write("trail.qvx", "\n\n<\x82 x\n"),
         "can't read '" + dir.Path("trail.qvx") + "': line 3 holds a byte sequence"},
        // After a byte-order mark the file is UTF-8: a cut sequence is an
        // error even where the bytes would pass for Shift-JIS.
        {dir.Write("bom.qvx", "\xEF\xBB\xBFtime=1\n\n<\xE3\x81\n"),
         "can't read '" + dir.Path("bom.qvx") +
             "': line 3 holds a byte sequence that is not UTF-8"},
        {dir.Write("emoji.qvx", "\n<a\n>\xF0\x9F\x98\x80\n"),
         "can't read '" + dir.Path("emoji.qvx") +
             "': line 3 holds a character that has no Shift-JIS form"},
        {named, "can't read '" + namedShown + "': line 2 holds a carriage return"},
    };
    for (const Case& c : cases)
        ExpectRefused(c.path, c.message);

    if (geteuid() != 0) {  // root reads every file
        const std::string locked = dir.Write("locked.qvx", kCourse);
        ASSERT_EQ(chmod(locked.c_str(), 0), 0);
        ExpectRefused(locked, "can't open '" + locked + "'");
    }
    // The edit made before is still there to undo, and the game runs.
    e.Keys("u");
    EXPECT_EQ(e.doc.m_undo.GetDoneCount(), 0);
    EXPECT_TRUE(e.game->m_playing);
}

TEST_F(BadInput, FilesAtTheEdgeOfWhatLoads) {
    // Bytes that are no UTF-8 but good Shift-JIS (half-width katakana and a
    // double-byte character) load as Shift-JIS.
    ASSERT_TRUE(e.doc.OnOpenDocument(dir.Write("kana.qvx", "\n<\xC0\xAF\xE3\x81\n>\xC0\n")));
    EXPECT_EQ(e.doc.m_text.GetLine(0), "\xC0\xAF\xE3\x81");

    // A line of 1 MB: loads, moves and edits.
    const std::string mb(1 << 20, 'w');
    ASSERT_TRUE(e.doc.OnOpenDocument(dir.Write("long.qvx", "\n<" + mb + " end\n>x\n")));
    e.game->OnInitialUpdate();
    e.SetCursor(0, 0);
    e.Keys("$x0dw");
    EXPECT_EQ(e.doc.m_text.GetLine(0), "en");  // the word and its blank
    e.Keys("u");
    EXPECT_EQ(e.doc.m_text.GetLine(0).size(), mb.size() + 3);  // no 1 MB text in the log
    EXPECT_TRUE(e.host.m_boxes.empty());

    // A million questions load in a few seconds and play.
    std::string many = "time=1\n\n";
    many.reserve(8u << 20);
    for (int i = 0; i < 1000000; ++i)
        many += "<a\n>b\n\n";
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(e.doc.OnOpenDocument(dir.Write("many.qvx", many)));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(seconds, 20.0);
    EXPECT_EQ(e.doc.GetQuestionCount(), 1000000);
    e.game->OnInitialUpdate();
    e.game->OnGameAbort();
    e.game->OnGameStart();
    e.SetCursor(0, 0);
    e.Keys("rb");
    EXPECT_EQ(e.game->m_questionNo, 2);  // solved: the next question is loaded
    EXPECT_TRUE(e.game->m_playing);
    EXPECT_TRUE(e.host.m_boxes.empty());
}

TEST_F(BadInput, CorruptedRecordsReadAsEmptyAndAGameReplacesThem) {
    // The section of the course on screen.
    auto& rec = e.host.m_profile[CQorvexApp::RecordSection(e.doc.m_recordTitle)];
    rec["timeStr"] = "nan";
    rec["bestStrokeTimeStr"] = "1e999";
    rec["stroke"] = "-2147483649";
    rec["bestTimeStroke"] = "\x82\xA0";
    rec["histTime1"] = "inf";
    rec["histTime2"] = "-5";
    rec["histStroke1"] = "99999999999999999999";
    rec["histcmdStat1"] = ",,,-1,9999999999,\x82";
    e.app.LoadRecord(e.doc.m_recordTitle);
    EXPECT_FALSE(e.app.HasBestTime());    // no finite number: no best
    EXPECT_FALSE(e.app.HasBestStroke());  // below 0: read as missing
    EXPECT_EQ(e.app.m_histStroke[0], INT_MAX);
    const CRecordTexts texts = MakeRecordTexts(e.app, &e.doc);
    EXPECT_FALSE(texts.m_strRank.empty());
    CCmdStat stat;
    stat.m_count[kCatWord] = 7;
    e.app.RecordGame(3.25, 21, stat);
    EXPECT_EQ(e.app.m_histStroke[0], 21);
    EXPECT_EQ(e.app.m_histStroke[1], INT_MAX);  // the old one moves down, as read
    e.app.LoadRecord(e.doc.m_recordTitle);
    EXPECT_EQ(e.app.m_histStroke[0], 21);
    EXPECT_EQ(e.app.m_histCmdStat[0], stat);
    EXPECT_DOUBLE_EQ(e.app.m_histTime[0], 3.25);
}

TEST_F(BadInput, TwoInstancesFinishingGamesKeepBothResults) {
    // Two programs on one store, each with the records it loaded at start.
    CQorvexDoc otherDoc(e.app, e.host);
    CQorvexApp other(e.host);
    other.m_pDoc = &otherDoc;
    otherDoc.m_title = e.doc.m_title;
    otherDoc.m_recordTitle = e.doc.m_recordTitle;
    other.LoadRecord(otherDoc.m_recordTitle);
    const int updates = e.host.m_profileUpdates;
    other.RecordGame(8.0, 30, CCmdStat());  // the other one finishes first
    e.app.RecordGame(9.0, 31, CCmdStat());  // this one never reloaded since
    EXPECT_EQ(e.app.m_histStroke[0], 31);
    EXPECT_EQ(e.app.m_histStroke[1], 30);
    EXPECT_EQ(e.app.m_histStroke[2], 33);  // the game stored before both
    EXPECT_EQ(e.app.m_bestStroke, 30);     // the other's best counts
    EXPECT_EQ(e.host.m_profile[CQorvexApp::RecordSection(e.doc.m_recordTitle)]["histStroke2"],
              "30");
    EXPECT_EQ(e.host.m_profileUpdates, updates + 2);
    EXPECT_FALSE(e.host.m_profileUpdateOpen);
}

TEST_F(BadInput, AStoreThatCannotBeWrittenIsReportedAndTheGameIsKept) {
    e.host.m_profileWritable = false;
    e.host.m_boxes.clear();
    e.app.RecordGame(7.0, 25, CCmdStat());
    ASSERT_EQ(e.host.m_boxes.size(), 1u);
    EXPECT_EQ(e.host.m_boxes[0], "can't save the records: the settings store is read-only");
    EXPECT_EQ(e.app.m_histStroke[0], 25);  // shown in the dialogs all the same
    const std::string section = CQorvexApp::RecordSection(e.doc.m_recordTitle);
    EXPECT_EQ(e.host.m_profile[section]["histStroke1"], "33");  // the store as it was

    // Once the store takes writes again, the next game saves both.
    e.host.m_profileWritable = true;
    e.app.RecordGame(6.0, 24, CCmdStat());
    EXPECT_EQ(e.host.m_boxes.size(), 1u);
    auto& rec = e.host.m_profile[section];
    EXPECT_EQ(rec["histStroke1"], "24");
    EXPECT_EQ(rec["histStroke2"], "25");
    EXPECT_EQ(rec["histStroke3"], "33");
    EXPECT_EQ(rec["stroke"], "24");

    // Clearing the records reports a failed save the same way.
    e.host.m_profileWritable = false;
    e.host.m_yesNoAnswer = true;
    CRecordTexts texts = MakeRecordTexts(e.app, &e.doc);
    EXPECT_TRUE(ClearRecordWithQuestion(e.host, e.app, texts));
    ASSERT_EQ(e.host.m_boxes.size(), 3u);  // the question, then the failure
    EXPECT_EQ(e.host.m_boxes[2], "can't save the records: the settings store is read-only");
    EXPECT_EQ(rec["histStroke1"], "24");
}

TEST_F(BadInput, AnUnavailableClipboardIsReportedAndChangesNothing) {
    const CState before = Snap();
    const CRecordTexts texts = MakeRecordTexts(e.app, &e.doc);
    for (EClipboardResult r : {EClipboardResult::OpenFailed, EClipboardResult::SetFailed}) {
        e.host.m_boxes.clear();
        e.host.m_clipboardResult = r;
        EXPECT_FALSE(CopyRecordReport(e.host, texts));
        ASSERT_EQ(e.host.m_boxes.size(), 1u);
        EXPECT_EQ(e.host.m_boxes[0],
                  r == EClipboardResult::OpenFailed ? kOpenClipboardFailed : kSetClipboardFailed);
    }
    EXPECT_TRUE(Snap() == before);
}

}  // namespace
