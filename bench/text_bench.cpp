// Line jumps and the memory of a loaded text, against the installed vim in
// the same run, on generated program-like texts of 33-byte lines.
//
//   text_bench [--lines N,N,...]    (default 100000,200000; e.g. 1000000,5000000)
//
// {n/2}G: the keys are typed into the engine's ProcessKey (after 1G, so the
// line reached last is far away) and timed around the typing, best of five.
// vim (`vim -u NONE -i NONE -N -es`) times the same `normal! {n/2}G` with its
// own clock, so its start and file reading are not counted.
//
// Memory (texts up to 1,000,000 lines): each figure is the peak resident size of a fresh process
// (this program started again, or vim) that loads the file, less the same on an empty file: the
// engine (the document's file reader, then the file's lines as the edit text of a question of its
// own, as `--text FILE` loads them), the same lines as one question of a course file (each line
// marked ' ', shown as both the text and the target), the course checker (`--text FILE` with no
// keys, its report written out to /dev/null), the checker on the one-question course with the
// target on the middle line (a cursor-movement question: the review solves its route on a copy
// of the text) and vim. Last, the peak of opening a course of two
// million tiny questions, over its file size.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "LineSizes.h"
#include "check/CourseCheck.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxMemoryLines = 1000000;

std::string WriteText(int n) {
    const std::string path = "/tmp/qorvex_text_bench_" + std::to_string(n) + ".txt";
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < n; ++i)
        out << ProgramLine(i) << '\n';
    return path;
}

