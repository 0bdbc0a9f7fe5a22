// The exercise document: the built-in course, reading .qvx files, the play
// order, target positions, the goal test and the rank.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include "GameTestUtil.h"
#include "text/Dbcs.h"

namespace {

// GoogleTest builds a new fixture object for each test, so the engine's document, profile and
// random state and the temporary folder start afresh, and no test can lean on what another one
// loaded.
class DocTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the document exists when it gets its UTF-8
    // converter. The test of refused files takes the converter away again by setting m_utf8ToSjis
    // to null.
    DocTest() { UseConverter(e.doc); }
    CEngine e;
    CTempDir dir;

    // Everything a failed open must leave alone.
    struct CSnapshot {
        std::string title;
        int parTime, parStroke;
        bool edit;
        std::vector<int> order;
        std::vector<std::vector<std::string>> questions;
        std::vector<std::string> text, target;
        // The default comparison goes over the members declared above, so a new member is compared
        // without further work here, but it also has to be filled in Snap().
        friend bool operator==(const CSnapshot&, const CSnapshot&) = default;
    };
    // The values fill CSnapshot by position. parTime and parStroke are both int, so exchanging
    // them here would still compile. The result owns copies of the strings and lists, so it does
    // not follow later changes of the document.
    CSnapshot Snap() const {
        return {e.doc.m_title,
                e.doc.m_parTime,
                e.doc.m_parStroke,
                e.doc.m_editQuestion,
                e.doc.m_order,
                e.doc.m_questions.Blocks(),
                BufferLines(e.doc.m_text),
                BufferLines(e.doc.m_target)};
    }
};

// The bytes are spelled as escapes because the buffers hold Shift-JIS whatever encoding the source
// has. It is a std::string so that "//\t" + kNext below joins text and does not add pointers.
const std::string kNext =  // "次の単語の先頭に移動"
    "\x8E\x9F\x82\xCC\x92\x50\x8C\xEA\x82\xCC\x90\xE6\x93\xAA\x82\xC9\x88\xDA\x93\xAE";
const std::string kPrev =  // "前の単語の先頭に移動"
    "\x91\x4F\x82\xCC\x92\x50\x8C\xEA\x82\xCC\x90\xE6\x93\xAA\x82\xC9\x88\xDA\x93\xAE";

TEST_F(DocTest, BuiltInCourseHasItsTwentyThreeLinesAndAFinalEmptyLine) {
    // The record has to be in the profile before the course is loaded, since the load is what
    // reads it. The built-in course keeps its records in the section "record", while a file uses
    // "rec_" and its name.
    e.host.m_profile["record"]["stroke"] = "55";
    ASSERT_TRUE(e.doc.OnNewDocument());
    // 23 lines of code and then the final empty line at index 23. Index 11 is empty too but lies
    // inside the text, so it stays a possible target.
    const std::vector<std::string> want = {"//",
                                           "//\t" + kNext,
                                           "//",
                                           "void CViEditView::doCurWord(int cnt)",
                                           "{",
                                           "\tfor(int i=0; i<cnt; ++i) {",
                                           "\t\tif( !gotoNextWord(m_finalPos) )",
                                           "\t\t\tbreak;",
                                           "\t\tm_svCurColumn = m_finalPos.m_column;",
                                           "\t}",
                                           "}",
                                           "",
                                           "//",
                                           "//\t" + kPrev,
                                           "//",
                                           "void CViEditView::doCurBackWord(int cnt)",
                                           "{",
                                           "\tfor(int i=0; i<cnt; ++i) {",
                                           "\t\tif( !gotoPrevWord(m_finalPos) )",
                                           "\t\t\tbreak;",
                                           "\t\tm_svCurColumn = m_finalPos.m_column;",
                                           "\t}",
                                           "}",
                                           ""};
    EXPECT_EQ(BufferLines(e.doc.m_text), want);
    EXPECT_EQ(e.doc.m_title, "curMove");
    EXPECT_EQ(e.doc.m_parTime, 30);
    EXPECT_EQ(e.doc.m_parStroke, 80);
    EXPECT_FALSE(e.doc.m_editQuestion);
    EXPECT_EQ(e.app.m_bestStroke, 55);  // the records of "curMove" were loaded
}

