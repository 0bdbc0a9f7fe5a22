// Every course of the library: its header names it and gives par values, the
// document loads it, and every reference solution of its editing questions,
// typed from line 1 column 0, reaches the question's target. A course that
// breaks names its file, question and keys here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "GameTestUtil.h"
#include "game/CourseLibrary.h"
#include "game/Rank.h"
#include "game/RouteSolver.h"
#include "sys/Cp932.h"

namespace {

// Checks the shipped courses by reading each file twice, once through the engine's own document
// loader and once through ReadBlocks, a small separate parser. The CBlock values it returns tell
// the tests which questions are editing ones, supply the keys to type into a fresh CEngine, and
// mark the cursor questions whose drawn targets go to the route solver. The remaining tests cover
// the order of courses, ranks read back from saved records, the next-course message and the folder
// search. Two of them write under fixed names in the temporary directory and remove what they
// wrote at the end.
struct CBlock {
    // start and target hold CP932 text, while solutions keep the bytes of the file, since they are
    // typed as keys and not compared with document text.
    std::vector<std::string> start, target, solutions;
    // Set by a single '<' or '>' line. A block of only ' ' lines has equal start and target and
    // counts as a cursor question.
    bool editing = false;
};

// The question blocks of a course file, with their reference solutions (the
// lines marked '='), in file order.
std::vector<CBlock> ReadBlocks(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    // Skips the header, which ends at the first empty line. A file that can't be opened fails here
    // at once and yields no blocks.
    while (std::getline(in, line) && !line.empty()) {
    }
    std::vector<CBlock> blocks;
    CBlock cur;
    bool open = false;
    // Stores the block only if it had a line, so several blank lines in a row make no empty
    // questions. Resetting cur keeps lines of one question out of the next.
    auto flush = [&] {
        if (open) blocks.push_back(cur);
        cur = CBlock{};
        open = false;
    };
    while (std::getline(in, line)) {
        if (line.empty()) {
            flush();
            continue;
        }
        open = true;
        std::string sjis;
        EXPECT_TRUE(Utf8ToCp932(line.substr(1), sjis)) << path << ": " << line;
        // Line[0] exists because empty lines were handled above. For example "<abc", ">bc" and
        // "=x" give start {abc}, target {bc}, solutions {x} and editing true.
        switch (line[0]) {
            case ' ':
                cur.start.push_back(sjis), cur.target.push_back(sjis);
                break;
            case '<':
                cur.start.push_back(sjis), cur.editing = true;
                break;
            case '>':
                cur.target.push_back(sjis), cur.editing = true;
                break;
            case '=':
                cur.solutions.push_back(line.substr(1));
                break;
            default:
                break;
        }
    }
    // The last question may end at the end of the file with no blank line after it.
    flush();
    return blocks;
}

std::vector<CCourseInfo> Library() {
    return ListCourses(QORVEX_COURSES_DIR);
}

// Matches the game's plain function hook, so the counter has to travel through the context
// pointer, which must point to an int.
void CountSolved(void* context) {
    ++*static_cast<int*>(context);
}

TEST(CourseLibrary, EveryCourseIsNamedHasParValuesAndLoads) {
    const std::vector<CCourseInfo> courses = Library();
    ASSERT_GE(courses.size(), 20u);
    for (const CCourseInfo& c : courses) {
        SCOPED_TRACE(c.m_fileName);
        EXPECT_NE(c.m_title, c.m_fileName) << "no title= line";
        EXPECT_GT(c.m_parTime, 0);
        EXPECT_GT(c.m_parStroke, 0);
        CEngine e;
        // The converter has to be in place before OnOpenDocument, which is called next on the same
        // document.
        e.doc.m_utf8ToSjis = [](std::string_view u, std::string& s, size_t* bad) {
            return Utf8ToCp932(u, s, bad);
        };
        // The streamed message is evaluated only when the check fails, so back() isn't called on
        // an empty list after a good load.
        EXPECT_TRUE(e.doc.OnOpenDocument(c.m_path)) << e.host.m_boxes.back();
        const std::vector<CBlock> blocks = ReadBlocks(c.m_path);
        EXPECT_GE(blocks.size(), 1u);
        for (size_t q = 0; q < blocks.size(); ++q) {
            if (blocks[q].editing) {
                EXPECT_FALSE(blocks[q].solutions.empty())
                    << "question " << q + 1 << " has no solution";
            }
        }
    }
}

TEST(CourseLibrary, EveryReferenceSolutionReachesItsTarget) {
    for (const CCourseInfo& c : Library()) {
        const std::vector<CBlock> blocks = ReadBlocks(c.m_path);
        for (size_t q = 0; q < blocks.size(); ++q) {
            for (const std::string& keys : blocks[q].solutions) {
                // A new engine for each solution, so text and cursor left by one can't help or
                // spoil the next.
                CEngine e;
                e.Load(blocks[q].start, true, blocks[q].target);
                int solved = 0;
                e.game->m_solvedHook = &CountSolved;
                e.game->m_solvedHookContext = &solved;
                e.Keys(keys);
                // Exactly one call is wanted: 0 means the keys missed the target, 2 or more that
                // the hook fired again.
                EXPECT_EQ(solved, 1) << c.m_fileName << " question " << q + 1 << " keys " << keys;
            }
        }
    }
}

TEST(CourseLibrary, TheNextCourseFollowsTheCurriculumAndRanksComeFromTheRecords) {
    const std::vector<CCourseInfo> courses = Library();
    ASSERT_GE(courses.size(), 2u);
    const CCourseInfo* next = NextCourse(courses, courses[0].m_fileName);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->m_fileName, courses[1].m_fileName);
    EXPECT_EQ(NextCourse(courses, courses.back().m_fileName), nullptr);
    EXPECT_EQ(NextCourse(courses, "not-a-course.qvx"), nullptr);

