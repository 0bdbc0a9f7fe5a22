// The course library: the graded courses that ship with the program, read
// from a folder and listed in curriculum order (the order of their file
// names), each with the title its header gives it, its par values and the
// rank the player's records give it. Only the first bytes of each file are
// read, so a folder of thousands of courses, or a huge file beside them, is
// listed at once.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/CourseHeader.h"

class CHost;

struct CCourseInfo {
    std::string m_path;          // the file
    std::string m_fileName;      // its name as the folder has it
    std::string m_fileNameSjis;  // that name in Shift-JIS, as its records' title takes it
    // title= (or the file name) in Shift-JIS, at most kMaxTitleBytes of it
    // and "..." when longer.
    std::string m_title;
    int m_parTime = 30;
    int m_parStroke = 80;
};

// How much of a course file the library reads: its header must end within
// it. Beyond that the file is no course of the library.
constexpr size_t kHeaderReadBytes = 16 * 1024;
// The longest title the library keeps, for one row of a list.
constexpr size_t kMaxTitleBytes = 120;

// Reads the header of a course file through ReadHeaderLine, the texts
// converted by toSjis when they are UTF-8. False when the file cannot be read
// or is no course: its header does not end within kHeaderReadBytes, holds a
// NUL byte, or no question follows it.
bool ReadCourseHeader(const std::string& path, CCourseInfo& info, const Utf8ToSjisFn& toSjis = {});

// The courses (*.qvx) of folder in curriculum order; none when the folder
// does not exist.
std::vector<CCourseInfo> ListCourses(const std::string& folder, const Utf8ToSjisFn& toSjis = {});

// The folders searched for the library, first match first: the folder
// $QORVEX_COURSE_DIR names, share/qorvex/courses beside programDir (so the
// build tree and an installed prefix alike), the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share), then those of $XDG_DATA_DIRS (else
// /usr/local/share and /usr/share).
std::vector<std::string> CourseFolders(const std::string& programDir);

// The courses of the first of those folders that holds any.
std::vector<CCourseInfo> FindCourses(const std::string& programDir,
                                     const Utf8ToSjisFn& toSjis = {});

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