TEST_F(DocTest, TargetsAvoidTheFinalLineAndSecondBytesAndNeverRepeat) {
    ASSERT_TRUE(e.doc.OnNewDocument());
    std::set<int> lines;
    // Loading the course has already set a target, so the first draw of the loop is checked
    // against that one as well.
    CTextPos prev = e.doc.m_targetPos;
    for (int i = 0; i < 3000; ++i) {
        e.doc.ChooseTarget();
        const CTextPos p = e.doc.m_targetPos;
        ASSERT_NE(p, prev);
        ASSERT_GE(p.m_line, 0);
        // Index 23 is the final empty line, so the largest line allowed is 22.
        ASSERT_LT(p.m_line, 23);
        std::string_view t = e.doc.m_text.GetLine(p.m_line);
        // An empty line offers column 0 alone. On other lines the column has to be on a byte of
        // the line, never after its last one.
        ASSERT_TRUE(t.empty() ? p.m_column == 0 : p.m_column < static_cast<int>(t.size()));
        ASSERT_NE(GetCharKind(t, p.m_column), 2) << "line " << p.m_line << " col " << p.m_column;
        lines.insert(p.m_line);
        prev = p;
    }
    // 3000 draws over 23 lines come to about 130 a line, enough for each line to turn up.
    EXPECT_EQ(lines.size(), 23u);  // every line but the final empty one is drawn
}

// Replays the expected draws on a second generator with the same seed, then compares both the
// position and the state of the generators afterwards.
TEST_F(DocTest, TargetDrawsFollowTheGeneratorInOrder) {
    // Line := r mod (N - 1), column := r mod len only for lines longer than
    // one byte, a second byte steps back; a repeat of the old position draws
    // again, and nothing else draws.
    FillBuffer(e.doc.m_text, {"abc", "\x82\xA0\x82\xA2", "", "q", "xy"});
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        // The target left by the previous seed is the position this draw must not repeat. It has
        // to be saved before ChooseTarget() overwrites it.
        const CTextPos old = e.doc.m_targetPos;
        CCrtRandom ref(seed);
        e.host.m_random.Seed(seed);
        e.doc.ChooseTarget();
        CTextPos want;
        do {
            // The divisor is N - 1 = 5: the five lines filled in above, without the final empty
            // one that makes N = 6.
            const int line = ref.Next() % 5;
            std::string_view t = e.doc.m_text.GetLine(line);
            // The generator is called for the column only if the line has at least two bytes. For
            // "" and "q" the column is 0 and no number is used up, which matters for the draws
            // that follow.
            int col = t.size() > 1 ? ref.Next() % static_cast<int>(t.size()) : 0;
            if (GetCharKind(t, col) == 2) --col;
            want = CTextPos(line, col);
        } while (want == old);
        ASSERT_EQ(e.doc.m_targetPos, want) << seed;
        // Equal next values show that both generators were called equally often. A surplus draw in
        // ChooseTarget() would pass the position check but shift what a seed gives from here on.
        ASSERT_EQ(e.host.m_random.Next(), ref.Next()) << seed;
    }
}

// The target already is the one position there is, so drawing until it differs would never end.
// That the call returns at all is part of the test. The texts are one byte, one double-byte
// character, an empty line and no lines.
TEST_F(DocTest, ATextWithOnePossiblePositionTakesItAtOnce) {
    for (const std::vector<std::string>& text :
         {std::vector<std::string>{"x"}, {"\x82\xA0"}, {""}, std::vector<std::string>{}}) {
        FillBuffer(e.doc.m_text, text);
        e.doc.m_targetPos = CTextPos(0, 0);
        e.doc.ChooseTarget();
        EXPECT_EQ(e.doc.m_targetPos, CTextPos(0, 0));
    }
}

TEST_F(DocTest, ReadsTheExampleEditingQuestion) {
    // Stored before the file is opened, because opening it is what fetches the records. The
    // section name is "rec_" followed by the file name.
    e.host.m_profile["rec_lesson1.qvx"]["stroke"] = "17";
    const std::string path =
        dir.Write("lesson1.qvx",
                  FileOf({"time=40", "stroke=25", "", "<int a=1;", ">int a = 1;", " return a;"}));
    ASSERT_TRUE(e.doc.OnOpenDocument(path));
    EXPECT_EQ(e.doc.m_title, "lesson1.qvx");
    EXPECT_EQ(e.doc.m_parTime, 40);
    EXPECT_EQ(e.doc.m_parStroke, 25);
    EXPECT_TRUE(e.doc.m_editQuestion);
    // The line marked with a space goes into both texts, the '<' line only into the start and the
    // '>' line only into the target. The markers are dropped and a final empty line is added.
    EXPECT_EQ(BufferLines(e.doc.m_text), (std::vector<std::string>{"int a=1;", "return a;", ""}));
    EXPECT_EQ(BufferLines(e.doc.m_target),
              (std::vector<std::string>{"int a = 1;", "return a;", ""}));
    // With a single question the order is {0} whatever the shuffle draws.
    EXPECT_EQ(e.doc.m_order, std::vector<int>{0});
    EXPECT_EQ(e.app.m_bestStroke, 17);
    EXPECT_TRUE(e.host.m_boxes.empty());
}