    CRecordingHost host;
    const CCourseInfo& c = courses[0];
    EXPECT_EQ(CourseRank(host, c.m_fileName, c.m_path, 40, 60), "-----");
    CQorvexApp app(host);
    CQorvexDoc doc(app, host);
    UseConverter(doc);
    app.m_pDoc = &doc;
    ASSERT_TRUE(doc.OnOpenDocument(c.m_path));
    CCmdStat stat;
    app.AddHistory(30, 20.0, stat);  // well under par: a dan rank
    app.SaveRecord();
    const std::string rank = CourseRank(host, c.m_fileName, c.m_path, 40, 60);
    EXPECT_NE(rank, "-----");
    // Another file of the same name has a rank of its own.
    EXPECT_EQ(CourseRank(host, c.m_fileName, c.m_path + ".elsewhere", 40, 60), "-----");
    // Records a store kept under the file name alone count until a load of
    // the course takes them over.
    CRecordingHost old;
    old.m_profile = host.m_profile;
    old.m_profile[CQorvexApp::RecordSection(c.m_fileName)] =
        old.m_profile[CQorvexApp::RecordSection(doc.m_recordTitle)];
    old.m_profile.erase(CQorvexApp::RecordSection(doc.m_recordTitle));
    EXPECT_EQ(CourseRank(old, c.m_fileName, c.m_path, 40, 60), rank);
    EXPECT_TRUE(IsDanRank(RankIndex(20.0, 30, 40, 60)));
    EXPECT_FALSE(IsDanRank(RankIndex(80.0, 120, 40, 60)));
}

}  // namespace

namespace {

// A one-question course with the given par values, written to a temporary file.
std::string WriteCourse(const char* name, int parTime, int parStroke) {
    const std::filesystem::path p = std::filesystem::temp_directory_path() / name;
    // The stream is closed when it goes out of scope on return, so the file is complete before the
    // caller opens it.
    std::ofstream out(p);
    out << "title=t\ntime=" << parTime << "\nstroke=" << parStroke << "\n\n<abc\n>bc\n";
    return p.string();
}

// "次のコース: " in Shift-JIS.
const char kNextCourseWords[] = "\x8E\x9F\x82\xCC\x83\x52\x81\x5B\x83\x58";

TEST(CourseLibrary, AGameThatReachesADanRankNamesTheNextCourse) {
    struct Case {
        int parTime, parStroke;
        const char* next;
        bool hint;
    } cases[] = {
        {30, 10, "NEXT", true},  // one keystroke against a par of ten
        {30, 10, "", false},     // not a library course
        {1, 1, "NEXT", false},   // far over par: a kyu rank
    };
    for (const Case& c : cases) {
        const std::string file = WriteCourse("qorvex_next_course.qvx", c.parTime, c.parStroke);
        CEngine e;
        ASSERT_TRUE(e.doc.OnOpenDocument(file));
        EXPECT_TRUE(e.doc.m_nextCourseTitle.empty());  // a load forgets the last course's
        e.doc.m_nextCourseTitle = c.next;
        // The clock is set by hand to make the elapsed time the same on every run: the game starts
        // at 0 and the key arrives at 2000. Identical play is then judged against different pars.
        e.host.m_clock = 0;
        e.game->GameKeyEntry('g');
        // With the cursor on the 'a', the single x turns "abc" into the target "bc" and ends the
        // game.
        e.view->m_curPos = CTextPos(0, 0);
        e.host.m_clock = 2000;
        e.Keys("x");
        EXPECT_FALSE(e.game->m_playing);
        const bool shown = e.host.m_statusMessage.find(kNextCourseWords) != std::string::npos &&
                           e.host.m_statusMessage.find("NEXT") != std::string::npos;
        EXPECT_EQ(shown, c.hint) << c.parTime << "/" << c.parStroke << " " << c.next;
        std::filesystem::remove(file);
    }
}

}  // namespace

