#include "game/CourseLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/NumText.h"
#include "game/QorvexApp.h"
#include "game/Rank.h"
#include "game/RecordReport.h"

namespace {

bool StartsWith(const std::string& s, const char* prefix, size_t n) {
    return s.compare(0, n, prefix) == 0;
}

}  // namespace

bool ReadCourseHeader(const std::string& path, CCourseInfo& info) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    info.m_path = path;
    info.m_fileName = std::filesystem::path(path).filename().string();
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (first && StartsWith(line, "\xEF\xBB\xBF", 3)) line.erase(0, 3);  // byte-order mark
        first = false;
        if (line.empty()) break;
        if (StartsWith(line, "title=", 6))
            info.m_title = line.substr(6);
        else if (StartsWith(line, "time=", 5))
            info.m_parTime = SafeAtoi(std::string_view(line).substr(5));
        else if (StartsWith(line, "stroke=", 7))
            info.m_parStroke = SafeAtoi(std::string_view(line).substr(7));
    }
    if (info.m_title.empty()) info.m_title = info.m_fileName;
    return true;
}

std::vector<CCourseInfo> ListCourses(const std::string& folder) {
    std::vector<CCourseInfo> courses;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".qvx") continue;
        CCourseInfo info;
        if (ReadCourseHeader(entry.path().string(), info)) courses.push_back(std::move(info));
    }
    std::sort(courses.begin(), courses.end(), [](const CCourseInfo& a, const CCourseInfo& b) {
        return a.m_fileName < b.m_fileName;
    });
    return courses;
}

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

std::vector<std::string> CourseFolders(const std::string& programDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    const std::string own = Env("QORVEX_COURSE_DIR");
    if (!own.empty()) folders.push_back(own);
    if (!programDir.empty())
        folders.push_back((fs::path(programDir) / ".." / "share" / "qorvex" / "courses").string());
    const std::string dataHome = Env("XDG_DATA_HOME");
    const std::string home = Env("HOME");
    if (!dataHome.empty())
        folders.push_back((fs::path(dataHome) / "qorvex" / "courses").string());
    else if (!home.empty())
        folders.push_back((fs::path(home) / ".local" / "share" / "qorvex" / "courses").string());
    std::string dirs = Env("XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t colon = dirs.find(':', start);
        const std::string dir =
            dirs.substr(start, colon == std::string::npos ? colon : colon - start);
        if (!dir.empty()) folders.push_back((fs::path(dir) / "qorvex" / "courses").string());
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return folders;
}

std::vector<CCourseInfo> FindCourses(const std::string& programDir) {
    for (const std::string& folder : CourseFolders(programDir)) {
        std::vector<CCourseInfo> courses = ListCourses(folder);
        if (!courses.empty()) return courses;
    }
    return {};
}

std::string CourseRank(CHost& host, const std::string& fileName, const std::string& path,
                       int parTime, int parStroke) {
    CQorvexApp records(host);
    records.LoadRecord(records.RecordTitleToRead(CourseRecordTitle(fileName, path), fileName));
    const double time = records.AverageTime(0, 9);
    const double stroke = records.AverageStroke(0, 9);
    if (time >= CQorvexApp::kEmptyTime || stroke >= CQorvexApp::kEmptyStroke) return kNoFigure;
    return RankName(RankIndex(time, stroke, parTime, parStroke));
}

const CCourseInfo* NextCourse(const std::vector<CCourseInfo>& courses,
                              const std::string& fileName) {
    for (size_t i = 0; i + 1 < courses.size(); ++i)
        if (courses[i].m_fileName == fileName) return &courses[i + 1];
    return nullptr;
}