// A value is read as a leading integer: blanks before it are skipped, reading stops at the first
// other character, no digits give 0, and a number too large stops at 2147483647. So "12abc" gives
// 12. Keys match exactly and from the start of the line, and the last of two equal keys counts.
TEST_F(DocTest, HeaderValuesFollowTheCConversionRules) {
    struct Case {
        std::vector<std::string> header;
        int time, stroke;
    };
    const Case cases[] = {
        {{"time="}, 0, 80},
        {{"time= 12"}, 12, 80},
        {{"Time=5", "STROKE=9"}, 30, 80},
        {{"time=5", "time=7"}, 7, 80},
        {{"stroke=-3x", "time=12abc"}, 12, -3},
        {{" time=5", "comment", "stroke=99999999999"}, 30, 2147483647},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so that 30 and 80 are the defaults and not values left by
        // the case before.
        CEngine fresh;
        std::vector<std::string> lines = c.header;
        // The empty line ends the header and " a" is a question. Without one the file would be
        // refused before its par values could be checked.
        lines.insert(lines.end(), {"", " a"});
        ASSERT_TRUE(fresh.doc.OnOpenDocument(dir.Write("h.qvx", FileOf(lines))));
        EXPECT_EQ(fresh.doc.m_parTime, c.time) << c.header[0];
        EXPECT_EQ(fresh.doc.m_parStroke, c.stroke) << c.header[0];
    }
}

TEST_F(DocTest, BlocksAreRunsOfNonEmptyLinesAndTheFirstRunIsTheHeader) {
    // No empty line first: the first block is read as header and dropped.
    ASSERT_TRUE(e.doc.OnOpenDocument(dir.Write(
        "b.qvx", FileOf({" first", "", "", " second", "#comment", "", " third", "", ""}))));
    // The run before the first empty line is the header, which leaves two blocks. Several empty
    // lines in a row, or at the end, do not make empty blocks.
    ASSERT_EQ(e.doc.GetQuestionCount(), 2);
    // Blocks are kept with their markers, and a line with an unknown marker is kept too. It is
    // sorted out when the question is loaded, as the text below shows.
    EXPECT_EQ(e.doc.m_questions[0], (std::vector<std::string>{" second", "#comment"}));
    EXPECT_EQ(e.doc.m_questions[1], (std::vector<std::string>{" third"}));
    // Names the block to load, so that the checks do not depend on which question the open put up
    // first.
    e.doc.LoadQuestion(0);
    EXPECT_FALSE(e.doc.m_editQuestion);
    EXPECT_EQ(BufferLines(e.doc.m_text), (std::vector<std::string>{"second", ""}));
}

// Without '<' or '>' lines it is no editing question, and without ' ' or '<' lines nothing goes
// into the text but the final empty line.
TEST_F(DocTest, ABlockOfOtherMarkersIsACursorQuestionOverAnEmptyText) {
    ASSERT_TRUE(e.doc.OnOpenDocument(dir.Write("o.qvx", FileOf({"", "#x", "*y"}))));
    EXPECT_FALSE(e.doc.m_editQuestion);
    EXPECT_EQ(BufferLines(e.doc.m_text), std::vector<std::string>{""});
}

TEST_F(DocTest, AFileWithoutQuestionsIsRefusedWithTheHeaderRule) {
    // A good file is opened first, so that a refused one has a title, an order and questions it
    // could damage. Its header is empty, which is why the par time below is still 30.
    ASSERT_TRUE(e.doc.OnOpenDocument(dir.Write("one.qvx", FileOf({"", "<a", ">b"}))));
    // Empty, header only, and a block taken as the header because the file
    // does not begin with an empty line.
    const std::vector<std::string> files[] = {{}, {"time=9", "stroke=3"}, {"<a", ">b"}};
    for (const auto& lines : files) {
        const auto before = Snap();
        const std::string title = e.doc.m_title;
        // Emptied on each round, so that the size of 1 below means exactly one message for this
        // file.
        e.host.m_boxes.clear();
        const std::string path = dir.Write("none.qvx", FileOf(lines));
        EXPECT_FALSE(e.doc.OnOpenDocument(path));
        ASSERT_EQ(e.host.m_boxes.size(), 1u);
        const std::string& box = e.host.m_boxes[0];
        // rfind with position 0 can match only at the start, so this tests a prefix without
        // searching the rest.
        EXPECT_EQ(box.rfind("can't open '" + path + "': it holds no question", 0), 0u) << box;
        EXPECT_NE(box.find("header ends at the first empty line"), std::string::npos) << box;
        EXPECT_NE(box.find("begins with an empty line"), std::string::npos) << box;
        EXPECT_TRUE(Snap() == before);
        EXPECT_EQ(e.doc.m_title, title);
        EXPECT_EQ(e.doc.m_parTime, 30);
    }
}

