// The 13 command-category counters of one game: index 0 counts motions typed
// with a count, 1 to 11 the key categories of the key table, 12 ex line jumps.
#pragma once

#include <string>

struct CCmdStat {
    static constexpr int kCount = 13;
    int m_count[kCount] = {};

    void Clear() {
        for (int& c : m_count)
            c = 0;
    }
    // Sum of counters 1 to 12; the count prefixes are not part of it.
    long long GetTotal() const;
    // "%d" of each counter, separated by single commas.
    std::string ToText() const;
    // Reads counters as written by ToText; missing numbers read as 0.
    void FromText(const std::string& text);
    friend bool operator==(const CCmdStat&, const CCmdStat&) = default;
};
