// The search patterns of the route solver: the literal texts a player types
// after / and ? (every run of printable ASCII characters of the text, its
// special bytes escaped), each with the places it begins at in text order,
// so that where a search lands from any place is a binary search; and the
// patterns given as they are (the last search the route starts with), found
// by the pattern engine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/TextBuffer.h"

class CRegex;

struct CRoutePattern {
    std::string m_text;      // as typed, escapes included
    int m_cost = 0;          // keystrokes of / or ?, the text and Enter
    bool m_literal = false;  // found through m_places (else only through its regex)
    uint32_t m_at = 0;       // its places: m_places[m_at, m_at + m_count)
    uint32_t m_count = 0;
    std::unique_ptr<CRegex> m_regex;  // compiled on first use
};

class CRoutePatterns {
public:
    explicit CRoutePatterns(const CTextBuffer& text);
    ~CRoutePatterns();
    CRoutePatterns(const CRoutePatterns&) = delete;
    CRoutePatterns& operator=(const CRoutePatterns&) = delete;

    // Adds a pattern found by the pattern engine; -1 when it does not compile.
    int AddRegex(const std::string& text);
    // Indexes every literal pattern of at most `cost` keystrokes. False when
    // the text holds too many places to index: the literal patterns are then
    // those that begin at `fallbackAt` only (the target), found by the
    // pattern engine, and the searches are not complete.
    bool IndexUpTo(int cost, CTextPos fallbackAt);
    // The patterns of `cost` keystrokes that IndexUpTo made.
    const std::vector<int>& OfCost(int cost) const;
    // Where a search for pattern i from pos lands, as gotoPattern finds it;
    // false when it matches nowhere.
    bool Land(int i, CTextPos& pos, bool forward);
    CRoutePattern& operator[](int i) { return m_patterns[static_cast<size_t>(i)]; }
    const CRoutePattern& operator[](int i) const { return m_patterns[static_cast<size_t>(i)]; }
    CRegex& Regex(int i);
    // False once the text was too large to index every literal pattern.
    bool Complete() const { return m_complete; }

private:
    bool IndexLength(int len);
    bool SmallEnough() const;
    void AddTargetPatterns(CTextPos at);

    const CTextBuffer& m_text;
    std::vector<CRoutePattern> m_patterns;
    std::vector<CTextPos> m_places;
    std::vector<std::vector<int>> m_byCost;
    int m_indexedLength = 0;
    bool m_complete = true;
    bool m_targetPatterns = false;
};