TEST_F(DocTest, LineEndsByteOrderMarkAndUtf8) {
    // CR LF ends, no final line end.
    ASSERT_TRUE(e.doc.OnOpenDocument(dir.Write("crlf.qvx", "time=3\r\n\r\n<a b\r\n>ab")));
    EXPECT_EQ(e.doc.m_parTime, 3);
    EXPECT_EQ(BufferLines(e.doc.m_text), (std::vector<std::string>{"a b", ""}));
    EXPECT_EQ(BufferLines(e.doc.m_target), (std::vector<std::string>{"ab", ""}));
    // UTF-8 with a byte-order mark becomes Shift-JIS.
    ASSERT_TRUE(e.doc.OnOpenDocument(
        dir.Write("u8.qvx", "\xEF\xBB\xBFtime=4\n\n<\xE3\x81\x82\n>\xE3\x81\x84\n")));
    // The byte-order mark has to go before the header is read. Otherwise the first line would
    // begin with its three bytes and not match "time=".
    EXPECT_EQ(e.doc.m_parTime, 4);
    EXPECT_EQ(BufferLines(e.doc.m_text), (std::vector<std::string>{"\x82\xA0", ""}));
    EXPECT_EQ(BufferLines(e.doc.m_target), (std::vector<std::string>{"\x82\xA2", ""}));
    // Shift-JIS stays byte for byte.
    ASSERT_TRUE(e.doc.OnOpenDocument(dir.Write("sj.qvx", "\n<\x82\xA0\x95\x5C\n>\x83\x5C\n")));
    // The second byte of the last character is 0x5C, a backslash in ASCII. It has to stay part of
    // its character, as it does in the target.
    EXPECT_EQ(BufferLines(e.doc.m_text), (std::vector<std::string>{"\x82\xA0\x95\x5C", ""}));
    EXPECT_EQ(BufferLines(e.doc.m_target), (std::vector<std::string>{"\x83\x5C", ""}));
}

TEST_F(DocTest, BadFilesAreRefusedWithAMessageAndChangeNothing) {
    // Two questions with a par time of their own, so that the snapshots hold more than default
    // values.
    ASSERT_TRUE(e.doc.OnOpenDocument(
        dir.Write("good.qvx", FileOf({"time=5", "", "<a", ">b", "", "<c", ">d"}))));
    std::filesystem::create_directories(dir.Path("folder.qvx"));
    const std::string big = dir.Path("big.qvx");
    { std::ofstream(big, std::ios::binary) << "x"; }
    // One byte is written and the file is then stretched to one byte over the limit, which needs
    // no large write. The stretch reads as NUL bytes, so the expected message about the size also
    // shows that the size is tested before the content.
    std::filesystem::resize_file(big, CQorvexDoc::kMaxFileBytes + 1);
    struct Case {
        std::string path;
        std::string message;  // expected start of the message
    };
    const Case cases[] = {
        {dir.Path("missing.qvx"), "can't open '" + dir.Path("missing.qvx") + "': No such file"},
        {dir.Path("folder.qvx"), "can't open '" + dir.Path("folder.qvx") + "': it is a directory"},
        {big, "can't open '" + big + "': the file is larger than"},
        {dir.Write("nul.qvx", std::string("time=1\n\n<a\0b\n", 13)),
         "can't read '" + dir.Path("nul.qvx") + "': line 3 holds a NUL"},
        {dir.Write("lead.qvx", "time=1\n\n<a\x82\n"),
         "can't read '" + dir.Path("lead.qvx") + "': line 3 holds a byte sequence"},
        {dir.Write("cr.qvx", "time=1\n\n<a\rb\n"),
         "can't read '" + dir.Path("cr.qvx") + "': line 3 holds a carriage return"},
        {dir.Write("emoji.qvx", "\n<a\n>\xF0\x9F\x98\x80\n"),
         "can't read '" + dir.Path("emoji.qvx") +
             "': line 3 holds a character that has no Shift-JIS form"},
    };
    for (const Case& c : cases) {
        // Taken again for each case, so a refusal that changes something is blamed on the file
        // that caused it.
        const auto before = Snap();
        e.host.m_boxes.clear();
        EXPECT_FALSE(e.doc.OnOpenDocument(c.path)) << c.path;
        ASSERT_EQ(e.host.m_boxes.size(), 1u) << c.path;
        EXPECT_EQ(e.host.m_boxes[0].substr(0, c.message.size()), c.message);
        EXPECT_TRUE(Snap() == before) << c.path;
    }
    // Without a converter a UTF-8 file with non-ASCII text is refused too.
    e.doc.m_utf8ToSjis = nullptr;
    // Cleared, since the last case of the loop has left its message there.
    e.host.m_boxes.clear();
    EXPECT_FALSE(e.doc.OnOpenDocument(dir.Write("u.qvx", "\n<\xE3\x81\x82\n")));
    ASSERT_EQ(e.host.m_boxes.size(), 1u);
    EXPECT_NE(e.host.m_boxes[0].find("UTF-8"), std::string::npos);
    EXPECT_EQ(e.doc.m_title, "good.qvx");
}

