/*
 * Finds course files, describes them for a list, and looks up a course's rank and successor.
 * FindCourses tries the folders of CourseFolders in order and stops at the first where ListCourses
 * finds a course; ListCourses keeps the .qvx files that ReadCourseHeader accepts. Nothing is kept
 * between calls, so each listing reads the disk afresh.
 */
#include "game/CourseLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/NumText.h"
#include "game/QorvexApp.h"
#include "game/Rank.h"
#include "game/RecordReport.h"
#include "text/Dbcs.h"

namespace {

// The first maxBytes of text, cut before a character that would pass them,
// and "..." when anything was cut.
std::string ShortTitle(const std::string& text, size_t maxBytes) {
    // The dots come on top of maxBytes. With a limit of 120 and a two-byte character at offset
    // 119, next would be 121, so the cut falls at 119.
    if (text.size() <= maxBytes) return text;
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = end + (IsLeadByte(static_cast<uint8_t>(text[end])) ? 2 : 1);
        if (next > maxBytes) break;
        end = next;
    }
    return text.substr(0, end) + "...";
}

// The header lines of head, the first bytes of a file; false when they are
// no course's header.
bool ParseHeader(std::string_view head, bool whole, CCourseHeader& header) {
    if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);  // byte-order mark
    for (;;) {
        const size_t eol = head.find('\n');
        // Refuses both a header longer than the bytes read and a file that ends before an empty
        // line.
        if (eol == std::string_view::npos) return false;  // no end of the header in view
        std::string_view line = head.substr(0, eol);
        head.remove_prefix(eol + 1);
        // Without this, the empty line of a file with CR LF line ends would still hold a CR and
        // never end the header.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) break;
        if (line.find('\0') != std::string_view::npos) return false;  // not text
        ReadHeaderLine(line, header);
    }
    // A question must follow, unless the file goes on past what was read.
    if (!whole) return true;
    return head.find_first_not_of("\r\n") != std::string_view::npos;
}

}  // namespace

bool ReadCourseHeader(const std::string& path, CCourseInfo& info, const Utf8ToSjisFn& toSjis) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string head(kHeaderReadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    // A full buffer does not tell whether the file ends there: one of exactly 16384 bytes fills it
    // too, so peek tries for one more byte.
    const bool whole = head.size() < kHeaderReadBytes || in.peek() == EOF;
    CCourseHeader header;
    // The caller's par values stand when the header has no time= or stroke= line.
    header.m_parTime = info.m_parTime;
    header.m_parStroke = info.m_parStroke;
    if (!ParseHeader(head, whole, header)) return false;
    // info is written only from here on, so a refused file leaves it unchanged.
    info.m_path = path;
    info.m_fileName = std::filesystem::path(path).filename().string();
    info.m_fileNameSjis = FileNameSjis(path, toSjis);
    const std::string title = header.m_title.empty() ? info.m_fileName : header.m_title;
    // Conversion comes first, because ShortTitle counts and cuts by Shift-JIS bytes.
    info.m_title = ShortTitle(SjisOf(title, toSjis), kMaxTitleBytes);
    info.m_parTime = header.m_parTime;
    info.m_parStroke = header.m_parStroke;
    return true;
}

std::vector<CCourseInfo> ListCourses(const std::string& folder, const Utf8ToSjisFn& toSjis) {
    std::vector<CCourseInfo> courses;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".qvx") continue;
        CCourseInfo info;
        if (ReadCourseHeader(entry.path().string(), info, toSjis))
            courses.push_back(std::move(info));
    }
    // Directory iteration has no fixed order. Names compare as strings, so "10.qvx" comes before
    // "2.qvx" and numbered courses need leading zeros.
    std::sort(courses.begin(), courses.end(), [](const CCourseInfo& a, const CCourseInfo& b) {
        return a.m_fileName < b.m_fileName;
    });
    return courses;
}

namespace {

// An unset variable and an empty one both come back as an empty string, so callers treat them
// alike.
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
    // For "/a:/b" the passes take "/a" and "/b"; the last finds no colon and breaks. Empty fields
    // are skipped.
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

std::vector<CCourseInfo> FindCourses(const std::string& programDir, const Utf8ToSjisFn& toSjis) {
    for (const std::string& folder : CourseFolders(programDir)) {
        std::vector<CCourseInfo> courses = ListCourses(folder, toSjis);
        if (!courses.empty()) return courses;
    }
    return {};
}

std::string CourseRank(CHost& host, const std::string& fileName, const std::string& path,
                       int parTime, int parStroke) {
    // The records are loaded into a local object, so a CQorvexApp the caller holds keeps its own.
    CQorvexApp records(host);
    records.LoadRecord(records.RecordTitleToRead(CourseRecordTitle(fileName, path), fileName));
    const double time = records.AverageTime(0, 9);
    const double stroke = records.AverageStroke(0, 9);
    // One average at its empty mark is enough to give no rank.
    if (time >= CQorvexApp::kEmptyTime || stroke >= CQorvexApp::kEmptyStroke) return kNoFigure;
    return RankName(RankIndex(time, stroke, parTime, parStroke));
}

const CCourseInfo* NextCourse(const std::vector<CCourseInfo>& courses,
                              const std::string& fileName) {
    // Writing the bound as i + 1 keeps an empty list from wrapping size() - 1 around. The returned
    // pointer points into courses and lasts only as long as that vector is unchanged.
    for (size_t i = 0; i + 1 < courses.size(); ++i)
        if (courses[i].m_fileName == fileName) return &courses[i + 1];
    return nullptr;
}