double EngineJump(int n) {
    TBenchEngine<CQuietHost> e(std::vector<std::string>{});
    // The text goes straight into the buffer: a second copy of 5 million
    // lines would only cost the machine memory.
    CTextBuffer& text = e.doc.m_text;
    text.Reset();
    for (int i = 0; i < n; ++i)
        text.InsertLine(text.GetLineCount() - 1, ProgramLine(i));
    const std::string keys = std::to_string(n / 2) + "G";
    double best = 1e30;
    for (int r = 0; r < 5; ++r) {
        e.Type("1G");
        const auto t0 = Clock::now();
        e.Type(keys);
        const auto t1 = Clock::now();
        if (e.view->m_curPos.m_line != n / 2 - 1) return -1;
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return best;
}

double VimJump(const std::string& path, int n) {
    const std::string out = "/tmp/qorvex_text_bench_vim_time.txt";
    const std::string cmd =
        "vim -u NONE -i NONE -N -es -c 'normal! 1G' -c 'let t = reltime()' "
        "-c 'normal! " +
        std::to_string(n / 2) +
        "G' -c 'let e = reltimefloat(reltime(t))' -c 'call writefile([string(e)], \"" + out +
        "\")' -c 'q!' " + path + " </dev/null >/dev/null 2>&1";
    double best = 1e30;
    for (int r = 0; r < 3; ++r) {
        if (std::system(cmd.c_str()) != 0) return -1;
        std::ifstream in(out);
        double s = -1;
        in >> s;
        if (s < 0) return -1;
        best = std::min(best, s * 1000);
    }
    std::remove(out.c_str());
    return best;
}

// The peak resident size (VmHWM, kilobytes) in a /proc/PID/status text.
long HwmKb(std::istream& status) {
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Peak kilobytes of this program started again to load path as `what` does
// (the child reports its own peak, which a parent's wait4 would mix with the
// parent's size at the fork).
long ChildPeakKb(const std::string& me, const std::string& what, const std::string& path) {
    const std::string cmd = me + " --load " + what + " " + path;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[64] = {};
    const bool got = std::fgets(buf, sizeof buf, p) != nullptr;
    return pclose(p) == 0 && got ? std::atol(buf) : -1;
}

long VimPeakKb(const std::string& path) {
    const std::string out = "/tmp/qorvex_text_bench_vim_status.txt";
    const std::string cmd =
        "vim -u NONE -i NONE -N -es -c 'call writefile(readfile(\"/proc/self/status\"), \"" + out +
        "\")' -c 'q!' " + path + " </dev/null >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return -1;
    std::ifstream in(out);
    const long kb = HwmKb(in);
    std::remove(out.c_str());
    return kb;
}

// The lines of the text at path as one course question: a course file of
// the lines marked ' ' (so each is both text and target), beside it.
std::string WriteQuestionCourse(const std::string& path) {
    const std::string course = path + ".qvx";
    std::ifstream in(path, std::ios::binary);
    std::ofstream out(course, std::ios::binary);
    out << '\n';
    std::string line;
    while (std::getline(in, line))
        out << ' ' << line << '\n';
    return course;
}

// A course of n tiny questions (" x" blocks), as a course may hold them.
std::string WriteCourse(int n) {
    const std::string path = "/tmp/qorvex_text_bench_course_" + std::to_string(n) + ".qvx";
    std::ofstream out(path, std::ios::binary);
    out << "time=30\n\n";
    for (int i = 0; i < n; ++i)
        out << " x\n\n";
    return path;
}

// The child's part: load the file as the engine, the checker or the
// document opening a course does.
int LoadAs(const std::string& what, const std::string& path) {
    if (what == "course") {
        CQuietHost host;
        CQorvexApp app(host);
        CQorvexDoc doc(app, host);
        app.m_pDoc = &doc;
        return doc.OnOpenDocument(path) ? 0 : 2;
    }
    if (what == "engine") {
        CQuietHost host;
        CQorvexSession session(host);
        CLineList lines;
        std::string error;
        if (!session.Doc().ReadTextFile(path, lines, error)) return 2;
        session.LoadOwnQuestion("text", std::move(lines), nullptr);
        return session.Doc().m_text.GetLineCount() > 0 ? 0 : 2;
    }
    // The report goes to a file as the program writes it to its output.
    std::ofstream out("/dev/null", std::ios::binary);
    std::string err;
    std::vector<std::string> args = {"--text", path, "--keys", ""};
    // "cursor:LINE": the course's first question, a cursor-movement one,
    // with its target at LINE, column 0 (the review solves the route there).
    if (what.starts_with("cursor:"))
        args = {path, "--question", "1", "--target-at", what.substr(7) + ":0", "--keys", ""};
    const int rc = RunCourseCheck(args, {}, out, err);
    return rc == kCheckPlayed || rc == kCheckGoalMissed ? 0 : 2;
}

int LoadChild(const std::string& what, const std::string& path) {
    const int rc = LoadAs(what, path);
    std::ifstream status("/proc/self/status");
    std::printf("%ld\n", HwmKb(status));
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--load") return LoadChild(argv[2], argv[3]);
    const std::vector<int> sizes = ParseLineSizes(argc, argv);
    const std::string self = "/proc/self/exe";
    char exe[4096] = {};
    const ssize_t len = readlink(self.c_str(), exe, sizeof exe - 1);
    if (len <= 0) return 1;
    const std::string me(exe, static_cast<size_t>(len));
    const std::string empty = WriteText(0);
    const long baseEngine = ChildPeakKb(me, "engine", empty);
    const long baseCheck = ChildPeakKb(me, "check", empty);
    const long baseVim = VimPeakKb(empty);
    const std::string emptyCourse = WriteCourse(1);
    const long baseCourse = ChildPeakKb(me, "course", emptyCourse);
    const long baseCursor = ChildPeakKb(me, "cursor:1", emptyCourse);

    std::printf("%-10s %12s %12s %8s\n", "lines", "G engine ms", "G vim ms", "ratio");
    std::vector<std::string> paths;
    for (int n : sizes) {
        paths.push_back(WriteText(n));
        const double engine = EngineJump(n);
        const double vim = VimJump(paths.back(), n);
        std::printf("%-10d %12.4f %12.4f %8.3f\n", n, engine, vim, vim > 0 ? engine / vim : 0.0);
        std::fflush(stdout);
    }
    std::printf("\n%-10s %14s %14s %14s %14s %14s %12s %12s %12s %14s\n", "lines", "engine B/line",
                "question B/line", "check B/line", "cursor B/line", "vim B/line", "engine/vim",
                "question/vim", "check/engine", "cursor/question");
    for (size_t k = 0; k < sizes.size(); ++k) {
        const double n = sizes[k];
        const std::string& path = paths[k];
        if (sizes[k] > kMaxMemoryLines) {
            std::printf(
                "%-10d (not measured above %d lines: a text file over 64 MB, about two "
                "million of these lines, is refused by the loader)\n",
                sizes[k], kMaxMemoryLines);
            std::remove(path.c_str());
            continue;
        }
        const double engine = (ChildPeakKb(me, "engine", path) - baseEngine) * 1024.0 / n;
        const std::string questionPath = WriteQuestionCourse(path);
        const double question = (ChildPeakKb(me, "course", questionPath) - baseCourse) * 1024.0 / n;
        const std::string middle = "cursor:" + std::to_string(sizes[k] / 2);
        const double cursor = (ChildPeakKb(me, middle, questionPath) - baseCursor) * 1024.0 / n;
        std::remove(questionPath.c_str());
        const double check = (ChildPeakKb(me, "check", path) - baseCheck) * 1024.0 / n;
        const double vim = (VimPeakKb(path) - baseVim) * 1024.0 / n;
        std::printf("%-10d %14.1f %14.1f %14.1f %14.1f %14.1f %12.3f %12.3f %12.3f %14.3f\n",
                    sizes[k], engine, question, check, cursor, vim, vim > 0 ? engine / vim : 0.0,
                    vim > 0 ? question / vim : 0.0, engine > 0 ? check / engine : 0.0,
                    question > 0 ? cursor / question : 0.0);
        std::remove(path.c_str());
    }
    // A course of tiny questions: the peak of opening it over its file size.
    const int questions = 2000000;
    const std::string course = WriteCourse(questions);
    const double courseKb = ChildPeakKb(me, "course", course) - baseCourse;
    std::printf("\ncourse of %d tiny questions (%d bytes): open peak %.1f MB, %.2f x the file\n",
                questions, questions * 4 + 9, courseKb / 1024.0,
                courseKb * 1024.0 / (questions * 4.0 + 9));
    std::remove(course.c_str());
    std::remove(empty.c_str());
    std::remove(emptyCourse.c_str());
    return 0;
}
