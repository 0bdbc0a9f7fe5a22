// A cursor-movement course of one question of n program-like lines, written
// once per size to a temporary file: the text the key-with-frame benchmarks
// of both front ends play on.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

inline std::string WriteBigCourse(int lines) {
    const std::string path = "/tmp/qorvex_big_course_" + std::to_string(lines) + ".qvx";
    std::ofstream out(path, std::ios::binary);
    out << "title=big " << lines << "\ntime=60\nstroke=60\n\n";
    char buf[80];
    for (int i = 0; i < lines; ++i) {
        std::snprintf(buf, sizeof buf, " \tv%07d = alpha(beta, %04d);\t// line %d\n", i, i % 10000,
                      i + 1);
        out << buf;
    }
    return path;
}