namespace {

TEST(CourseLibrary, FoldersAreSearchedInOrderAndTheFirstWithCoursesWins) {
    // The environment belongs to the whole process, so the three variables are unset at the end to
    // keep them from later tests.
    setenv("QORVEX_COURSE_DIR", "/nonexistent/own", 1);
    setenv("XDG_DATA_HOME", "/data/home", 1);
    setenv("XDG_DATA_DIRS", "/d1:/d2", 1);
    EXPECT_EQ(CourseFolders("/prefix/bin"),
              (std::vector<std::string>{"/nonexistent/own", "/prefix/bin/../share/qorvex/courses",
                                        "/data/home/qorvex/courses", "/d1/qorvex/courses",
                                        "/d2/qorvex/courses"}));
    // The own folder has none: the library of the tree is found beside a
    // program folder two levels below it.
    const std::filesystem::path fake = std::filesystem::temp_directory_path() / "qorvex_prog";
    std::filesystem::create_directories(fake / "share" / "qorvex");
    // The searched path runs through "bin/..", which resolves only if bin exists.
    std::filesystem::create_directories(fake / "bin");
    std::error_code ec;
    // A link left by an interrupted run would make creating the new one throw. Only the link is
    // removed, not the folder it points to.
    std::filesystem::remove(fake / "share" / "qorvex" / "courses", ec);
    std::filesystem::create_directory_symlink(QORVEX_COURSES_DIR,
                                              fake / "share" / "qorvex" / "courses");
    EXPECT_EQ(FindCourses((fake / "bin").string()).size(), ListCourses(QORVEX_COURSES_DIR).size());
    // remove_all doesn't follow symbolic links, so the real course folder stays intact.
    std::filesystem::remove_all(fake);
    unsetenv("QORVEX_COURSE_DIR");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
}

}  // namespace

namespace {

// Every target the game may draw on a cursor-movement course, for a few
// seeds, is reachable: the solver finds a route to it from the start.
TEST(CourseLibrary, EveryDrawnTargetOfACursorCourseIsReachable) {
    for (const CCourseInfo& c : Library()) {
        const std::vector<CBlock> blocks = ReadBlocks(c.m_path);
        for (size_t q = 0; q < blocks.size(); ++q) {
            if (blocks[q].editing) continue;
            // Fixed seeds make a failure repeatable. Each question gets 3 x 10 = 30 draws.
            for (const uint32_t seed : {1u, 7u, 2026u}) {
                CEngine e(seed);
                e.doc.m_utf8ToSjis = [](std::string_view u, std::string& s, size_t* bad) {
                    return Utf8ToCp932(u, s, bad);
                };
                ASSERT_TRUE(e.doc.OnOpenDocument(c.m_path));
                e.doc.LoadQuestion(static_cast<int>(q));
                for (int n = 0; n < 10; ++n) {
                    e.doc.ChooseTarget();
                    const CTextPos t = e.doc.m_targetPos;
                    // An invalid target ends the test here, so the solver runs only on valid ones.
                    // A missing route is merely recorded and the loop goes on.
                    ASSERT_TRUE(IsValidTarget(e.doc.m_text, t)) << c.m_fileName;
                    // Each route is solved from a default CRouteStart, not from the previous
                    // target.
                    const CRoute r = SolveRoute(e.doc.m_text, CRouteStart{}, t);
                    EXPECT_TRUE(r.m_found) << c.m_fileName << " question " << q + 1 << " target "
                                           << t.m_line + 1 << ":" << t.m_column;
                }
            }
        }
    }
}

}  // namespace

