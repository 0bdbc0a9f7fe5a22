// The text sizes a benchmark program runs at: `--lines N,N,...` on its
// command line, or 100,000 and 200,000 lines; and the line i of the
// program-like texts the large-text benchmarks measure.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<int> ParseLineSizes(int argc, char** argv) {
    std::vector<int> sizes = {100000, 200000};
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) != "--lines") continue;
        sizes.clear();
        std::stringstream s(argv[i + 1]);
        std::string item;
        while (std::getline(s, item, ','))
            sizes.push_back(std::atoi(item.c_str()));
    }
    return sizes;
}

// "    v0000042 = alpha(beta, 0042);": 33 bytes, a few words and numbers.
inline std::string ProgramLine(int i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "    v%07d = alpha(beta, %04d);", i, i % 10000);
    return buf;
}
