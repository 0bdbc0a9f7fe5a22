// The course library: the graded courses that ship with the program, read
// from a folder and listed in curriculum order (the order of their file
// names), each with the title its first header line gives it, its par values
// and the rank the player's records give it.
#pragma once

#include <string>
#include <vector>

class CHost;

struct CCourseInfo {
    std::string m_path;      // the file
    std::string m_fileName;  // the file name, shown and part of its records' title
    std::string m_title;     // the text of title= as the file has it (UTF-8)
    int m_parTime = 30;
    int m_parStroke = 80;
};

// Reads the header of a course file (up to its first empty line): title=,
// time= and stroke=. False when the file cannot be read.
bool ReadCourseHeader(const std::string& path, CCourseInfo& info);

// The courses (*.qvx) of folder in curriculum order; none when the folder
// does not exist.
std::vector<CCourseInfo> ListCourses(const std::string& folder);

// The folders searched for the library, first match first: the folder
// $QORVEX_COURSE_DIR names, share/qorvex/courses beside programDir (so the
// build tree and an installed prefix alike), the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share), then those of $XDG_DATA_DIRS (else
// /usr/local/share and /usr/share).
std::vector<std::string> CourseFolders(const std::string& programDir);

// The courses of the first of those folders that holds any.
std::vector<CCourseInfo> FindCourses(const std::string& programDir);

// The rank the records of the course give it over its last ten games, or
// "-----" when it was never played (Shift-JIS). fileName: the course's file
// name in Shift-JIS, path its file; the records are those of its
// CourseRecordTitle, or those a store keeps under the file name alone until
// a load of the course takes them over.
std::string CourseRank(CHost& host, const std::string& fileName, const std::string& path,
                       int parTime, int parStroke);

// The course after the one whose file name is fileName, or null when it is
// the last or not in the library.
const CCourseInfo* NextCourse(const std::vector<CCourseInfo>& courses, const std::string& fileName);