TEST_F(DocTest, LongLinesAndLargeFilesLoad) {
    const std::string longLine(100000, 'w');
    ASSERT_TRUE(e.doc.OnOpenDocument(dir.Write("long.qvx", "\n<" + longLine + "\n>x\n")));
    EXPECT_EQ(e.doc.m_text.GetLine(0), longLine);
    // About 50 MB: 50,000 questions of 1,000 bytes.
    std::string data = "time=1\n\n";
    // A block is 1 + 496 + 2 + 496 + 2 = 997 bytes, so about 50,150 of them fill 50,000,000 bytes.
    // The check for more than 49,000 leaves some room.
    const std::string block = "<" + std::string(496, 'a') + "\n>" + std::string(496, 'b') + "\n\n";
    while (data.size() < 50u * 1000 * 1000)
        data += block;
    ASSERT_TRUE(e.doc.OnOpenDocument(dir.Write("large.qvx", data)));
    EXPECT_GT(e.doc.GetQuestionCount(), 49000);
    // The questions are all alike, so this holds whichever one the shuffled order puts first.
    EXPECT_EQ(e.doc.m_text.GetLine(0).size(), 496u);
}

// A UTF-8 file of several megabytes converts a piece at a time: the text is
// what converting it whole gives, across pieces cut after a line break and
// inside a line longer than a piece (never inside a character), and a
// character without a Shift-JIS form far into the file names its own line.
TEST_F(DocTest, LargeUtf8FilesConvertAsAWhole) {
    const std::string a = "\xE3\x81\x82";  // あ, two bytes in Shift-JIS
    // The leading empty line makes the header empty, so what follows belongs to one question.
    std::string utf8 = "\n";
    for (int i = 0; i < 40000; ++i)
        utf8 += "<" + std::to_string(i) + " " + a + a + "x" + a + "\n";
    // Three bytes a character after "<x": a piece of 2^20 bytes would end
    // inside one.
    std::string longLine = "x";
    while (longLine.size() < 3u * 1000 * 1000)
        longLine += a;
    utf8 += "<" + longLine + "\n>" + a + "\n";
    std::string whole;
    size_t bad = 0;
    // The reference result: the same bytes converted in one call, which the pieces put together
    // have to equal.
    ASSERT_TRUE(Utf8ToCp932(utf8, whole, &bad));
    ASSERT_TRUE(e.doc.OnOpenDocument(dir.Write("big-utf8.qvx", utf8)));
    // Rebuilds the file from the loaded texts: the empty header line, then the marker in front of
    // each line. The loop stops before the final empty line, which is not in the file.
    std::string loaded = "\n";
    for (int n = 0; n + 1 < e.doc.m_text.GetLineCount(); ++n)
        loaded += "<" + std::string(e.doc.m_text.GetLine(n)) + "\n";
    loaded += ">" + std::string(e.doc.m_target.GetLine(0)) + "\n";
    // Compared as a bool, so that a failure does not print strings of several megabytes.
    EXPECT_TRUE(loaded == whole);
    // One empty line, 40,000 numbered ones, the long line and the target line make 40,003, so the
    // line added here is number 40,004.
    const std::string emoji = utf8 + "<" + a + "\xF0\x9F\x98\x80\n";
    e.host.m_boxes.clear();
    EXPECT_FALSE(e.doc.OnOpenDocument(dir.Write("emoji-late.qvx", emoji)));
    ASSERT_EQ(e.host.m_boxes.size(), 1u);
    EXPECT_NE(e.host.m_boxes[0].find("': line 40004 holds a character that has no Shift-JIS form"),
              std::string::npos)
        << e.host.m_boxes[0];
}