namespace {

Utf8ToSjisFn Converter() {
    return [](std::string_view u, std::string& s, size_t* bad) { return Utf8ToCp932(u, s, bad); };
}

std::string Sjis(const std::string& utf8) {
    std::string s;
    Utf8ToCp932(utf8, s, nullptr);
    return s;
}

// Only the first bytes of a file are read: a huge file, or one that is no
// course, beside the courses is left out at once, and a long title is cut
// for its row.
TEST(CourseLibrary, OnlyCoursesAreListedAndOnlyTheirHeadersRead) {
    CTempDir dir;
    dir.Write("01-course.qvx", "title=A course\ntime=20\nstroke=9\n\n<ab\n>b\n");
    dir.Write("02-long-title.qvx", "title=" + std::string(10000, 'T') + "\n\n<ab\n>b\n");
    dir.Write("03-one-line.qvx", std::string(100000, 'x') + "\n\n<ab\n>b\n");
    dir.Write("04-binary.qvx", std::string("\x7F"
                                           "ELF\0\0\n\n<ab\n",
                                           12));
    dir.Write("05-no-question.qvx", "title=Header only\n\n\n");
    dir.Write("06-no-header-end.qvx", "title=t\ntime=3");
    // Sparse: a gigabyte of NUL bytes without a line end.
    std::filesystem::resize_file(dir.Write("07-huge.qvx", ""), std::uintmax_t{1} << 30);
    const std::vector<CCourseInfo> courses = ListCourses(dir.Path(""), Converter());
    ASSERT_EQ(courses.size(), 2u);
    EXPECT_EQ(courses[0].m_title, "A course");
    EXPECT_EQ(courses[0].m_parTime, 20);
    EXPECT_EQ(courses[0].m_parStroke, 9);
    EXPECT_EQ(courses[1].m_fileName, "02-long-title.qvx");
    EXPECT_EQ(courses[1].m_title, std::string(kMaxTitleBytes, 'T') + "...");
}

// Titles and file names other than ASCII come to the front ends in
// Shift-JIS, whatever the file holds, and the rank is read under the name
// the course's records are kept under.
TEST(CourseLibrary, JapaneseTitlesAndFileNames) {
    CTempDir dir;
    const std::string course = FileOf({"", "<abc", ">bc", "=x"});
    dir.Write("01.qvx", Sjis("title=テスト") + "\n" + course);
    dir.Write("02.qvx", "title=テスト\n" + course);
    const std::string japanese = dir.Write("03-日本.qvx", "time=40\nstroke=60\n" + course);
    const std::vector<CCourseInfo> courses = ListCourses(dir.Path(""), Converter());
    ASSERT_EQ(courses.size(), 3u);
    EXPECT_EQ(courses[0].m_title, Sjis("テスト"));
    EXPECT_EQ(courses[1].m_title, Sjis("テスト"));
    const CCourseInfo& c = courses[2];
    EXPECT_EQ(c.m_title, Sjis("03-日本.qvx"));
    EXPECT_EQ(c.m_fileNameSjis, Sjis("03-日本.qvx"));

    CRecordingHost host;
    CQorvexApp app(host);
    CQorvexDoc doc(app, host);
    UseConverter(doc);
    app.m_pDoc = &doc;
    ASSERT_TRUE(doc.OnOpenDocument(japanese));
    EXPECT_EQ(doc.m_title, c.m_fileNameSjis);
    CCmdStat stat;
    app.AddHistory(30, 20.0, stat);
    app.SaveRecord();
    EXPECT_NE(CourseRank(host, c.m_fileNameSjis, c.m_path, c.m_parTime, c.m_parStroke), "-----");
}

// The game and the library read a header the same way (one reader), and a
// number of targets past the bound is refused with the reason.
TEST(CourseHeader, TheGameAndTheLibraryReadOneHeader) {
    struct Case {
        std::string header;
        int time, stroke, targets;
        bool opens;
    };
    const Case cases[] = {
        {"time=40\nstroke=25\n", 40, 25, 10, true},
        {"\xEF\xBB\xBFtime=41\r\nstroke=26\r\ntargets=3\r\n", 41, 26, 3, true},
        {"title=x\nstroke=7\nother=1\ntargets=1000\n", 30, 7, 1000, true},
        {"targets=0\n", 30, 80, 10, true},
        {"targets=1001\n", 0, 0, 0, false},
        {"targets=2147483647\n", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        CTempDir dir;
        const std::string file = dir.Write("c.qvx", c.header + "\n abc def\n");
        CEngine e;
        e.doc.m_parTime = 30;
        e.doc.m_parStroke = 80;
        EXPECT_EQ(e.doc.OnOpenDocument(file), c.opens) << c.header;
        if (!c.opens) {
            ASSERT_FALSE(e.host.m_boxes.empty());
            EXPECT_NE(e.host.m_boxes.back().find("targets="), std::string::npos);
            EXPECT_NE(e.host.m_boxes.back().find("1000 targets"), std::string::npos);
            continue;
        }
        EXPECT_EQ(e.doc.m_parTime, c.time) << c.header;
        EXPECT_EQ(e.doc.m_parStroke, c.stroke) << c.header;
        EXPECT_EQ(e.doc.m_targets, c.targets) << c.header;
        CCourseInfo info;
        ASSERT_TRUE(ReadCourseHeader(file, info)) << c.header;
        EXPECT_EQ(info.m_parTime, c.time) << c.header;
        EXPECT_EQ(info.m_parStroke, c.stroke) << c.header;
    }
}

}  // namespace
