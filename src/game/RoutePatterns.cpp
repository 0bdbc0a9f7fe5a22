// The route solver's search patterns: the index of the literal ones and
// where a search for one lands.
#include "game/RoutePatterns.h"

#include <algorithm>
#include <cstring>

#include "regex/Regex.h"
#include "text/Dbcs.h"
#include "vi/TextMotions.h"

namespace {

// The most places the index keeps over all lengths: a text larger than
// that is searched with the patterns at the target only.
constexpr size_t kMaxPlaces = size_t{1} << 20;

bool IsSpecialInPattern(uint8_t b) {
    return std::strchr(".[]*+?|^$\\", b) != nullptr && b != 0;
}

bool IsPatternByte(uint8_t b) {
    return b >= 0x20 && b <= 0x7E;
}

std::string Escaped(std::string_view raw) {
    std::string out;
    for (const char c : raw) {
        if (IsSpecialInPattern(static_cast<uint8_t>(c))) out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

struct CPlace {
    std::string_view m_key;  // the pattern's bytes, in the text's own line
    CTextPos m_pos;
};

}  // namespace

CRoutePatterns::CRoutePatterns(const CTextBuffer& text) : m_text(text) {}

CRoutePatterns::~CRoutePatterns() = default;

int CRoutePatterns::AddRegex(const std::string& text) {
    auto re = std::make_unique<CRegex>();
    if (!re->Compile(text, false)) return -1;
    CRoutePattern p;
    p.m_text = text;
    p.m_cost = 2 + static_cast<int>(text.size());
    p.m_regex = std::move(re);
    m_patterns.push_back(std::move(p));
    return static_cast<int>(m_patterns.size()) - 1;
}

bool CRoutePatterns::IndexUpTo(int cost, CTextPos fallbackAt) {
    if (static_cast<int>(m_byCost.size()) <= cost) m_byCost.resize(static_cast<size_t>(cost) + 1);
    // A pattern of `len` bytes costs at least len + 2 keystrokes.
    if (m_complete && m_indexedLength == 0 && cost > 2 && !SmallEnough()) m_complete = false;
    while (m_complete && m_indexedLength < cost - 2) {
        if (!IndexLength(m_indexedLength + 1)) {
            m_complete = false;
            break;
        }
        ++m_indexedLength;
    }
    if (!m_complete && !m_targetPatterns) AddTargetPatterns(fallbackAt);
    return m_complete;
}

const std::vector<int>& CRoutePatterns::OfCost(int cost) const {
    static const std::vector<int> kNone;
    return cost >= 0 && cost < static_cast<int>(m_byCost.size()) ? m_byCost[cost] : kNone;
}

// True when the text has no more bytes than the index may keep places:
// counted line by line, stopping as soon as it has too many.
bool CRoutePatterns::SmallEnough() const {
    size_t bytes = 0;
    for (int line = 0; line < m_text.GetLineCount(); ++line) {
        bytes += m_text.GetLine(line).size();
        if (bytes > kMaxPlaces) return false;
    }
    return true;
}

// Every run of len single-byte printable characters, grouped by its bytes.
// False, with nothing added, when the places would pass the index's size.
bool CRoutePatterns::IndexLength(int len) {
    std::vector<CPlace> places;
    const size_t room = kMaxPlaces - std::min(kMaxPlaces, m_places.size());
    for (int line = 0; line < m_text.GetLineCount(); ++line) {
        std::string_view t = m_text.GetLine(line);
        const int n = static_cast<int>(t.size());
        int runStart = 0;  // the first character of the run of pattern bytes
        for (int c = 0; c < n;) {
            const auto b = static_cast<uint8_t>(t[c]);
            const int w = GetCharBytes(b);
            if (w != 1 || !IsPatternByte(b)) {
                c += w;
                runStart = c;
                continue;
            }
            ++c;
            if (c - runStart < len) continue;
            if (places.size() >= room) return false;
            const int at = c - len;
            places.push_back(
                {t.substr(static_cast<size_t>(at), static_cast<size_t>(len)), CTextPos(line, at)});
        }
    }
    std::sort(places.begin(), places.end(), [](const CPlace& a, const CPlace& b) {
        return a.m_key != b.m_key ? a.m_key < b.m_key : a.m_pos < b.m_pos;
    });
    for (size_t i = 0; i < places.size();) {
        size_t j = i;
        CRoutePattern p;
        p.m_literal = true;
        p.m_at = static_cast<uint32_t>(m_places.size());
        for (; j < places.size() && places[j].m_key == places[i].m_key; ++j)
            m_places.push_back(places[j].m_pos);
        p.m_count = static_cast<uint32_t>(j - i);
        p.m_text = Escaped(places[i].m_key);
        p.m_cost = 2 + static_cast<int>(p.m_text.size());
        if (static_cast<int>(m_byCost.size()) <= p.m_cost) m_byCost.resize(p.m_cost + 1);
        m_byCost[p.m_cost].push_back(static_cast<int>(m_patterns.size()));
        m_patterns.push_back(std::move(p));
        i = j;
    }
    return true;
}

// The literal texts that begin at the target, found by the pattern engine.
void CRoutePatterns::AddTargetPatterns(CTextPos at) {
    m_targetPatterns = true;
    if (at.m_line < 0 || at.m_line >= m_text.GetLineCount()) return;
    std::string_view line = m_text.GetLine(at.m_line);
    std::string raw;
    for (size_t i = static_cast<size_t>(std::max(at.m_column, 0)); i < line.size(); ++i) {
        const auto b = static_cast<uint8_t>(line[i]);
        if (!IsPatternByte(b)) break;
        raw.push_back(static_cast<char>(b));
        if (raw.size() > 8) break;
        const int id = AddRegex(Escaped(raw));
        if (id < 0) continue;
        CRoutePattern& p = m_patterns[static_cast<size_t>(id)];
        p.m_cost = 2 + static_cast<int>(p.m_text.size());
        if (static_cast<int>(m_byCost.size()) <= p.m_cost) m_byCost.resize(p.m_cost + 1);
        m_byCost[p.m_cost].push_back(id);
    }
}

CRegex& CRoutePatterns::Regex(int i) {
    CRoutePattern& p = m_patterns[static_cast<size_t>(i)];
    if (!p.m_regex) {
        p.m_regex = std::make_unique<CRegex>();
        p.m_regex->Compile(p.m_text, false);
    }
    return *p.m_regex;
}

// gotoPattern's rule over a literal's places: forward, the first place after
// the character under the cursor (on an empty line, from the next line on),
// else the first of the text; backward, the last place before the cursor,
// else the last of the text.
bool CRoutePatterns::Land(int i, CTextPos& pos, bool forward) {
    const CRoutePattern& p = m_patterns[static_cast<size_t>(i)];
    if (!p.m_literal) return gotoPattern(m_text, pos, forward, Regex(i));
    if (p.m_count == 0) return false;
    const CTextPos* first = m_places.data() + p.m_at;
    const CTextPos* last = first + p.m_count;
    if (forward) {
        std::string_view own = m_text.GetLine(pos.m_line);
        const int len = static_cast<int>(own.size());
        CTextPos from(pos.m_line + 1, 0);
        if (pos.m_column < len)
            from = CTextPos(pos.m_line,
                            pos.m_column + GetCharBytes(static_cast<uint8_t>(own[pos.m_column])));
        const CTextPos* it = std::lower_bound(first, last, from);
        pos = it != last ? *it : *first;
        return true;
    }
    const CTextPos* it = std::lower_bound(first, last, pos);
    pos = it != first ? *(it - 1) : *(last - 1);
    return true;
}