TEST_F(DocTest, ShuffleMakesExactlyAThousandExchanges) {
    e.doc.m_questions.assign(7, {" x"});
    e.host.m_random.Seed(3);
    e.doc.ShuffleOrder();
    CCrtRandom ref(3);
    std::vector<int> want = {0, 1, 2, 3, 4, 5, 6};
    for (int k = 0; k < 1000; ++k) {
        // Two statements, so that the first number drawn is certainly a. As arguments of one call
        // their order would not be fixed by the language.
        const int a = ref.Next() % 7;
        const int b = ref.Next() % 7;
        // If a equals b nothing moves, but the pair still counts as one of the thousand.
        std::swap(want[a], want[b]);
    }
    EXPECT_EQ(e.doc.m_order, want);
    EXPECT_EQ(e.host.m_random.Next(), ref.Next());  // no draw more, no draw less
    // One question: still 2000 draws, order 0.
    e.doc.m_questions.assign(1, {" x"});
    // Both generators have made the same number of calls up to here, so the comparison goes on
    // without a new seed.
    e.doc.ShuffleOrder();
    for (int k = 0; k < 2000; ++k)
        ref.Next();
    EXPECT_EQ(e.doc.m_order, std::vector<int>{0});
    EXPECT_EQ(e.host.m_random.Next(), ref.Next());
    // None: the order becomes absent.
    e.doc.ClearQuestions();
    // With no questions there is nothing to take a remainder by, so the shuffle must not reach its
    // draws.
    e.doc.ShuffleOrder();
    EXPECT_TRUE(e.doc.m_order.empty());
}

TEST_F(DocTest, NextQuestionWalksTheOrderAndClearsTheUndoHistory) {
    e.doc.m_questions = {{"<q0"}, {"<q1"}, {"<q2"}};
    // The order holds question indexes: the first question shown is index 2, then 0, then 1.
    e.doc.m_order = {2, 0, 1};
    e.doc.FirstQuestion();
    EXPECT_EQ(e.doc.m_text.GetLine(0), "q2");
    // Gives the history one record, so that the count of 0 after the next question proves it was
    // cleared.
    e.doc.m_undo.Add(std::make_unique<CInsertRecord>(0, CTextPos(0, 0), CTextPos(0, 1)));
    ASSERT_TRUE(e.doc.NextQuestion());
    EXPECT_EQ(e.doc.m_undo.GetRecordCount(), 0);
    EXPECT_EQ(e.doc.m_text.GetLine(0), "q0");
    ASSERT_TRUE(e.doc.NextQuestion());
    EXPECT_EQ(e.doc.m_text.GetLine(0), "q1");
    EXPECT_FALSE(e.doc.NextQuestion());
    EXPECT_EQ(e.doc.m_text.GetLine(0), "q1");  // nothing loaded past the end
    e.doc.LoadQuestion(3);                     // out of range: nothing
    EXPECT_EQ(e.doc.m_text.GetLine(0), "q1");
}

TEST_F(DocTest, GoalIsAnExactLineByLineMatch) {
    struct Case {
        std::vector<std::string> text, target;
        bool goal;
    };
    // The failing pairs differ in one thing each: a line too many, a line missing, a blank at the
    // end, the case of a letter, and a tab against four spaces. None of these is forgiven.
    const Case cases[] = {
        {{"a", "b"}, {"a", "b"}, true}, {{"a", "b", "c"}, {"a", "b"}, false},
        {{"a"}, {"a", "b"}, false},     {{"a ", "b"}, {"a", "b"}, false},
        {{"A"}, {"a"}, false},          {{"\ta"}, {"    a"}, false},
    };
    for (const Case& c : cases) {
        FillBuffer(e.doc.m_text, c.text);
        FillBuffer(e.doc.m_target, c.target);
        EXPECT_EQ(e.doc.IsGoalReached(), c.goal) << c.text[0];
    }
    // With m_noTarget set even two equal texts do not count as reached.
    e.doc.m_noTarget = true;
    FillBuffer(e.doc.m_text, {"a"});
    FillBuffer(e.doc.m_target, {"a"});
    EXPECT_FALSE(e.doc.IsGoalReached());
}

