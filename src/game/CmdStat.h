// The command-category counters of one game, indexed by ECmdCategory: the
// motions typed with a count, the key categories of the key table, the ex
// line jumps.
#pragma once

#include <string>

#include "vi/CmdCategory.h"

struct CCmdStat {
    static constexpr int kCount = kCmdCategoryCount;
    int m_count[kCount] = {};

    void Clear() {
        for (int& c : m_count)
            c = 0;
    }
    // Sum of every counter but that of the count prefixes.
    long long GetTotal() const;
    // "%d" of each counter, separated by single commas.
    std::string ToText() const;
    // Reads counters as written by ToText; missing numbers read as 0.
    void FromText(const std::string& text);
    friend bool operator==(const CCmdStat&, const CCmdStat&) = default;
};
