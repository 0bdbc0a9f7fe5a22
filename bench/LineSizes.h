// The text sizes a benchmark program runs at: `--lines N,N,...` on its
// command line, or 100,000 and 200,000 lines.
#pragma once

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