TEST_F(DocTest, RankOfTheWorkedExamples) {
    struct Case {
        double time, stroke;
        const char* rank;
    };
    const Case cases[] = {
        {30, 80, "\x8F\x89\x92\x69"},                      // 初段
        {31, 81, "\x88\xEA\x8B\x89"},                      // 一級
        {25, 60, "\x93\xF1\x92\x69"},                      // 二段
        {60, 160, "\x8E\xB5\x8B\x89"},                     // 七級
        {10, 20, "\x96\xBC\x90\x6C"},                      // 名人
        {2147483647.0, 2147483647.0, "\x8F\x5C\x8B\x89"},  // 十級
    };
    // Loads the built-in course for its par values of 30 and 80, against which the table is worked
    // out. Averages exactly at par give the first dan rank, and one above par in both gives the
    // first kyu rank.
    ASSERT_TRUE(e.doc.OnNewDocument());
    for (const Case& c : cases)
        EXPECT_EQ(e.doc.GetRankName(c.time, c.stroke), c.rank) << c.time << " " << c.stroke;
}

TEST_F(DocTest, RankEndsForParsAndAveragesOfZeroOrBelow) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int parTime, parStroke;
        double time, stroke;
        const char* rank;
    };
    // A par of zero or below has to give a rank without dividing by it. If the averages are zero
    // as well, the best rank wins over the worst. Comparisons with NaN are false, and the row with
    // it expects the best rank.
    const Case cases[] = {
        {0, 80, 30, 80, "\x8F\x5C\x8B\x89"},  // slower than a par of 0: worst rank
        {-5, -5, 30, 80, "\x8F\x5C\x8B\x89"},
        {30, 80, 0, 0, "\x96\xBC\x90\x6C"},  // averages of 0: best rank
        {30, 80, -1, 80, "\x96\xBC\x90\x6C"},
        {0, 0, 0, 0, "\x96\xBC\x90\x6C"},
        {30, 80, inf, inf, "\x8F\x5C\x8B\x89"},
        {30, 80, nan, 80, "\x96\xBC\x90\x6C"},
    };
    for (const Case& c : cases) {
        e.doc.m_parTime = c.parTime;
        e.doc.m_parStroke = c.parStroke;
        EXPECT_EQ(e.doc.GetRankName(c.time, c.stroke), c.rank) << c.parTime << " " << c.time;
    }
}

}  // namespace

namespace {

// A question of runs of every kind, several blocks of text long.
std::vector<std::string> LongQuestion() {
    // 100 shared lines, 80 start lines, a solution line and 80 target lines. Start and target thus
    // have 180 lines each, and the '=' line between the runs belongs to neither.
    std::vector<std::string> block;
    for (int n = 0; n < 100; ++n)
        block.push_back("   both " + std::to_string(n));
    for (int n = 0; n < 80; ++n)
        block.push_back("<\tstart " + std::to_string(n));
    block.push_back("=dd");
    for (int n = 0; n < 80; ++n)
        block.push_back(">  target " + std::to_string(n));
    return block;
}

// Works out the expected text apart from the document: lines whose marker is in kinds, in file
// order and without it. Kinds " <" give the start text and " >" the target.
std::vector<std::string> LinesOfKind(const std::vector<std::string>& block, const char* kinds) {
    std::vector<std::string> out;
    for (const std::string& l : block)
        if (!l.empty() && std::string_view(kinds).find(l[0]) != std::string_view::npos)
            out.push_back(l.substr(1));
    // The document's buffers end with an empty line, so the expected lists need it too.
    out.emplace_back();
    return out;
}

}  // namespace

