// A text repeated a number of times, for the counts of put, insert and replace.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline std::string RepeatText(std::string_view unit, int64_t count) {
    std::string s;
    if (count <= 0 || unit.empty()) return s;
    s.reserve(unit.size() * static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        s.append(unit);
    return s;
}
