// A cursor-movement course of one question of n program-like lines: the text
// the key-with-frame benchmarks of both front ends play on. Each size is
// written once per process, to a file of its own (several benchmark runs may
// go at once), and removed when the process ends.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

class CBigCourses {
public:
    ~CBigCourses() {
        for (const auto& [lines, path] : m_paths)
            std::remove(path.c_str());
    }

    const std::string& Path(int lines) {
        auto it = m_paths.find(lines);
        if (it != m_paths.end()) return it->second;
        const char* dir = std::getenv("TMPDIR");
        const std::string path = std::string(dir && *dir ? dir : "/tmp") + "/qorvex_big_course_" +
                                 std::to_string(static_cast<long>(getpid())) + "_" +
                                 std::to_string(lines) + ".qvx";
        std::ofstream out(path, std::ios::binary);
        out << "title=big " << lines << "\ntime=60\nstroke=60\n\n";
        char buf[80];
        for (int i = 0; i < lines; ++i) {
            std::snprintf(buf, sizeof buf, " \tv%07d = alpha(beta, %04d);\t// line %d\n", i,
                          i % 10000, i + 1);
            out << buf;
        }
        return m_paths.emplace(lines, path).first->second;
    }

private:
    std::map<int, std::string> m_paths;
};

inline std::string WriteBigCourse(int lines) {
    static CBigCourses courses;
    return courses.Path(lines);
}
