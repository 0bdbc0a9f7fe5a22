/*
 * Sums the counters of one game and turns them into text and back, with both directions walking
 * the counters in index order, so a number's place tells its category.
 */
#include "game/CmdStat.h"

#include <algorithm>

#include "game/NumText.h"

long long CCmdStat::GetTotal() const {
    long long total = 0;
    for (int i = kCatCharMotion; i <= kCatExJump; ++i)
        total += m_count[i];
    return total;
}

std::string CCmdStat::ToText() const {
    std::string s;
    for (int i = 0; i < kCount; ++i) {
        if (i > 0) s += ',';
        s += std::to_string(m_count[i]);
    }
    return s;
}

void CCmdStat::FromText(const std::string& text) {
    size_t pos = 0;
    for (int i = 0; i < kCount; ++i) {
        // A count below 0 (a hand-edited store) is read as none.
        m_count[i] = std::max(0, SafeAtoi(std::string_view(text).substr(pos)));
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            ++pos;
        // At most one comma is passed, so an empty field still uses up its own counter.
        if (pos < text.size() && text[pos] == ',') ++pos;
    }
}