// A question's texts show the course's lines without a copy of their own:
// keys edit them as they edit a text loaded line by line, a retry loads the
// lines as the file has them again, and the texts stay readable and
// editable when the course is cleared or replaced under them.
TEST_F(DocTest, AQuestionsTextsEditAsCopiesAndOutliveTheCourse) {
    const std::vector<std::string> block = LongQuestion();
    std::vector<std::string> file = {"time=5", ""};
    file.insert(file.end(), block.begin(), block.end());
    ASSERT_TRUE(e.doc.OnOpenDocument(dir.Write("long.qvx", FileOf(file))));
    const std::vector<std::string> start = LinesOfKind(block, " <");
    const std::vector<std::string> target = LinesOfKind(block, " >");
    ASSERT_EQ(BufferLines(e.doc.m_text), start);
    ASSERT_EQ(BufferLines(e.doc.m_target), target);

    CEngine held;
    // The last element is left off because Load() is given the lines without the final empty one.
    // With it the two engines would differ by a line from the start.
    held.Load(std::vector<std::string>(start.begin(), start.end() - 1));
    const char* const keys[] = {
        "dd", "70Gp",  "3J",    ">>",          "150G<<", ":g/both 1/d<CR>", ":%s/start/S/<CR>", "u",
        "u",  "<C-r>", "G5kdG", "1G99Ox<Esc>", "uu"};
    e.Keys("g");
    ASSERT_TRUE(e.game->m_playing);
    // Starting the game may have moved the cursor of the first engine, so both are set to the same
    // place before the keys are compared.
    e.SetCursor(0, 0);
    held.SetCursor(0, 0);
    for (const char* k : keys) {
        SCOPED_TRACE(k);
        e.Keys(k);
        held.Keys(k);
        // Compared after each entry and not just at the end, so the first command that goes apart
        // is the one named in the trace.
        ASSERT_EQ(e.Lines(), held.Lines());
        ASSERT_EQ(e.Cursor(), held.Cursor());
    }
    // The " both" lines are shown by the start text and the target alike, so an edit that wrote
    // into the shared lines would show up here.
    EXPECT_EQ(BufferLines(e.doc.m_target), target);

    // A retry shows the file's lines again.
    e.doc.LoadQuestion(0);
    EXPECT_EQ(BufferLines(e.doc.m_text), start);

    // The course goes while the texts still show its lines.
    e.Keys("5Gx");
    // Saved after the edit, so the text now mixes a changed line with lines still shown from the
    // course when that is cleared.
    const std::vector<std::string> edited = BufferLines(e.doc.m_text);
    e.doc.ClearQuestions();
    e.doc.m_questions = {{" other"}};
    EXPECT_EQ(BufferLines(e.doc.m_text), edited);
    EXPECT_EQ(BufferLines(e.doc.m_target), target);
    e.Keys("Gdd1Gdd");
    EXPECT_EQ(e.doc.m_text.GetLine(0), start[1]);
    EXPECT_EQ(e.doc.m_text.GetLineCount(), static_cast<int>(edited.size()) - 2);
}

// The question list keeps a course's lines as read (marker first) or a
// text's lines of one kind without markers; either reads the same, and
// lines added to a list that a text or a copy shows go to a copy of it.
TEST_F(DocTest, QuestionListKindsAndRunsAndCopiesOnAdd) {
    CQuestionList list;
    list.AddBlock();
    CLineList own;
    for (const char* l : {"one", "", "three"})
        own.Append(l);
    // The list is moved in, so own must not be used after this call.
    list.AddLines('<', std::move(own));
    list.AddLine("=x");
    list.AddLine(" both");
    CLineList target;
    target.Append("t");
    list.AddLines('>', std::move(target));
    // Lines added without a marker read back with one, and the empty line becomes "<" alone. It
    // still counts as a line.
    EXPECT_EQ(list[0], (CQuestionList::Block{"<one", "<", "<three", "=x", " both", ">t"}));
    ASSERT_EQ(list.LineCount(0), 6u);
    EXPECT_EQ(list.Kind(0, 1), '<');
    EXPECT_EQ(list.Text(0, 1), "");
    EXPECT_EQ(list.Kind(0, 3), '=');
    EXPECT_EQ(list.Text(0, 3), "x");
    std::string kinds;
    // Each run is written out as its marker repeated m_count times. The check therefore fixes the
    // markers in their order but not how the list splits them into runs.
    for (const CQuestionList::CRun& r : list.Runs(0))
        kinds += std::string(r.m_count, r.m_kind);
    EXPECT_EQ(kinds, "<<<= >");

    e.doc.m_questions = list;
    e.doc.LoadQuestion(0);
    EXPECT_EQ(BufferLines(e.doc.m_text),
              (std::vector<std::string>{"one", "", "three", "both", ""}));
    EXPECT_EQ(BufferLines(e.doc.m_target), (std::vector<std::string>{"both", "t", ""}));
    // Lines added to the list the texts show: the texts keep theirs.
    CQuestionList copy = e.doc.m_questions;
    // Goes to the end of the last block, here block 0. The copy's first block keeps its six lines,
    // and so does the list both came from.
    e.doc.m_questions.AddLine(" added");
    copy.AddBlock();
    copy.AddLine("<new");
    EXPECT_EQ(BufferLines(e.doc.m_target), (std::vector<std::string>{"both", "t", ""}));
    EXPECT_EQ(list[0].size(), 6u);
    EXPECT_EQ(e.doc.m_questions[0].back(), " added");
    EXPECT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[0].size(), 6u);
}
