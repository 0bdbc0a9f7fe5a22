// qorvex-check: plays one question of a course with a key sequence through
// the real engine and game, and reports what happened.
#include <cstdio>
#include <string>
#include <vector>

#include "check/CourseCheck.h"
#include "sys/Cp932.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    CCheckConverters conv;
    conv.m_toSjis = [](std::string_view u, std::string& s, size_t* bad) {
        return Utf8ToCp932(u, s, bad);
    };
    conv.m_toUtf8 = [](std::string_view s) { return Cp932ToUtf8(s); };
    std::string out, err;
    const int rc = RunCourseCheck(args, conv, out, err);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fwrite(err.data(), 1, err.size(), stderr);
    return rc;
}
